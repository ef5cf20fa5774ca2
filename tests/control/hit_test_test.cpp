// What lies under a point of a shown report: lines near their stroke, objects and
// group boxes of a band, rows with both edges, a row's resize border, the bands of
// groups around their rows, editable columns and the copies of a column in rows
// across.
#include <gtest/gtest.h>

#include <string>

#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "paint/hit_test.h"
#include "paint/view_geometry.h"
#include "platform/input.h"
#include "platform/window.h"
#include "tests/control/control_fixture.h"
#include "tf_current.h"

namespace {

using controltest::ControlTest;

TEST(LineHit, StrokesOfEveryDirection) {
    struct Case {
        int32_t x1, y1, x2, y2, x, y;
        bool hit;
    };
    const Case cases[] = {
        {0, 50, 100, 50, 50, 54, true},     // 4 pixels off a horizontal line
        {0, 50, 100, 50, 50, 46, true},
        {0, 50, 100, 50, 50, 60, false},
        {0, 50, 100, 50, 150, 50, false},   // beyond its end
        {50, 0, 50, 100, 54, 50, true},     // a vertical line
        {50, 0, 50, 100, 40, 50, false},
        {30, 30, 30, 30, 33, 33, true},     // a line of no length
        {30, 30, 30, 30, 40, 40, false},
        {0, 0, 100, 100, 50, 59, false},    // 9 pixels off a sloped line
        {0, 0, 100, 100, 50, 55, true},
        {0, 100, 100, 0, 50, 50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x * 1000 + c.y);
        EXPECT_EQ(tfLineHit(c.x1, c.y1, c.x2, c.y2, c.x, c.y), c.hit);
    }
}

std::u16string report(const std::u16string& settings, const std::u16string& objects, int rows) {
    std::u16string text = u"release 11;\r\ntabulaform(units=1 " + settings +
                          u")\r\nheader(height=0)\r\ndetail(height=20)\r\n"
                          u"table(column=(type=long name=a dbname=\"t.a\"))\r\n" +
                          objects + u"data(";
    for (int r = 0; r < rows; ++r) text += (r ? u", " : u"") + std::u16string(1, char16_t(u'1' + r % 9));
    return text + u")\r\n";
}

class HitTest : public ControlTest {
protected:
    void TearDown() override {
        if (control && IsWindow(control)) DestroyWindow(control);
        ControlTest::TearDown();
    }
    void open(const std::u16string& settings, const std::u16string& objects, int rows = 10) {
        record = compile(report(settings, objects, rows));
        ASSERT_NE(record, nullptr);
        control = makeControl(record, WS_VSCROLL, 300, 200);
        ASSERT_NE(control, nullptr);
    }
    // The row and object name tfFindBandAtPoint finds, with its answer.
    struct Found {
        int answer;
        int32_t row;
        std::u16string name;
    };
    Found at(int32_t x, int32_t y) {
        TFObjectRecord* object = nullptr;
        TFBandRecord* band = nullptr;
        int32_t row = -1, top = 0;
        const int answer = tfFindBandAtPoint(record, x, y, &object, &row, &band, &top);
        return {answer, row, object && object->name ? object->name : u""};
    }

    TFReportRecord* record = nullptr;
    HWND control = nullptr;
};

TEST_F(HitTest, RowsObjectsAndGroupBoxes) {
    open(u"row.resize=1",
         u"groupbox(band=detail text=\"g\" x=\"0\" y=\"0\" height=\"20\" width=\"200\" name=frame)\r\n"
         u"column(band=detail id=1 x=\"10\" y=\"2\" height=\"14\" width=\"40\" tabsequence=10 name=a)\r\n"
         u"line(band=detail x1=\"100\" y1=\"10\" x2=\"180\" y2=\"10\" name=rule)\r\n");
    struct Case {
        int32_t x, y;
        int answer;
        int32_t row;
        const char16_t* name;
    };
    const Case cases[] = {
        {20, 62, 1, 3, u"a"},         // the column over the group box
        {60, 65, 1, 3, u"frame"},     // the group box where nothing else is
        {140, 74, 1, 3, u"rule"},     // 4 pixels below the line
        {250, 60, 0, 3, u""},         // a row's top edge
        {250, 79, -1, 3, u""},        // near its bottom: the row's resize border
        {60, 79, 1, 3, u"frame"},     // but not over an object
        {350, 60, 0, -1, u""},        // outside the client area
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x * 1000 + c.y);
        const Found f = at(c.x, c.y);
        EXPECT_EQ(f.answer, c.answer);
        EXPECT_EQ(f.row, c.row);
        EXPECT_EQ(f.name, c.name);
    }
}

