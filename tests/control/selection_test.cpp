// The multi-object selection of a shown report: the text form read and written
// (bad texts answer 0 and keep the selection) and ranges drawn with the mouse.
#include <gtest/gtest.h>

#include <string>

#include "control/selection.h"
#include "model/report_record.h"
#include "platform/input.h"
#include "tests/control/control_fixture.h"

namespace {

using controltest::ControlTest;

constexpr const char16_t* kCells =
    u"release 11;\r\ntabulaform(units=1 selected.mouse=yes)\r\nheader(height=0)\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=a dbname=\"t.a\")\r\n column=(type=char(10) name=b dbname=\"t.b\"))\r\n"
    u"column(band=detail id=2 x=\"60\" y=\"2\" height=\"16\" width=\"50\" name=b)\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"2\" height=\"16\" width=\"50\")\r\n"
    u"data(1, \"one\", 2, \"two\", 3, \"three\", 4, \"four\")\r\n";

class Selection : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        ShowWindow(ownerWindow, SW_SHOW);
        show(kCells);
    }
    void show(const std::u16string& text) {
        if (control && IsWindow(control)) DestroyWindow(control);
        record = compile(text.c_str());
        ASSERT_NE(record, nullptr);
        control = makeControl(record, WS_VISIBLE, 300, 200);
        ASSERT_NE(control, nullptr);
        pfResetInput();
    }
    void TearDown() override {
        if (control && IsWindow(control)) DestroyWindow(control);
        pfResetInput();
        ControlTest::TearDown();
    }
    TFReportRecord* record = nullptr;
    HWND control = nullptr;
};

TEST_F(Selection, TheTextFormReadsBack) {
    EXPECT_EQ(tfGetSelection(record), u"");
    ASSERT_EQ(tfSetSelection(record, u"1/3/b"), 1);
    EXPECT_EQ(tfGetSelection(record), u"1/3/b");
    // Rows 3 to 1 list row 1 first; "#1" is column 1's object; objects order by x.
    ASSERT_EQ(tfSetSelection(record, u"3/1/b/#1"), 1);
    EXPECT_EQ(tfGetSelection(record), u"3/1/a/b");
    // Ranges over one span merge.
    ASSERT_EQ(tfSetSelection(record, u"2/2/b;2/2/#1;4/4/b"), 1);
    EXPECT_EQ(tfGetSelection(record), u"2/2/a/b;4/4/b");
    ASSERT_EQ(tfSetSelection(record, u""), 1);
    EXPECT_EQ(record->selection, nullptr);
}

TEST_F(Selection, ATextThatDoesNotReadKeepsTheOldSelection) {
    ASSERT_EQ(tfSetSelection(record, u"1/2/b"), 1);
    for (const char16_t* bad : {u"0/1/b", u"1/5/b", u"9999999999999/1/b", u"4294967297/1/b", u"1/2/zz", u"1/2/9a",
                                u"1/2/b;", u"1/2/b;x", u"1/2/no name", u"1/2/#9", u"1/2/bb"}) {
        SCOPED_TRACE(std::u16string(bad).size());
        EXPECT_EQ(tfSetSelection(record, bad), 0);
        EXPECT_EQ(tfGetSelection(record), u"1/2/b");
    }
}

TEST_F(Selection, RangesDrawnWithTheMouse) {
    pfDrag(control, 70, 5, 80, 30);   // over b in rows 1 and 2
    EXPECT_EQ(tfGetSelection(record), u"1/2/b");
    pfKeyDown(VK_CONTROL);
    pfDrag(control, 10, 5, 20, 30);   // a second range over the same rows
    pfKeyUp(VK_CONTROL);
    EXPECT_EQ(tfGetSelection(record), u"1/2/a/b");
    pfDrag(control, 200, 5, 250, 70);   // over nothing
    EXPECT_EQ(tfGetSelection(record), u"");
    EXPECT_EQ(record->selection, nullptr);
}

// The items stand 2 pixels below their row's top: a drag over the pixel above them
// meets no object, yet in a grid it lies in the cells of the column.
TEST_F(Selection, AGridSelectsTheCellsOfItsColumns) {
    pfDrag(control, 70, 1, 80, 1);
    EXPECT_EQ(tfGetSelection(record), u"") << "free form: no object met";
    std::u16string grid = kCells;
    grid.replace(grid.find(u"selected.mouse"), 0, u"processing=1 ");
    show(grid);
    pfDrag(control, 70, 1, 80, 1);
    EXPECT_EQ(tfGetSelection(record), u"1/1/b");
    pfDrag(control, 10, 21, 80, 41);   // over both columns in rows 2 and 3
    EXPECT_EQ(tfGetSelection(record), u"2/3/a/b");
}

}  // namespace
