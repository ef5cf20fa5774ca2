/*
 * The "ZVEDIT110" control (see mask_edit.h): a superclass of the platform's
 * "edit" that keeps a mask state per window. Every change of the text —
 * typing, Backspace and Delete, paste, cut, undo, WM_SETTEXT, spin steps and
 * calendar picks — goes through the state, and the edit then shows the
 * state's text with the caret where the state puts it, so the two never
 * disagree; moving the caret and selecting stay the edit's. The buttons use
 * classic raised edges and an arrow, like the system's scroll-bar and
 * combo-box buttons; laid out in the control, they sit in its right strip.
 */
#include "host/shr/mask_edit.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/shr/mask_calendar.h"
#include "host/shr/mask_object.h"
#include "host/shr/mask_spin.h"
#include "host/shr/mask_state.h"
#include "host/shr/mask_value.h"
#include "host/shr/solid_shape.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/draw_edge.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/metrics.h"
#include "platform/paint.h"
#include "platform/syscolors.h"
#include "platform/win_help.h"
#include "platform/window.h"

namespace {

constexpr uintptr_t repeatTimer = 0x5A31;
constexpr WPARAM vkF4 = VK_F1 + 3;
constexpr UINT repeatDelay = 400, repeatRate = 80;
constexpr uint32_t codeTableBit = 0x8000000;

// The rightmost `width` pixels of `rc`.
RECT rightStrip(const RECT& rc, int width) { return RECT{rc.right - width, rc.top, rc.right, rc.bottom}; }

// A raised (or pushed) button face with a small triangle pointing up or down.
void drawButton(HDC hdc, RECT r, bool up, bool pressed) {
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
    zvFillTriangle(hdc, tri, GetSysColor(COLOR_BTNTEXT));
}

int buttonWidth(const RECT* rc) {
    if (!rc) return 0;
    return std::max(0, std::min<int>(GetSystemMetrics(SM_CXVSCROLL), rc->right - rc->left));
}

enum class Pressed { None, Up, Down };

struct Control {
    std::unique_ptr<ZVMaskState, void (*)(ZVMaskState*)> state{zvshrMaskStateCreate(), zvshrMaskStateFree};
    // One level of undo: the state before the last change by the user.
    std::unique_ptr<ZVMaskState, void (*)(ZVMaskState*)> undo{nullptr, zvshrMaskStateFree};
    int undoCaret = 0;
    COLORREF spinColor = 0;
    bool buttons = false;   // the spin or calendar button is laid out in the right strip
    Pressed pressed = Pressed::None;
    std::u16string valueText;   // the data text of a code-table entry read by GetValue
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

LRESULT edit(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return CallWindowProcW(editProc(), hwnd, message, wParam, lParam);
}

std::u16string editText(HWND hwnd) {
    std::u16string t(size_t(edit(hwnd, WM_GETTEXTLENGTH)) + 1, u'\0');
    t.resize(size_t(edit(hwnd, WM_GETTEXT, WPARAM(t.size()), reinterpret_cast<LPARAM>(t.data()))));
    return t;
}

void selection(HWND hwnd, int* from, int* to) {
    DWORD a = 0, b = 0;
    edit(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    *from = int(a);
    *to = int(b);
}

bool readOnly(HWND hwnd) { return (DWORD(GetWindowLongW(hwnd, GWL_STYLE)) & ES_READONLY) != 0; }

// Shows the state's text with the caret at `caret`. The edit tells its parent
// EN_CHANGE only when the text really changed; a change by the user keeps the
// modify flag set.
void show(HWND hwnd, Control& c, int caret, bool byUser) {
    std::u16string text = zvshrMaskGetText(c.state.get());
    if (editText(hwnd) != text) {
        edit(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (!IsWindow(hwnd)) return;
        if (byUser) edit(hwnd, EM_SETMODIFY, TRUE);
    }
    edit(hwnd, EM_SETSEL, WPARAM(caret), LPARAM(caret));
}

// Shows the state's text with the caret at its end.
void showAtEnd(HWND hwnd, Control& c, bool byUser) {
    show(hwnd, c, int(std::u16string(zvshrMaskGetText(c.state.get())).size()), byUser);
}

// A change by the user: `change` edits the state and answers whether it took
// anything (and where the caret goes). The state before is kept for undo when
// the text changed.
template <typename Change>
bool userChange(HWND hwnd, Control& c, Change change) {
    if (readOnly(hwnd)) return false;
    std::u16string before = zvshrMaskGetText(c.state.get());
    int from = 0, to = 0;
    selection(hwnd, &from, &to);
    ZVMaskState* saved = zvshrMaskSaveState(c.state.get());
    int caret = to;
    bool took = change(from, to, &caret);
    if (before == zvshrMaskGetText(c.state.get())) {
        zvshrMaskStateFree(saved);
        if (took) edit(hwnd, EM_SETSEL, WPARAM(caret), LPARAM(caret));
        return took;
    }
    c.undo.reset(saved);
    c.undoCaret = to;
    show(hwnd, c, caret, true);
    return true;
}

// Autoskip: the mask just became complete by typing at its end, so the
// control moves on as Tab would move it (the grid's editor handling and the
// dialogs' keyboard handling both take the posted key).
void autoskip(HWND hwnd, Control& c, bool wasComplete) {
    ZVMaskOptions o{};
    zvshrMaskGetOptions(c.state.get(), &o);
    if (!o.autoskip || wasComplete || zvshrMaskPlaceholders(c.state.get()) == 0 || !zvshrMaskComplete(c.state.get()))
        return;
    int from = 0, to = 0;
    selection(hwnd, &from, &to);
    if (to != int(std::u16string(zvshrMaskGetText(c.state.get())).size())) return;
    PostMessageW(hwnd, WM_KEYDOWN, VK_TAB, 1);
    PostMessageW(hwnd, WM_KEYUP, VK_TAB, LPARAM(0xC0000001));
}

// Typing or pasting `text` over the selection; refused characters are
// dropped, and when nothing was taken the control beeps.
void typeText(HWND hwnd, Control& c, const std::u16string& text, bool typing) {
    bool wasComplete = zvshrMaskComplete(c.state.get()) && zvshrMaskPlaceholders(c.state.get()) > 0;
    bool took = userChange(hwnd, c, [&](int from, int to, int* caret) {
        return zvshrMaskReplace(c.state.get(), from, to, text.c_str(), caret) > 0;
    });
    if (!took && !text.empty()) MessageBeep(0);
    if (took && typing) autoskip(hwnd, c, wasComplete);
}

// Backspace (forward false) or Delete: the selection, else the placeholder
// next to the caret.
bool erase(HWND hwnd, Control& c, bool forward) {
    return userChange(hwnd, c, [&](int from, int to, int* caret) {
        if (from != to) {
            zvshrMaskReplace(c.state.get(), from, to, u"", caret);
            return true;
        }
        return zvshrMaskDelete(c.state.get(), to, forward ? 1 : 0, caret) != 0;
    });
}

void undo(HWND hwnd, Control& c) {
    if (!c.undo || readOnly(hwnd)) return;
    ZVMaskState* now = zvshrMaskSaveState(c.state.get());
    zvshrMaskRestoreState(c.state.get(), c.undo.release());
    c.undo.reset(now);
    show(hwnd, c, c.undoCaret, true);
}

// The text without line breaks and other control characters, which a
// one-line mask never takes.
std::u16string printable(const std::u16string& t) {
    std::u16string out;
    for (char16_t ch : t)
        if (ch >= 0x20) out.push_back(ch);
    return out;
}

ZVMaskOptions optionsOf(const Control& c) {
    ZVMaskOptions o{};
    zvshrMaskGetOptions(c.state.get(), &o);
    return o;
}

// One spin step; at an end of the range (or with nothing to step) the control
// beeps and the text stays.
void spin(HWND hwnd, Control& c, int direction) {
    if (readOnly(hwnd)) return;
    bool stepped = userChange(hwnd, c, [&](int, int to, int* caret) {
        return zvshrMaskSpinStep(c.state.get(), direction, to, caret) != 0;
    });
    if (!stepped) MessageBeep(0);
}

// The right strip of the client area where the buttons are laid out.
RECT strip(HWND hwnd) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return rightStrip(rc, buttonWidth(&rc));
}

int dropCalendar(HWND hwnd, Control& c);   // below: it needs the change helpers above

// A press in the button strip: the calendar opens (or closes), or the spin
// button under the point steps and starts repeating.
void mouseDown(HWND hwnd, Control& c, int y) {
    ZVMaskOptions o = optionsOf(c);
    if (GetFocus() != hwnd) SetFocus(hwnd);
    if (o.calendar) {
        if (zvMaskCalendarOf(hwnd)) zvMaskCalendarClose(hwnd);
        else dropCalendar(hwnd, c);
        return;
    }
    RECT s = strip(hwnd);
    c.pressed = y < (s.top + s.bottom) / 2 ? Pressed::Up : Pressed::Down;
    SetCapture(hwnd);
    InvalidateRect(hwnd, &s, FALSE);
    spin(hwnd, c, c.pressed == Pressed::Up ? 1 : -1);
    SetTimer(hwnd, repeatTimer, repeatDelay, nullptr);
}

// Lets go of a held spin button.
void mouseUp(HWND hwnd, Control& c) {
    if (c.pressed == Pressed::None) return;
    c.pressed = Pressed::None;
    KillTimer(hwnd, repeatTimer);
    if (GetCapture() == hwnd) ReleaseCapture();
    RECT s = strip(hwnd);
    InvalidateRect(hwnd, &s, FALSE);
}

// Keys the control takes before the edit: answers true when it took the key.
bool keyDown(HWND hwnd, Control& c, WPARAM vk, bool alt) {
    ZVMaskOptions o = optionsOf(c);
    if (HWND calendar = zvMaskCalendarOf(hwnd)) {
        if (vk == vkF4 || (alt && (vk == VK_UP || vk == VK_DOWN))) {
            zvMaskCalendarClose(hwnd);
            return true;
        }
        switch (vk) {
        case VK_ESCAPE: case VK_RETURN: case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
        case VK_PRIOR: case VK_NEXT:
            SendMessageW(calendar, WM_KEYDOWN, vk, 0);
            return true;
        default: return false;
        }
    }
    if (o.calendar && (vk == vkF4 || (alt && vk == VK_DOWN))) {
        dropCalendar(hwnd, c);
        return true;
    }
    if (alt) return false;
    if (o.spin && (vk == VK_UP || vk == VK_DOWN)) {
        spin(hwnd, c, vk == VK_UP ? 1 : -1);
        return true;
    }
    if (vk == VK_DELETE) {
        if (GetKeyState(VK_SHIFT) < 0) SendMessageW(hwnd, WM_CUT, 0, 0);
        else if (!readOnly(hwnd)) erase(hwnd, c, true);
        return true;
    }
    return false;
}

// WM_CHAR: every character goes through the mask; the clipboard keys become
// their messages; other control characters (Enter, Tab, Esc) are not text.
void typed(HWND hwnd, Control& c, char16_t ch) {
    switch (ch) {
    case 0x03: SendMessageW(hwnd, WM_COPY, 0, 0); return;
    case 0x16: SendMessageW(hwnd, WM_PASTE, 0, 0); return;
    case 0x18: SendMessageW(hwnd, WM_CUT, 0, 0); return;
    case 0x1A: SendMessageW(hwnd, WM_UNDO, 0, 0); return;
    case 0x08:
        if (!readOnly(hwnd) && !erase(hwnd, c, false)) MessageBeep(0);
        return;
    default: break;
    }
    if (ch < 0x20 || readOnly(hwnd)) return;
    typeText(hwnd, c, std::u16string(1, ch), true);
}

// The system's colour for a calendar colour left at its default.
COLORREF calendarColor(uint32_t colour, int index) {
    static const int system[5] = {COLOR_WINDOWTEXT, COLOR_HIGHLIGHTTEXT, COLOR_GRAYTEXT, COLOR_WINDOW, COLOR_HIGHLIGHT};
    return colour == ZV_MASK_COLOR_DEFAULT ? GetSysColor(system[index]) : COLORREF(colour);
}

// Opens the calendar on the date the text holds; a pick sets the day through
// the mask, keeping a datetime's time of day (midnight for an empty text).
int dropCalendar(HWND hwnd, Control& c) {
    ZVMaskOptions o = optionsOf(c);
    int kind = zvshrMaskKind(c.state.get());
    if (!o.calendar || readOnly(hwnd) || (kind != ZV_MASK_DATE && kind != ZV_MASK_DATETIME)) return 0;
    ZVMaskValue current{};
    bool has = zvMaskReadValue(c.state.get(), zvshrMaskGetText(c.state.get()), &current) && !current.isNull;
    ZVCalendarColors colors{};
    for (int i = 0; i < 5; ++i) colors.colors[i] = calendarColor(o.calendarColors[i], i);
    auto onPick = [hwnd](const TFDateTime& picked) {
        Control* now = controlOf(hwnd);
        if (!now) return;
        userChange(hwnd, *now, [&](int, int, int* caret) {
            ZVMaskValue v{};
            if (!zvMaskReadValue(now->state.get(), zvshrMaskGetText(now->state.get()), &v) || v.isNull)
                v = ZVMaskValue{};
            TFDateTime day = picked;
            if (zvshrMaskKind(now->state.get()) == ZV_MASK_DATETIME) {
                bool keep = !v.isNull && !tfTimeIsNull(v.dateTime);
                day.hour = keep ? v.dateTime.hour : 0;
                day.minute = keep ? v.dateTime.minute : 0;
                day.second = keep ? v.dateTime.second : 0;
                day.microseconds = keep ? v.dateTime.microseconds : 0;
            }
            ZVMaskValue shown{};
            shown.dateTime = day;
            zvshrMaskSetText(now->state.get(), zvMaskValueText(now->state.get(), shown).c_str());
            *caret = int(std::u16string(zvshrMaskGetText(now->state.get())).size());
            return true;
        });
        RECT s = strip(hwnd);
        InvalidateRect(hwnd, &s, FALSE);
    };
    HWND popup = zvMaskCalendarOpen(hwnd, has ? &current.dateTime : nullptr, colors, o.calendarRight, onPick);
    RECT s = strip(hwnd);
    InvalidateRect(hwnd, &s, FALSE);
    return popup ? 1 : 0;
}

// The creation block the engine passes to CreateWindowExW: mask, text, spin,
// calendar and options. Without one the window text goes through the empty mask.
void applyCreateBlock(HWND hwnd, Control& c, const ZVMaskCreateBlock* block) {
    ZVMaskState* state = c.state.get();
    if (!block) {
        zvshrMaskSetText(state, editText(hwnd).c_str());
        showAtEnd(hwnd, c, false);
        return;
    }
    zvshrMaskSetMask(state, block->mask ? block->mask : u"", int(block->kind));
    zvshrMaskSetText(state, block->text ? block->text : editText(hwnd).c_str());
    uint32_t options = block->options;
    zvshrMaskSetSpin(state, block->spinIncrement, block->spinRange, block->values,
                     (options & 0x8) ? codeTableBit : 0);
    if (options & 0x2) zvshrMaskSpinOn(state);
    else if (options & 0x20) zvshrMaskCalendarOn(state);
    zvshrMaskCalendarAlignRight(state, int(block->calendarAlignRight));
    // The block's colours come as text, background, title text, title
    // background, trailing text.
    static const int index[5] = {0, 3, 1, 4, 2};
    for (int i = 0; i < 5; ++i) zvshrMaskCalendarColor(state, block->calendarColors[i], index[i]);
    zvshrMaskAutoSkipChanged(state, (options & 0x1) ? 1 : 0);
    if (options & 0x4) edit(hwnd, EM_SETREADONLY, TRUE);
    showAtEnd(hwnd, c, false);
}

void paintButtons(HWND hwnd, Control& c, HDC hdc) {
    RECT s = strip(hwnd);
    if (s.right <= s.left) return;
    ZVMaskOptions o = optionsOf(c);
    if (o.calendar) {
        zvshrMaskEditDrawCalendarButton(hwnd, hdc, &s, zvMaskCalendarOf(hwnd) ? 1 : 0);
        return;
    }
    int mid = (s.top + s.bottom) / 2;
    drawButton(hdc, RECT{s.left, s.top, s.right, mid}, true, c.pressed == Pressed::Up);
    drawButton(hdc, RECT{s.left, mid, s.right, s.bottom}, false, c.pressed == Pressed::Down);
}

LRESULT maskEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) controls().emplace(hwnd, Control{});
    Control* c = controlOf(hwnd);
    if (!c) return edit(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE: {
        LRESULT r = edit(hwnd, message, wParam, lParam);
        auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        applyCreateBlock(hwnd, *c, cs ? static_cast<const ZVMaskCreateBlock*>(cs->lpCreateParams) : nullptr);
        return r;
    }
    case WM_CHAR: typed(hwnd, *c, char16_t(wParam)); return 0;
    case WM_KEYDOWN:
        if (keyDown(hwnd, *c, wParam, false)) return 0;
        break;
    case WM_SYSKEYDOWN:
        if (keyDown(hwnd, *c, wParam, true)) return 0;
        break;
    case WM_PASTE:
        if (!readOnly(hwnd)) typeText(hwnd, *c, printable(pfClipboardText()), false);
        return 0;
    case EM_REPLACESEL:
        typeText(hwnd, *c, printable(lParam ? reinterpret_cast<const char16_t*>(lParam) : u""), false);
        return 0;
    case WM_CUT: {
        int from = 0, to = 0;
        selection(hwnd, &from, &to);
        if (readOnly(hwnd) || from == to) return 0;
        edit(hwnd, WM_COPY);
        erase(hwnd, *c, true);
        return 0;
    }
    case WM_CLEAR: {
        int from = 0, to = 0;
        selection(hwnd, &from, &to);
        if (from != to) erase(hwnd, *c, true);
        return 0;
    }
    case WM_UNDO:
    case EM_UNDO: undo(hwnd, *c); return TRUE;
    case EM_CANUNDO: return c->undo ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: c->undo.reset(); return 0;
    case WM_SETTEXT:
        // A text set from outside goes through the mask like typed text.
        zvshrMaskSetText(c->state.get(), reinterpret_cast<const char16_t*>(lParam));
        c->undo.reset();
        edit(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(zvshrMaskGetText(c->state.get())));
        showAtEnd(hwnd, *c, false);
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        RECT s = strip(hwnd);
        int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
        if (c->buttons && x >= s.left && x < s.right && y >= s.top && y < s.bottom) {
            mouseDown(hwnd, *c, y);
            return 0;
        }
        break;
    }
    case WM_LBUTTONUP: mouseUp(hwnd, *c); break;
    case WM_CAPTURECHANGED:
        if (c->pressed != Pressed::None && reinterpret_cast<HWND>(lParam) != hwnd) mouseUp(hwnd, *c);
        break;
    case WM_TIMER:
        if (wParam != repeatTimer) break;
        if (c->pressed == Pressed::None) {
            KillTimer(hwnd, repeatTimer);
        } else {
            SetTimer(hwnd, repeatTimer, repeatRate, nullptr);
            spin(hwnd, *c, c->pressed == Pressed::Up ? 1 : -1);
        }
        return 0;
    case WM_KILLFOCUS:
        zvMaskCalendarClose(hwnd);
        break;
    case WM_PAINT:
        if (c->buttons) {
            PAINTSTRUCT ps{};
            HDC hdc = BeginPaint(hwnd, &ps);
            edit(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc), 0);
            paintButtons(hwnd, *c, hdc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        break;
    case WM_PRINTCLIENT:
        if (c->buttons) {
            edit(hwnd, message, wParam, lParam);
            paintButtons(hwnd, *c, reinterpret_cast<HDC>(wParam));
            return 0;
        }
        break;
    case WM_NCDESTROY: {
        zvMaskCalendarClose(hwnd);
        KillTimer(hwnd, repeatTimer);
        LRESULT r = edit(hwnd, message, wParam, lParam);
        controls().erase(hwnd);
        return r;
    }
    default: break;
    }
    LRESULT result = edit(hwnd, message, wParam, lParam);
    if (message == WM_NCCREATE && !result) controls().erase(hwnd);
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

} // namespace

ZVMaskState* zvshrMaskEditState(HWND edit) {
    Control* c = controlOf(edit);
    return c ? c->state.get() : nullptr;
}

int zvshrMaskEditSetMask(HWND edit, const char16_t* mask, int kind) {
    Control* c = controlOf(edit);
    if (!c || !zvshrMaskSetMask(c->state.get(), mask, kind)) return 0;
    showAtEnd(edit, *c, false);
    return 1;
}

namespace {

// The code-table entry whose data reads as the same value as `v` (compared
// through the text the mask shows for both); null for none.
const ZVMaskCodeEntry* entryOfValue(const ZVMaskState* state, const std::vector<ZVMaskCodeEntry>& entries,
                                    const ZVMaskValue& v) {
    std::u16string wanted = zvMaskValueText(state, v);
    for (const ZVMaskCodeEntry& e : entries) {
        ZVMaskValue data{};
        if (!zvMaskReadValue(state, e.data.c_str(), &data) || data.isNull) continue;
        if (zvMaskValueText(state, data) == wanted) return &e;
    }
    return nullptr;
}

} // namespace

int zvshrMaskEditSetValue(HWND edit, const ZVMaskValue* value) {
    Control* c = controlOf(edit);
    if (!c || !value) return 0;
    ZVMaskState* state = c->state.get();
    std::vector<ZVMaskCodeEntry> entries = zvMaskCodeEntries(state);
    const ZVMaskCodeEntry* entry = value->isNull ? nullptr : entryOfValue(state, entries, *value);
    if (value->isNull) zvshrMaskSetText(state, u"");
    else if (entry) zvshrMaskSetText(state, entry->display.c_str());
    else zvshrMaskSetText(state, zvMaskValueText(state, *value).c_str());
    c->undo.reset();
    showAtEnd(edit, *c, false);
    // The value shown is selected whole, so that what is typed next replaces
    // it rather than runs on after it.
    CallWindowProcW(editProc(), edit, EM_SETSEL, 0, LPARAM(std::u16string(zvshrMaskGetText(state)).size()));
    CallWindowProcW(editProc(), edit, EM_SETMODIFY, FALSE, 0);
    return 1;
}

int zvshrMaskEditGetValue(HWND edit, ZVMaskValue* out) {
    Control* c = controlOf(edit);
    if (!c || !out) return 0;
    ZVMaskState* state = c->state.get();
    const char16_t* text = zvshrMaskGetText(state);
    // A code-table spin shows display values; the value is the entry's data.
    for (const ZVMaskCodeEntry& e : zvMaskCodeEntries(state)) {
        if (e.display != text) continue;
        c->valueText = e.data;
        text = c->valueText.c_str();
        break;
    }
    return zvMaskReadValue(state, text, out) ? 1 : 0;
}

int zvshrMaskEditLayoutButtons(HWND edit) {
    Control* c = controlOf(edit);
    if (!c) return 0;
    ZVMaskOptions o = optionsOf(*c);
    c->buttons = o.spin || o.calendar;
    RECT s = strip(edit);
    int margin = c->buttons ? int(s.right - s.left) : 0;
    CallWindowProcW(editProc(), edit, EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, margin));
    InvalidateRect(edit, nullptr, TRUE);
    return 1;
}

int zvshrMaskEditActivate(HWND edit) {
    Control* c = controlOf(edit);
    if (!c) return 0;
    zvMaskCalendarClose(edit);
    mouseUp(edit, *c);
    c->undo.reset();
    return zvshrMaskEditLayoutButtons(edit);
}

int zvshrMaskEditDropCalendar(HWND edit) {
    Control* c = controlOf(edit);
    return c ? dropCalendar(edit, *c) : 0;
}

HWND zvshrMaskEditCalendar(HWND edit) { return controlOf(edit) ? zvMaskCalendarOf(edit) : nullptr; }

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
    drawButton(hdc, RECT{strip.left, strip.top, strip.right, mid}, true, false);
    drawButton(hdc, RECT{strip.left, mid, strip.right, strip.bottom}, false, false);
}

int zvshrMaskEditButtonWidth(HWND, const RECT* rc) { return buttonWidth(rc); }

void zvshrMaskEditDrawCalendarButton(HWND, HDC hdc, const RECT* rc, int pressed) {
    int w = buttonWidth(rc);
    if (w <= 0 || rc->bottom <= rc->top) return;
    drawButton(hdc, rightStrip(*rc, w), false, pressed != 0);
}
