/*
 * Windows and messages: the creation and destruction order, re-entrant sends,
 * the retrieval order of the queue, paint coalescing, the redraw switch,
 * timers on virtual time, extra slots, subclassing, focus, capture and the
 * injected input.
 */
#include "window_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

#include "platform/clock.h"

using ::testing::ElementsAre;
using namespace pftest;

namespace {

// Checks window behaviour mostly by comparing whole message logs, so an extra, absent or misplaced
// message fails a test. A typical test makes windows with makeTop and makeChild, empties the log
// with takeLog so that creation lines do not count, acts, and compares what was logged since. A
// hook that returns false merely watches a message, while one that returns true replaces the
// default handling. Time is virtual and starts at 1000, so timers fire when a test moves the clock
// or when GetMessageW runs it forward to the next one due.
class WindowMessages : public WindowTest {};

TEST_F(WindowMessages, CreationAndDestructionFollowTheSystemOrder) {
    HWND top = makeTop("top");
    takeLog();
    HWND child = makeChild(top, "child", 5, 5, 50, 20);
    HWND grand = makeChild(child, "grand", 1, 1, 10, 10);
    // Each new window reports to its direct parent: the creation of "grand" reaches "child" as
    // PARENTNOTIFY, and "top" hears nothing of it.
    EXPECT_THAT(takeLog(), ElementsAre("child:NCCREATE", "child:NCCALCSIZE", "child:CREATE", "child:SIZE",
                                       "child:MOVE", "top:PARENTNOTIFY", "child:SHOWWINDOW", "grand:NCCREATE",
                                       "grand:NCCALCSIZE", "grand:CREATE", "grand:SIZE", "grand:MOVE",
                                       "child:PARENTNOTIFY", "grand:SHOWWINDOW"));
    ASSERT_TRUE(DestroyWindow(child));
    // DESTROY runs from the parent down and NCDESTROY from the innermost child up, so a window
    // hears DESTROY while its children still exist and NCDESTROY once they are gone.
    EXPECT_THAT(takeLog(), ElementsAre("top:PARENTNOTIFY", "child:DESTROY", "grand:DESTROY", "grand:NCDESTROY",
                                       "child:NCDESTROY"));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(grand));
    // Cleared so that the error read below can come from nothing but the send to the dead handle.
    SetLastError(0);
    EXPECT_EQ(SendMessageW(grand, WM_USER, 0, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_TRUE(IsWindow(top));
}

TEST_F(WindowMessages, CreateAnsweringMinusOneAbortsTheWindow) {
    HWND top = makeTop("top");
    takeLog();
    setHook([](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m != WM_CREATE) return false;
        *r = -1;
        return true;
    });
    // Counts "top" as well; an equal count afterwards means the aborted window left nothing
    // behind.
    int before = pfLiveWindowCount();
    HWND h = CreateWindowExW(0, logClass, u"doomed", WS_CHILD, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
    EXPECT_EQ(h, nullptr);
    // The lines carry the name although no handle was ever returned, because logProc took it from
    // the creation text. SIZE, MOVE and PARENTNOTIFY do not appear, as the abort comes before
    // them.
    EXPECT_THAT(takeLog(), ElementsAre("doomed:NCCREATE", "doomed:NCCALCSIZE",
                                       "doomed:CREATE", "doomed:DESTROY", "doomed:NCDESTROY"));
    EXPECT_EQ(pfLiveWindowCount(), before);
}

TEST_F(WindowMessages, DestroyingAParentInvalidatesEveryHandleBelowIt) {
    HWND top = makeTop("top");
    HWND a = makeChild(top, "a", 0, 0, 10, 10);
    HWND b = makeChild(a, "b", 0, 0, 5, 5);
    takeLog();
    DestroyWindow(top);
    // Nobody is told by PARENTNOTIFY here: "top" has no parent, and "a" and "b" go as part of
    // their parent's destruction.
    EXPECT_THAT(takeLog(), ElementsAre("top:DESTROY", "a:DESTROY", "b:DESTROY", "b:NCDESTROY", "a:NCDESTROY",
                                       "top:NCDESTROY"));
    for (HWND h : {top, a, b}) EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(GetWindowLongPtrW(b, 0), 0);
}

TEST_F(WindowMessages, SendMessageIsReenteredFromInsideAHandler) {
    HWND top = makeTop("top");
    int depth = 0, deepest = 0;
    // The hook sends to its own window, so logProc and the hook run nested inside themselves. With
    // w = 2 the calls go 2, 1, 0; the innermost answers 1 and each return adds one, giving 2 and
    // then 3, at a depth of three.
    setHook([&](HWND h, UINT m, WPARAM w, LPARAM, LRESULT* r) {
        if (m != WM_USER) return false;
        ++depth;
        deepest = std::max(deepest, depth);
        *r = w == 0 ? 1 : SendMessageW(h, WM_USER, w - 1, 0) + 1;
        --depth;
        return true;
    });
    takeLog();
    EXPECT_EQ(SendMessageW(top, WM_USER, 2, 0), 3);
    EXPECT_EQ(deepest, 3);
    EXPECT_THAT(takeLog(), ElementsAre("top:USER", "top:USER", "top:USER"));
}

TEST_F(WindowMessages, PostedComesBeforePaintWhichComesBeforeTimers) {
    HWND top = makeTop("top");
    // Works off the first paint of the new window, so that the PAINT seen later stems from the
    // InvalidateRect below.
    pfRunUntilIdle();
    SetTimer(top, 7, 50, nullptr);
    // The timer was set at 1000 and falls due at 1050. The clock is set directly because
    // pfAdvanceTime would already deliver the timer.
    pfUseVirtualTime(1100);   // the timer is due, nothing pumped yet
    InvalidateRect(top, nullptr, TRUE);
    PostMessageW(top, WM_USER, 0, 0);
    takeLog();
    pfRunUntilIdle();
    // The three were requested in the opposite order (timer, paint, post), so the log shows the
    // queue's priority and not the order of the calls. ERASEBKGND follows PAINT because the
    // default paint handling sends it from within.
    EXPECT_THAT(takeLog(), ElementsAre("top:USER", "top:PAINT", "top:ERASEBKGND", "top:TIMER"));
    KillTimer(top, 7);
}

TEST_F(WindowMessages, TwoInvalidationsGiveOnePaintOfTheirUnion) {
    HWND top = makeTop("top");
    pfRunUntilIdle();
    std::vector<RECT> painted;
    setHook([&](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m != WM_PAINT) return false;
        PAINTSTRUCT ps;
        // BeginPaint reports the pending rectangle and also clears it. A hook that answered
        // WM_PAINT without this call would leave the region pending, and the paint would be asked
        // for again.
        BeginPaint(h, &ps);
        painted.push_back(ps.rcPaint);
        EndPaint(h, &ps);
        *r = 0;
        return true;
    });
    RECT a{10, 10, 20, 20}, b{30, 5, 40, 15};
    InvalidateRect(top, &a, FALSE);
    InvalidateRect(top, &b, FALSE);
    pfRunUntilIdle();
    ASSERT_EQ(painted.size(), 1u);
    // The bounding box of both rectangles: left min(10, 30) = 10, top min(10, 5) = 5, right
    // max(20, 40) = 40, bottom max(20, 15) = 20.
    EXPECT_EQ(painted[0].left, 10);
    EXPECT_EQ(painted[0].top, 5);
    EXPECT_EQ(painted[0].right, 40);
    EXPECT_EQ(painted[0].bottom, 20);
    RECT none;
    EXPECT_FALSE(GetUpdateRect(top, &none, FALSE));
}

TEST_F(WindowMessages, NoPaintWhileRedrawIsOff) {
    HWND top = makeTop("top");
    pfRunUntilIdle();
    SendMessageW(top, WM_SETREDRAW, FALSE, 0);
    InvalidateRect(top, nullptr, TRUE);
    // Also drops the SETREDRAW line of switching off, which is why the last check lists just one.
    takeLog();
    pfRunUntilIdle();
    EXPECT_TRUE(takeLog().empty());
    SendMessageW(top, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(top, nullptr, TRUE);
    pfRunUntilIdle();
    EXPECT_THAT(takeLog(), ElementsAre("top:SETREDRAW", "top:PAINT", "top:ERASEBKGND"));
}

// Whatever leaves a window's update region pending, a peek gives its paint; once
// every pending region is painted, validated or gone with its window, none.
TEST_F(WindowMessages, EveryPendingUpdateIsPaintedAndNothingAfter) {
    const RECT part{0, 0, 10, 10};
    // "leave" brings the two windows into the state under test, and topPainted says whether a
    // WM_PAINT for "top" must then be waiting.
    struct Case {
        const char* name;
        std::function<void(HWND top, HWND other)> leave;
        bool topPainted;   // else nothing is painted
    } cases[] = {
        {"invalidated", [](HWND top, HWND) { InvalidateRect(top, nullptr, FALSE); }, true},
        {"partly validated",
         [&](HWND top, HWND) {
             InvalidateRect(top, nullptr, FALSE);
             // Takes a 10 x 10 corner out of a 200 x 100 region, so the rest still needs its
             // paint.
             ValidateRect(top, &part);
         },
         true},
        {"wholly validated",
         [](HWND top, HWND) {
             InvalidateRect(top, nullptr, FALSE);
             ValidateRect(top, nullptr);
         },
         false},
        {"scrolled while pending",
         [](HWND top, HWND) {
             InvalidateRect(top, nullptr, FALSE);
             // Passes no update region and no flags; the scroll must not lose what was already
             // pending.
             ScrollWindowEx(top, 0, 5, nullptr, nullptr, nullptr, nullptr, 0);
         },
         true},
        {"its window destroyed", [](HWND, HWND other) {
             // The pending region has to vanish with its window. "other" lies exactly over "top",
             // and uncovering "top" is not expected to make it pending either.
             InvalidateRect(other, nullptr, FALSE);
             DestroyWindow(other);
         },
         false},
        {"another's window destroyed",
         [](HWND top, HWND other) {
             // Dropping the region of a destroyed window must not swallow the paint "top" asks for
             // afterwards.
             InvalidateRect(other, nullptr, FALSE);
             DestroyWindow(other);
             InvalidateRect(top, nullptr, FALSE);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND top = makeTop("top");
        HWND other = makeTop("other");
        pfRunUntilIdle();
        c.leave(top, other);
        MSG msg;
        // PM_NOREMOVE makes this a pure look, leaving the paint for pfRunUntilIdle to deliver.
        const bool any = PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
        ASSERT_EQ(any, c.topPainted);
        if (any) {
            EXPECT_EQ(msg.message, UINT(WM_PAINT));
            EXPECT_EQ(msg.hwnd, top);
        }
        pfRunUntilIdle();
        EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) << "a painted window is painted once";
        // The "destroyed" cases have already removed this window. Both must be gone before the
        // next case, which starts with a fresh pair.
        if (IsWindow(other)) DestroyWindow(other);
        DestroyWindow(top);
    }
}

// A window inside a hidden one, or inside one whose redraw is off, waits with its
// paint until the window around it shows again.
TEST_F(WindowMessages, AWindowInsideAHiddenOrFrozenOneIsNotPainted) {
    struct Case {
        const char* name;
        std::function<void(HWND)> hide, show;
    } cases[] = {
        {"hidden", [](HWND h) { ShowWindow(h, SW_HIDE); }, [](HWND h) { ShowWindow(h, SW_SHOW); }},
        {"redraw off", [](HWND h) { SendMessageW(h, WM_SETREDRAW, FALSE, 0); },
         [](HWND h) {
             SendMessageW(h, WM_SETREDRAW, TRUE, 0);
             InvalidateRect(h, nullptr, TRUE);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND top = makeTop("top");
        HWND child = makeChild(top, "child", 5, 5, 80, 40);
        HWND grand = makeChild(child, "grand", 1, 1, 20, 20);
        pfRunUntilIdle();
        // Made pending before the hiding, so the test covers a paint that is held back and not one
        // requested too late.
        InvalidateRect(grand, nullptr, TRUE);
        c.hide(child);
        takeLog();
        pfRunUntilIdle();
        // Each call empties the log, so the second answer covers just what happened after the
        // window was shown again.
        auto grandPainted = [&] {
            const std::vector<std::string> log = takeLog();
            return std::find(log.begin(), log.end(), "grand:PAINT") != log.end();
        };
        EXPECT_FALSE(grandPainted());
        c.show(child);
        pfRunUntilIdle();
        EXPECT_TRUE(grandPainted());
        DestroyWindow(top);
    }
}

TEST_F(WindowMessages, TimerFiresAfterTheClockAdvancesCoalescedAndStopsWhenKilled) {
    HWND top = makeTop("top");
    pfRunUntilIdle();
    takeLog();
    ASSERT_EQ(SetTimer(top, 3, 100, nullptr), 3u);
    pfAdvanceTime(99);
    EXPECT_TRUE(takeLog().empty());
    pfAdvanceTime(1);
    EXPECT_THAT(takeLog(), ElementsAre("top:TIMER"));
    // Since SetTimer the clock goes from 100 to 650, past 200, 300, 400, 500 and 600, yet a single
    // message comes out.
    pfAdvanceTime(550);  // five periods go by unpumped
    EXPECT_THAT(takeLog(), ElementsAre("top:TIMER"));
    EXPECT_TRUE(KillTimer(top, 3));
    pfAdvanceTime(1000);
    EXPECT_TRUE(takeLog().empty());
    EXPECT_FALSE(KillTimer(top, 3));
}

TEST_F(WindowMessages, ThreadTimerCallsItsProcedure) {
    // Static because a timer procedure is a plain function pointer and its lambda cannot capture.
    // The assignment below resets the count in case the test runs again in the same process.
    static int calls = 0;
    calls = 0;
    // Without a window the passed id does not count; the returned one is needed for KillTimer.
    uintptr_t id = SetTimer(nullptr, 0, 20, [](HWND, UINT, uintptr_t, DWORD) { ++calls; });
    ASSERT_NE(id, 0u);
    // Two separate steps, since one step of 40 would merge both periods into a single call.
    pfAdvanceTime(20);
    pfAdvanceTime(20);
    EXPECT_EQ(calls, 2);
    KillTimer(nullptr, id);
}

TEST_F(WindowMessages, ExtraSlotZeroHoldsASixtyFourBitPointer) {
    HWND top = makeTop("top");
    // All eight bytes differ, so a slot that kept 32 bits or mixed up the halves would show.
    const LONG_PTR value = LONG_PTR(0x123456789ABCDEF0ull);
    // The return value is the previous content, and extra bytes start out as zero.
    EXPECT_EQ(SetWindowLongPtrW(top, 0, value), 0);
    EXPECT_EQ(GetWindowLongPtrW(top, 0), value);
    SetLastError(0);
    EXPECT_EQ(GetWindowLongPtrW(top, 8), 0);   // four extra bytes make one slot
    EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
    EXPECT_EQ(GetWindowLongPtrW(top, GWL_STYLE) & WS_VISIBLE, LONG_PTR(WS_VISIBLE));
}

// Window procedures cannot capture, so the subclasses reach the test through these globals.
// "chain" points to a local of the test body and may be followed only while that body runs; the
// procedures touch it for WM_USER alone.
std::vector<std::string>* chain = nullptr;
WNDPROC firstPrevious = nullptr, secondPrevious = nullptr;

LRESULT firstSubclass(HWND h, UINT m, WPARAM w, LPARAM l) {
    // Notes the call and passes the message on; without the forwarding call the class procedure
    // would neither log nor handle it.
    if (m == WM_USER) chain->push_back("first");
    return CallWindowProcW(firstPrevious, h, m, w, l);
}

LRESULT secondSubclass(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_USER) chain->push_back("second");
    return CallWindowProcW(secondPrevious, h, m, w, l);
}

TEST_F(WindowMessages, SubclassesChainThroughCallWindowProc) {
    HWND top = makeTop("top");
    std::vector<std::string> calls;
    chain = &calls;
    firstPrevious = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(firstSubclass)));
    // The later subclass wraps the earlier one, so it gets firstSubclass back as its previous
    // procedure and is the first to see a message.
    secondPrevious = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(secondSubclass)));
    EXPECT_EQ(secondPrevious, &firstSubclass);
    takeLog();
    SendMessageW(top, WM_USER, 0, 0);
    EXPECT_THAT(calls, ElementsAre("second", "first"));
    EXPECT_THAT(takeLog(), ElementsAre("top:USER"));  // the class procedure last
    // Putting back the class procedure takes off both subclasses at once, before "calls" goes out
    // of scope.
    SetWindowLongPtrW(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(firstPrevious));
}

