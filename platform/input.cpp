/*
 * Focus, capture, key state, caret, mouse tracking, the translation of keys to
 * characters, and the injection of input; see input.h.
 */
#include "platform/input.h"

#include <cstdlib>

#include "platform/clock.h"
#include "platform/message_loop.h"
#include "platform/metrics.h"
#include "platform/window_store.h"

namespace {

// Holds one keyboard and mouse state and turns injected clicks, drags, wheel turns and key presses
// into queued messages. An injection call updates that state, finds the receiving window, queues
// the message and pumps until idle. Mouse input goes to the capture window or the one under the
// point, keys to the focus window or else the active one. TranslateMessage later reads the same
// key state to post characters. Messages sent along the way run handlers that may destroy windows
// or move the focus, so handles and state are checked again after such sends.
constexpr int VK_PACKET = 0xE7;

struct Caret {
    HWND owner = nullptr;
    POINT pos{0, 0};
    int width = 0, height = 0;
    int hideCount = 1;   // a new caret is hidden until ShowCaret
};

// The last button press, kept to recognise a double click. Button -1 equals no real button, so a
// cleared record never matches.
struct LastPress {
    HWND hwnd = nullptr;
    int button = -1;
    DWORD time = 0;
    POINT pt{0, 0};
};

// The window handles here are only references; inputTreeGoing and inputWindowGone clear them as
// windows go. Both key arrays are indexed by the low byte of the virtual key, and mouse buttons
// share `down` with the keys.
struct InputState {
    HWND focus = nullptr, active = nullptr, capture = nullptr, tracking = nullptr;
    bool down[256] = {};
    bool toggled[256] = {};
    POINT cursor{0, 0};
    Caret caret;
    LastPress last;
};

InputState& in() {
    static InputState s;
    return s;
}

// Answers false for a null `h`, so an unset focus or capture never counts as inside a tree.
// Descendants at every depth count, not just direct children.
bool within(HWND root, HWND h) { return h && (h == root || IsChild(root, h)); }

// Reads the state at the moment of the call. Since pfMouseDown and pfMouseUp change it first, a
// left press carries MK_LBUTTON and its release does not.
WPARAM mouseKeys() {
    const InputState& s = in();
    WPARAM k = 0;
    if (s.down[VK_LBUTTON]) k |= MK_LBUTTON;
    if (s.down[VK_RBUTTON]) k |= MK_RBUTTON;
    if (s.down[VK_MBUTTON]) k |= MK_MBUTTON;
    if (s.down[VK_SHIFT]) k |= MK_SHIFT;
    if (s.down[VK_CONTROL]) k |= MK_CONTROL;
    return k;
}

// Numbers other than 1 and 2 count as the left button, here and in downMessage.
int buttonKey(int button) { return button == 1 ? VK_RBUTTON : button == 2 ? VK_MBUTTON : VK_LBUTTON; }
UINT downMessage(int button) { return button == 1 ? WM_RBUTTONDOWN : button == 2 ? WM_MBUTTONDOWN : WM_LBUTTONDOWN; }

// The screen point of client coordinates of `hwnd` (null: already the screen).
// False for a window that does not exist, so that nothing is injected.
bool toScreen(HWND hwnd, int x, int y, POINT* out) {
    *out = POINT{x, y};
    return !hwnd || ClientToScreen(hwnd, out);
}

// Delivers one mouse message for a point on the screen, as the system routes it.
void deliverMouse(UINT message, POINT screen, int button) {
    InputState& s = in();
    s.cursor = screen;
    // A capture wins wherever the point lies, and also skips the hit test, the cursor message and
    // the enabled check below.
    HWND target = s.capture ? s.capture : WindowFromPoint(screen);
    // Tracking is one-shot: the leave message is posted and the request forgotten. This stands
    // before the null check so that moving off every window is noticed too.
    if (message == WM_MOUSEMOVE && s.tracking && s.tracking != target) {
        PostMessageW(s.tracking, WM_MOUSELEAVE, 0, 0);
        s.tracking = nullptr;
    }
    if (!target) return;
    int hit = HTCLIENT;
    if (!s.capture) {
        hit = int(SendMessageW(target, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)));
        // The hit-test handler may have destroyed the window; the same check follows the other
        // sends below.
        if (!IsWindow(target)) return;
        // A transparent child (a static without notification, a group box) passes
        // the point to the window beneath it, its parent.
        while (hit == HTTRANSPARENT && GetParent(target)) {
            target = GetParent(target);
            hit = int(SendMessageW(target, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)));
            if (!IsWindow(target)) return;
        }
        // A disabled window swallows the input, though the cursor position and button state have
        // already changed.
        if (!IsWindowEnabled(target)) return;
        SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, int(message)));
        if (!IsWindow(target)) return;
    }
    bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
    if (press) {
        HWND root = GetAncestor(target, GA_ROOT);
        // Only a press into another top-level window asks about activation; moves, releases and
        // presses in the active tree do not.
        if (root != s.active) {
            LRESULT a = SendMessageW(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root), MAKELPARAM(hit, int(message)));
            if (!IsWindow(target)) return;
            if (a != MA_NOACTIVATE) SetActiveWindow(root);
            // The window is activated but the press is dropped. It is also not recorded, so it
            // cannot become the first half of a double click.
            if (a == MA_ACTIVATEANDEAT) return;
        }
        pf::Window* w = pf::findWindow(target);
        DWORD now = GetTickCount();
        // The metrics give the full width and height of the double-click area, so half is allowed
        // each way: a metric of 4 accepts a second press up to 2 pixels off.
        int cx = GetSystemMetrics(SM_CXDOUBLECLK) / 2, cy = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        // The class must ask for double clicks, and window, button, time and place must all match
        // the last press. The unsigned time difference survives a wrap of the tick count: 5 -
        // 0xFFFFFFF0 is 21.
        bool dbl = w && (w->cls->info.style & CS_DBLCLKS) && s.last.hwnd == target && s.last.button == button &&
                   now - s.last.time <= GetDoubleClickTime() && std::abs(screen.x - s.last.pt.x) <= cx &&
                   std::abs(screen.y - s.last.pt.y) <= cy;
        if (dbl) {
            // Down and double-click codes are the same distance apart for all three buttons: 0x201
            // becomes 0x203, 0x204 becomes 0x206.
            message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
            // Forgetting the press makes a third quick click an ordinary press instead of a second
            // double click.
            s.last = LastPress{};
        } else {
            s.last = LastPress{target, button, now, screen};
        }
    }
    POINT client = screen;
    ScreenToClient(target, &client);
    MSG m{target, message, mouseKeys(), MAKELPARAM(client.x, client.y), GetTickCount(), screen};
    if (hit != HTCLIENT && !s.capture) {
        // The non-client codes run parallel to the client ones, so shifting the base is enough:
        // 0x201 - 0x200 + 0xA0 is 0xA1, WM_NCLBUTTONDOWN. Such messages carry the hit code and
        // screen coordinates in place of key flags and client coordinates.
        m.message = message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
        m.wParam = WPARAM(hit);
        m.lParam = MAKELPARAM(screen.x, screen.y);
    }
    pfQueueInput(m);
}

