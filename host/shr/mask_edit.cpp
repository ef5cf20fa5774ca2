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
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/draw_edge.h"
#include "platform/messages.h"
#include "platform/metrics.h"
#include "platform/syscolors.h"
#include "platform/win_help.h"
#include "platform/window.h"
#include "shr/display_format.h"
#include "shr/mask_state.h"
#include "shr/number_text.h"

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

namespace {

// The text of a number, date or decimal through the mask compiled in edit mode;
// without a mask (or one that will not compile) the value's plain text.
std::u16string formatted(const ZVMaskState* state, const ZVMaskValue& v) {
    int kind = zvshrMaskKind(state);
    char16_t plain[64] = {};
    if (kind == ZV_MASK_NUMBER) {
        TFDecimal d{};
        if (zvshrDecimalFromDouble(&d, v.number) == ZV_DECIMAL_OK) zvshrDecimalToText(plain, 64, &d);
    } else if (kind == ZV_MASK_DECIMAL) {
        zvshrDecimalToText(plain, 64, &v.decimal);
    } else {
        zvshrDateTimeToText(&v.dateTime, plain, 64);
    }
    const char16_t* mask = zvshrMaskPattern(state);
    if (!mask[0]) return plain;
    std::vector<char16_t> format(256);
    for (;;) {
        int rc = zvshrFormatCompile(format.data(), mask, uint32_t(format.size()), zvshrMaskFormatKind(kind),
                                    ZV_FORMAT_MODE_EDIT, nullptr, 0);
        if (rc == ZV_FORMAT_OK) break;
        if (rc != ZV_FORMAT_TOO_SMALL) return plain;
        format.resize(format.size() * 2);
    }
    char16_t out[256] = {};
    if (kind == ZV_MASK_NUMBER) zvshrFormatNumber(out, 255, format.data(), v.number, 0, nullptr);
    else if (kind == ZV_MASK_DECIMAL) zvshrFormatDecimal(out, 255, format.data(), &v.decimal, 0, nullptr);
    else zvshrFormatDateTime(out, 255, format.data(), &v.dateTime, 0, nullptr);
    return out;
}

int dateKind(int maskKind) {
    switch (maskKind) {
    case ZV_MASK_DATE: return ZV_DATETIME_KIND_DATE;
    case ZV_MASK_TIME: return ZV_DATETIME_KIND_TIME;
    default: return ZV_DATETIME_KIND_DATETIME;
    }
}

} // namespace

int zvshrMaskEditSetValue(HWND edit, const ZVMaskValue* value) {
    Control* c = controlOf(edit);
    if (!c || !value) return 0;
    ZVMaskState* state = c->state.get();
    if (value->isNull) zvshrMaskSetText(state, u"");
    else if (zvshrMaskKind(state) == ZV_MASK_STRING) zvshrMaskSetText(state, value->text ? value->text : u"");
    else zvshrMaskSetText(state, formatted(state, *value).c_str());
    show(edit, *c);
    CallWindowProcW(editProc(), edit, EM_SETMODIFY, FALSE, 0);
    return 1;
}

int zvshrMaskEditGetValue(HWND edit, ZVMaskValue* out) {
    Control* c = controlOf(edit);
    if (!c || !out) return 0;
    ZVMaskState* state = c->state.get();
    const char16_t* text = zvshrMaskGetText(state);
    ZVMaskValue v{};
    v.text = text;
    v.isNull = text[0] ? 0 : 1;
    int kind = zvshrMaskKind(state);
    if (!v.isNull && (kind == ZV_MASK_NUMBER || kind == ZV_MASK_DECIMAL)) {
        char16_t cform[64];
        if (zvshrNumberTextToC(cform, 64, text) != ZV_NUMBER_TEXT_OK) return 0;
        if (zvshrDecimalFromText(&v.decimal, cform) != ZV_DECIMAL_OK) return 0;
        if (kind == ZV_MASK_NUMBER) v.number = zvshrDecimalToDouble(&v.decimal);
    } else if (!v.isNull && kind != ZV_MASK_STRING) {
        if (zvshrParseDateTimeLocal(&v.dateTime, text, dateKind(kind)) != ZV_DATETIME_OK) return 0;
    }
    *out = v;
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
