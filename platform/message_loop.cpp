/*
 * The send, the posted-message queue with its retrieval order, and timers on
 * the tick clock; see message_loop.h.
 */
#include "platform/message_loop.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <thread>

#include "platform/clock.h"
#include "platform/last_error.h"
#include "platform/window_store.h"

namespace {

struct Timer {
    HWND hwnd;
    uintptr_t id;
    UINT period;
    DWORD due;
    TIMERPROC proc;
};

struct Queue {
    std::deque<MSG> posted;
    std::deque<MSG> input;
    std::vector<Timer> timers;
    bool quit = false;
    int quitCode = 0;
    uintptr_t nextThreadTimer = 1;
    DWORD lastTime = 0;
    bool virtualTime = false;
    DWORD now = 0;
    PFOutsideWaiter outside = nullptr;
};

Queue& queue() {
    static Queue q;
    return q;
}

bool inFilter(const MSG& m, HWND hwnd, UINT first, UINT last) {
    if (hwnd && m.hwnd != hwnd && !IsChild(hwnd, m.hwnd)) return false;
    if (first == 0 && last == 0) return true;
    return m.message >= first && m.message <= last;
}

bool inRange(UINT message, UINT first, UINT last) {
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool takeFrom(std::deque<MSG>& q, MSG* out, HWND hwnd, UINT first, UINT last, bool remove) {
    for (auto it = q.begin(); it != q.end(); ++it) {
        if (!inFilter(*it, hwnd, first, last)) continue;
        *out = *it;
        if (remove) q.erase(it);
        return true;
    }
    return false;
}

// The first window, parents before children, with a pending update region. The
// windows of `list` are top-level ones or children of a visible window, so each is
// visible by its own flags. No window is walked while none has a pending update (a
// peek between every two rows of a retrieve, the common case).
HWND findPaint(HWND within, const std::vector<HWND>& list) {
    for (HWND h : list) {
        pf::Window* w = pf::findWindow(h);
        if (!w || !(w->style & WS_VISIBLE) || !w->redraw) continue;
        if (!w->update.empty() && (!within || h == within || IsChild(within, h))) return h;
        if (HWND c = findPaint(within, w->children)) return c;
    }
    return nullptr;
}

bool due(const Timer& t, DWORD now) { return int32_t(now - t.due) >= 0; }

// Takes (or, without `remove`, shows) the first due timer of `hwnd` and its
// children (any timer when null). The clock is read once, and only when some
// timer passes the window filter: an idle queue without timers never asks for
// the time, which keeps an empty peek cheap.
bool takeTimer(MSG* out, HWND hwnd, bool remove) {
    bool haveNow = false;
    DWORD now = 0;
    for (Timer& t : queue().timers) {
        if (hwnd && t.hwnd != hwnd && !IsChild(hwnd, t.hwnd)) continue;
        if (!haveNow) {
            now = GetTickCount();
            haveNow = true;
        }
        if (!due(t, now)) continue;
        *out = MSG{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), now, POINT{0, 0}};
        if (remove) t.due = now + t.period;
        return true;
    }
    return false;
}

// Shows the paint message of the first shown window with a pending update, when
// there is one.
bool takePaint(MSG* msg, HWND hwnd, UINT first, UINT last) {
    if (pf::windowsWithUpdates() == 0 || !inRange(WM_PAINT, first, last)) return false;
    HWND h = findPaint(hwnd, pf::topLevelWindows());
    if (!h) return false;
    *msg = MSG{h, WM_PAINT, 0, 0, GetTickCount(), POINT{0, 0}};
    return true;
}

bool retrieve(MSG* msg, HWND hwnd, UINT first, UINT last, bool remove) {
    Queue& q = queue();
    // An idle queue, as a retrieve meets it between every two rows, can only have a
    // paint or a timer to give.
    if (q.posted.empty() && q.input.empty() && !q.quit) {
        if (takePaint(msg, hwnd, first, last)) return true;
        return !q.timers.empty() && inRange(WM_TIMER, first, last) && takeTimer(msg, hwnd, remove);
    }
    if (takeFrom(q.posted, msg, hwnd, first, last, remove)) return true;
    if (takeFrom(q.input, msg, hwnd, first, last, remove)) return true;
    if (q.quit) {
        *msg = MSG{nullptr, WM_QUIT, WPARAM(q.quitCode), 0, GetTickCount(), POINT{0, 0}};
        if (remove) q.quit = false;
        return true;
    }
    if (takePaint(msg, hwnd, first, last)) return true;
    if (inRange(WM_TIMER, first, last) && takeTimer(msg, hwnd, remove)) return true;
    return false;
}

// The nearest due time of a timer (of `hwnd` and its children when given), when
// there is one.
bool nextTimerDue(DWORD* when, HWND hwnd = nullptr) {
    if (queue().timers.empty()) return false;
    bool any = false;
    DWORD now = GetTickCount();
    int32_t best = 0;
    for (const Timer& t : queue().timers) {
        if (hwnd && t.hwnd != hwnd && !IsChild(hwnd, t.hwnd)) continue;
        int32_t d = int32_t(t.due - now);
        if (!any || d < best) best = d;
        any = true;
    }
    if (any) *when = now + DWORD(std::max(best, 0));
    return any;
}

} // namespace

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    pf::Window* w = pf::findWindow(hwnd);
    if (!w) return 0;
    return w->proc ? w->proc(hwnd, message, wParam, lParam) : 0;
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !pf::findWindow(hwnd)) return FALSE;
    queue().posted.push_back(MSG{hwnd, message, wParam, lParam, GetTickCount(), POINT{0, 0}});
    return TRUE;
}