HWND keyTarget() {
    InputState& s = in();
    return s.focus ? s.focus : s.active;
}

// Updates the key state even when no window can receive the key. `packet` is a character to carry
// along with VK_PACKET, or 0.
void deliverKey(int vk, bool downNow, char16_t packet) {
    InputState& s = in();
    bool wasDown = s.down[vk & 0xFF];
    if (downNow) {
        // Toggles on the first press only, so repeated downs of a held key leave the toggle alone.
        if (!wasDown) s.toggled[vk & 0xFF] = !s.toggled[vk & 0xFF];
        s.down[vk & 0xFF] = true;
    } else {
        s.down[vk & 0xFF] = false;
    }
    HWND target = keyTarget();
    if (!target) return;
    // Evaluated after the state change, so pressing Alt itself already counts as a system key.
    // Ctrl together with Alt gives ordinary key messages.
    bool sys = s.down[VK_MENU] && !s.down[VK_CONTROL];
    UINT message = downNow ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    // Repeat count 1 in the low bits, bit 29 for Alt, bit 30 for a key that was already down, bit
    // 31 for a release. A plain release gives 0xC0000001, a repeated press 0x40000001.
    LPARAM l = 1;
    if (sys) l |= LPARAM(1) << 29;
    if (downNow && wasDown) l |= LPARAM(1) << 30;
    if (!downNow) l |= LPARAM(3) << 30;
    l &= LPARAM(0xFFFFFFFF);
    // The character travels above the 32 standard bits, which needs a 64-bit LPARAM; 0xE9 gives
    // 0xE900000001. TranslateMessage takes it out again.
    if (packet) l |= LPARAM(packet) << 32;
    pfQueueInput(MSG{target, message, WPARAM(vk), l, GetTickCount(), s.cursor});
}