TEST_F(WindowMessages, FocusMovesWithKillFocusBeforeSetFocus) {
    HWND top = makeTop("top");
    HWND a = makeChild(top, "a", 0, 0, 50, 50);
    HWND b = makeChild(top, "b", 60, 0, 50, 50);
    SetFocus(a);
    takeLog();
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_THAT(takeLog(), ElementsAre("a:KILLFOCUS", "b:SETFOCUS"));
    EXPECT_EQ(GetFocus(), b);
    DestroyWindow(b);
    // Destroying the focus window leaves the focus empty instead of handing it to "a" or "top".
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowMessages, CaptureRoutesTheMouse) {
    HWND top = makeTop("top");
    HWND a = makeChild(top, "a", 0, 0, 50, 50);
    HWND b = makeChild(top, "b", 60, 0, 50, 50);
    std::vector<std::pair<HWND, POINT>> moves;
    setHook([&](HWND h, UINT m, WPARAM, LPARAM l, LRESULT*) {
        if (m == WM_MOUSEMOVE) moves.push_back({h, POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}});
        return false;
    });
    pfMouseMove(b, 5, 5);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].first, b);
    SetCapture(a);
    // The same point as before, but captured: "b" starts 60 to the right of "a", so 5 in "b"
    // becomes 65 for "a", which lies outside its width of 50.
    pfMouseMove(b, 5, 5);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[1].first, a);
    EXPECT_EQ(moves[1].second.x, 65);  // in a's client coordinates
    EXPECT_EQ(moves[1].second.y, 5);
    takeLog();
    ReleaseCapture();
    EXPECT_THAT(takeLog(), ElementsAre("a:CAPTURECHANGED"));
}

