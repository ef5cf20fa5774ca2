/*
 * The host's ink edit control (pen input recognised as text) in its host window.
 * This machine has no ink support: making one fails, so that an ink edit column is
 * edited in a plain edit. Tests install a recording stand-in instead, whose ink
 * window is an "edit" inside its host window and which keeps every setting it is
 * given, in order.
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
