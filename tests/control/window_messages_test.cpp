// The control window's messages: what any window of the class answers, what a
// DataStore's window leaves to the default procedure, the events of the non-client
// area and of keys, the control's own messages, the colour of the split bars'
// corner, the strips a grown window fills at once, the rows laid out again when the
// height changes under bands that follow it, and the refresh timer of
// time-dependent objects.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "control/process_attach.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/clock.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/syscolors.h"
#include "tests/control/control_fixture.h"
#include "tf_datastore.h"
#include "tf_requests.h"
#include "tf_window.h"

namespace {

using controltest::ControlTest;
using controltest::owner;

class ControlMessages : public ControlTest {};

intptr_t quietNotify(HWND__*, uint32_t, uintptr_t, uintptr_t, uintptr_t) { return 0; }

TEST_F(ControlMessages, MinMaxInfoIsAnsweredForAnyWindow) {
    TFReportRecord* record = compile();
    HWND window = makeControl(record);
    for (HWND w : {window, ownerWindow}) {
        MINMAXINFO info{};
        info.ptMinTrackSize = {50, 50};
        EXPECT_EQ(tfWinProc(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)), 0);
        EXPECT_EQ(info.ptMinTrackSize.x, 0);
        EXPECT_EQ(info.ptMinTrackSize.y, 0);
        EXPECT_EQ(info.ptMaxTrackSize.x, 32767);
        EXPECT_EQ(info.ptMaxTrackSize.y, 32767);
    }
    DestroyWindow(window);
}

TEST_F(ControlMessages, ADataStoreWindowLeavesTheStandardMessagesToTheDefault) {
    TFReportRecord* store = compile();
    HWND hidden = tfCreateWindow(nullptr, nullptr, TF_STYLE_WINDOWLESS, 0, 0, 100, 100, nullptr, 0, nullptr, store);
    ASSERT_NE(hidden, nullptr);
    HWND shown = makeControl(compile());
    // The control answers the dialog code itself; the DataStore's window does not.
    EXPECT_EQ(SendMessageW(shown, WM_GETDLGCODE, 0, 0), 7);
    EXPECT_EQ(SendMessageW(hidden, WM_GETDLGCODE, 0, 0), 0);
    // A paint does not run the pending recalculation of a DataStore.
    store->state1 |= TF_STATE1_RECALC_PENDING;
    SendMessageW(hidden, WM_PAINT, 0, 0);
    SendMessageW(hidden, WM_TIMER, 1, 0);
    EXPECT_TRUE(store->state1 & TF_STATE1_RECALC_PENDING);
    // Its size and its private messages are dispatched.
    DS_SetNotifyFunc(store, quietNotify);
    SendMessageW(hidden, WM_SIZE, 0, MAKELPARAM(120, 80));
    EXPECT_EQ(store->viewWidth, 120);
    EXPECT_EQ(SendMessageW(hidden, 0x520, 0, 0), 1);
    EXPECT_EQ(SendMessageW(hidden, 0x528, 0, 0), 1);
    DestroyWindow(hidden);
    DestroyWindow(shown);
}

TEST_F(ControlMessages, CloseNeverDestroysTheControl) {
    TFReportRecord* record = compile();
    HWND window = makeControl(record);
    EXPECT_EQ(SendMessageW(window, WM_CLOSE, 0, 0), 0);
    EXPECT_TRUE(IsWindow(window));
    record->state1 |= TF_STATE1_PRINTING;
    EXPECT_EQ(SendMessageW(window, WM_CLOSE, 0, 0), 1);
    EXPECT_EQ(SendMessageW(window, WM_QUERYENDSESSION, 0, 0), 0);
    record->state1 &= ~TF_STATE1_PRINTING;
    EXPECT_TRUE(IsWindow(window));
    DestroyWindow(window);
}

TEST_F(ControlMessages, TheOwnerAnswersTheHitTestAndMayTakeTheKeys) {
    TFReportRecord* record = compile();
    HWND window = makeControl(record);
    owner().answer = 5;
    EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, 0), 5);
    owner().answer = 0;
    EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, 0), DefWindowProcW(window, WM_NCHITTEST, 0, 0));
    owner().heard.clear();
    owner().answer = 1;
    EXPECT_EQ(SendMessageW(window, WM_KEYDOWN, 0x41, 0), 1);
    ASSERT_EQ(owner().heard.size(), 1u);
    EXPECT_EQ(owner().heard[0].code, 0x916);
    EXPECT_EQ(owner().heard[0].words[0], 0x41u);
    EXPECT_EQ(owner().heard[0].words[1], 0u);
    // Without its mask bit no event is sent and the key goes on.
    owner().heard.clear();
    tfSetEventFlags(window, 0xFFFFFFFFu & ~0x00040000u, 0xFFFFFFFFu, nullptr);
    EXPECT_EQ(SendMessageW(window, WM_KEYDOWN, 0x41, 0), 0);
    EXPECT_TRUE(owner().heard.empty());
    DestroyWindow(window);
}