TEST_F(WindowMessages, DoubleClicksOnlyForClassesThatAskForThem) {
    HWND top = makeTop("top");
    HWND plain = makeChild(top, "plain", 0, 0, 50, 50);
    HWND dbl = makeChild(top, "dbl", 60, 0, 50, 50, 0, logClassDbl);
    pfDoubleClick(plain, 5, 5);
    std::vector<std::string> clicks;
    // Keeps the button lines and drops moves and other messages that come with a click.
    for (const std::string& s : takeLog())
        if (s.find("BUTTON") != std::string::npos) clicks.push_back(s);
    EXPECT_THAT(clicks, ElementsAre("plain:LBUTTONDOWN", "plain:LBUTTONUP", "plain:LBUTTONDOWN", "plain:LBUTTONUP"));
    // Puts time between the two pairs, so that the clicks on "plain" cannot count towards a double
    // click on "dbl".
    pfAdvanceTime(1000);
    pfDoubleClick(dbl, 5, 5);
    clicks.clear();
    for (const std::string& s : takeLog())
        if (s.find("BUTTON") != std::string::npos) clicks.push_back(s);
    // The second press arrives as LBUTTONDBLCLK in place of LBUTTONDOWN, not in addition to it.
    EXPECT_THAT(clicks, ElementsAre("dbl:LBUTTONDOWN", "dbl:LBUTTONUP", "dbl:LBUTTONDBLCLK", "dbl:LBUTTONUP"));
}

