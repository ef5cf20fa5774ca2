// The left button on a shown report: a press moves the current item to the column or
// row under it (after scrolling a row shown in part into view), the owner hears
// presses, releases and double clicks with the row and the object's name, may refuse
// the focus change, and hears nothing whose mask bit is off.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/shr/theme_help.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "paint/ctrl_draw_service.h"
#include "paint/rendering_engine.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "tests/control/control_fixture.h"
#include "tabulaform.h"
#include "tf_current.h"
#include "tf_items.h"
#include "tf_requests.h"
#include "tf_window.h"

namespace {

using controltest::ControlTest;
using controltest::owner;

constexpr const char16_t* kTwelveRows =
    u"release 11;\r\ntabulaform(units=1)\r\nheader(height=0)\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=a dbname=\"t.a\")\r\n column=(type=long name=b dbname=\"t.b\"))\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"2\" height=\"16\" width=\"40\" tabsequence=10 name=a)\r\n"
    u"column(band=detail id=2 x=\"50\" y=\"2\" height=\"16\" width=\"40\" tabsequence=20 name=b)\r\n"
    u"compute(band=detail expression=\"a + b\" x=\"100\" y=\"2\" height=\"16\" width=\"40\")\r\n"
    u"data(1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12)\r\n";

class MouseButtons : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        record = compile(kTwelveRows);
        ASSERT_NE(record, nullptr);
        ShowWindow(ownerWindow, SW_SHOW);   // the mouse finds shown windows only
        control = makeControl(record, WS_VSCROLL | WS_VISIBLE, 300, 190);   // nine whole rows and a part
        ASSERT_NE(control, nullptr);
        pfResetInput();
        owner().heard.clear();
    }
    void TearDown() override {
        if (control && IsWindow(control)) DestroyWindow(control);
        pfResetInput();
        ControlTest::TearDown();
    }
    int32_t currentColumn() const {
        const TFTableBlock* t = record->table;
        return t->editCurrent == TF_NO_EDIT_OBJECT ? 0 : t->editObjects[t->editCurrent]->columnId;
    }
    const controltest::HeardEvent* heard(uint16_t code) const {
        for (const auto& e : owner().heard)
            if (e.code == code) return &e;
        return nullptr;
    }
    static std::u16string text(uintptr_t word) { return word ? reinterpret_cast<const char16_t*>(word) : u""; }

    TFReportRecord* record = nullptr;
    HWND control = nullptr;
};

TEST_F(MouseButtons, APressMovesTheCurrentItemAndTellsTheOwner) {
    pfClick(control, 60, 65);   // column b of row 4 (from 1)
    pfRunUntilIdle();
    EXPECT_EQ(record->table->currentRow, 3);
    EXPECT_EQ(currentColumn(), 2);
    const controltest::HeardEvent* press = heard(0x501);
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->words[0], 60u);
    EXPECT_EQ(press->words[1], 65u);
    EXPECT_EQ(press->words[2], 4u);
    EXPECT_NE(heard(0x909), nullptr);
    EXPECT_EQ(record->scrollTop, 0);
}

TEST_F(MouseButtons, ARowShownInPartScrollsIntoViewFirst) {
    pfClick(control, 10, 185);   // row 10 shows from 180 to 190 only
    pfRunUntilIdle();
    EXPECT_EQ(record->scrollTop, 20);
    EXPECT_EQ(record->table->currentRow, 9);
    EXPECT_EQ(currentColumn(), 1);
    // A double click too, and the owner hears the point where the row went.
    owner().heard.clear();
    SendMessageW(control, WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 185));   // row 11, shown in part
    EXPECT_EQ(record->scrollTop, 40);
    const controltest::HeardEvent* twice = heard(0x500);
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice->words[1], 165u);
    EXPECT_EQ(twice->words[2], 11u);
}

TEST_F(MouseButtons, TheOwnerMayRefuseTheFocusChange) {
    owner().answer = 1;
    pfClick(control, 60, 65);
    pfRunUntilIdle();
    EXPECT_NE(heard(0x501), nullptr);
    EXPECT_EQ(record->table->currentRow, -1);
    EXPECT_EQ(currentColumn(), 0);
}

