/*
 * Messages: the synchronous, re-entrant send; the thread's queue of posted
 * messages with the system's retrieval order (posted messages, then input, then
 * the quit request, then WM_PAINT for a window with a pending update region,
 * then due timers); timers on the tick clock of clock.h; and the helpers tests
 * use to pump the queue and to move virtual time forward.
 */
#pragma once
#include "platform/messages.h"
#include "platform/win32_types.h"

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

// Calls the window procedure at once and answers its result; 0 for an invalid
// window (ERROR_INVALID_WINDOW_HANDLE).
LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Queues a message; a null window posts to the thread. FALSE for an invalid window.
BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Retrieves the next message for `hwnd` (null: any) within [first, last] (both 0:
// all), waiting until one comes: a posted message or input, a timer (the clock
// runs to it; in virtual time it is advanced at once), or an X event while the
// presenter shows a window (x11_presenter.h). When nothing can ever come (no
// timer, and no window shown under the presenter: one thread sends nothing from
// elsewhere), the answer is FALSE with WM_QUIT and code 0, so that no loop
// waits forever for nothing.
BOOL GetMessageW(MSG* msg, HWND hwnd, UINT first, UINT last);
BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove);
// True when PeekMessageW would find nothing: no posted or input message, no quit,
// no window waiting to be painted and no timer. A loop that looks at the queue
// between the steps of long work asks this first, for the cost of a few loads.
bool pfQueueIdle();
// Posts WM_CHAR (WM_SYSCHAR with Alt) for a key press that gives a character.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);
DWORD GetMessageTime();
DWORD GetCurrentThreadId();

// A timer of a window (`hwnd` non-null: the identifier is `id`, an existing one
// is reset) or of the thread (a new identifier is answered). A due timer gives
// one WM_TIMER however many periods went by. Answers 0 on failure.
uintptr_t SetTimer(HWND hwnd, uintptr_t id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, uintptr_t id);

// Virtual time: the tick count of clock.h becomes a counter that only
// pfAdvanceTime moves (starting at `start`). pfUseRealTime goes back.
void pfUseVirtualTime(DWORD start);
void pfUseRealTime();
// Translates and dispatches every message available now (timers not yet due
// stay); answers the count dispatched. Stops at WM_QUIT, leaving it in place.
int pfRunUntilIdle();
// Pumps, moves virtual time forward by `ms` at once and pumps again; a timer
// whose period went by several times gives one WM_TIMER. Answers the messages
// dispatched.
int pfAdvanceTime(DWORD ms);
// Drops every queued message, input and timer and the quit request (test set-up).
void pfResetQueue();

// Internal to the layer: the filters through which dialogs (keyboard
// navigation) and scroll-bar tracking see a message before it is translated; a
// filter answers TRUE when it took the message. pfRunUntilIdle and the modal
// loops call pfFilterMessage, which asks the filters in the order added.
using PFMessageFilter = BOOL (*)(MSG* msg);
void pfAddMessageFilter(PFMessageFilter filter);
BOOL pfFilterMessage(MSG* msg);

// Internal to the layer: a source of messages from outside the queue, the X11
// presenter while it is open. GetMessageW, finding nothing, asks it to wait up to
// `timeoutMs` (-1: without end) for outside events and to turn them into
// messages; it answers false when it has nothing that could bring any.
using PFOutsideWaiter = bool (*)(int timeoutMs);
void pfSetOutsideWaiter(PFOutsideWaiter waiter);

// Internal to the layer: input that the injection code queues after posted
// messages, and the removal of a destroyed window's messages and timers.
void pfQueueInput(const MSG& msg);
void pfForgetWindowMessages(HWND hwnd);