TEST_F(WindowMessages, TypedTextArrivesAsKeysAndCharacters) {
    HWND top = makeTop("top");
    SetFocus(top);
    std::u16string chars;
    setHook([&](HWND, UINT m, WPARAM w, LPARAM, LRESULT*) {
        if (m == WM_CHAR) chars.push_back(char16_t(w));
        return false;
    });
    pfType(u"aZ1-");
    EXPECT_EQ(chars, u"aZ1-");
    // The bit 0x8000 means the key is down. The capital Z needs Shift, which has to be released
    // again after typing.
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
}

TEST_F(WindowMessages, WindowsAreEnumeratedDepthFirst) {
    HWND top = makeTop("top");
    HWND a = makeChild(top, "a", 0, 0, 10, 10);
    HWND a1 = makeChild(a, "a1", 0, 0, 5, 5);
    HWND b = makeChild(top, "b", 20, 0, 10, 10);
    std::vector<HWND> seen;
    // The callback cannot capture, so the vector travels through the LPARAM; returning TRUE keeps
    // the enumeration going.
    EnumChildWindows(top, [](HWND h, LPARAM p) {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&seen));
    // "a1" comes before "b": the children of a window are visited before its next sibling.
    EXPECT_THAT(seen, ElementsAre(a, a1, b));
}

