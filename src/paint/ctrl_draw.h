/*
 * The themed control drawer's lifetime as the rendering engine sees it: opened for a
 * control window when visual styles are in use, closed with the engine.
 */
#pragma once
#include "platform/win32_types.h"

class TFCtrlDrawService;

// A drawer for the window, or null when themes are not in use or its "Button",
// "Combobox" and "Edit" themes do not all open.
TFCtrlDrawService* tfOpenCtrlDrawService(HWND window);
void tfCloseCtrlDrawService(TFCtrlDrawService* service);