TEST_F(MouseButtons, ADoubleClickOnAnUnnamedComputeGivesItAName) {
    // The name lives while the event runs: it is read there.
    std::u16string name;
    owner().hook = [&](uint16_t code, HWND window) {
        if (code == 0x500) name = text(tfGetNotifyArgs(window, nullptr)->words[3]);
        return false;
    };
    pfDoubleClick(control, 110, 45);
    pfRunUntilIdle();
    const controltest::HeardEvent* twice = heard(0x500);
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice->words[2], 3u);
    EXPECT_FALSE(name.empty());
}

TEST_F(MouseButtons, EachMaskBitOffSuppressesItsEvent) {
    struct Case {
        uint32_t bit;
        uint16_t silent;
    };
    const Case cases[] = {{0x00010000, 0x501}, {0x00004000, 0x909}, {0x00008000, 0x500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.silent);
        tfSetEventFlags(control, ~c.bit, ~0u, nullptr);
        owner().heard.clear();
        pfDoubleClick(control, 60, 25);
        pfRunUntilIdle();
        EXPECT_EQ(heard(c.silent), nullptr);
        for (const Case& other : cases) {
            if (other.silent == c.silent) continue;
            EXPECT_NE(heard(other.silent), nullptr) << other.silent;
        }
    }
}