// Answers 0 for a key that makes no character, on which TranslateMessage posts nothing. Ctrl with
// a letter gives the control codes 1 to 26, so Ctrl+C is 3; Shift and Caps Lock together cancel
// out.
char16_t charOf(int vk, bool shift, bool ctrl, bool caps) {
    if (vk >= 'A' && vk <= 'Z') {
        if (ctrl) return char16_t(vk - 'A' + 1);
        return (shift != caps) ? char16_t(vk) : char16_t(vk - 'A' + 'a');
    }
    if (ctrl) return 0;
    // The string is indexed by digit, starting at 0: Shift+0 is ')' and Shift+1 is '!'.
    if (vk >= '0' && vk <= '9') return shift ? char16_t(u")!@#$%^&*("[vk - '0']) : char16_t(vk);
    switch (vk) {
    case VK_SPACE: return u' ';
    case VK_RETURN: return u'\r';
    case VK_TAB: return u'\t';
    case VK_BACK: return 8;
    case VK_ESCAPE: return 27;
    default: return 0;
    }
}

} // namespace

namespace pf {

// Must run while the tree is still linked, since `within` asks IsChild. Focus and capture are
// given up through the public calls, so the losing windows still get WM_KILLFOCUS and
// WM_CAPTURECHANGED.
void inputTreeGoing(HWND root) {
    InputState& s = in();
    if (within(root, s.focus)) SetFocus(nullptr);
    if (within(root, s.capture)) ReleaseCapture();
    if (within(root, s.tracking)) s.tracking = nullptr;
    if (within(root, s.caret.owner)) s.caret = Caret{};
}

// Clears each remaining reference to one window without sending messages. This also catches a
// handle that a handler stored again after inputTreeGoing ran.
void inputWindowGone(HWND hwnd) {
    InputState& s = in();
    if (s.active == hwnd) s.active = nullptr;
    if (s.last.hwnd == hwnd) s.last = LastPress{};
    if (s.focus == hwnd) s.focus = nullptr;
    if (s.capture == hwnd) s.capture = nullptr;
    if (s.tracking == hwnd) s.tracking = nullptr;
    if (s.caret.owner == hwnd) s.caret = Caret{};
}

} // namespace pf

