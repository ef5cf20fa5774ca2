/*
 * The host's ink edit control (pen input recognised as text) in its host window.
 * This machine has no ink support: making one fails, so that an ink edit column is
 * edited in a plain edit. Tests install a recording stand-in instead, which keeps
 * every setting it is given, in order. Its ink window edits as an "edit" does and
 * speaks as the real control's window: its change and focus notices reach the
 * window itself reflected (0x2111), a stroke and a recognition are told as
 * reflected WM_NOTIFY (0x204E, codes 0x801 and 0x803), a change asks for a resize
 * (0x701) when the event mask asks for it, and EM_SHOWSCROLLBAR shows or hides a bar.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/win32_types.h"

// The ink edit control: its editing window and its settings.
class PFInkEdit {
public:
    virtual ~PFInkEdit() = default;
    // The host window that holds the control.
    virtual HWND hostWindow() const = 0;
    // The control's own editing window.
    virtual HWND get_hWnd() const = 0;
    virtual void put_Locked(int locked) = 0;
    virtual void put_BackColor(COLORREF colour) = 0;
    virtual void put_RTL(int rightToLeft) = 0;
    virtual void put_RecognitionTimeout(int32_t milliseconds) = 0;
    virtual void put_InkMode(int mode) = 0;
    virtual void put_Factoid(const char16_t* factoid) = 0;
    virtual void put_InkInsertMode(int mode) = 0;
    virtual void put_UseMouseForInput(int useMouse) = 0;
    virtual void put_PenTip(int tip) = 0;
    virtual void put_InkColor(COLORREF colour) = 0;
    virtual void put_InkHeight(int32_t height) = 0;
    virtual void put_InkWidth(int32_t width) = 0;
    virtual void put_InkTransparency(int transparency) = 0;
    virtual void put_InkAntiAliased(int antiAliased) = 0;
    virtual void put_IgnorePressure(int ignore) = 0;
    virtual void put_TextColor(COLORREF colour) = 0;
    // 0 left, 1 right, 2 centre.
    virtual void put_TextAlignment(int alignment) = 0;
};

// The ink window's notification codes (reflected WM_NOTIFY) and its scroll-bar message.
enum : UINT {
    PF_INK_STROKE = 0x801,          // ink was written
    PF_INK_RECOGNITION = 0x803,     // the ink was recognised into text
    PF_INK_REQUEST_RESIZE = 0x701,  // the text asks for another size
    PF_INK_REFLECTED_NOTIFY = 0x204E,
    PF_INK_REFLECTED_COMMAND = 0x2111,
    PF_EM_SHOWSCROLLBAR = 0x460,    // wParam 1 vertical, 0 horizontal; lParam shown
};

// Makes the host window (a child of `parent` at the place, with the style) and the
// control in it; null when the system has no ink support. The caller deletes the
// control, which destroys its windows when they still exist.
PFInkEdit* pfCreateInkEdit(int x, int y, int width, int height, HWND parent, DWORD style);

// The control made inside `container`, a window the caller made and keeps (its
// ActiveX host): the container is the control's host window and stays when the
// control is deleted. Null when the system has no ink support.
PFInkEdit* pfCreateInkEditIn(HWND container);

// Test hooks: with the stand-in installed, pfCreateInkEdit makes a recording control;
// the settings every such control was given since the last reset, in order, as
// "put_Factoid a|b|c", "put_Locked 1", "put_BackColor 0xFFFFFF" ...
void pfInstallRecordingInkEdit(bool installed);
std::vector<std::string>& pfInkEditCalls();
// Whether the window is the stand-in's ink window; and that window as a pen user
// drives it: ink written into it (the stroke notice), and its recognition as `text`
// (the recognition notice, then the text in place of the selection, whatever the
// window's text limit).
bool pfIsInkEditWindow(HWND window);
void pfInkEditWriteStroke(HWND inkWindow);
void pfInkEditRecognize(HWND inkWindow, const char16_t* text);