// Each row is a group of its own: header 10, the row 20, trailer 5, so rows start at
// 10, 45 and 80.
TEST_F(HitTest, GroupHeadersAndTrailersAnswerTheirRows) {
    open(u"",
         u"group(level=1 by=(1) header.height=10 trailer.height=5)\r\n"
         u"text(band=header.1 x=\"0\" y=\"0\" height=\"10\" width=\"100\" text=\"g\" name=gh)\r\n"
         u"text(band=trailer.1 x=\"0\" y=\"0\" height=\"5\" width=\"100\" text=\"t\" name=gt)\r\n"
         u"column(band=detail id=1 x=\"10\" y=\"2\" height=\"14\" width=\"40\" tabsequence=10 name=a)\r\n",
         3);
    struct Case {
        int32_t x, y;
        int answer;
        int32_t row;
        const char16_t* name;
    };
    const Case cases[] = {
        {20, 5, 1, 0, u"gh"},     // the header above the first row
        {20, 32, 1, 0, u"gt"},    // the first row's trailer
        {20, 40, 1, 1, u"gh"},    // the second row's header
        {200, 40, 0, 1, u""},     // the same header beside its text
        {20, 50, 1, 1, u"a"},     // the second row itself
        {20, 102, 1, 2, u"gt"},   // the last trailer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x * 1000 + c.y);
        const Found f = at(c.x, c.y);
        EXPECT_EQ(f.answer, c.answer);
        EXPECT_EQ(f.row, c.row);
        EXPECT_EQ(f.name, c.name);
    }
}

TEST_F(HitTest, AProtectedColumnTakesAClickOnlyWhenCurrent) {
    open(u"", u"column(band=detail id=1 x=\"10\" y=\"2\" height=\"14\" width=\"40\" tabsequence=10 protect=\"1\")\r\n");
    int32_t row = -1, tab = -1;
    EXPECT_EQ(tfGetObjectUnderPoint(record, 20, 45, &row, &tab), 0);
    record->table->currentRow = 2;
    record->table->editCurrent = 0;
    EXPECT_EQ(tfGetObjectUnderPoint(record, 20, 45, &row, &tab), 1);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(tab, 0);
    EXPECT_EQ(tfGetObjectUnderPoint(record, 200, 45, &row, &tab), 0);   // beside the column
}

TEST_F(HitTest, TheSecondCopyInRowsAcrossAnswersItsRow) {
    open(u"rows_per_detail=3",
         u"column(band=detail id=1 x=\"0\" y=\"2\" height=\"14\" width=\"40\" tabsequence=10 name=a)\r\n"
         u"column(band=detail id=1 x=\"50\" y=\"2\" height=\"14\" width=\"40\" tabsequence=20 name=a_2)\r\n"
         u"column(band=detail id=1 x=\"100\" y=\"2\" height=\"14\" width=\"40\" tabsequence=30 name=a_3)\r\n",
         12);
    // Rows 6 to 8 (from 1) make the third line.
    const Found f = at(60, 45);
    EXPECT_EQ(f.answer, 1);
    EXPECT_EQ(f.row, 6);   // row 7 from 1
    tfFindObjectAtPoint(record, 60, 45);
    EXPECT_EQ(record->pointedRow, 7);
}

// The exports name the band and object under the mouse pointer with the row, cut to
// the caller's capacity and terminated, never writing past it.
TEST_F(HitTest, TheBandAndObjectUnderThePointerAreNamedWithTheRow) {
    const std::u16string longName = u"a_column_object_with_a_forty_char_name__";   // 40 characters
    open(u"", u"column(band=detail id=1 x=\"10\" y=\"2\" height=\"14\" width=\"40\" tabsequence=10 name=" +
                  longName + u")\r\n");
    struct Case {
        int32_t x, y;
        int32_t capacity;
        const char16_t* band;
        std::u16string object;
    };
    const Case cases[] = {
        {20, 25, 64, u"detail\t2", longName + u"\t2"},
        {100, 45, 64, u"detail\t3", u""},                      // beside the column: no object
        {20, 25, 16, u"detail\t2", longName.substr(0, 15)},    // cut at capacity - 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y * 1000 + c.x);
        POINT screen{c.x, c.y};
        ClientToScreen(control, &screen);
        SetCursorPos(screen.x, screen.y);
        char16_t buffer[65];
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(tfGetBandUnderMouse(control, buffer, c.capacity), 1);
        EXPECT_EQ(std::u16string(buffer), c.band);
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(tfGetObjectUnderMouse(control, buffer, c.capacity), 1);
        EXPECT_EQ(std::u16string(buffer), c.object);
        EXPECT_EQ(buffer[c.capacity], u'#');   // nothing past the buffer
    }
    char16_t buffer[4];
    EXPECT_EQ(tfGetBandUnderMouse(control, nullptr, 16), -5);
    EXPECT_EQ(tfGetObjectUnderMouse(control, buffer, 0), -5);
    EXPECT_EQ(tfGetBandUnderMouse(nullptr, buffer, 4), -5);
}

}  // namespace