TEST_F(ControlMessages, TheControlsOwnMessages) {
    TFReportRecord* record = compile();
    HWND window = makeControl(record);
    EXPECT_EQ(tfSendMessage(window, 0x520, 0, 0), 1);
    EXPECT_EQ(tfSendMessage(window, 0x520, 0, 0), 2);
    EXPECT_EQ(tfSendMessage(window, 0x520, 0, 1), 1);   // before the first row
    EXPECT_EQ(tfSendMessage(window, 0x528, 0, 0), 3);
    EXPECT_EQ(tfSendMessage(window, 0x51B, 0, 2), 1);
    EXPECT_EQ(tfSendMessage(window, 0x528, 0, 0), 2);
    EXPECT_EQ(tfSendMessage(window, 0x529, 0, 0), 0);   // a new row leaves no trace
    EXPECT_EQ(tfSendMessage(window, 0x53F, 0, 0), -2);
    EXPECT_EQ(tfSendMessage(window, 0x53F, 1, 0), 0);
    EXPECT_EQ(tfSendMessage(window, 0x540, 1, 7), -5);
    EXPECT_EQ(tfSendMessage(window, 0x540, 1, 3), 0);
    EXPECT_EQ(tfSendMessage(window, 0x53F, 1, 0), 3);
    EXPECT_EQ(tfSendMessage(window, 0x555, 0, 0), 0);
    EXPECT_EQ(tfSendMessage(window, 0x53C, 0, 0), -1);
    for (uint32_t message : {0x533u, 0x534u, 0x557u})
        EXPECT_EQ(tfSendMessage(window, message, 0, 0), DefWindowProcW(window, message, 0, 0));
    // The pressed button's name, cut to the buffer, and its row plus 1.
    TFObjectRecord button{};
    char16_t name[] = u"a_button_with_a_thirty_chars_x";
    ASSERT_EQ(std::char_traits<char16_t>::length(name), 30u);
    button.name = name;
    record->pressedButton = &button;
    record->pressedRow = 4;
    char16_t buffer[12];
    std::memset(buffer, 0xFF, sizeof buffer);
    EXPECT_EQ(tfSendMessage(window, 0x554, 10, reinterpret_cast<LPARAM>(buffer)), 5);
    EXPECT_EQ(std::u16string(buffer), u"a_button_");
    EXPECT_EQ(buffer[10], 0xFFFF);
    record->pressedButton = nullptr;
    DestroyWindow(window);
}

TEST_F(ControlMessages, AStyleChangeMakesOrRemovesTheSplitBars) {
    TFReportRecord* record = compile();
    HWND window = makeControl(record);
    EXPECT_EQ(GetDlgItem(window, 1), nullptr);
    EXPECT_EQ(tfStyleChange(window, record->styleWord | TF_STYLE_SPLIT_SCROLL | WS_HSCROLL), 0);
    for (int id : {1, 2, 4}) EXPECT_NE(GetDlgItem(window, id), nullptr) << id;
    EXPECT_EQ(GetDlgItem(window, 3), nullptr);   // no vertical bar without WS_VSCROLL
    EXPECT_EQ(tfStyleChange(window, record->styleWord | WS_VSCROLL), 0);
    EXPECT_NE(GetDlgItem(window, 3), nullptr);
    EXPECT_NE(GetDlgItem(window, 5), nullptr);
    EXPECT_EQ(tfStyleChange(window, record->styleWord & ~uint32_t(TF_STYLE_SPLIT_SCROLL)), 0);
    for (int id : {1, 2, 3, 4, 5}) EXPECT_EQ(GetDlgItem(window, id), nullptr) << id;
    DestroyWindow(window);
    EXPECT_EQ(tfStyleChange(window, 0), -5);
}

TEST_F(ControlMessages, ASettingChangeDropsTheSharedCornerBrush) {
    HWND window = makeControl(compile());
    const int objects = pfLiveGdiObjectCount();
    tfCornerBrush = CreateSolidBrush(RGB(1, 2, 3));
    SendMessageW(window, WM_SETTINGCHANGE, 0, 0);
    EXPECT_EQ(tfCornerBrush, nullptr);
    EXPECT_EQ(pfLiveGdiObjectCount(), objects);
    DestroyWindow(window);
}

