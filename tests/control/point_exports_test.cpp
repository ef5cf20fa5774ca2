// The exports of points in the client area, fitted column widths, rows' own heights
// and rows shared between windows, on shown reports: the row and column at a point,
// whether a point is off every editable item, a point made relative to an object,
// the drag objects of a point, and the refusals of each.
#include <gtest/gtest.h>

#include <string>

#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/win32_types.h"
#include "tests/control/control_fixture.h"
#include "tf_columns.h"
#include "tf_current.h"
#include "tf_items.h"
#include "tf_requests.h"

namespace {

using controltest::ControlTest;

class PointExports : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        record = compile(controltest::pixelReport() + controltest::dataRows(3));
        ASSERT_NE(record, nullptr);
        control = makeControl(record, WS_VISIBLE, 300, 200);
    }
    std::u16string describe(const char16_t* request) {
        char16_t* answer = tfDescribe(control, request);
        return answer ? std::u16string(answer) : u"";
    }
    TFReportRecord* record = nullptr;
    HWND control = nullptr;
};

// Rows are 20 pixels high; the id column spans x 0 to 40, the name column 50 to 130.
TEST_F(PointExports, TheRowAndColumnAtAPoint) {
    const struct {
        int32_t x, y, answer, row, column, outside;
    } points[] = {
        {10, 5, 1, 1, 1, 0},     // the id column of row 1
        {60, 45, 1, 3, 2, 0},    // the name column of row 3
        {45, 25, 1, 2, 0, 1},    // between the columns of row 2
        {10, 150, 0, 0, 0, 1},   // below the rows
    };
    for (const auto& p : points) {
        int32_t row = -1, column = -1;
        EXPECT_EQ(tfGetRowColUnderPoint(control, p.x, p.y, &row, &column), p.answer) << p.x << "," << p.y;
        EXPECT_EQ(row, p.row) << p.x << "," << p.y;
        EXPECT_EQ(column, p.column) << p.x << "," << p.y;
        EXPECT_EQ(tfIsPointOutsideEditCol(control, p.x, p.y), p.outside) << p.x << "," << p.y;
    }
    // The search leaves no pointed object behind for the mouse's operations.
    EXPECT_EQ(record->pointedObject, nullptr);
    int32_t row = -1, column = -1;
    EXPECT_EQ(tfGetRowColUnderPoint(ownerWindow, 10, 5, &row, &column), 0);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(tfIsPointOutsideEditCol(ownerWindow, 10, 5), 0);
}

TEST_F(PointExports, APointIsMadeRelativeToAnObjectOnARow) {
    POINT point{60, 47};
    ASSERT_EQ(tfClientToObject(control, u"ID_OBJ", &point, 3), 0);
    EXPECT_EQ(point.x, 60);
    EXPECT_EQ(point.y, 7);
    point = POINT{5, 5};
    ASSERT_EQ(tfClientToObject(control, u"id_obj", &point, 99), 0);   // held to the last row
    EXPECT_EQ(point.y, 5 - 40);
    EXPECT_EQ(tfClientToObject(control, u"nobody", &point, 1), -6);
    EXPECT_EQ(tfClientToObject(control, nullptr, &point, 1), -5);
    EXPECT_EQ(tfClientToObject(control, u"id_obj", nullptr, 1), -5);
}

TEST_F(PointExports, ADragObjectIsMadeForWhatLiesAtAPoint) {
    ZVVMObject* object = reinterpret_cast<ZVVMObject*>(1);
    int32_t row = -1;
    ASSERT_EQ(tfDragObjectCreate(control, 60, 25, &object, &row), 0);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(object, nullptr);   // a report without a script machine has no property objects
    EXPECT_EQ(tfDragObjectDestroy(control, object), 0);
    EXPECT_EQ(tfDragObjectCreate(control, 60, 25, nullptr, &row), -5);
    EXPECT_EQ(tfDragObjectCreate(ownerWindow, 60, 25, &object, &row), -5);
}

