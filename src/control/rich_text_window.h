/*
 * The window of a rich-text report (processing style 7): a "ZVRTC110TF" window that
 * hosts the host's rich-text control ("zvrtc110.dll", a module of the host's module
 * registry whose entry point "RTC_WndProc" is the control's window procedure). The
 * control reads its settings from the 156-byte creation block (rich_text_block.h)
 * when its window is made.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

struct TFReportRecord;

// The rich-text branch of both creation functions: the window, or 0 for a null or
// window-less record, or when the host has no rich-text control or it cannot load.
HWND tfCreateRichTextWindow(DWORD exStyle, bool extended, const char16_t* text, DWORD style, int x, int y, int width,
                            int height, HWND parent, HMENU id, TFReportRecord* record);
// A rich-text window the host made itself becomes the report's: the report is set up
// for it, gets its control object and its rows, and the control hears of them.
void tfAttachRichTextWindow(TFReportRecord* record, HWND window);
// The window procedure of class "ZVRTC110TF".
LRESULT tfrte_WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
