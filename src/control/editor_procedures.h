/*
 * What the window procedures of the in-place editors share (the plain editor's
 * tfWinProcEdit and the ink editor's): the report of the control an editor window
 * stands in, the procedure of the window's own class, a mouse message passed on to
 * the control in its coordinates, the key releases the control's keys leave out, and
 * the owner's key event (0x916) of a key down.
 */
#pragma once
#include "platform/win32_types.h"

struct TFReportRecord;

// The live report of the control window that is the editor's parent, or null.
TFReportRecord* tfEditorReport(HWND editor);
// The message handled by the procedure of the window's class; windows whose class
// procedure is `subclass` itself (or none) get DefWindowProcW.
LRESULT tfEditorClassProcedure(HWND window, WNDPROC subclass, UINT message, WPARAM wParam, LPARAM lParam);
// The message sent to the control with the point in lParam taken from the editor's
// client coordinates to the control's: the control's answer.
LRESULT tfEditorToControl(TFReportRecord* record, HWND editor, UINT message, WPARAM wParam, LPARAM lParam);
// Whether the release of the key stays out of the editor, as its press went to the
// control: Tab, Escape, the page keys, Enter unless the item takes new lines, Home
// and End with Ctrl.
bool tfEditorKeepsKeyUp(TFReportRecord* record, WPARAM key);
// For a real WM_KEYDOWN, when the owner listens for keys: event 0x916 with the key
// and the shift state (1 Shift, 2 Ctrl).
void tfEditorKeyEvent(TFReportRecord* record, UINT message, WPARAM key);
