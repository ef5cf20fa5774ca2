// The grid of the table-like text outputs: pixel rectangles in grid units, grid rows
// at the distinct edges of a band's cells, the objects a column range takes, the
// overlaps of a band's cells resolved by moving or dropping cells, the columns laid
// out at the cells' edges, and the matrix of a band's positions.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "rows/report_eval.h"
#include "tests/rows/rows_fixture.h"
#include "web/grid_overlaps.h"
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

// Compiles kReport afresh for each test and gathers the detail band's objects in list order:
// columns 1, 2 and 3, then the text. The expected tables in the tests are indexed by that order,
// so an object added to kReport or moved within it changes what their rows mean.
class TextGrid : public ::testing::Test {
protected:
    void SetUp() override {
        record = tfCompile(kReport, error, nullptr, 0);
        ASSERT_NE(record, nullptr);
        for (TFObjectRecord* o = record->detailBand->firstObject; o; o = o->next) objects.push_back(o);
        // The tests index four-entry tables by object position. A fatal failure in SetUp keeps the
        // test body from running, so a wrong count never reaches those tables.
        ASSERT_EQ(objects.size(), 4u);
    }
    // objects holds borrowed pointers taken from the record's list, so they must not be used once
    // the record is released.
    void TearDown() override { tfFree(record); }

    TFReportRecord* record = nullptr;
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    std::vector<TFObjectRecord*> objects;
};

TEST_F(TextGrid, PixelRectanglesBecomeGridUnitsAndGridRowsFollowTheEdges) {
    TFRecordAttrReport attrs(record, 0);
    std::vector<TFGridCell> cells;
    // The units give the size of 96 pixels across and down. Column 1 starts at x 96 and is 96
    // wide, so it runs from 8 to 16; its top at 96 is 6 and its bottom at 112 is 112 * 6 / 96 = 7.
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
        // Sequences count from 1 in object order. The band points into cells, which must not grow
        // from here on, because a reallocation would leave the pointers dangling.
        cells[i].sequence = int32_t(i + 1);
        band.push_back(&cells[i]);
    }
    EXPECT_EQ(tfAssignGridRows(band), 3);
    // First row and end row of each cell, the end row being one past the last. The edges 0, 1, 6
    // and 7 make the rows 0 to 1, 1 to 6 and 6 to 7, so column 1, from 6 to 7, holds row 2 alone
    // and gets {2, 3}.
    const int32_t rows[][2] = {{2, 3}, {0, 2}, {0, 1}, {2, 3}};
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].firstRow, rows[i][0]) << i;
        EXPECT_EQ(cells[i].endRow, rows[i][1]) << i;
    }
}