// The corner between the split scroll bars takes the scroll-bar colour, from one
// brush made on first use.
TEST_F(ControlMessages, TheCornerOfTheSplitBarsTakesTheScrollBarColour) {
    HWND window = makeControl(compile(), uint32_t(TF_STYLE_SPLIT_SCROLL) | uint32_t(WS_HSCROLL) | uint32_t(WS_VSCROLL));
    HWND corner = GetDlgItem(window, 5);
    ASSERT_NE(corner, nullptr);
    ASSERT_EQ(tfCornerBrush, nullptr);
    HDC dc = GetDC(window);
    const LRESULT brush = SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(corner));
    EXPECT_NE(brush, 0);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), tfCornerBrush);
    EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_SCROLLBAR));
    EXPECT_EQ(SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(corner)), brush);
    ReleaseDC(window, dc);
    tfDeleteCornerBrush();
    DestroyWindow(window);
}

// The window's pixels are made black before each size change; the strips a growth
// gains take the report's colour before any paint, a shrink fills nothing.
TEST_F(ControlMessages, AGrownWindowFillsExactlyTheStripsItGained) {
    TFReportRecord* record = compile(u"release 11;\r\ntabulaform(color=65280)\r\ndetail(height=20)\r\n"
                                     u"table(column=(type=long name=id dbname=\"t.id\"))\r\n");
    ShowWindow(ownerWindow, SW_SHOW);
    HWND window = makeControl(record, WS_VISIBLE, 100, 100);
    pfRunUntilIdle();
    auto blacken = [&] {
        HDC dc = GetDC(window);
        const RECT all{0, 0, 200, 200};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(window, dc);
    };
    auto pixel = [&](int x, int y) {
        HDC dc = GetDC(window);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(window, dc);
        return c;
    };
    constexpr COLORREF kGreen = 0x00FF00, kBlack = 0;
    blacken();
    SetWindowPos(window, nullptr, 0, 0, 150, 120, SWP_NOMOVE | SWP_NOZORDER);
    const struct {
        int x, y;
        COLORREF expected;
    } grown[] = {{149, 10, kGreen}, {99, 10, kGreen}, {98, 10, kBlack}, {10, 119, kGreen}, {10, 99, kGreen},
                 {10, 98, kBlack}};
    for (const auto& p : grown) EXPECT_EQ(pixel(p.x, p.y), p.expected) << p.x << "," << p.y;
    pfRunUntilIdle();
    blacken();
    SetWindowPos(window, nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(pixel(99, 10), kBlack) << "a shrink fills nothing";
    DestroyWindow(window);
}

TEST_F(ControlMessages, TimeDependentObjectsRefreshEveryMinuteAtMost) {
    for (int32_t interval : {0, 120000}) {
        std::u16string definition = std::u16string(controltest::kReport) + u"tabulaform(timer_interval=" +
                                    (interval ? u"120000" : u"0") + u")\r\n" +
                                    u"compute(band=detail x=\"0\" y=\"0\" height=\"1\" width=\"1\" expression=\"today()\")\r\n";
        pfUseVirtualTime(1000);
        TFReportRecord* record = compile(definition);
        HWND window = makeControl(record);
        EXPECT_EQ(record->timerInterval, interval ? 120000 : 60000);
        const DWORD start = GetTickCount();
        MSG msg{};
        ASSERT_TRUE(GetMessageW(&msg, window, WM_TIMER, WM_TIMER));
        EXPECT_EQ(msg.wParam, 1u);
        EXPECT_EQ(GetTickCount() - start, 60000u) << interval;
        DestroyWindow(window);
        pfUseRealTime();
    }
    // Without a clock in its expressions a report starts no timer.
    TFReportRecord* record = compile();
    HWND window = makeControl(record);
    EXPECT_EQ(record->timerInterval, 0);
    EXPECT_FALSE(record->flags & TF_RECORD_REFRESH_TIMER);
    DestroyWindow(window);
}

// A change of height lays the rows out again and shows them from the first when a
// group trailer or a header or footer showing the page follows the view's height;
// anything else keeps the view where it was, and so does a change of width. While a
// print job runs the report counts as in preview: the view stays, the job's flags
// come back as they were.
TEST_F(ControlMessages, AChangedHeightUnderBandsThatFollowItShowsTheRowsFromTheFirst) {
    const struct {
        const char16_t* bands;
        bool heightChanges;
        bool printing;
        bool fromTheFirst;
    } cases[] = {
        {u"", true, false, false},
        {u"group(level=1 by=(1) header.height=5 trailer.height=5)\r\n", true, false, true},
        {u"group(level=1 by=(1) header.height=5 trailer.height=5)\r\n", false, false, false},
        {u"group(level=1 by=(1) header.height=5 trailer.height=5)\r\n", true, true, false},
        {u"group(level=1 by=(1) header.height=5)\r\n", true, false, false},
        {u"footer(height=20)\r\ncompute(band=footer expression=\"page()\" x=\"0\" y=\"0\" height=\"16\""
         u" width=\"40\" name=p)\r\n",
         true, false, true},
        {u"header(height=20)\r\ncompute(band=header expression=\"pagecount()\" x=\"0\" y=\"0\" height=\"16\""
         u" width=\"40\" name=p)\r\n",
         true, false, true},
        {u"footer(height=20)\r\ntext(band=footer text=\"a\" x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=t)\r\n",
         true, false, false},
    };
    std::u16string data = u"data(";
    for (int r = 0; r < 60; ++r) {
        const std::string value = std::to_string(1 + r / 5);   // groups of five rows
        data += (r ? u", " : u"") + std::u16string(value.begin(), value.end());
    }
    data += u")\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bands, c.bands + std::char_traits<char16_t>::length(c.bands)) +
                     (c.heightChanges ? " taller" : " wider") + (c.printing ? " while printing" : ""));
        TFReportRecord* record = compile(std::u16string(u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
                                                        u"table(column=(type=long name=id dbname=\"t.id\"))\r\n") +
                                         c.bands + data);
        ASSERT_NE(record, nullptr);
        HWND window = makeControl(record, WS_VSCROLL, 200, 200);
        ASSERT_NE(window, nullptr);
        tfModify(window, u"tabulaform.verticalscrollposition=300");
        ASSERT_GT(record->scrollTop, 0);
        const int32_t before = record->scrollTop;
        if (c.printing) record->state1 |= TF_STATE1_PRINTING;
        SetWindowPos(window, nullptr, 0, 0, c.heightChanges ? 200 : 250, c.heightChanges ? 260 : 200,
                     SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_EQ(record->state1 & (TF_STATE1_PRINTING | TF_STATE1_PRINT_PREVIEW),
                  c.printing ? uint32_t(TF_STATE1_PRINTING) : 0u);
        record->state1 &= ~TF_STATE1_PRINTING;
        if (c.fromTheFirst) {
            EXPECT_EQ(record->scrollTop, 0);
            EXPECT_EQ(record->table->firstVisibleRow, 0);
        } else {
            EXPECT_EQ(record->scrollTop, before);
        }
        DestroyWindow(window);
    }
}

