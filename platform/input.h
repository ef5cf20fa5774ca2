/*
 * Keyboard and mouse: focus, capture, key state, the caret, mouse tracking,
 * and the injection calls with which tests click, drag, scroll, type and press
 * keys at window coordinates. Injected input goes into the input queue (after
 * posted messages) exactly as the system would deliver it: mouse messages to
 * the window under the point or to the window that holds the capture, with
 * WM_NCHITTEST and WM_SETCURSOR first, double clicks for classes with
 * CS_DBLCLKS, keys to the focus window. Each injection call pumps the queue
 * until idle.
 */
#pragma once
#include "platform/win32_types.h"

// Focus: WM_KILLFOCUS to the window losing it, then WM_SETFOCUS to the new one.
// Answers the previous focus window.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND hwnd);
// Capture: the window that receives all mouse input; WM_CAPTURECHANGED tells
// the window that loses it.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

// Key state: the high bit while down, the low bit toggles with each press.
SHORT GetKeyState(int vk);
SHORT GetAsyncKeyState(int vk);
BOOL GetCursorPos(POINT* out);
BOOL SetCursorPos(int x, int y);

struct TRACKMOUSEEVENT {
    DWORD cbSize, dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};
enum : DWORD { TME_HOVER = 1, TME_LEAVE = 2, TME_CANCEL = 0x80000000 };
enum : DWORD { HOVER_DEFAULT = 0xFFFFFFFF };
// TME_LEAVE: one WM_MOUSELEAVE is posted when the mouse leaves the window.
BOOL TrackMouseEvent(TRACKMOUSEEVENT* tme);

// The caret: one per thread, state only (it is not drawn).
BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(POINT* out);
BOOL ShowCaret(HWND hwnd);
BOOL HideCaret(HWND hwnd);
// Whether the caret shows (created, shown more often than hidden).
BOOL pfCaretVisible();

// Injection, at client coordinates of `hwnd` (null: screen coordinates). The
// window only gives the point: the one that gets the message is found as the
// system would (disabled children, and children whose hit test answers
// HTTRANSPARENT, pass the point to their parent). Buttons: 0
// left, 1 right, 2 middle.
void pfMouseMove(HWND hwnd, int x, int y);
void pfMouseDown(HWND hwnd, int x, int y, int button = 0);
void pfMouseUp(HWND hwnd, int x, int y, int button = 0);
void pfClick(HWND hwnd, int x, int y, int button = 0);
void pfDoubleClick(HWND hwnd, int x, int y);
// Press at the start, move in `steps` steps, release at the end.
void pfDrag(HWND hwnd, int x0, int y0, int x1, int y1, int steps = 4);
// One wheel message (delta in WHEEL_DELTA units, positive away from the user),
// to the focus window as the system sends it.
void pfWheel(HWND hwnd, int x, int y, int delta);
void pfKeyDown(int vk);
void pfKeyUp(int vk);
// Down and up of one key, with Shift and Ctrl held around it when asked.
void pfPressKey(int vk, bool shift = false, bool ctrl = false);
// Types a text: each character as key down, character and key up.
void pfType(const char16_t* text);
// Forgets the keyboard and mouse state (test set-up).
void pfResetInput();