TEST_F(TextGrid, ColumnsAreTakenWithinTheBoundsAndOtherKindsAlways) {
    const struct {
        // Both bounds are inclusive and -1 means not set: {2, 3} takes columns 2 and 3, {1, 1}
        // only column 1. The text is taken in each case, even where the bounds leave no column.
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

// Sets the pixel-free geometry only. Rows, columns and inTable keep their defaults, and the tests
// rely on a new cell being in the table.
TFGridCell gridCell(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t sequence) {
    TFGridCell cell;
    cell.left = left, cell.top = top, cell.right = right, cell.bottom = bottom, cell.sequence = sequence;
    return cell;
}

// What overlap resolution can change in a cell, as one comparable value. Because inTable takes
// part in the comparison, a cell dropped without being moved still differs from one that was kept.
struct Box {
    int32_t left, top, right, bottom;
    bool inTable;
    bool operator==(const Box&) const = default;
};

TEST(GridOverlaps, APairIsMovedDownRightOrDroppedByWhereTheLaterCellMeetsTheEarlier) {
    // A is 0..40 across and 0..40 down; B comes later in the sweep.
    const struct {
        const char* what;
        // A moved cell keeps its size: B at 20 to 50 goes down to A's bottom edge and becomes 40
        // to 70. The narrowing case is different, since there only the left edge goes from 39 to
        // 40 and the right edge stays at 60.
        TFGridCell a, b;
        Box a2, b2;
    } cases[] = {
        {"B inside A leaves", gridCell(0, 0, 40, 40, 1), gridCell(10, 10, 20, 20, 2), {0, 0, 40, 40, true},
         {10, 10, 20, 20, false}},
        {"A narrower, same left edge, inside B leaves", gridCell(0, 0, 20, 20, 1), gridCell(0, 0, 40, 40, 2),
         {0, 0, 20, 20, false}, {0, 0, 40, 40, true}},
        {"below, third quarter down, first across: B down (v2 h0)", gridCell(0, 0, 40, 40, 1),
         gridCell(5, 20, 45, 50, 2), {0, 0, 40, 40, true}, {5, 40, 45, 70, true}},
        {"below, third quarter down, third across: B right (v2 h2)", gridCell(0, 0, 40, 40, 1),
         gridCell(20, 20, 60, 50, 2), {0, 0, 40, 40, true}, {40, 20, 80, 50, true}},
        {"above, ending in A's first quarter: A down", gridCell(0, 10, 40, 50, 1), gridCell(5, 0, 45, 12, 2),
         {0, 12, 40, 52, true}, {5, 0, 45, 12, true}},
        {"above and past A's bottom: B right", gridCell(0, 10, 40, 20, 1), gridCell(5, 0, 45, 30, 2),
         {0, 10, 40, 20, true}, {40, 0, 80, 30, true}},
        {"one unit over A's right edge: B narrows", gridCell(0, 0, 40, 40, 1), gridCell(39, 0, 60, 40, 2),
         {0, 0, 40, 40, true}, {40, 0, 60, 40, true}},
        {"only touching: nothing moves", gridCell(0, 0, 40, 40, 1), gridCell(40, 0, 60, 40, 2),
         {0, 0, 40, 40, true}, {40, 0, 60, 40, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Resolution changes the cells in place, so it works on copies; the originals are needed
        // below to tell whether anything changed.
        TFGridCell a = c.a, b = c.b;
        const bool moved = tfResolveGridOverlaps({&a, &b});
        EXPECT_EQ((Box{a.left, a.top, a.right, a.bottom, a.inTable}), c.a2);
        EXPECT_EQ((Box{b.left, b.top, b.right, b.bottom, b.inTable}), c.b2);
        // The result must be true exactly when a cell was moved, narrowed or dropped. In the first
        // case B keeps its coordinates but leaves the table, which counts as a change; in the
        // touching case both boxes stay equal and the result is false.
        EXPECT_EQ(moved, !(c.a2 == Box{c.a.left, c.a.top, c.a.right, c.a.bottom, true} &&
                           c.b2 == Box{c.b.left, c.b.top, c.b.right, c.b.bottom, true}));
    }
}

TEST(GridOverlaps, ManyOverlappingCellsEndWithNoTwoInTheTableSharingAPosition) {
    // A fixed seed, so that a failure can be repeated by running the same build again.
    std::mt19937 random(7);
    std::vector<TFGridCell> cells;
    for (int i = 0; i < 120; ++i) {
        const int32_t left = int32_t(random() % 200), top = int32_t(random() % 60);
        // Cells are 1 to 30 wide and 1 to 8 high, with left edges below 200 and tops below 60.
        // With 120 of them in so small an area, many must overlap.
        cells.push_back(gridCell(left, top, left + 1 + int32_t(random() % 30), top + 1 + int32_t(random() % 8), i + 1));
    }
    std::vector<TFGridCell*> band;
    // Addresses are taken only after the last push_back, as growth of the vector would move the
    // cells.
    for (TFGridCell& cell : cells) band.push_back(&cell);
    EXPECT_TRUE(tfResolveGridOverlaps(band));
    size_t kept = 0;
    for (const TFGridCell& a : cells) {
        if (!a.inTable) continue;
        ++kept;
        // Moving and narrowing must not leave an empty cell, which would pass the overlap check
        // below without taking any room.
        EXPECT_LT(a.left, a.right);
        EXPECT_LT(a.top, a.bottom);
        for (const TFGridCell& b : cells)
            if (&a != &b && b.inTable) {
                // Edges are half-open, so cells that only touch do not meet: 0 to 40 and 40 to 60
                // fail the test 40 < 40.
                const bool meet = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
                EXPECT_FALSE(meet) << a.sequence << " and " << b.sequence;
            }
    }
    // Dropping nearly every cell would also remove all overlaps, so more than 60 of the 120 have
    // to remain.
    EXPECT_GT(kept, cells.size() / 2);
    // A second pass finds nothing left to do.
    EXPECT_FALSE(tfResolveGridOverlaps(band));
}

TEST(GridMatrix, ALaterCellDisplacesTheWholeSpanOfAnEarlierOne) {
    // Builds a cell from its grid span alone; endRow and endColumn are one past the last position
    // covered.
    auto spanning = [](int32_t firstRow, int32_t endRow, int32_t firstColumn, int32_t endColumn, int32_t sequence) {
        TFGridCell cell;
        cell.firstRow = firstRow, cell.endRow = endRow, cell.firstColumn = firstColumn, cell.endColumn = endColumn;
        cell.sequence = sequence;
        return cell;
    };
    // wide covers the four positions of rows 0 and 1 and columns 0 and 1. late wants only (1, 1)
    // of these, other sits apart at (0, 2), and out would fit at (0, 0).
    TFGridCell wide = spanning(0, 2, 0, 2, 1), late = spanning(1, 2, 1, 2, 2), other = spanning(0, 1, 2, 3, 3),
               out = spanning(0, 1, 0, 1, 4);
    out.inTable = false;
    const TFGridMatrix matrix({&wide, &late, &other, &out}, 2, 3);
    // late takes (1, 1), and wide then loses its other three positions as well, so no partial span
    // is left. (0, 0) stays empty although out is listed last, because a cell outside the table is
    // not placed.
    const TFGridCell* expected[2][3] = {{nullptr, nullptr, &other}, {nullptr, &late, nullptr}};
    for (int32_t r = 0; r < 2; ++r)
        for (int32_t c = 0; c < 3; ++c) EXPECT_EQ(matrix.at(r, c), expected[r][c]) << r << "," << c;
    // Without the later cell the wide one holds its span, starting only at its top left.
    const TFGridMatrix kept({&wide, &other}, 2, 3);
    EXPECT_EQ(kept.at(1, 1), &wide);
    EXPECT_EQ(kept.StartingAt(0, 0), &wide);
    EXPECT_EQ(kept.StartingAt(1, 1), nullptr);
    EXPECT_EQ(kept.StartingAt(0, 2), &other);
    // A cell that yields takes only the free positions: the wide cell stays whole.
    const TFGridMatrix yielded({&wide, &late, &other}, 2, 3, [&](const TFGridCell* cell) { return cell == &late; });
    // late's only position is already held by wide, so by yielding it ends up with no place in the
    // matrix.
    EXPECT_EQ(yielded.StartingAt(0, 0), &wide);
    EXPECT_EQ(yielded.at(1, 1), &wide);
    EXPECT_EQ(yielded.StartingAt(0, 2), &other);
}

TEST(GridColumns, EdgesOpenColumnsAndEdgesOneUnitApartShareOne) {
    const struct {
        const char* what;
        std::vector<std::array<int32_t, 2>> spans;    // left, right of each cell
        // A left edge beyond 0 opens a column for the space before it, so a single cell from 5 to
        // 10 gives two columns and itself starts in column 1. With spans 0 to 10 and 9 to 30, the
        // edge 10 lies one unit past the column start 9 and is taken as that start, so the first
        // column ends at 9.
        int32_t count;
        std::vector<std::array<int32_t, 2>> columns;  // first, end column of each cell
        std::vector<std::array<int32_t, 2>> extents;  // start, end of each column
        bool secondOut = false;                       // the second cell left the table
    } cases[] = {
        {"side by side from 0", {{0, 10}, {10, 20}}, 2, {{0, 1}, {1, 2}}, {{0, 10}, {10, 20}}},
        {"space before the first cell", {{5, 10}}, 2, {{1, 2}}, {{0, 5}, {5, 10}}},
        {"left edges one unit apart", {{0, 10}, {1, 10}}, 1, {{0, 1}, {0, 1}}, {{0, 10}}},
        {"a right edge one unit past a column's start ends there", {{0, 10}, {9, 30}}, 2, {{0, 1}, {1, 2}},
         {{0, 9}, {9, 30}}},
        {"one unit wide cells keep a column each", {{0, 1}, {1, 2}}, 2, {{0, 1}, {1, 2}}, {{0, 1}, {1, 2}}},
        {"a cell out of the table takes none", {{0, 10}, {3, 40}}, 1, {{0, 1}, {0, 0}}, {{0, 10}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TFGridCell> cells;
        for (size_t i = 0; i < c.spans.size(); ++i) cells.push_back(gridCell(c.spans[i][0], 0, c.spans[i][1], 1, int32_t(i + 1)));
        // This cell keeps the column span {0, 0}, and its edges 3 and 40 open no columns.
        if (c.secondOut) cells[1].inTable = false;
        std::vector<TFGridCell*> band;
        for (TFGridCell& cell : cells) band.push_back(&cell);
        std::vector<TFGridColumn> columns;
        EXPECT_EQ(tfLayOutGridColumns(band, &columns), c.count);
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(cells[i].firstColumn, c.columns[i][0]) << i;
            EXPECT_EQ(cells[i].endColumn, c.columns[i][1]) << i;
        }
        std::vector<std::array<int32_t, 2>> extents;
        // Copied into plain arrays so that one comparison checks both the number of columns and
        // their edges.
        for (const TFGridColumn& column : columns) extents.push_back({column.start, column.end});
        EXPECT_EQ(extents, c.extents);
    }
}

}  // namespace