TEST_F(WindowMessages, PropertiesByNameAndByAtom) {
    HWND top = makeTop("top");
    ATOM atom = GlobalAddAtomW(u"tfprop");
    ASSERT_NE(atom, 0);
    int value = 0;
    EXPECT_TRUE(SetPropW(top, MAKEINTATOM(atom), &value));
    // Set by atom and read by name in other letter case: both lead to the same property, as atom
    // names ignore case.
    EXPECT_EQ(GetPropW(top, u"TFPROP"), &value);
    EXPECT_EQ(RemovePropW(top, u"tfprop"), &value);
    EXPECT_EQ(GetPropW(top, MAKEINTATOM(atom)), nullptr);
}

TEST_F(WindowMessages, GeometryAndCoordinateMapping) {
    // Created directly because makeTop has fixed styles without a border or scroll bar.
    HWND top = CreateWindowExW(0, logClass, u"framed", WS_POPUP | WS_BORDER | WS_VSCROLL | WS_VISIBLE, 100, 50,
                               120, 80, nullptr, nullptr, nullptr, nullptr);
    nameWindow(top, "framed");
    RECT client;
    GetClientRect(top, &client);
    // The border takes 1 on each side and the vertical scroll bar 16, leaving 102 of 120; the
    // height loses just the border and becomes 78.
    EXPECT_EQ(client.right, 120 - 2 - 16);
    EXPECT_EQ(client.bottom, 80 - 2);
    POINT p{0, 0};
    ClientToScreen(top, &p);
    // The client area starts inside the border: 100 + 1 and 50 + 1.
    EXPECT_EQ(p.x, 101);
    EXPECT_EQ(p.y, 51);
    HWND child = makeChild(top, "child", 10, 20, 30, 30);
    POINT q{0, 0};
    MapWindowPoints(child, top, &q, 1);
    EXPECT_EQ(q.x, 10);
    EXPECT_EQ(q.y, 20);
    takeLog();
    // Changes position and width together, so both MOVE and SIZE are due.
    MoveWindow(child, 15, 25, 40, 30, TRUE);
    EXPECT_THAT(takeLog(), ElementsAre("child:NCCALCSIZE", "child:MOVE", "child:SIZE"));
    RECT wr;
    GetWindowRect(child, &wr);
    // Child positions count from the parent's client origin at 101, not from its window edge at
    // 100.
    EXPECT_EQ(wr.left, 101 + 15);
    EXPECT_EQ(wr.right - wr.left, 40);
}

