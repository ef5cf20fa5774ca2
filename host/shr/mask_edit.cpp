/*
 * The "ZVEDIT110" control (see mask_edit.h): a superclass of the platform's
 * "edit" that keeps a mask state per window. Characters, Backspace and
 * WM_SETTEXT go to the state and the edit shows its text; everything else is
 * the edit's. The
 * button drawing uses classic raised edges and an arrow, like the system's
 * scroll-bar and combo-box buttons.
 */
#include "shr/mask_edit.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/controls.h"
#include "platform/draw_edge.h"
#include "platform/messages.h"
#include "platform/metrics.h"
#include "platform/syscolors.h"
#include "platform/win_help.h"
#include "platform/window.h"
#include "shr/mask_state.h"

namespace {

struct Control {
    std::unique_ptr<ZVMaskState, void (*)(ZVMaskState*)> state{zvshrMaskStateCreate(), zvshrMaskStateFree};
    COLORREF spinColor = 0;
};

std::map<HWND, Control>& controls() {
    static std::map<HWND, Control> all;
    return all;
}

WNDPROC& editProc() {
    static WNDPROC proc = nullptr;
    return proc;
}

Control* controlOf(HWND hwnd) {
    auto it = controls().find(hwnd);
    return it == controls().end() ? nullptr : &it->second;
}

// Shows the state's text with the caret at its end.
void show(HWND hwnd, Control& c) {
    CallWindowProcW(editProc(), hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(zvshrMaskGetText(c.state.get())));
    LPARAM end = LPARAM(std::u16string(zvshrMaskGetText(c.state.get())).size());
    CallWindowProcW(editProc(), hwnd, EM_SETSEL, WPARAM(end), end);
}

LRESULT maskEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) controls().emplace(hwnd, Control{});
    Control* c = controlOf(hwnd);
    if (message == WM_CHAR && c && (wParam == 0x08 || wParam >= 0x20)) {
        int taken = wParam == 0x08 ? zvshrMaskBackspace(c->state.get())
                                   : zvshrMaskTypeChar(c->state.get(), char16_t(wParam));
        if (!taken) {
            MessageBeep(0);
            return 0;
        }
        show(hwnd, *c);
        return 0;
    }
    if (message == WM_SETTEXT && c) {
        // A text set from outside goes through the mask like typed text.
        zvshrMaskSetText(c->state.get(), reinterpret_cast<const char16_t*>(lParam));
        show(hwnd, *c);
        return TRUE;
    }
    LRESULT result = CallWindowProcW(editProc(), hwnd, message, wParam, lParam);
    if (message == WM_NCCREATE && !result) controls().erase(hwnd);
    if (message == WM_NCDESTROY) controls().erase(hwnd);
    return result;
}

bool registerClass() {
    WNDCLASSW edit{};
    if (!GetClassInfoW(nullptr, u"edit", &edit)) return false;
    editProc() = edit.lpfnWndProc;
    edit.lpfnWndProc = maskEditProc;
    edit.hInstance = nullptr;
    edit.lpszClassName = u"ZVEDIT110";
    return RegisterClassW(&edit) != 0;
}

[[maybe_unused]] const bool registered = registerClass();

// The rightmost `width` pixels of `rc`.
RECT rightStrip(const RECT& rc, int width) { return RECT{rc.right - width, rc.top, rc.right, rc.bottom}; }

// A raised (or pushed) button face with a small triangle pointing up or down.
void button(HDC hdc, RECT r, bool up, bool pressed) {
    DrawEdge(hdc, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    int w = r.right - r.left, h = r.bottom - r.top;
    int half = std::max(1, std::min(w, h * 2) / 4);
    int cx = (r.left + r.right) / 2 + (pressed ? 1 : 0), cy = (r.top + r.bottom) / 2 + (pressed ? 1 : 0);
    POINT tri[3];
    if (up) {
        tri[0] = {cx - half, cy + half / 2};
        tri[1] = {cx + half, cy + half / 2};
        tri[2] = {cx, cy - half / 2 - 1};
    } else {
        tri[0] = {cx - half, cy - half / 2};
        tri[1] = {cx + half, cy - half / 2};
        tri[2] = {cx, cy + half / 2 + 1};
    }
    HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BTNTEXT));
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ oldBrush = SelectObject(hdc, brush), oldPen = SelectObject(hdc, pen);
    Polygon(hdc, tri, 3);
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

int buttonWidth(const RECT* rc) {
    if (!rc) return 0;
    return std::max(0, std::min<int>(GetSystemMetrics(SM_CXVSCROLL), rc->right - rc->left));
}

} // namespace

ZVMaskState* zvshrMaskEditState(HWND edit) {
    Control* c = controlOf(edit);
    return c ? c->state.get() : nullptr;
}

int zvshrMaskEditSetMask(HWND edit, const char16_t* mask, int kind) {
    Control* c = controlOf(edit);
    if (!c || !zvshrMaskSetMask(c->state.get(), mask, kind)) return 0;
    show(edit, *c);
    return 1;
}

int zvshrMaskEditSpinWidth(HWND, const RECT* rc) { return buttonWidth(rc); }

void zvshrMaskEditSetSpinColor(HWND edit, COLORREF color) {
    if (Control* c = controlOf(edit)) c->spinColor = color;
}

void zvshrMaskEditDrawSpin(HWND edit, HDC hdc, const RECT* rc) {
    int w = buttonWidth(rc);
    if (w <= 0 || rc->bottom <= rc->top) return;
    RECT strip = rightStrip(*rc, w);
    Control* c = controlOf(edit);
    HBRUSH back = CreateSolidBrush(c ? c->spinColor : 0);
    FillRect(hdc, &strip, back);
    DeleteObject(back);
    int mid = (strip.top + strip.bottom) / 2;
    button(hdc, RECT{strip.left, strip.top, strip.right, mid}, true, false);
    button(hdc, RECT{strip.left, mid, strip.right, strip.bottom}, false, false);
}

int zvshrMaskEditButtonWidth(HWND, const RECT* rc) { return buttonWidth(rc); }

void zvshrMaskEditDrawCalendarButton(HWND, HDC hdc, const RECT* rc, int pressed) {
    int w = buttonWidth(rc);
    if (w <= 0 || rc->bottom <= rc->top) return;
    button(hdc, rightStrip(*rc, w), false, pressed != 0);
}
