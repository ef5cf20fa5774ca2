/*
 * The themed control drawer's lifetime as the rendering engine sees it: opened for a
 * control window when visual styles are in use, closed with the engine.
 */
#pragma once
#include "platform/win32_types.h"

class TFCtrlDrawService;
struct TFReportRecord;

// A drawer for the window, or null when themes are not in use or its "Button",
// "Combobox" and "Edit" themes do not all open.
TFCtrlDrawService* tfOpenCtrlDrawService(HWND window);
void tfCloseCtrlDrawService(TFCtrlDrawService* service);
// The system's theme changed (WM_THEMECHANGED): the report's drawer opens its
// classes again, or is made or dropped as visual styles came or went, and the
// control window repaints whole.
void tfCtrlDrawThemeChanged(TFReportRecord* record, UINT message, WPARAM wParam, LPARAM lParam);