BOOL PostThreadMessageW(DWORD, UINT message, WPARAM wParam, LPARAM lParam) {
    return PostMessageW(nullptr, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
    queue().quit = true;
    queue().quitCode = exitCode;
}

BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove) {
    if (!msg) return FALSE;
    if (!retrieve(msg, hwnd, first, last, remove & PM_REMOVE)) return FALSE;
    queue().lastTime = msg->time;
    return TRUE;
}

bool pfQueueIdle() {
    const Queue& q = queue();
    return q.posted.empty() && q.input.empty() && !q.quit && q.timers.empty() && pf::windowsWithUpdates() == 0;
}

BOOL GetMessageW(MSG* msg, HWND hwnd, UINT first, UINT last) {
    if (!msg) return FALSE;
    while (!retrieve(msg, hwnd, first, last, true)) {
        DWORD when = 0;
        // A timer already due that the filter does not take will not help either.
        bool timerComing = inRange(WM_TIMER, first, last) && nextTimerDue(&when, hwnd) &&
                           int32_t(when - GetTickCount()) > 0;
        int timeout = !timerComing ? -1 : queue().virtualTime ? 0 : int(when - GetTickCount());
        bool outside = queue().outside && queue().outside(timeout);
        if (!outside && !timerComing) {
            *msg = MSG{nullptr, WM_QUIT, 0, 0, GetTickCount(), POINT{0, 0}};
            return FALSE;
        }
        if (!timerComing) continue;
        if (queue().virtualTime) {
            queue().now = std::max<DWORD>(queue().now, when);
        } else if (!outside) {
            DWORD wait = when - GetTickCount();
            if (int32_t(wait) > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        }
    }
    queue().lastTime = msg->time;
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

void pfSetOutsideWaiter(PFOutsideWaiter waiter) { queue().outside = waiter; }

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    if (!msg->hwnd) return 0;
    pf::Window* w = pf::findWindow(msg->hwnd);
    if (!w) return 0;
    if (msg->message != WM_PAINT) return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    pf::PixelRegion before = w->update;
    LRESULT r = SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    // A window that answers WM_PAINT without painting anything is validated, so
    // that the queue does not give the same message forever.
    if (pf::Window* again = pf::findWindow(msg->hwnd); again && again->update.equals(before)) {
        pf::changeUpdate(again, [](pf::PixelRegion& region) { region.clear(); });
        again->erasePending = false;
    }
    return r;
}

DWORD GetMessageTime() { return queue().lastTime; }
DWORD GetCurrentThreadId() { return 1; }

uintptr_t SetTimer(HWND hwnd, uintptr_t id, UINT elapse, TIMERPROC proc) {
    if (hwnd && !pf::findWindow(hwnd)) return 0;
    elapse = std::clamp<UINT>(elapse, 10, 0x7FFFFFFF);
    DWORD due = GetTickCount() + elapse;
    if (hwnd) {
        for (Timer& t : queue().timers) {
            if (t.hwnd == hwnd && t.id == id) {
                t = Timer{hwnd, id, elapse, due, proc};
                return id ? id : 1;
            }
        }
        queue().timers.push_back(Timer{hwnd, id, elapse, due, proc});
        return id ? id : 1;
    }
    uintptr_t newId = queue().nextThreadTimer++;
    queue().timers.push_back(Timer{nullptr, newId, elapse, due, proc});
    return newId;
}

BOOL KillTimer(HWND hwnd, uintptr_t id) {
    auto& ts = queue().timers;
    auto it = std::find_if(ts.begin(), ts.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == ts.end()) return FALSE;
    ts.erase(it);
    // A WM_TIMER already taken from the timer is not in the queue; nothing else to drop.
    return TRUE;
}

void pfUseVirtualTime(DWORD start) {
    queue().virtualTime = true;
    queue().now = start;
    pfSetTickSource([] { return queue().now; });
}

void pfUseRealTime() {
    queue().virtualTime = false;
    pfSetTickSource(nullptr);
}

int pfRunUntilIdle() {
    int count = 0;
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE)) {
        if (m.message == WM_QUIT) break;
        PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE);
        ++count;
        if (pfFilterMessage(&m)) continue;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return count;
}

int pfAdvanceTime(DWORD ms) {
    int count = pfRunUntilIdle();
    if (queue().virtualTime) queue().now += ms;
    return count + pfRunUntilIdle();
}

void pfResetQueue() {
    Queue& q = queue();
    q.posted.clear();
    q.input.clear();
    q.timers.clear();
    q.quit = false;
}

namespace {
std::vector<PFMessageFilter>& messageFilters() {
    static std::vector<PFMessageFilter> f;
    return f;
}
} // namespace

void pfAddMessageFilter(PFMessageFilter filter) { messageFilters().push_back(filter); }

BOOL pfFilterMessage(MSG* msg) {
    for (PFMessageFilter f : messageFilters())
        if (f(msg)) return TRUE;
    return FALSE;
}

void pfQueueInput(const MSG& msg) { queue().input.push_back(msg); }

void pfForgetWindowMessages(HWND hwnd) {
    Queue& q = queue();
    auto same = [hwnd](const MSG& m) { return m.hwnd == hwnd; };
    q.posted.erase(std::remove_if(q.posted.begin(), q.posted.end(), same), q.posted.end());
    q.input.erase(std::remove_if(q.input.begin(), q.input.end(), same), q.input.end());
    q.timers.erase(std::remove_if(q.timers.begin(), q.timers.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
                   q.timers.end());
}
