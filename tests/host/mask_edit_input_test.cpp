/*
 * The "ZVEDIT110" control driven as a person drives it, through messages and
 * injected input: paste, Delete, Backspace, cut and undo keep the mask's
 * literals and the edit's text in step; the arrow keys and the spin buttons
 * step the value with one EN_CHANGE per step; the drop-down calendar sets
 * the date with a click and leaves it with Esc; autoskip moves on once the
 * mask is full; the creation block sets the control up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/shr/mask_calendar.h"
#include "host/shr/mask_edit.h"
#include "host/shr/mask_object.h"
#include "host/shr/mask_state.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/metrics.h"
#include "platform/syscolors.h"
#include "platform/win_help.h"
#include "platform/window.h"

namespace {

// Holds the notification codes the parent receives, in order of arrival. It outlives the single
// test, so make() empties it for each new control.
std::vector<int>& notes() {
    static std::vector<int> n;
    return n;
}

// A control reports to its parent through WM_COMMAND with the code in the high word of wParam; the
// message is still passed on after it is noted.
LRESULT parentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) notes().push_back(HIWORD(wParam));
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The keys that reached the control after its own handling was done (autoskip
// posts them to the control itself).
std::vector<WPARAM>& keysSeen() {
    static std::vector<WPARAM> k;
    return k;
}
// The control's own window procedure, which recordingProc calls for each message. It is null until
// the autoskip test puts recordingProc in its place.
WNDPROC maskProc = nullptr;
LRESULT recordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN) keysSeen().push_back(wParam);
    return CallWindowProcW(maskProc, hwnd, message, wParam, lParam);
}

// Starts each test with an empty queue, fresh input state and a virtual clock, so that repeats
// while a button is held depend on pfAdvanceTime and not on the speed of the machine.
class MaskEditInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The static makes this run once per process; registering the same class name again for
        // the next test would fail.
        static const bool registered = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = parentProc;
            wc.lpszClassName = u"maskparent";
            return RegisterClassW(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        pfResetQueue();
        pfResetInput();
        pfUseVirtualTime(1000);
        parent = CreateWindowExW(0, u"maskparent", u"", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_TRUE(parent);
    }
    void TearDown() override {
        // Takes any child controls left over with it, and comes before the queue reset so that
        // what it may post is dropped too.
        DestroyWindow(parent);
        pfUseRealTime();
        pfResetQueue();
        pfSetClockSource({});
    }
    // Without a block the mask is set first and the text second, so the text runs through the mask
    // ("1234" becomes "12-34"). With a block, the mask, kind and text arguments are not used; the
    // block reaches the control as its creation parameter.
    HWND make(const char16_t* mask, int kind, const char16_t* text = u"", const ZVMaskCreateBlock* block = nullptr) {
        HWND e = CreateWindowExW(0, u"ZVEDIT110", u"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 160, 20,
                                 parent, reinterpret_cast<HMENU>(11), nullptr, const_cast<ZVMaskCreateBlock*>(block));
        if (!block) {
            EXPECT_EQ(zvshrMaskEditSetMask(e, mask, kind), 1);
            SetWindowTextW(e, text);
        }
        // Drops whatever the set-up reported, so the counts in the tests begin with the first
        // action. A test that does more set-up of its own has to clear the notes again.
        notes().clear();
        pfBeeps().clear();
        return e;
    }
    static std::u16string text(HWND e) {
        char16_t buffer[128] = {};
        GetWindowTextW(e, buffer, 128);
        return buffer;
    }
    static std::pair<int, int> sel(HWND e) {
        // The two pointers receive the start and the end of the selection; equal values mean a
        // bare caret.
        DWORD a = 0, b = 0;
        SendMessageW(e, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
        return {int(a), int(b)};
    }
    static int changes() { return int(std::count(notes().begin(), notes().end(), EN_CHANGE)); }
    HWND parent = nullptr;
};

// Each case sets a text and a selection, does one thing, and checks text, caret, notifications and
// beeps. For "typing over a selection", "12-34" with 1 to 4 selected loses "2-3", the 9 joins the
// remaining 1 and 4 as "19-4", and the caret lands at 3, past the literal. A refused action beeps
// and sends no change; Delete at the end does neither.
TEST_F(MaskEditInputTest, EditingKeepsTheMaskAndTheEditInStep) {
    enum Action { Paste, Delete, Backspace, Type, Cut, ShiftDelete };
    // The meaning of arg depends on the action: the clipboard text for a paste, the character for
    // typing, the clipboard content expected afterwards for the two cuts, and null where nothing
    // is needed.
    struct Case {
        const char* what;
        const char16_t* mask;
        const char16_t* text;
        int from, to;
        Action action;
        const char16_t* arg;
        const char16_t* shown;
        int caret;
        int changes;
        int beeps;
    };
    const Case cases[] = {
        {"paste drops refused characters", u"##-##", u"", 0, 0, Paste, u"12ab34", u"12-34", 5, 1, 0},
        {"paste with nothing that fits beeps", u"##-##", u"", 0, 0, Paste, u"abc", u"", 0, 0, 1},
        {"paste over a selection", u"(###) ###-####", u"5551234567", 1, 4, Paste, u"80x0", u"(800) 123-4567", 6,
         1, 0},
        {"paste skips line breaks", u"", u"", 0, 0, Paste, u"1\r\n2", u"12", 2, 1, 0},
        {"delete in the middle keeps literals", u"##-##", u"1234", 1, 1, Delete, nullptr, u"13-4", 1, 1, 0},
        {"delete before a literal", u"##-##", u"1234", 2, 2, Delete, nullptr, u"12-4", 2, 1, 0},
        {"delete a selection", u"##-##", u"1234", 1, 4, Delete, nullptr, u"14", 1, 1, 0},
        {"delete at the end changes nothing", u"##-##", u"1234", 5, 5, Delete, nullptr, u"12-34", 5, 0, 0},
        {"backspace over a literal", u"##-##", u"1234", 3, 3, Backspace, nullptr, u"13-4", 1, 1, 0},
        {"backspace over a selection", u"##-##", u"1234", 0, 5, Backspace, nullptr, u"", 0, 1, 0},
        {"backspace at the start beeps", u"##-##", u"1234", 0, 0, Backspace, nullptr, u"12-34", 0, 0, 1},
        {"typing over a selection", u"##-##", u"1234", 1, 4, Type, u"9", u"19-4", 3, 1, 0},
        {"a refused character beeps", u"##-##", u"12", 2, 2, Type, u"x", u"12", 2, 0, 1},
        {"a literal typed where it stands", u"##-##", u"12", 2, 2, Type, u"-", u"12", 2, 0, 0},
        {"typing into a number mask's free text", u"#,##0.00", u"12", 1, 1, Type, u"5", u"152", 2, 1, 0},
        {"cut keeps literals and copies the selection", u"##-##", u"1234", 1, 4, Cut, u"2-3", u"14", 1, 1, 0},
        {"shift+delete cuts", u"##-##", u"1234", 0, 2, ShiftDelete, u"12", u"34", 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Picks the number kind for the "#,##0.00" case alone. For an empty mask the first
        // comparison already fails, so the character behind the terminator is not read.
        HWND e = make(c.mask, c.mask[0] == u'#' && c.mask[1] == u',' ? ZV_MASK_NUMBER : ZV_MASK_STRING, c.text);
        SendMessageW(e, EM_SETSEL, WPARAM(c.from), LPARAM(c.to));
        switch (c.action) {
        case Paste:
            pfSetClipboardText(c.arg);
            SendMessageW(e, WM_PASTE, 0, 0);
            break;
        case Delete: SendMessageW(e, WM_KEYDOWN, VK_DELETE, 0); break;
        case Backspace: SendMessageW(e, WM_CHAR, 0x08, 0); break;
        case Type: SendMessageW(e, WM_CHAR, c.arg[0], 0); break;
        case Cut: SendMessageW(e, WM_CHAR, 0x18, 0); break;   // Ctrl+X
        case ShiftDelete:
            // An injected key goes to the window with the focus, unlike the messages above, which
            // are sent straight to the control.
            SetFocus(e);
            pfPressKey(VK_DELETE, true);
            break;
        }
        EXPECT_EQ(text(e), c.shown);
        // The mask state keeps a text of its own beside the window's; comparing both shows that
        // the action updated the two alike.
        EXPECT_EQ(std::u16string(zvshrMaskGetText(zvshrMaskEditState(e))), c.shown);
        EXPECT_EQ(sel(e), std::make_pair(c.caret, c.caret));
        EXPECT_EQ(changes(), c.changes);
        EXPECT_EQ(int(pfBeeps().size()), c.beeps);
        if (c.action == Cut || c.action == ShiftDelete) {
            EXPECT_EQ(pfClipboardText(), c.arg);
        }
        if (c.changes) {
            EXPECT_TRUE(SendMessageW(e, EM_GETMODIFY, 0, 0));
        }
        DestroyWindow(e);
    }
}

// End puts the caret at 5, Left at 4, and Shift+Home selects 0 to 4. The 9 replaces "12-3" and
// only the last digit stays, which gives "94" with no literal, as nothing follows the second
// digit.
TEST_F(MaskEditInputTest, KeyboardSelectionThenTypingAndUndo) {
    HWND e = make(u"##-##", ZV_MASK_STRING, u"1234");
    SetFocus(e);
    pfPressKey(VK_END);
    pfPressKey(VK_LEFT);
    pfPressKey(VK_HOME, true);   // Shift+Home selects back to the start
    EXPECT_EQ(sel(e), std::make_pair(0, 4));
    pfType(u"9");
    EXPECT_EQ(text(e), u"94");
    EXPECT_EQ(changes(), 1);
    EXPECT_TRUE(SendMessageW(e, EM_CANUNDO, 0, 0));
    SendMessageW(e, WM_CHAR, 0x1A, 0);   // Ctrl+Z
    // One undo brings back the whole replaced selection, and the mask's own text returns with it.
    EXPECT_EQ(text(e), u"12-34");
    EXPECT_EQ(std::u16string(zvshrMaskGetText(zvshrMaskEditState(e))), u"12-34");
    // A read-only control takes no change.
    SendMessageW(e, EM_SETREADONLY, TRUE, 0);
    // The undo may have reported a change, which must not count against the read-only checks
    // below.
    notes().clear();
    pfSetClipboardText(u"77");
    SendMessageW(e, WM_PASTE, 0, 0);
    SendMessageW(e, WM_CHAR, u'5', 0);
    SendMessageW(e, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(text(e), u"12-34");
    EXPECT_EQ(changes(), 0);
    DestroyWindow(e);
}

// From 1 with the range "0~3", two steps reach 3; the third key beeps and sends no change. The
// date goes from 04/29 over 04/30 to 05/01. A code table has no end to stop at: Up on its last
// entry gives the first one, without a beep.
TEST_F(MaskEditInputTest, ArrowKeysStepTheSpinOnceChangePerStep) {
    struct Case {
        const char* what;
        int kind;
        const char16_t* mask;
        const char16_t* range;
        const char16_t* values;
        const char16_t* text;
        std::vector<WPARAM> keys;
        const char16_t* shown;
        int changes;
        int beeps;
    };
    const Case cases[] = {
        {"up to the top and no further", ZV_MASK_NUMBER, u"", u"0~3", nullptr, u"1", {VK_UP, VK_UP, VK_UP}, u"3", 2,
         1},
        {"down to the bottom", ZV_MASK_NUMBER, u"", u"0~3", nullptr, u"1", {VK_DOWN, VK_DOWN}, u"0", 1, 1},
        {"a date across a month end", ZV_MASK_DATE, u"mm/dd/yyyy", u"", nullptr, u"04/29/2024", {VK_UP, VK_UP},
         u"05/01/2024", 2, 0},
        {"a code table wraps", ZV_MASK_STRING, u"", u"", u"Low\t1/High\t2", u"High", {VK_UP}, u"Low", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND e = make(c.mask, c.kind, c.text);
        ZVMaskState* s = zvshrMaskEditState(e);
        // The flag goes along with a list of values only; the number and date cases pass 0.
        zvshrMaskSetSpin(s, u"1", c.range, c.values, c.values ? 0x8000000 : 0);
        zvshrMaskSpinOn(s);
        zvshrMaskEditActivate(e);
        // Needed a second time after make(), so that nothing the spin set-up or the activation
        // reported is counted as a step.
        notes().clear();
        for (WPARAM k : c.keys) SendMessageW(e, WM_KEYDOWN, k, 0);
        EXPECT_EQ(text(e), c.shown);
        EXPECT_EQ(changes(), c.changes);
        EXPECT_EQ(int(pfBeeps().size()), c.beeps);
        DestroyWindow(e);
    }
    // Without spin the arrows only move the caret.
    HWND e = make(u"", ZV_MASK_NUMBER, u"5");
    SendMessageW(e, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(text(e), u"5");
    EXPECT_EQ(changes(), 0);
    DestroyWindow(e);
}

// The window shows the display half of an entry while values go in and out by the data half: 2 is
// shown as "Two", Up moves on to "Three", and reading back gives the number 3.
TEST_F(MaskEditInputTest, CodeTableSpinReadsBackTheDataValue) {
    HWND e = make(u"", ZV_MASK_NUMBER);
    ZVMaskState* s = zvshrMaskEditState(e);
    zvshrMaskSetSpin(s, u"", u"", u"One\t1/Two\t2/Three\t3", 0x8000000);
    zvshrMaskSpinOn(s);
    ZVMaskValue in{}, out{};
    in.number = 2;
    ASSERT_EQ(zvshrMaskEditSetValue(e, &in), 1);
    EXPECT_EQ(text(e), u"Two");
    SendMessageW(e, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(text(e), u"Three");
    ASSERT_EQ(zvshrMaskEditGetValue(e, &out), 1);
    EXPECT_EQ(out.number, 3);
    DestroyWindow(e);
}

// Turning the spin on does not yet make the buttons; they take clicks only after the layout call.
// The value then goes from 5 to 6 on the press, to 7 by the repeat and back to 6 on the lower
// button, which makes the three changes counted below.
TEST_F(MaskEditInputTest, TheSpinButtonsStepAndRepeatWhileHeld) {
    HWND e = make(u"", ZV_MASK_NUMBER, u"5");
    ZVMaskState* s = zvshrMaskEditState(e);
    zvshrMaskSetSpin(s, u"", u"", nullptr, 0);
    zvshrMaskSpinOn(s);
    // Before the layout the right strip is text like the rest.
    SendMessageW(e, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(155, 3));
    SendMessageW(e, WM_LBUTTONUP, 0, MAKELPARAM(155, 3));
    EXPECT_EQ(text(e), u"5");
    ASSERT_EQ(zvshrMaskEditLayoutButtons(e), 1);
    DWORD margins = DWORD(SendMessageW(e, EM_GETMARGINS, 0, 0));
    // The layout reserves the strip as the right margin, one scroll bar wide, which keeps the text
    // out from under the buttons.
    EXPECT_EQ(int(HIWORD(margins)), GetSystemMetrics(SM_CXVSCROLL));
    RECT rc{};
    GetClientRect(e, &rc);
    int x = rc.right - 3;
    SendMessageW(e, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 2));   // the upper button
    EXPECT_EQ(text(e), u"6");
    pfAdvanceTime(400);   // held: it repeats
    EXPECT_EQ(text(e), u"7");
    SendMessageW(e, WM_LBUTTONUP, 0, MAKELPARAM(x, 2));
    // The same span that brought a repeat while the button was held brings none after the release,
    // which shows that the repeat has stopped.
    pfAdvanceTime(400);
    EXPECT_EQ(text(e), u"7");
    SendMessageW(e, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, rc.bottom - 2));   // the lower button
    SendMessageW(e, WM_LBUTTONUP, 0, MAKELPARAM(x, rc.bottom - 2));
    EXPECT_EQ(text(e), u"6");
    EXPECT_EQ(changes(), 3);
    // The buttons are painted in the strip.
    HDC mem = CreateCompatibleDC(nullptr);
    // With 32 bits per pixel the colours read back exactly, so they can be compared with the
    // system colour.
    HBITMAP bm = CreateBitmap(rc.right, rc.bottom, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(mem, bm);
    SendMessageW(e, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), 0);
    int arrows = 0;
    // Walks down the middle of the strip and counts the pixels in the button text colour.
    for (int y = 0; y < rc.bottom; ++y)
        if (GetPixel(mem, rc.right - GetSystemMetrics(SM_CXVSCROLL) / 2, y) == GetSysColor(COLOR_BTNTEXT)) ++arrows;
    EXPECT_GT(arrows, 0);
    // The old bitmap goes back first, because a bitmap still selected into a device context cannot
    // be deleted.
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
    DestroyWindow(e);
}

// Today is fixed at 18 March while the text holds the 15th, so the marks for today and for the
// chosen day fall on different cells and can be checked apart.
TEST_F(MaskEditInputTest, TheCalendarSetsTheDateWithAClickAndLeavesItWithEsc) {
    pfSetFixedClock(2024, 3, 18, 9, 0, 0, 0);
    HWND e = make(u"mm/dd/yyyy", ZV_MASK_DATE, u"03/15/2024");
    ZVMaskState* s = zvshrMaskEditState(e);
    EXPECT_EQ(zvshrMaskEditDropCalendar(e), 0);   // not on yet
    zvshrMaskCalendarOn(s);
    // All five colours differ, so a pixel tells which entry painted it. The checks below find
    // entry 4 in the title, the chosen day and today's frame, and entry 3 behind the other days.
    const COLORREF colors[5] = {RGB(1, 1, 1), RGB(250, 250, 250), RGB(120, 120, 120), RGB(255, 255, 200),
                                RGB(0, 0, 160)};
    for (int i = 0; i < 5; ++i) zvshrMaskCalendarColor(s, colors[i], i);
    zvshrMaskEditActivate(e);

    // Esc closes it and leaves the date.
    ASSERT_EQ(zvshrMaskEditDropCalendar(e), 1);
    HWND cal = zvshrMaskEditCalendar(e);
    ASSERT_TRUE(cal);
    // The key is sent to the edit and not to the calendar: while the calendar is open, the edit
    // acts on its keys.
    SendMessageW(e, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(zvshrMaskEditCalendar(e));
    EXPECT_FALSE(IsWindow(cal));
    EXPECT_EQ(text(e), u"03/15/2024");
    EXPECT_EQ(changes(), 0);

    // Opened with F4 on the month of the text: the chosen day is filled with
    // the title background, today framed in it, the rest on the background.
    SendMessageW(e, WM_KEYDOWN, VK_F1 + 3, 0);
    cal = zvshrMaskEditCalendar(e);
    ASSERT_TRUE(cal);
    int year = 0, month = 0;
    ASSERT_TRUE(zvMaskCalendarMonth(cal, &year, &month));
    // Year and month are packed into one number for a single comparison. Both are in everyday form
    // here (2024 and 3), unlike the fields of TFDateTime.
    EXPECT_EQ(year * 100 + month, 202403);
    RECT crc{};
    GetClientRect(cal, &crc);
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(crc.right, crc.bottom, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(mem, bm);
    SendMessageW(cal, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), 0);
    // A pixel near the top left corner of a day's cell (`inset` pixels in).
    auto corner = [&](int y, int m, int d, int inset = 2) {
        TFDateTime day{};
        day.year = int16_t(y - 1900);
        day.month = uint8_t(m - 1);
        day.day = uint8_t(d);
        POINT pt{};
        EXPECT_TRUE(zvMaskCalendarPoint(cal, &day, 0, &pt));
        return GetPixel(mem, pt.x - 12 + inset, pt.y - 9 + inset);
    };
    EXPECT_EQ(corner(2024, 3, 15), colors[4]);   // chosen
    EXPECT_EQ(corner(2024, 3, 18, 0), colors[4]);   // today's frame
    EXPECT_EQ(corner(2024, 3, 18), colors[3]);
    EXPECT_EQ(corner(2024, 3, 20), colors[3]);   // background
    EXPECT_EQ(corner(2024, 2, 28), colors[3]);   // a trailing day of February is in the grid
    EXPECT_EQ(GetPixel(mem, crc.right / 2 - 60, 2), colors[4]);   // the title
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);

    // The next arrow shows April; a click on a day sets it through the mask and closes.
    POINT pt{};
    // With no day and 1 as the third argument the point is that of the next arrow; with a day and
    // 0 it is that day's cell.
    ASSERT_TRUE(zvMaskCalendarPoint(cal, nullptr, 1, &pt));
    SendMessageW(cal, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    ASSERT_TRUE(zvMaskCalendarMonth(cal, &year, &month));
    EXPECT_EQ(year * 100 + month, 202404);
    // 124 is 2024 less 1900, and 3 is April because months count from 0.
    TFDateTime day{0, 124, 3, 2, 0, 0, 0, 0};   // 2 April 2024
    // The point is asked for again after the month has changed, since the cells now belong to
    // April.
    ASSERT_TRUE(zvMaskCalendarPoint(cal, &day, 0, &pt));
    SendMessageW(cal, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_FALSE(IsWindow(cal));
    EXPECT_EQ(text(e), u"04/02/2024");
    // The whole trip counts as one change: neither the earlier Esc nor turning the month reported
    // any.
    EXPECT_EQ(changes(), 1);
    EXPECT_TRUE(SendMessageW(e, EM_GETMODIFY, 0, 0));

    // A click outside closes it unchanged.
    ASSERT_EQ(zvshrMaskEditDropCalendar(e), 1);
    cal = zvshrMaskEditCalendar(e);
    // Negative coordinates lie left of and above the client area, so the calendar sees this as a
    // click outside itself.
    SendMessageW(cal, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, -5));
    EXPECT_FALSE(IsWindow(cal));
    EXPECT_EQ(text(e), u"04/02/2024");
    // Destroying the control closes an open calendar.
    ASSERT_EQ(zvshrMaskEditDropCalendar(e), 1);
    cal = zvshrMaskEditCalendar(e);
    DestroyWindow(e);
    EXPECT_FALSE(IsWindow(cal));
}

// Right moves the chosen day from 01/31 to 02/01, across the month end, and Return writes it into
// the text. Only the date part is replaced, so 14:45 stays.
TEST_F(MaskEditInputTest, ACalendarPickKeepsTheTimeOfADatetime) {
    HWND e = make(u"mm/dd/yyyy hh:mm", ZV_MASK_DATETIME, u"01/31/2025 14:45");
    zvshrMaskCalendarOn(zvshrMaskEditState(e));
    ASSERT_EQ(zvshrMaskEditDropCalendar(e), 1);
    HWND cal = zvshrMaskEditCalendar(e);
    SendMessageW(e, WM_KEYDOWN, VK_RIGHT, 0);    // the chosen day moves on
    SendMessageW(e, WM_KEYDOWN, VK_RETURN, 0);   // and is picked
    EXPECT_FALSE(IsWindow(cal));
    EXPECT_EQ(text(e), u"02/01/2025 14:45");
    // A string mask has no calendar.
    HWND t = make(u"##", ZV_MASK_STRING);
    zvshrMaskCalendarOn(zvshrMaskEditState(t));
    // Turning the calendar on does not help here: with the string kind there is no date to show,
    // and the drop-down answers 0.
    EXPECT_EQ(zvshrMaskEditDropCalendar(t), 0);
    DestroyWindow(t);
    DestroyWindow(e);
}

// Runs the same typing with autoskip off and then on, so the Tab can be put down to the option and
// not to the full mask alone.
TEST_F(MaskEditInputTest, AutoskipMovesOnOnceTheMaskIsFull) {
    for (int on = 0; on < 2; ++on) {
        SCOPED_TRACE(on ? "autoskip" : "no autoskip");
        HWND e = make(u"##-##", ZV_MASK_STRING);
        zvshrMaskAutoSkipChanged(zvshrMaskEditState(e), on);
        // Puts recordingProc in front of the control and keeps the procedure it replaced. This has
        // to come before the typing, or the keys would pass unrecorded.
        maskProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(e, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(recordingProc)));
        SetFocus(e);
        keysSeen().clear();
        pfType(u"123");
        // Three digits leave one place of the mask open, so no Tab may have come yet, not even
        // with autoskip on.
        EXPECT_TRUE(keysSeen().empty() || keysSeen().back() != VK_TAB);
        pfType(u"4");
        // Exactly one Tab is wanted; a second one would skip the next field as well.
        bool tab = std::count(keysSeen().begin(), keysSeen().end(), WPARAM(VK_TAB)) == 1;
        EXPECT_EQ(tab, on == 1);
        EXPECT_EQ(text(e), u"12-34");
        DestroyWindow(e);
    }
}

// One block carries the mask, text, colours and options, and the state is read back through
// zvshrMaskGetOptions to see where each of them went.
TEST_F(MaskEditInputTest, TheCreationBlockSetsTheControlUp) {
    ZVMaskCreateBlock block{};
    block.mask = u"###-##";
    block.kind = ZV_MASK_STRING;
    block.text = u"12345";
    block.spinRange = u"1~9";
    block.calendarAlignRight = 1;
    block.calendarColors[1] = RGB(9, 9, 9);   // background
    block.options = 0x1 | 0x20 | 0x4;         // autoskip, calendar, read-only
    HWND e = make(nullptr, 0, nullptr, &block);
    ASSERT_TRUE(e);
    EXPECT_EQ(text(e), u"123-45");
    ZVMaskOptions o{};
    zvshrMaskGetOptions(zvshrMaskEditState(e), &o);
    EXPECT_EQ(o.calendar, 1);
    EXPECT_EQ(o.spin, 0);
    EXPECT_EQ(o.autoskip, 1);
    EXPECT_EQ(o.calendarRight, 1);
    // The block and the options order their colours differently: entry 1 of the block arrives as
    // entry 3 here, the one the calendar paints behind its days.
    EXPECT_EQ(o.calendarColors[3], RGB(9, 9, 9));
    // The range is kept even though the spin is off.
    EXPECT_EQ(std::u16string(o.spinRange), u"1~9");
    SendMessageW(e, WM_CHAR, 0x08, 0);
    EXPECT_EQ(text(e), u"123-45");   // read-only
    DestroyWindow(e);
    // Spin wins over the calendar; a plain window text goes through the empty mask.
    block.options = 0x2 | 0x20;
    e = make(nullptr, 0, nullptr, &block);
    zvshrMaskGetOptions(zvshrMaskEditState(e), &o);
    EXPECT_EQ(o.spin, 1);
    EXPECT_EQ(o.calendar, 0);
    DestroyWindow(e);
    // With neither a block nor a mask, the window text still reaches the mask state and comes
    // through unchanged.
    HWND plain = CreateWindowExW(0, u"ZVEDIT110", u"abc", WS_CHILD, 0, 0, 80, 20, parent, nullptr, nullptr, nullptr);
    EXPECT_EQ(std::u16string(zvshrMaskGetText(zvshrMaskEditState(plain))), u"abc");
    DestroyWindow(plain);
}

} // namespace