HWND SetFocus(HWND hwnd) {
    InputState& s = in();
    HWND old = s.focus;
    if (hwnd && !pf::findWindow(hwnd)) return nullptr;
    if (hwnd == old) return old;
    if (hwnd) {
        HWND root = GetAncestor(hwnd, GA_ROOT);
        if (root != s.active) {
            // Set before WM_ACTIVATE is sent, so that a handler calling SetFocus within this
            // window does not activate it a second time.
            s.active = root;
            SendMessageW(root, WM_ACTIVATE, 1, 0);
            if (!IsWindow(hwnd)) return nullptr;
            // The activation handler may have moved the focus itself; the window holding it now is
            // the one to be told of the loss.
            if (s.focus != old) old = s.focus;
        }
    }
    // Changed before either notice, so GetFocus answers the new window inside the WM_KILLFOCUS
    // handler.
    s.focus = hwnd;
    if (old && IsWindow(old)) SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // If the WM_KILLFOCUS handler moved the focus elsewhere, the window first asked for must not
    // be told that it has it.
    if (hwnd && s.focus == hwnd && IsWindow(hwnd)) SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus() { return in().focus; }
HWND GetActiveWindow() { return in().active; }

// A child handle stands for its top-level window. Null comes back both for an unknown handle and
// when nothing was active before.
HWND SetActiveWindow(HWND hwnd) {
    InputState& s = in();
    HWND old = s.active;
    if (hwnd && !pf::findWindow(hwnd)) return nullptr;
    hwnd = hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr;
    if (hwnd == old) return old;
    // The old window hears of its deactivation while GetActiveWindow still answers it.
    if (old && IsWindow(old)) SendMessageW(old, WM_ACTIVATE, 0, reinterpret_cast<LPARAM>(hwnd));
    s.active = hwnd;
    if (hwnd) {
        SendMessageW(hwnd, WM_ACTIVATE, 1, reinterpret_cast<LPARAM>(old));
        // Focus moves to the top-level window only if it is not already inside the tree, so a
        // choice made by the WM_ACTIVATE handler is kept.
        if (IsWindow(hwnd) && !within(hwnd, s.focus)) SetFocus(hwnd);
    }
    return old;
}

HWND GetForegroundWindow() { return in().active; }
// SetActiveWindow answers null when there was no earlier active window, so the second test tells
// that success from a failure.
BOOL SetForegroundWindow(HWND hwnd) { return SetActiveWindow(hwnd) || in().active == hwnd; }

HWND SetCapture(HWND hwnd) {
    InputState& s = in();
    HWND old = s.capture;
    // An unknown handle leaves the capture as it is and answers the current holder.
    if (hwnd && !pf::findWindow(hwnd)) return old;
    s.capture = hwnd;
    if (old && old != hwnd && IsWindow(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture() {
    InputState& s = in();
    HWND old = s.capture;
    // Cleared before the notice, so a handler that releases the capture again finds none and no
    // second message follows.
    s.capture = nullptr;
    if (old && IsWindow(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() { return in().capture; }

SHORT GetKeyState(int vk) {
    const InputState& s = in();
    SHORT v = 0;
    // 0x8000 is the sign bit of a SHORT, so callers may test for a negative value.
    if (s.down[vk & 0xFF]) v = SHORT(0x8000);
    if (s.toggled[vk & 0xFF]) v |= 1;
    return v;
}

SHORT GetAsyncKeyState(int vk) { return in().down[vk & 0xFF] ? SHORT(0x8000) : 0; }

BOOL GetCursorPos(POINT* out) {
    if (!out) return FALSE;
    *out = in().cursor;
    return TRUE;
}

// Only stores the point: no mouse message is made and tracking is not checked until the next
// injected move.
BOOL SetCursorPos(int x, int y) {
    in().cursor = POINT{x, y};
    return TRUE;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* tme) {
    if (!tme) return FALSE;
    InputState& s = in();
    if (tme->dwFlags & TME_CANCEL) {
        if (s.tracking == tme->hwndTrack) s.tracking = nullptr;
        return TRUE;
    }
    // Requests without TME_LEAVE, such as hover alone, succeed without effect.
    if (!(tme->dwFlags & TME_LEAVE)) return TRUE;
    if (!pf::findWindow(tme->hwndTrack)) return FALSE;
    // With the mouse already outside, the leave is posted at once and nothing is armed. Otherwise
    // this window replaces the one tracked before.
    if (WindowFromPoint(s.cursor) != tme->hwndTrack && s.capture != tme->hwndTrack) {
        PostMessageW(tme->hwndTrack, WM_MOUSELEAVE, 0, 0);
        return TRUE;
    }
    s.tracking = tme->hwndTrack;
    return TRUE;
}

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
    if (!pf::findWindow(hwnd)) return FALSE;
    // Replaces an existing caret whoever owns it. A width of 0 becomes 1, and the bitmap is
    // ignored.
    in().caret = Caret{hwnd, POINT{0, 0}, width ? width : 1, height, 1};
    return TRUE;
}

BOOL DestroyCaret() {
    if (!in().caret.owner) return FALSE;
    in().caret = Caret{};
    return TRUE;
}

BOOL SetCaretPos(int x, int y) {
    if (!in().caret.owner) return FALSE;
    in().caret.pos = POINT{x, y};
    return TRUE;
}

BOOL GetCaretPos(POINT* out) {
    if (!out) return FALSE;
    *out = in().caret.pos;
    return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
    Caret& c = in().caret;
    // Fails at count 0, so extra shows do not build up: after two hides, two shows are needed
    // again. A null window means the current owner.
    if (!c.owner || (hwnd && hwnd != c.owner) || c.hideCount == 0) return FALSE;
    c.hideCount--;
    return TRUE;
}

BOOL HideCaret(HWND hwnd) {
    Caret& c = in().caret;
    if (!c.owner || (hwnd && hwnd != c.owner)) return FALSE;
    c.hideCount++;
    return TRUE;
}

BOOL pfCaretVisible() { return in().caret.owner && in().caret.hideCount == 0; }

// Uses the key state at the time of translation, not of queuing. This works because injection
// pumps each key before the next one changes the state.
BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    const InputState& s = in();
    int vk = int(msg->wParam);
    char16_t ch = vk == VK_PACKET ? char16_t((uint64_t(msg->lParam) >> 32) & 0xFFFF)
                                  : charOf(vk, s.down[VK_SHIFT], s.down[VK_CONTROL], s.toggled[VK_CAPITAL]);
    if (!ch) return FALSE;
    UINT message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // Only the low 32 bits go on, which removes the packet character from the posted message.
    PostMessageW(msg->hwnd, message, ch, msg->lParam & LPARAM(0xFFFFFFFF));
    return TRUE;
}

void pfMouseMove(HWND hwnd, int x, int y) {
    POINT p;
    if (!toScreen(hwnd, x, y, &p)) return;
    deliverMouse(WM_MOUSEMOVE, p, 0);
    pfRunUntilIdle();
}

void pfMouseDown(HWND hwnd, int x, int y, int button) {
    POINT p;
    if (!toScreen(hwnd, x, y, &p)) return;
    // Set before delivery so that the message's key flags include this button. A window that
    // cannot be converted to a screen point returns above, with the state untouched.
    in().down[buttonKey(button)] = true;
    deliverMouse(downMessage(button), p, button);
    pfRunUntilIdle();
}

void pfMouseUp(HWND hwnd, int x, int y, int button) {
    POINT p;
    if (!toScreen(hwnd, x, y, &p)) return;
    in().down[buttonKey(button)] = false;
    // Each button's up code follows its down code: 0x201 and 0x202, 0x204 and 0x205, 0x207 and
    // 0x208.
    deliverMouse(downMessage(button) + 1, p, button);
    pfRunUntilIdle();
}

void pfClick(HWND hwnd, int x, int y, int button) {
    pfMouseDown(hwnd, x, y, button);
    pfMouseUp(hwnd, x, y, button);
}

// The second press becomes a double click only by passing the tests in deliverMouse, so a class
// without CS_DBLCLKS sees two plain clicks.
void pfDoubleClick(HWND hwnd, int x, int y) {
    pfClick(hwnd, x, y);
    pfClick(hwnd, x, y);
}

void pfDrag(HWND hwnd, int x0, int y0, int x1, int y1, int steps) {
    if (steps < 1) steps = 1;
    POINT p0, p1;
    // Both ends are fixed on the screen before the press, so a window that moves while dragged
    // does not bend the path.
    if (!toScreen(hwnd, x0, y0, &p0) || !toScreen(hwnd, x1, y1, &p1)) return;
    pfMouseMove(nullptr, p0.x, p0.y);
    pfMouseDown(nullptr, p0.x, p0.y);
    // Multiplying before dividing keeps the steps even and lands exactly on the end: 0 to 10 in 4
    // steps visits 2, 5, 7 and 10.
    for (int i = 1; i <= steps; ++i)
        pfMouseMove(nullptr, p0.x + (p1.x - p0.x) * i / steps, p0.y + (p1.y - p0.y) * i / steps);
    pfMouseUp(nullptr, p1.x, p1.y);
}

void pfWheel(HWND hwnd, int x, int y, int delta) {
    POINT p;
    if (!toScreen(hwnd, x, y, &p)) return;
    in().cursor = p;
    // The focus window comes first and the point is only a fallback, so capture and hit testing
    // play no part here.
    HWND target = in().focus ? in().focus : WindowFromPoint(p);
    if (!target) return;
    pfQueueInput(MSG{target, WM_MOUSEWHEEL, MAKEWPARAM(int(mouseKeys()), delta), MAKELPARAM(p.x, p.y), GetTickCount(), p});
    pfRunUntilIdle();
}

void pfKeyDown(int vk) {
    deliverKey(vk, true, 0);
    pfRunUntilIdle();
}

void pfKeyUp(int vk) {
    deliverKey(vk, false, 0);
    pfRunUntilIdle();
}

// Modifiers go down first and come up last, so the key is translated while they are still held.
void pfPressKey(int vk, bool shift, bool ctrl) {
    if (shift) pfKeyDown(VK_SHIFT);
    if (ctrl) pfKeyDown(VK_CONTROL);
    pfKeyDown(vk);
    pfKeyUp(vk);
    if (ctrl) pfKeyUp(VK_CONTROL);
    if (shift) pfKeyUp(VK_SHIFT);
}

// Letters, digits and spaces are typed as real keys, capitals with Shift; other characters, such
// as '!', travel as VK_PACKET. A null text types nothing.
void pfType(const char16_t* text) {
    for (; text && *text; ++text) {
        char16_t c = *text;
        if (c >= u'a' && c <= u'z') {
            pfPressKey(c - u'a' + 'A');
        } else if (c >= u'A' && c <= u'Z') {
            pfPressKey(c, true);
        } else if ((c >= u'0' && c <= u'9') || c == u' ') {
            pfPressKey(c);
        } else {
            deliverKey(VK_PACKET, true, c);
            deliverKey(VK_PACKET, false, 0);
            pfRunUntilIdle();
        }
    }
}

// Drops focus, capture, tracking and caret without telling the windows that held them.
void pfResetInput() { in() = InputState{}; }