TEST_F(WindowMessages, MouseLeaveWheelAndKeysReachTheirWindows) {
    HWND top = makeTop("top");
    HWND a = makeChild(top, "a", 0, 0, 50, 50);
    HWND b = makeChild(top, "b", 60, 0, 50, 50);
    setHook([&](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m == WM_MOUSEMOVE && h == a) {
            // A leave message has to be requested and the request is used up when it fires, so the
            // hook asks again on each move over "a".
            TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, a, HOVER_DEFAULT};
            TrackMouseEvent(&tme);
        }
        return false;
    });
    pfMouseMove(a, 5, 5);
    takeLog();
    pfMouseMove(b, 5, 5);
    std::vector<std::string> log = takeLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "a:MOUSELEAVE"), log.end());
    SetFocus(a);
    takeLog();
    pfWheel(b, 5, 5, -WHEEL_DELTA);   // the wheel goes to the focus window
    pfPressKey(VK_DOWN, true);
    std::vector<std::string> keys;
    for (const std::string& line : takeLog())
        if (line.find("WHEEL") != std::string::npos || line.find("KEY") != std::string::npos) keys.push_back(line);
    // The pointer is over "b", yet "a" has the focus and gets the wheel; its default handling
    // passes the message up to "top".
    EXPECT_THAT(keys, ElementsAre("a:MOUSEWHEEL", "top:MOUSEWHEEL", "a:KEYDOWN", "a:KEYDOWN", "a:KEYUP", "a:KEYUP"));
}