TEST_F(MouseButtons, TheRightButtonAndThePointersMovesAreTold) {
    struct Case {
        uint16_t event;
        uint32_t bit;
        std::function<void()> act;
    };
    const Case cases[] = {
        {0x90A, 0x20, [&] { pfClick(control, 60, 25, 1); }},
        {0x90B, 0x10, [&] { pfClick(control, 60, 25, 1); }},
        {0x502, 0x40, [&] { pfClick(control, 60, 25, 1), pfClick(control, 60, 25, 1); }},
        {0x907, 0x00001000, [&] { pfMouseMove(control, 60, 25); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        std::u16string name;
        owner().hook = [&](uint16_t code, HWND window) {
            if (code == c.event) name = text(tfGetNotifyArgs(window, nullptr)->words[3]);
            return false;
        };
        tfSetEventFlags(control, ~0u, ~0u, nullptr);
        owner().heard.clear();
        pfResetInput();
        c.act();
        pfRunUntilIdle();
        const controltest::HeardEvent* told = heard(c.event);
        ASSERT_NE(told, nullptr);
        EXPECT_EQ(told->words[0], 60u);
        EXPECT_EQ(told->words[1], 25u);
        EXPECT_EQ(told->words[2], 2u);   // the second row
        EXPECT_EQ(name, u"b");
        EXPECT_EQ(record->pointedRow, -1);   // forgotten once told

        tfSetEventFlags(control, ~c.bit, ~0u, nullptr);
        owner().heard.clear();
        pfResetInput();
        c.act();
        pfRunUntilIdle();
        EXPECT_EQ(heard(c.event), nullptr);
    }
    owner().hook = nullptr;
}

std::u16string describe(HWND control, const char16_t* request) {
    char16_t* answer = tfDescribe(control, request);
    std::u16string text = answer ? answer : u"";
    tfStgFree(control, answer);
    return text;
}

TEST_F(MouseButtons, TheWheelScrollsByNotchesLinesOrPages) {
    pfWheel(control, 10, 10, -60);
    EXPECT_EQ(record->scrollTop, 0);   // half a notch is kept
    pfWheel(control, 10, 10, -60);
    EXPECT_EQ(record->scrollTop, 60);   // one notch: three lines
    pfWheel(control, 10, 10, 120);
    EXPECT_EQ(record->scrollTop, 0);
    ASSERT_EQ(tfModify(control, u"tabulaform.scrollbypage=yes"), nullptr);
    pfWheel(control, 10, 10, -120);
    EXPECT_EQ(record->scrollTop, 60);   // a page: the last page begins at row 4
}

TEST_F(MouseButtons, CtrlAndTheWheelZoomWithinTheRange) {
    pfKeyDown(VK_CONTROL);
    pfWheel(control, 10, 10, 120);
    EXPECT_EQ(describe(control, u"tabulaform.zoom"), u"110");
    ASSERT_EQ(tfModify(control, u"tabulaform.zoom=10"), nullptr);
    pfWheel(control, 10, 10, -120);
    EXPECT_EQ(describe(control, u"tabulaform.zoom"), u"10");   // no step below 10
    pfKeyUp(VK_CONTROL);
    EXPECT_EQ(record->scrollTop, 0);
}

// A press in a list drags the current row along; held below the window, the list
// scrolls a row each time its timer comes round, until the release.
TEST_F(MouseButtons, AListScrollsWhileAPressIsHeldBelowIt) {
    DestroyWindow(control);   // the report goes with it
    pfUseVirtualTime(1000);
    record = compile(kTwelveRows);
    ASSERT_NE(record, nullptr);
    control = makeControl(record, WS_VSCROLL | WS_VISIBLE | TF_STYLE_LIST, 300, 190);
    ASSERT_NE(control, nullptr);
    const TFTableBlock* table = record->table;
    pfMouseDown(control, 10, 25);
    pfMouseMove(control, 10, 85);
    pfRunUntilIdle();
    EXPECT_EQ(table->currentRow, 4) << "the row under the pointer";
    EXPECT_EQ(table->firstVisibleRow, 0);
    const int32_t last = table->lastVisibleRow;
    pfMouseMove(control, 10, 250);   // below the window
    pfRunUntilIdle();
    EXPECT_EQ(table->firstVisibleRow, 0) << "nothing scrolls before the timer";
    pfAdvanceTime(100);
    EXPECT_EQ(table->currentRow, last + 1);
    EXPECT_GT(table->firstVisibleRow, 0);
    pfAdvanceTime(100);
    EXPECT_EQ(table->currentRow, last + 2);
    owner().heard.clear();
    pfMouseUp(control, 10, 250);
    pfRunUntilIdle();
    EXPECT_EQ(heardCodes(), (std::vector<uint16_t>{0x801, 0x909}));
    pfAdvanceTime(500);
    EXPECT_EQ(table->currentRow, last + 2) << "the timer went with the release";
    // Above the window the list scrolls back.
    pfMouseDown(control, 10, 25);
    const int32_t first = table->firstVisibleRow;
    pfMouseMove(control, 10, -20);
    pfAdvanceTime(100);
    EXPECT_EQ(table->firstVisibleRow, first - 1);
    pfMouseUp(control, 10, -20);
    pfUseRealTime();
}

// A drop-down child report closes when the press that chose its row is released,
// unless its style keeps it open.
TEST_F(MouseButtons, ADropDownChildClosesOnTheRelease) {
    for (const uint32_t stays : {0u, uint32_t(TF_STYLE_DROPDOWN_STAYS)}) {
        SCOPED_TRACE(stays);
        DestroyWindow(control);
        record = compile(kTwelveRows);
        ASSERT_NE(record, nullptr);
        control = makeControl(record, WS_VSCROLL | WS_VISIBLE | TF_STYLE_DROPDOWN | stays, 300, 190);
        ASSERT_NE(control, nullptr);
        pfMouseDown(control, 10, 25);
        pfMouseUp(control, 10, 25);
        pfRunUntilIdle();
        EXPECT_EQ(record->table->currentRow, 1);
        EXPECT_EQ(IsWindowVisible(control) != 0, stays != 0);
    }
}

// With visual styles a button or radio button under the pointer is drawn hot until
// the pointer moves to another object, row or radio button, or leaves the window; a
// text in between keeps it.
TEST_F(MouseButtons, TheHotButtonFollowsThePointer) {
    DestroyWindow(control);
    zvshrUseTestTheme(true);
    record = compile(
        u"release 11;\r\ntabulaform(units=1)\r\nheader(height=0)\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=a dbname=\"t.a\")\r\n"
        u" column=(type=char(1) name=c dbname=\"t.c\" values=\"Red\tR/Green\tG/\"))\r\n"
        u"button(band=detail x=\"0\" y=\"2\" height=\"16\" width=\"40\" text=\"go\" action=\"0\" name=go)\r\n"
        u"text(band=detail x=\"50\" y=\"2\" height=\"16\" width=\"40\" text=\"t\" name=t)\r\n"
        u"column(band=detail id=2 x=\"100\" y=\"2\" height=\"16\" width=\"120\" tabsequence=10 name=c"
        u" radiobuttons.columns=2)\r\n"
        u"data(1, \"R\", 2, \"R\", 3, \"G\")\r\n");
    ASSERT_NE(record, nullptr);
    control = makeControl(record, WS_VISIBLE, 300, 190);
    SendMessageW(control, WM_THEMECHANGED, 0, 0);
    TFCtrlDrawService* drawer = tfScreenRenderer(record)->drawService();
    ASSERT_NE(drawer, nullptr);
    auto hot = [&]() -> std::u16string { return drawer->hotObject ? drawer->hotObject->name : u""; };
    pfMouseMove(control, 10, 25);
    pfRunUntilIdle();
    EXPECT_EQ(hot(), u"go");
    EXPECT_EQ(drawer->hotRow, 1);
    EXPECT_EQ(drawer->hotRect.top, 22);
    EXPECT_EQ(drawer->hotRect.bottom, 38);
    pfMouseMove(control, 60, 25);   // over the text
    pfRunUntilIdle();
    EXPECT_EQ(hot(), u"go");
    pfMouseMove(control, 10, 45);   // the next row's button
    pfRunUntilIdle();
    EXPECT_EQ(drawer->hotRow, 2);
    pfMouseMove(control, 250, 45);   // nothing
    pfRunUntilIdle();
    EXPECT_EQ(hot(), u"");
    pfMouseMove(control, 10, 5);
    pfRunUntilIdle();
    EXPECT_EQ(hot(), u"go");
    // The radio buttons side by side: the half under the pointer is hot.
    pfMouseMove(control, 110, 25);
    pfRunUntilIdle();
    EXPECT_EQ(hot(), u"c");
    EXPECT_EQ(drawer->hotEntry, 0);
    pfMouseMove(control, 210, 25);
    pfRunUntilIdle();
    EXPECT_EQ(drawer->hotEntry, 1);
    pfMouseMove(control, 10, 300);   // out of the window
    pfRunUntilIdle();
    EXPECT_EQ(hot(), u"");
    EXPECT_TRUE(IsRectEmpty(&drawer->hotRect));
    DestroyWindow(control);
    zvshrUseTestTheme(false);
}

// A double click on the current item works it (a check box toggles) unless the owner
// refuses the double click.
TEST_F(MouseButtons, ADoubleClickWorksTheCurrentItem) {
    DestroyWindow(control);
    record = compile(
        u"release 11;\r\ntabulaform(units=1)\r\nheader(height=0)\r\ndetail(height=20)\r\n"
        u"table(column=(type=char(1) name=b dbname=\"t.b\"))\r\n"
        u"column(band=detail id=1 x=\"0\" y=\"2\" height=\"16\" width=\"60\" tabsequence=10"
        u" checkbox.on=\"Y\" checkbox.off=\"N\" checkbox.text=\"b\")\r\n"
        u"data(\"N\")\r\n");
    ASSERT_NE(record, nullptr);
    control = makeControl(record, WS_VISIBLE, 300, 190);
    tfSetCurrentRowCol(control, 1, 1);
    auto value = [&] {
        char16_t buffer[8] = {};
        char16_t* text = buffer;
        tfGetItemString(control, 1, 1, &text, 8, nullptr, 0);
        return std::u16string(buffer);
    };
    owner().answer = 1;
    SendMessageW(control, WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(value(), u"N") << "refused";
    owner().answer = 0;
    SendMessageW(control, WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(value(), u"Y");
    SendMessageW(control, WM_LBUTTONDBLCLK, 0, MAKELPARAM(200, 10));   // beside the item
    EXPECT_EQ(value(), u"Y");
}

}  // namespace
