// The grid of the table-like text outputs: pixel rectangles in grid units, grid rows
// at the distinct edges of a band's cells, and the objects a column range takes.
#include <gtest/gtest.h>

#include <vector>

#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "rows/report_eval.h"
#include "tests/rows/rows_fixture.h"
#include "web/text_grid.h"

namespace {

// Pixels: columns 1 to 3 side by side, the second one 96 high, and a text.
const char16_t* const kReport =
    u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=200)\r\n"
    u"table(column=(type=long name=a dbname=\"a\") column=(type=long name=b dbname=\"b\")"
    u" column=(type=long name=c dbname=\"c\"))\r\n"
    u"column(band=detail id=1 x=\"96\" y=\"96\" height=\"16\" width=\"96\")\r\n"
    u"column(band=detail id=2 x=\"192\" y=\"0\" height=\"96\" width=\"48\")\r\n"
    u"column(band=detail id=3 x=\"240\" y=\"0\" height=\"16\" width=\"0\")\r\n"
    u"text(band=detail x=\"0\" y=\"96\" height=\"16\" width=\"96\" text=\"t\")\r\n";

class TextGrid : public ::testing::Test {
protected:
    void SetUp() override {
        record = tfCompile(kReport, error, nullptr, 0);
        ASSERT_NE(record, nullptr);
        for (TFObjectRecord* o = record->detailBand->firstObject; o; o = o->next) objects.push_back(o);
        ASSERT_EQ(objects.size(), 4u);
    }
    void TearDown() override { tfFree(record); }

    TFReportRecord* record = nullptr;
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    std::vector<TFObjectRecord*> objects;
};

TEST_F(TextGrid, PixelRectanglesBecomeGridUnitsAndGridRowsFollowTheEdges) {
    TFRecordAttrReport attrs(record, 0);
    std::vector<TFGridCell> cells;
    for (TFObjectRecord* o : objects) cells.push_back(tfGridCellOf(record, attrs.get(), o, TFGridUnits{8, 6}));
    // 96 pixels across are 8 units, 96 down 6; an empty width still takes one unit.
    const struct {
        int32_t left, top, right, bottom;
    } expected[] = {{8, 6, 16, 7}, {16, 0, 20, 6}, {20, 0, 21, 1}, {0, 6, 8, 7}};
    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i].left, expected[i].left);
        EXPECT_EQ(cells[i].top, expected[i].top);
        EXPECT_EQ(cells[i].right, expected[i].right);
        EXPECT_EQ(cells[i].bottom, expected[i].bottom);
    }
    // Distinct edges 0, 1, 6, 7: three rows; the tall column spans the first two.
    std::vector<TFGridCell*> band;
    for (size_t i = 0; i < cells.size(); ++i) {
        cells[i].sequence = int32_t(i + 1);
        band.push_back(&cells[i]);
    }
    EXPECT_EQ(tfAssignGridRows(band), 3);
    const int32_t rows[][2] = {{2, 3}, {0, 2}, {0, 1}, {2, 3}};
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].firstRow, rows[i][0]) << i;
        EXPECT_EQ(cells[i].endRow, rows[i][1]) << i;
    }
}

TEST_F(TextGrid, ColumnsAreTakenWithinTheBoundsAndOtherKindsAlways) {
    const struct {
        TFGridColumnBounds bounds;
        bool takes[4];   // columns 1, 2, 3, the text
    } cases[] = {
        {{-1, -1}, {true, true, true, true}},
        {{2, 3}, {false, true, true, true}},
        {{1, 1}, {true, false, false, true}},
        {{1, 0}, {false, false, false, true}},    // a last bound below 1 takes no column
        {{-1, 2}, {false, false, false, true}},   // a last bound alone takes none either
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bounds.first << ".." << c.bounds.last);
        for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(tfGridTakesObject(objects[i], c.bounds), c.takes[i]) << i;
    }
}

}  // namespace