TEST_F(PointExports, AColumnIsFittedToItsWidestText) {
    ASSERT_EQ(tfSetItemString(control, 2, 2, u"a much longer name than the others"), 0);
    const std::u16string before = describe(u"#2.width");
    ASSERT_EQ(tfFitColumn(control, 2, 3, 0, nullptr), 0);
    const int32_t fitted = std::stoi(zvshrUtf16ToUtf8(describe(u"#2.width").c_str()));
    EXPECT_GT(fitted, std::stoi(zvshrUtf16ToUtf8(before.c_str())));
    // Only the first row counts when one row is asked for; the extra text widens it.
    ASSERT_EQ(tfFitColumn(control, 2, 1, 0, nullptr), 0);
    const int32_t firstRow = std::stoi(zvshrUtf16ToUtf8(describe(u"#2.width").c_str()));
    EXPECT_LT(firstRow, fitted);
    ASSERT_EQ(tfFitColumn(control, 2, 1, 0, u"WWWWWWWW"), 0);
    EXPECT_GT(std::stoi(zvshrUtf16ToUtf8(describe(u"#2.width").c_str())), firstRow);
    EXPECT_EQ(tfFitColumn(control, 9, 1, 0, nullptr), -2);
    EXPECT_EQ(tfFitColumn(ownerWindow, 1, 1, 0, nullptr), -5);
}

// In a grid the heading stacked over the column needs its room as the items do.
TEST_F(PointExports, AGridColumnIsFittedToItsHeadingToo) {
    DestroyWindow(control);
    const std::u16string grid = std::u16string(u"release 11;\r\ntabulaform(units=1 processing=1)\r\n"
                                               u"header(height=20)\r\ndetail(height=20)\r\n"
                                               u"table(column=(type=long name=id dbname=\"t.id\"))\r\n"
                                               u"text(band=header x=\"0\" y=\"0\" height=\"16\" width=\"40\""
                                               u" text=\"A heading far wider than any of the numbers\")\r\n"
                                               u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\""
                                               u" tabsequence=10 name=id_obj)\r\ndata(1, 2)\r\n");
    record = compile(grid);
    control = makeControl(record, WS_VISIBLE, 300, 200);
    ASSERT_EQ(tfFitColumn(control, 1, 2, 0, nullptr), 0);
    const int32_t fitted = std::stoi(zvshrUtf16ToUtf8(describe(u"#1.width").c_str()));
    EXPECT_GT(fitted, 150);   // the heading's width, far more than "2" takes
}

TEST_F(PointExports, RowsAreSharedBetweenWindowsAndTakeTheirOwnHeights) {
    TFReportRecord* other = compile(controltest::pixelReport());
    HWND secondary = makeControl(other, WS_VISIBLE, 300, 200);
    ASSERT_EQ(tfShareData(control, secondary), 0);
    EXPECT_EQ(tfSendMessage(secondary, 0x528, 0, 0), 3);
    EXPECT_EQ(tfShareData(control, control), -5);
    EXPECT_EQ(tfShareData(control, ownerWindow), -5);
    ASSERT_EQ(tfShareDataOff(control), 0);
    EXPECT_EQ(tfSendMessage(secondary, 0x528, 0, 0), 0);

    EXPECT_EQ(tfSetDetailHeight(control, 2, 3, 40), 0);
    int32_t row = 0, column = 0;
    EXPECT_EQ(tfGetRowColUnderPoint(control, 10, 45, &row, &column), 1);
    EXPECT_EQ(row, 2);   // row 2 now runs from 20 to 60
    EXPECT_EQ(tfSetDetailHeight(control, 0, 3, 40), -1);
    EXPECT_EQ(tfSetDetailHeight(ownerWindow, 1, 3, 40), -5);
}

TEST_F(PointExports, TheRequiredItemOfAWindow) {
    DestroyWindow(control);
    record = compile(u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
                     u"table(column=(type=long name=id dbname=\"t.id\"))\r\n"
                     u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" tabsequence=10"
                     u" name=id_obj edit.required=yes)\r\ndata(1, null)\r\n");
    control = makeControl(record, WS_VISIBLE, 300, 200);
    int32_t row = 1, column = 1;
    char16_t name[64] = {};
    ASSERT_EQ(tfFindRequired(control, 0, &row, &column, name, 0), 0);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(std::u16string(name), u"id_obj");
    EXPECT_EQ(tfFindRequired(control, 0, &row, nullptr, name, 0), -5);
}

}  // namespace
