// The control's view scrolls: the bars' 0 to 10000 scale, the ranges of row and
// tall-row mode, the scroll-bar messages that move only the view, the scroll
// operation's navigation codes, the scroll messages and the navigation keys, driven
// through messages to a real control window.
#include <gtest/gtest.h>

#include <string>

#include "control/band_geometry.h"
#include "control/control_object.h"
#include "control/scroll_scale.h"
#include "control/scroll_service.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/controls.h"
#include "platform/input.h"
#include "rows/row_operations.h"
#include "tests/control/control_fixture.h"
#include "tabulaform.h"
#include "tf_items.h"
#include "tf_requests.h"

namespace {

using controltest::ControlTest;
using controltest::owner;

TEST(ScrollScale, ConvertsWithoutOverflowAndWithoutARange) {
    struct Case {
        int64_t visible, maximum, position;
        int32_t page, bar;
    };
    const Case cases[] = {
        {200, 1700, 0, 1052, 0},
        {200, 1700, 1700, 1052, 8948},
        {200, 1700, 850, 1052, 4474},
        {200, 0, 0, 10000, 0},                      // nothing scrolls
        {200, 19999800, 9999900, 0, 5000},          // 1,000,000 rows of 20 pixels
        {200, 2147483647, 2147483647, 0, 10000},    // the largest position
        {0, 0, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maximum);
        const int32_t page = tfScrollPageSize(c.visible, c.maximum);
        EXPECT_EQ(page, c.page);
        EXPECT_EQ(tfScrollBarPosition(c.position, c.maximum, page), c.bar);
    }
    // A thumb means a document position, rounded up; without a range it moves nothing.
    EXPECT_EQ(tfScrollThumbPosition(5000, 19999800, 10000), 9999900);
    EXPECT_EQ(tfScrollThumbPosition(1, 1700, 8948), 1);
    EXPECT_EQ(tfScrollThumbPosition(8948, 1700, 8948), 1700);
    EXPECT_EQ(tfScrollThumbPosition(5000, 0, 10000), 0);
    EXPECT_EQ(tfScrollThumbPosition(5000, 1700, 0), 0);
}

std::u16string number(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// A report of `rows` rows of `height` pixels with two tab stops.
std::u16string rowsReport(int rows, int height = 20, const std::u16string& extra = u"") {
    std::u16string text = u"release 11;\r\ntabulaform(units=1)\r\nheader(height=0)\r\ndetail(height=" + number(height) + u")\r\ntable(column=(type=long name=a dbname=\"t.a\")\r\n"
                          u" column=(type=long name=b dbname=\"t.b\"))\r\n"
                          u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" tabsequence=10 name=a)\r\n"
                          u"column(band=detail id=2 x=\"50\" y=\"0\" height=\"16\" width=\"40\" tabsequence=20 name=b)\r\n" +
                          extra;
    if (rows > 0) {
        text += u"data(";
        for (int r = 0; r < rows; ++r) text += number(r) + u", " + number(r) + (r + 1 < rows ? u", " : u"");
        text += u")\r\n";
    }
    return text;
}

// The client height of a 200-pixel view: the header band takes its one pixel more.
constexpr int kClient = 201;

class ScrollTest : public ControlTest {
protected:
    void TearDown() override {
        if (control && IsWindow(control)) DestroyWindow(control);
        pfResetInput();
        ControlTest::TearDown();
    }
    void open(int rows, int height = kClient, int rowHeight = 20, uint32_t style = WS_VSCROLL | WS_HSCROLL,
              const std::u16string& extra = u"", int width = 300) {
        record = compile(rowsReport(rows, rowHeight, extra));
        ASSERT_NE(record, nullptr);
        control = makeControl(record, style, width, height);
        ASSERT_NE(control, nullptr);
        pfRunUntilIdle();
    }
    TFScrollService* service() const { return record->controlObject->scroll; }
    int32_t currentRow() const { return record->table->currentRow; }
    int32_t currentColumn() const {
        const TFTableBlock* t = record->table;
        return t->editCurrent == TF_NO_EDIT_OBJECT ? 0 : t->editObjects[t->editCurrent]->columnId;
    }
    void vscroll(int code, int position = 0) { SendMessageW(control, WM_VSCROLL, MAKEWPARAM(code, position), 0); }
    void key(int vk, bool shift = false, bool ctrl = false) {
        SetFocus(control);
        pfPressKey(vk, shift, ctrl);
        pfRunUntilIdle();
    }
    bool heard(uint16_t code) const {
        for (uint16_t c : heardCodes())
            if (c == code) return true;
        return false;
    }
    void place(int32_t row, int32_t column) {
        ASSERT_EQ(service()->Scroll(TF_SCROLL_TO_ROW, row), 0);
        ASSERT_EQ(service()->Scroll(TF_SCROLL_TO_COLUMN, column), 0);
        owner().heard.clear();
    }

    TFReportRecord* record = nullptr;
    HWND control = nullptr;
};

TEST_F(ScrollTest, TheVerticalRangeFollowsTheRowsAndTheView) {
    struct Case {
        int rows, height, rowHeight;
        int32_t view, maximum;
        bool bar, tall;
        int32_t lineStep;
    };
    const Case cases[] = {
        {5, kClient, 20, 200, 0, false, false, 20},      // the rows fit
        {95, kClient, 20, 200, 1700, true, false, 20},   // the last page begins on row 85
        {95, 211, 20, 200, 1700, true, false, 20},       // 210 pixels count as 200
        {95, 200, 20, 180, 1720, true, false, 20},       // 199 pixels are nine rows
        {3, kClient, 300, 200, 100, true, true, 40},     // a row taller than the view
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows * 1000 + c.height);
        open(c.rows, c.height, c.rowHeight);
        EXPECT_EQ(record->detailViewHeight, c.view);
        EXPECT_EQ(record->scrollTopMax, c.maximum);
        EXPECT_EQ((record->scrollFlags & TF_SCROLL_TALL_ROW) != 0, c.tall);
        EXPECT_EQ(record->lineStepY, c.lineStep);
        int minimum = -1, maximum = -1;
        GetScrollRange(control, SB_VERT, &minimum, &maximum);
        EXPECT_EQ(maximum, c.bar ? 10000 : 0);
        DestroyWindow(control);
        control = nullptr;
    }
}

// The view is the client height less the header bands, each one pixel more than its
// height, and the footer: the same measure the header bands' total gives, at the
// report's zoom.
TEST_F(ScrollTest, EachHeaderBandTakesItsHeightAndOnePixelFromTheView) {
    for (auto [zoom, view] : {std::pair{100, 200 - 31 - 21 - 10}, std::pair{200, 200 - 61 - 41 - 20}}) {
        SCOPED_TRACE(zoom);
        record = compile(u"release 11;\r\ntabulaform(units=1)\r\nheader(height=30)\r\nheader[2](height=20)\r\nfooter(height=10)\r\n"
                         u"detail(height=1)\r\ntable(column=(type=long name=a dbname=\"t.a\"))\r\n" +
                         std::u16string(u"data(1, 2, 3)\r\n"));
        ASSERT_NE(record, nullptr);
        control = makeControl(record, WS_VSCROLL, 300, 200);
        ASSERT_EQ(tfModify(control, (u"tabulaform.zoom=" + number(zoom)).c_str()), nullptr);
        pfRunUntilIdle();
        EXPECT_EQ(tfGetBandsTotalHeight(record), zoom == 100 ? 52 : 102);
        EXPECT_EQ(record->detailViewHeight, view);
        DestroyWindow(control);
        control = nullptr;
    }
}

TEST_F(ScrollTest, ScrollBarMessagesMoveTheViewAndKeepTheCurrentRow) {
    open(95);
    vscroll(SB_THUMBPOSITION, tfScrollBarPosition(60, record->scrollTopMax, tfScrollPageSize(200, 1700)));
    EXPECT_EQ(record->scrollTop, 60);
    EXPECT_EQ(record->table->firstVisibleRow, 3);
    const int32_t current = currentRow();
    vscroll(SB_LINEDOWN);
    EXPECT_EQ(record->scrollTop, 80);   // row 4 on top
    EXPECT_EQ(currentRow(), current);
    vscroll(SB_THUMBTRACK, 9000);   // a drag moves nothing until the thumb is let go
    EXPECT_EQ(record->scrollTop, 80);
    vscroll(SB_PAGEDOWN);
    EXPECT_EQ(record->scrollTop, 280);
    vscroll(SB_LINEUP);
    EXPECT_EQ(record->scrollTop, 260);
    vscroll(SB_PAGEUP);
    EXPECT_EQ(record->scrollTop, 60);
    vscroll(SB_PAGEUP);   // from rows 3 on the page up is cut to the top
    EXPECT_EQ(record->scrollTop, 0);
    vscroll(SB_BOTTOM);
    EXPECT_EQ(record->scrollTop, 1700);
    EXPECT_EQ(GetScrollPos(control, SB_VERT), 10000 - tfScrollPageSize(200, 1700));
    vscroll(SB_LINEDOWN);
    EXPECT_EQ(record->scrollTop, 1700);
    vscroll(SB_TOP);
    EXPECT_EQ(record->scrollTop, 0);
    // The owner heard the vertical position of each move in report units.
    ASSERT_TRUE(heard(0x90E));
    EXPECT_EQ(owner().heard.back().words[0], 0u);
}

TEST_F(ScrollTest, AThumbJumpInAVeryTallDocumentLandsInTheMiddle) {
    open(20000);
    EXPECT_EQ(record->scrollTopMax, 20000 * 20 - 200);
    vscroll(SB_THUMBPOSITION, 5000);
    EXPECT_NEAR(record->table->firstVisibleRow, 10000, 2);
    EXPECT_EQ(record->scrollTop % 20, 0);
}

TEST_F(ScrollTest, TheHorizontalLineStepIsAnEighthOfTheWidth) {
    for (auto [width, step] : {std::pair{400, 50}, std::pair{60, 10}}) {
        SCOPED_TRACE(width);
        open(3, kClient, 20, WS_VSCROLL | WS_HSCROLL, u"", width);
        EXPECT_EQ(record->lineStepX, step);
        DestroyWindow(control);
        control = nullptr;
    }
}

TEST_F(ScrollTest, NavigationCodesMoveTheCurrentItem) {
    open(30);
    // Code 3 on the first stop: the last stop of the line above.
    place(5, 1);
    EXPECT_EQ(service()->Scroll(TF_SCROLL_PRIOR_COLUMN, 0), 0);
    EXPECT_EQ(currentRow(), 3);
    EXPECT_EQ(currentColumn(), 2);
    // Code 2 on the last row, code 4 on the last stop of the last row.
    place(30, 2);
    EXPECT_EQ(service()->Scroll(TF_SCROLL_NEXT_ROW, 0), 1);
    EXPECT_EQ(service()->Scroll(TF_SCROLL_NEXT_COLUMN, 0), 1);
    EXPECT_EQ(currentRow(), 29);
    EXPECT_TRUE(owner().heard.empty());
    // The last row is shown at the bottom of the view; row 1 brings the view back.
    EXPECT_EQ(record->scrollTop, 400);
    EXPECT_EQ(service()->Scroll(TF_SCROLL_FIRST_ROW, 0), 0);
    EXPECT_EQ(record->scrollTop, 0);
    EXPECT_EQ(currentColumn(), 1);
    // Down to the row just below the view: one line step.
    place(10, 1);
    EXPECT_EQ(service()->Scroll(TF_SCROLL_NEXT_ROW, 0), 0);
    EXPECT_EQ(currentRow(), 10);
    EXPECT_EQ(record->scrollTop, 20);
    ASSERT_TRUE(heard(0x800));
    for (const auto& event : owner().heard) {
        if (event.code != 0x800) continue;
        EXPECT_EQ(event.words[0], 11u);   // the new current row
    }
    // A column number that is no tab stop moves nothing.
    EXPECT_EQ(service()->Scroll(TF_SCROLL_TO_COLUMN, 9), 0);
    EXPECT_EQ(currentColumn(), 1);
}

TEST_F(ScrollTest, ColumnsThatCannotTakeTheFocusArePassed) {
    for (const char16_t* attr : {u"visible=\"0\"", u"protect=\"1\"", u"width=\"0\""}) {
        SCOPED_TRACE(std::string(attr, attr + 10));
        const std::u16string third = std::u16string(u"column(band=detail id=1 x=\"100\" y=\"0\" height=\"16\" "
                                                    u"width=\"40\" tabsequence=15 name=c ") +
                                     attr + u")\r\n";
        open(4, kClient, 20, WS_VSCROLL, third);
        place(1, 1);
        EXPECT_EQ(service()->Scroll(TF_SCROLL_NEXT_COLUMN, 0), 0);
        EXPECT_EQ(currentColumn(), 2);
        EXPECT_EQ(currentRow(), 0);
        DestroyWindow(control);
        control = nullptr;
    }
}

TEST_F(ScrollTest, AnEmptyReportMovesNothing) {
    open(0);
    for (int code = TF_SCROLL_PRIOR_ROW; code <= TF_SCROLL_TO_COLUMN; ++code) EXPECT_EQ(service()->Scroll(code, 1), 1);
    EXPECT_EQ(SendMessageW(control, 0x524, 0, 0), 0);
}

TEST_F(ScrollTest, ScrollMessagesMoveTheCurrentRowAndAnswerTheFirstVisibleRow) {
    open(60);
    EXPECT_EQ(SendMessageW(control, 0x523, 0, 40), 40);   // a far row comes to the top
    EXPECT_EQ(currentRow(), 39);
    EXPECT_EQ(SendMessageW(control, 0x523, 0, 0), 1);   // row 0 counts as row 1
    EXPECT_EQ(currentRow(), 0);
    EXPECT_EQ(SendMessageW(control, 0x526, 0, 0), 11);
    EXPECT_EQ(currentRow(), 10);
    EXPECT_EQ(SendMessageW(control, 0x527, 0, 0), 1);
    EXPECT_EQ(currentRow(), 0);
    EXPECT_EQ(SendMessageW(control, 0x52E, 0, 0), 51);
    EXPECT_EQ(currentRow(), 59);
    EXPECT_EQ(SendMessageW(control, 0x52C, 0, 0), 1);
    EXPECT_EQ(SendMessageW(control, 0x544, 0, 2), 1);
    EXPECT_EQ(currentColumn(), 2);
    EXPECT_EQ(SendMessageW(control, 0x52D, 0, 0), 1);
    EXPECT_EQ(currentColumn(), 1);
}

TEST_F(ScrollTest, NavigationKeysTellTheOwnerAtTheEnds) {
    open(3);
    place(3, 2);
    key(VK_TAB);   // past the last item
    EXPECT_TRUE(heard(0x900));
    owner().heard.clear();
    key(VK_TAB, true, true);   // Ctrl+Shift+Tab counts as Tab
    EXPECT_TRUE(heard(0x900));
    owner().heard.clear();
    key(VK_RETURN);   // Enter on the last row
    EXPECT_TRUE(heard(0x903));
    place(1, 1);
    key(VK_RETURN, true);   // Shift+Enter on the first
    EXPECT_TRUE(heard(0x902));
    owner().heard.clear();
    key(VK_TAB);
    EXPECT_EQ(currentColumn(), 2);
    key(VK_TAB, true);
    EXPECT_EQ(currentColumn(), 1);
    key(VK_TAB, true);   // before the first item
    EXPECT_TRUE(heard(0x901));
    key(VK_END, false, true);
    EXPECT_EQ(currentRow(), 2);
    key(VK_HOME);   // the first column of the row
    EXPECT_EQ(currentRow(), 2);
    EXPECT_EQ(currentColumn(), 1);
}

TEST_F(ScrollTest, TabWithoutRowsTellsTheOwner) {
    open(0);
    key(VK_TAB);
    EXPECT_TRUE(heard(0x900));
}

TEST_F(ScrollTest, ListBehaviourHomeGoesToTheFirstRow) {
    open(5, kClient, 20, uint32_t(WS_VSCROLL) | uint32_t(TF_STYLE_LIST));
    place(4, 1);
    key(VK_HOME);
    EXPECT_EQ(currentRow(), 0);
    EXPECT_TRUE(heard(0x801));
    owner().heard.clear();
    key(VK_HOME);   // the row did not change
    EXPECT_FALSE(heard(0x801));
}

// The answer of one Describe request.
std::u16string describe(HWND control, const char16_t* request) {
    char16_t* answer = tfDescribe(control, request);
    std::u16string text = answer ? answer : u"";
    tfStgFree(control, answer);
    return text;
}

TEST_F(ScrollTest, TheScrollPropertiesReadAndSetTheView) {
    open(60);
    EXPECT_EQ(describe(control, u"tabulaform.verticalscrollmaximum"), u"1000");
    EXPECT_EQ(tfModify(control, u"tabulaform.verticalscrollposition=200"), nullptr);
    EXPECT_EQ(record->scrollTop, 200);
    place(1, 1);   // row 1 lies above the view now
    EXPECT_EQ(record->scrollTop, 0);
    EXPECT_EQ(tfModify(control, u"tabulaform.verticalscrollposition=200"), nullptr);
    key(VK_DOWN);   // row 2 comes to the top
    EXPECT_EQ(describe(control, u"tabulaform.verticalscrollposition"), u"20");
    key(VK_NEXT);
    EXPECT_EQ(describe(control, u"tabulaform.verticalscrollposition"), u"220");
    key(VK_END, false, true);
    EXPECT_EQ(describe(control, u"tabulaform.verticalscrollposition"), u"1000");
    // A position past the end stops at the last page.
    EXPECT_EQ(tfModify(control, u"tabulaform.verticalscrollposition=99999"), nullptr);
    EXPECT_EQ(record->scrollTop, 1000);
    // Without split scrolling there is no split to set.
    char16_t* error = tfModify(control, u"tabulaform.horizontalscrollsplit=100");
    EXPECT_NE(error, nullptr);
    tfStgFree(control, error);
}

bool shown(HWND child) { return (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) != 0; }

TEST_F(ScrollTest, TheSplitStartsTheRightPaneWhereTheLeftEnds) {
    const std::u16string wide = u"column(band=detail id=1 x=\"900\" y=\"0\" height=\"16\" width=\"300\" name=far)\r\n";
    open(30, kClient, 20, uint32_t(WS_VSCROLL | WS_HSCROLL) | uint32_t(TF_STYLE_SPLIT_SCROLL), wide, 400);
    TFScrollService* scroll = service();
    scroll->SetHorizontalSplit(150);
    EXPECT_EQ(record->splitPosition, 149);
    EXPECT_EQ(record->rightPaneScrollLeft, 154);   // the split bar is 5 pixels wide
    EXPECT_EQ(describe(control, u"tabulaform.horizontalscrollsplit"), u"149");
    // The right pane's bar control follows its own position.
    HWND rightBar = GetDlgItem(control, 2);
    ASSERT_NE(rightBar, nullptr);
    EXPECT_TRUE(shown(rightBar));
    SendMessageW(control, WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(rightBar));
    EXPECT_EQ(record->rightPaneScrollLeft, 154 + record->lineStepX);
    EXPECT_EQ(record->scrollLeft, 0);
    for (int32_t removing : {0, -5, 1, int32_t(record->clientWidth), 5000}) {
        SCOPED_TRACE(removing);
        scroll->SetHorizontalSplit(150);
        scroll->SetHorizontalSplit(removing);
        EXPECT_EQ(record->splitPosition, 0);
        EXPECT_FALSE(shown(rightBar));
    }
}

TEST_F(ScrollTest, ADeletedRowAboveTheViewKeepsTheRowsInView) {
    open(40);   // rows 0 .. 39 of 20 pixels, the value a equal to the row
    ASSERT_EQ(tfModify(control, u"tabulaform.verticalscrollposition=200"), nullptr);
    ASSERT_EQ(record->table->firstVisibleRow, 10);
    ASSERT_EQ(tfDeleteRow(record, 3, 0), 1);   // above the view: the view steps back a line
    EXPECT_EQ(record->scrollTop, 180);
    EXPECT_EQ(record->table->firstVisibleRow, 9);
    double a = 0;
    tfGetItemDouble(control, 10, 1, &a, 0, 0);
    EXPECT_EQ(a, 10);   // the same row stands first in view
    ASSERT_EQ(tfDeleteRow(record, 12, 0), 1);   // inside the view: it stays
    EXPECT_EQ(record->scrollTop, 180);
}

}  // namespace
