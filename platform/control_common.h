/*
 * Internal to the controls: the small pieces every built-in control does the
 * same way — telling its parent a notification, asking the parent for a
 * background brush, answering the painting messages, and registering its
 * class. Each control keeps what is its own (its state, its painting).
 */
#pragma once
#include "platform/win32_types.h"

// Sends WM_COMMAND with (control id, `code`) and the control's handle to
// `target`; nothing is sent when `target` is null.
void pfSendCommand(HWND target, HWND control, int code);
// Tells the control's parent `code` through WM_COMMAND (see pfSendCommand), or
// the control itself as the reflected command 0x2111 once pfReflectNotices marked
// it (a control inside a host window that reflects its children's notices).
void pfNotifyParent(HWND control, int code);
void pfReflectNotices(HWND control);
// Asks the control's parent for the brush of `ctlColorMessage` (a
// WM_CTLCOLOR* message) for painting on `hdc`. Answers null when there is no
// parent or the parent leaves the choice to the control.
HBRUSH pfParentBrush(HWND control, UINT ctlColorMessage, HDC hdc);
// Answers WM_ERASEBKGND (nothing to erase: `paint` covers the whole client
// area), WM_PAINT (paints the invalid area) and WM_PRINTCLIENT (paints on the
// DC in wParam) for a control that draws itself with `paint`. Any other
// message is the caller's fault and answers 0.
LRESULT pfControlPaintMessage(HWND hwnd, UINT message, WPARAM wParam, void (*paint)(HWND, HDC));
// Registers the global control class `name` with its window procedure, class
// style, extra window bytes and cursor (null: the default arrow). Answers
// whether the class was registered, so a control can register itself while
// its file's statics are set up.
bool pfRegisterControlClass(const char16_t* name, WNDPROC proc, UINT style, int extraBytes = 0, HCURSOR cursor = nullptr);