TEST_F(WindowMessages, MessageLoopEndsAtQuitAndNeverWaitsForNothing) {
    HWND top = makeTop("top");
    pfRunUntilIdle();
    PostMessageW(top, WM_USER, 0, 0);
    PostQuitMessage(3);
    MSG m;
    int dispatched = 0;
    // GetMessageW returns false for WM_QUIT, so the quit is not dispatched and the count stays at
    // 1. The posted message still comes first, and the exit code 3 arrives in wParam.
    while (GetMessageW(&m, nullptr, 0, 0)) {
        DispatchMessageW(&m);
        ++dispatched;
    }
    EXPECT_EQ(dispatched, 1);
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 3u);
    // Nothing queued and no timer: the loop ends instead of waiting.
    EXPECT_FALSE(GetMessageW(&m, nullptr, 0, 0));
    // A timer in the future: virtual time runs to it.
    SetTimer(top, 1, 250, nullptr);
    ASSERT_TRUE(GetMessageW(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, WM_TIMER);
    // The start at 1000 plus the timer's 250; nothing else in this test moves the clock.
    EXPECT_EQ(GetTickCount(), 1250u);
    KillTimer(top, 1);
}

TEST_F(WindowMessages, PointsFindTheTopmostOfOverlappingWindows) {
    HWND first = makeTop("first");
    HWND second = makeTop("second");
    RECT rc;
    GetWindowRect(second, &rc);
    // Both windows sit at 10,10 with the same size, so the point 30,30 lies in both and the
    // stacking order alone decides.
    POINT inside{rc.left + 20, rc.top + 20};
    EXPECT_EQ(WindowFromPoint(inside), second) << "the newer top-level window is on top";
    // SWP_NOMOVE and SWP_NOSIZE make the four zeros count for nothing; just the stacking order
    // changes.
    SetWindowPos(first, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(WindowFromPoint(inside), first) << "raised to the top";
    EXPECT_EQ(GetWindow(first, GW_HWNDFIRST), first);
    DestroyWindow(first);
    DestroyWindow(second);
}

} // namespace