// On the screen the pages pagecount() and page() count are pages of the view's room
// for rows: none before the window has a size, from its first size on, for each new
// height, and the same once a print preview has come and gone. Forty rows of 20
// pixels fill four views of 200 pixels, or two of 400.
TEST_F(ControlMessages, PagesOnTheScreenArePagesOfTheView) {
    const struct {
        const char16_t* style;
        bool sizedLater;       // made without a size, then given 300 by 200
        bool previewed;        // a print preview on and off
        int laterHeight;       // a new height, or 0
        const char16_t* pages; // pagecount(), and page() of the last row
    } cases[] = {
        {u"", false, false, 0, u"4"},
        {u"", false, true, 0, u"4"},
        {u"", false, false, 400, u"2"},
        {u"processing=1", false, false, 0, u"4"},
        {u"processing=1", true, false, 0, u"4"},
        {u"processing=1", true, true, 0, u"4"},
        {u"processing=1", false, true, 400, u"2"},
        {u"processing=1", true, false, 400, u"2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.style, c.style + std::char_traits<char16_t>::length(c.style)) +
                     (c.sizedLater ? " sized later" : "") + (c.previewed ? " previewed" : "") + " height " +
                     std::to_string(c.laterHeight));
        TFReportRecord* record = compile(u"release 11;\r\ntabulaform(units=1 " + std::u16string(c.style) + u")\r\n" +
                                         std::u16string(controltest::kReport).substr(13) + controltest::dataRows(40));
        ASSERT_NE(record, nullptr);
        HWND window = makeControl(record, WS_VSCROLL, c.sizedLater ? 0 : 300, c.sizedLater ? 0 : 200);
        ASSERT_NE(window, nullptr);
        auto describe = [window](const char16_t* request) {
            char16_t* answer = tfDescribe(window, request);
            std::u16string text = answer ? answer : u"?";
            tfStgFree(window, answer);
            return text;
        };
        if (c.sizedLater) {
            EXPECT_EQ(describe(u"evaluate('pagecount()',1)"), u"1") << "no room for rows yet";
            SetWindowPos(window, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
        }
        if (c.previewed) {
            tfModify(window, u"tabulaform.print.preview=yes");
            tfModify(window, u"tabulaform.print.preview=no");
        }
        if (c.laterHeight) SetWindowPos(window, nullptr, 0, 0, 300, c.laterHeight, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_EQ(describe(u"evaluate('pagecount()',1)"), c.pages);
        EXPECT_EQ(describe(u"evaluate('page()',40)"), c.pages);
        DestroyWindow(window);
    }
}

}  // namespace
