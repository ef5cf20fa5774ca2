// The view geometry over laid-out rows: visible rows, rows at positions, row, item
// and label-cell rectangles, foreground objects over items, the split panes and the
// group bands stacked around rows.
#include <gtest/gtest.h>

#include <vector>

#include "model/band_record.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/table_block.h"
#include "definition/report_block.h"
#include "paint/layout/layout_scale.h"
#include "paint/view_geometry.h"
#include "platform/gdi.h"
#include "platform/metrics.h"
#include "platform/text.h"
#include "tests/layout/layout_fixture.h"

namespace {

using layouttest::keys;
using layouttest::Report;

const std::u16string kColumn = u"column(band=detail id=1 x=\"10\" y=\"0\" height=\"15\" width=\"50\" name=g)\r\n";

// Ten rows of 20 pixels in a view 200 wide with a detail area 100 high.
void setView(Report& r) {
    r->clientWidth = 200;
    r->clientHeight = 100;
    r->detailViewHeight = 100;
    r.layOut();
    tfComputeVisibleRows(r.get());
}

TEST(ViewGeometry, AnEmptyBufferHasNoVisibleRowsAndNoRectangles) {
    Report r(u"", u"height=20", {}, kColumn);
    ASSERT_TRUE(r.ok()) << r.error();
    setView(r);
    EXPECT_EQ(r->table->firstVisibleRow, -1);
    EXPECT_EQ(r->table->lastVisibleRow, -1);
    RECT rc{};
    EXPECT_EQ(tfGetRowRect(r.get(), &rc, 0), 0);
    EXPECT_EQ(tfGetItemRect(r.get(), &rc, 0, 0, false), 0);
    EXPECT_EQ(tfGetObjectRect(r.get(), &rc, 0, r->detailBand->firstObject, false), 0);
    EXPECT_EQ(tfGetLabelCellRect(r.get(), &rc, 0), 0);
    EXPECT_EQ(tfRowAtDocY(r.get(), 0), -1);
    EXPECT_EQ(tfGetRowAreaTop(r.get(), 0, nullptr), -1);
}

TEST(ViewGeometry, VisibleRowsFollowTheScrollPosition) {
    Report r(u"", u"height=20", keys(10), kColumn);
    ASSERT_TRUE(r.ok()) << r.error();
    const struct {
        int32_t scroll, first, last;
    } cases[] = {{0, 0, 4}, {30, 1, 5}, {100, 5, 9}, {5000, 9, 9}};
    for (const auto& c : cases) {
        r->scrollTop = c.scroll;
        setView(r);
        EXPECT_EQ(r->table->firstVisibleRow, c.first) << c.scroll;
        EXPECT_EQ(r->table->lastVisibleRow, c.last) << c.scroll;
    }
}

TEST(ViewGeometry, VisibleRowsOfTheirOwnHeightsEndAtTheViewsBottom) {
    // Rows of their own heights, some of none (as rows hidden under a collapsed node),
    // in views of two heights at every few pixels of scroll: the last visible row is
    // checked against a walk up from the last row.
    const struct {
        const char* shape;
        std::vector<int32_t> heights;
    } cases[] = {
        {"one row", {20}},
        {"even rows", {20, 20, 20, 20, 20, 20, 20, 20, 20, 20}},
        {"rows of no height among others", {0, 0, 20, 0, 30, 0, 0, 15, 40, 0, 0, 25, 0}},
        {"all rows of no height", {0, 0, 0, 0, 0}},
        {"a row taller than the view", {5, 300, 5, 5, 5, 0, 5}},
        {"rows of no height at the end", {30, 30, 30, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const int32_t count = int32_t(c.heights.size());
        Report r(u"", u"height=20", keys(count), kColumn);
        ASSERT_TRUE(r.ok()) << r.error();
        setView(r);
        TFDataBuffer* rows = tfBufferByKind(r->table, TF_BUFFER_PRIMARY);
        std::vector<int32_t> tops;
        int32_t total = 0;
        for (int32_t row = 0; row < count; ++row) {
            tfMakeRowDisplay(r.get(), r.row(row))->height = c.heights[size_t(row)];
            tfSetRowTop(r.get(), rows, uint32_t(row), total);
            tops.push_back(total);
            total += c.heights[size_t(row)];
        }
        r->rowsOwnHeights = true;
        for (int32_t viewHeight : {35, 100}) {
            r->detailViewHeight = viewHeight;
            for (int32_t scroll = 0; scroll <= total + 30; scroll += 3) {
                r->scrollTop = scroll;
                tfComputeVisibleRows(r.get());
                const int32_t first = r->table->firstVisibleRow, bottom = scroll + viewHeight;
                int32_t last = count - 1;
                while (last > first && tops[size_t(last)] + c.heights[size_t(last)] > bottom) --last;
                EXPECT_EQ(r->table->lastVisibleRow, last) << c.shape << ", view " << viewHeight << ", scroll " << scroll;
            }
        }
    }
}

TEST(ViewGeometry, RowsAtPositionsAndRowRectangles) {
    Report r(u"rows_per_detail=2", u"height=20", keys(6), kColumn);
    ASSERT_TRUE(r.ok()) << r.error();
    setView(r);
    // Two rows share each line's top: a position answers the first of them.
    const int32_t positions[][2] = {{-5, 0}, {0, 0}, {19, 0}, {20, 2}, {45, 4}, {900, 4}};
    for (const auto& p : positions) EXPECT_EQ(tfRowAtDocY(r.get(), p[0]), p[1]) << p[0];
    EXPECT_EQ(tfFirstRowBelow(r.get(), 20), 4);
    EXPECT_EQ(tfFirstRowBelow(r.get(), 900), 6);
    int32_t runEnd = -1, shown = -1;
    tfFindSameTopRun(r.get(), 20, 2, 5, &runEnd, &shown);
    EXPECT_EQ(runEnd, 3);
    EXPECT_EQ(shown, 3);
}

TEST(ViewGeometry, RowsAtPositionsOverUnevenTops) {
    // Tops as a pass over pages, resized, hidden or nested rows may leave them; each
    // position is checked against a scan of the tops.
    const struct {
        const char* shape;
        std::vector<int32_t> tops;
    } cases[] = {
        {"one row", {0}},
        {"one row below the top", {40}},
        {"even rows", {0, 20, 40, 60, 80, 100, 120, 140}},
        {"a page gap after the first row", {0, 500, 520, 540, 560, 580, 600, 620, 640}},
        {"hidden rows sharing a top", {0, 20, 40, 40, 40, 40, 40, 40, 40, 60}},
        {"rows below an offset, tall last row", {35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 1000}},
        {"all rows at one top", {10, 10, 10, 10}},
        {"a long run at the end", {0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    };
    for (const auto& c : cases) {
        const int32_t count = int32_t(c.tops.size());
        Report r(u"", u"height=20", keys(count), kColumn);
        ASSERT_TRUE(r.ok()) << r.error();
        setView(r);
        for (int32_t row = 0; row < count; ++row) tfSetRowTop(r.get(), tfBufferByKind(r->table, TF_BUFFER_PRIMARY), uint32_t(row), c.tops[size_t(row)]);
        for (int32_t y = -3; y <= c.tops.back() + 25; ++y) {
            // The first row of the run at the largest top at or above y; 0 when none is.
            int32_t atOrAbove = 0, below = 0;
            for (int32_t row = 0; row < count; ++row) {
                const int32_t top = c.tops[size_t(row)];
                if (top <= std::max(y, 0)) {
                    if (top != c.tops[size_t(atOrAbove)]) atOrAbove = row;
                    below = row + 1;
                }
            }
            EXPECT_EQ(tfRowAtDocY(r.get(), y), atOrAbove) << c.shape << ", y " << y;
            EXPECT_EQ(tfFirstRowBelow(r.get(), y), below) << c.shape << ", y " << y;
        }
    }
}

TEST(ViewGeometry, TheRowBelowTheLastVisibleHasARectangleTheNextNone) {
    Report r(u"", u"height=20", keys(10), kColumn);
    ASSERT_TRUE(r.ok()) << r.error();
    setView(r);
    ASSERT_EQ(r->table->lastVisibleRow, 4);
    RECT rc{};
    ASSERT_EQ(tfGetRowRect(r.get(), &rc, 5), 1);
    EXPECT_EQ(rc.top, 100);
    EXPECT_EQ(rc.bottom, 120);
    EXPECT_EQ(rc.right, 200);
    EXPECT_EQ(tfGetRowRect(r.get(), &rc, 6), 0);
}

TEST(ViewGeometry, ItemRectanglesAndTheForegroundObjectsOverThem) {
    const struct {
        const char16_t* columnHeight;
        const char16_t* foreground;   // x and width of a foreground object, or none
        int result;
        LONG left, right, height;
    } cases[] = {
        {u"15", nullptr, 1, 10, 60, 15},
        {u"0", nullptr, 1, 10, 60, 2},
        {u"15", u"x=\"30\" width=\"10\"", 1, 10, 30, 15},
        {u"15", u"x=\"0\" width=\"30\"", 1, 30, 60, 15},
        {u"15", u"x=\"0\" width=\"100\"", 0, 10, 10, 15},
    };
    for (const auto& c : cases) {
        std::u16string rest = u"column(band=detail id=1 x=\"10\" y=\"0\" height=\"" + std::u16string(c.columnHeight) +
                              u"\" width=\"50\" name=g)\r\n";
        if (c.foreground)
            rest += u"text(band=foreground " + std::u16string(c.foreground) + u" y=\"0\" height=\"500\" text=\"f\")\r\n";
        Report r(u"", u"height=20", keys(3), rest);
        ASSERT_TRUE(r.ok()) << r.error();
        setView(r);
        ASSERT_GT(r->table->editCount, 0);
        RECT rc{};
        EXPECT_EQ(tfGetItemRect(r.get(), &rc, 1, 0, true), c.result);
        EXPECT_EQ(rc.left, c.left);
        EXPECT_EQ(rc.right, c.right);
        if (c.result) {
            EXPECT_EQ(rc.top, 20);
            EXPECT_EQ(rc.bottom - rc.top, c.height);
        }
    }
}

// Two rows share a line: the copy of the column stands at the line's top and is
// measured by its own row's values.
TEST(ViewGeometry, AnNUpCopyTakesTheLinesTopAndItsOwnRow) {
    Report r(u"rows_per_detail=2", u"height=20", {1, 2, 3, 4},
             u"column(band=detail id=1 x=\"10\" y=\"2\" height=\"15\" width=\"50\" tabsequence=10 name=g)\r\n"
             u"column(band=detail id=1 x=\"100\" y=\"2\" height=\"15\" width=\"50~tif(g = 4, 30, 50)\""
             u" tabsequence=20 row_in_detail=2 name=g_2)\r\n");
    ASSERT_TRUE(r.ok()) << r.error();
    setView(r);
    ASSERT_EQ(r->table->editCount, 2);
    const struct {
        int32_t lineRow;
        LONG top, right;
    } cases[] = {{0, 2, 150}, {2, 22, 130}};
    for (const auto& c : cases) {
        RECT rc{};
        ASSERT_EQ(tfGetItemRect(r.get(), &rc, c.lineRow, 1, false), 1) << "line of row " << c.lineRow;
        EXPECT_EQ(rc.top, c.top) << "line of row " << c.lineRow;
        EXPECT_EQ(rc.left, 100);
        EXPECT_EQ(rc.right, c.right) << "line of row " << c.lineRow;
    }
}

// A column sliding up under a text that autosizes stands on screen where the layout
// put it, below the grown text: its declared y 20 plus the growth. The row is the
// grown text plus the 30 pixels the design gives below it.
TEST(ViewGeometry, ASlidingColumnStandsWhereTheLayoutSlidIt) {
    Report r(u"", u"height=40 height.autosize=yes", keys(2),
             u"text(band=detail x=\"10\" y=\"0\" height=\"10\" width=\"30\" name=t"
             u" text=\"one two three four five six seven\" height.autosize=yes)\r\n"
             u"column(band=detail id=1 x=\"10\" y=\"20\" height=\"15\" width=\"50\" slideup=allabove name=g)\r\n");
    ASSERT_TRUE(r.ok()) << r.error();
    setView(r);
    RECT row{};
    ASSERT_EQ(tfGetRowRect(r.get(), &row, 1), 1);
    const LONG rowHeight = row.bottom - row.top;
    ASSERT_GT(rowHeight, 40) << "the text grew";
    RECT item{};
    ASSERT_EQ(tfGetItemRect(r.get(), &item, 1, 0, false), 1);
    EXPECT_EQ(item.top - row.top, rowHeight - 20);
    EXPECT_EQ(item.bottom - item.top, 15);
    RECT box{};
    ASSERT_EQ(tfGetObjectRect(r.get(), &box, 1, &r->table->editObjects[0]->header, false), 1);
    EXPECT_EQ(box.top, item.top);
}

// An item of a column that autosizes its height is as tall as its text for the row,
// wrapped in the column's width as the layout pass measures it; an empty item has
// no text to be tall with and is 2 pixels high. The column's box for the row is as
// tall, an empty item's keeping the declared height.
TEST(ViewGeometry, AnAutosizedColumnsItemIsAsTallAsItsText) {
    const std::u16string words = u"one two three four five six seven eight nine ten";
    Report r(u"", u"height=20 height.autosize=yes", {},
             u"column(band=detail id=1 x=\"10\" y=\"0\" height=\"15\" width=\"40\" height.autosize=yes name=s)\r\n"
             u"data(\"one\", \"\", \"" + words + u"\")\r\n",
             u"table(column=(type=char(100) name=s dbname=\"t.s\"))\r\n");
    ASSERT_TRUE(r.ok()) << r.error();
    setView(r);
    HDC dc = GetDC(r->window);
    auto measured = [&](const std::u16string& text) {
        RECT rc{0, 0, 40, 0};
        return LONG(DrawTextW(dc, text.c_str(), -1, &rc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX));
    };
    const struct {
        int32_t row;
        LONG item, box;
    } cases[] = {{0, measured(u"one"), measured(u"one")}, {1, 2, 15}, {2, measured(words), measured(words)}};
    ReleaseDC(r->window, dc);
    ASSERT_NE(cases[0].item, 15);
    ASSERT_GT(cases[2].item, 15) << "the words wrap over several lines";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        RECT item{}, box{};
        ASSERT_EQ(tfGetItemRect(r.get(), &item, c.row, 0, false), 1);
        EXPECT_EQ(item.bottom - item.top, c.item);
        ASSERT_EQ(tfGetObjectRect(r.get(), &box, c.row, &r->table->editObjects[0]->header, false), 1);
        EXPECT_EQ(box.top, item.top);
        EXPECT_EQ(box.bottom - box.top, c.box);
    }
}

TEST(ViewGeometry, SplitPanesKeepTheirItemsOnTheirSide) {
    Report r(u"", u"height=20", keys(3), kColumn);
    ASSERT_TRUE(r.ok()) << r.error();
    setView(r);
    r->splitPosition = 40;
    RECT rc{};
    ASSERT_EQ(tfGetItemRect(r.get(), &rc, 0, 0, true), 1);
    EXPECT_LE(rc.right, 40);
    r->currentInRightPane = true;
    ASSERT_EQ(tfGetItemRect(r.get(), &rc, 0, 0, true), 1);
    EXPECT_GE(rc.left, 40 + GetSystemMetrics(SM_CXFRAME) * 5 / 4);
    EXPECT_LE(rc.right, 200);
}

TEST(ViewGeometry, LabelCellsFillLinesOrColumnsFirst) {
    const struct {
        const char16_t* layout;
        int32_t row;
        LONG left, top;
    } cases[] = {
        {u"label.rows=2 label.columns=3", 4, 20, 20},
        {u"label.rows=2 label.columns=3 label.topdown=yes", 4, 40, 0},
        {u"label.rows=2 label.columns=3 label.topdown=yes", 1, 0, 20},
        // A layout of no rows or columns counts one of each.
        {u"label.rows=0 label.columns=0", 2, 0, 40},
        {u"label.rows=0 label.columns=0 label.topdown=yes", 2, 40, 0},
    };
    for (const auto& c : cases) {
        Report r(u"processing=2 label.width=20 label.height=20 " + std::u16string(c.layout), u"height=20", keys(6), kColumn);
        ASSERT_TRUE(r.ok()) << r.error();
        if (std::u16string(c.layout).find(u"rows=0") != std::u16string::npos)
            r->labelLayout[TF_LABEL_ROWS] = r->labelLayout[TF_LABEL_COLUMNS] = 0;   // as a Modify may leave them
        setView(r);
        RECT rc{};
        ASSERT_EQ(tfGetLabelCellRect(r.get(), &rc, c.row), 1);
        EXPECT_EQ(rc.left, c.left) << c.row;
        EXPECT_EQ(rc.top, c.top) << c.row;
        EXPECT_EQ(rc.right - rc.left, 20);
        EXPECT_EQ(rc.bottom - rc.top, 20);
    }
}

// Two group levels over rows (a, b) = (1, 1), (1, 2), (2, 3): the outer group has a
// header of 10 and a trailer of 5, the inner one a header of 6 and a trailer of 3.
TEST(ViewGeometry, GroupBandWalksStackTheLevelsThatBeginOrEndWithARow) {
    Report r(u"", u"height=20", {},
             u"group(level=1 header.height=10 trailer.height=5 by=(1))\r\n"
             u"group(level=2 header.height=6 trailer.height=3 by=(2))\r\n"
             u"data(1, 1, 1, 2, 2, 3)\r\n",
             u"table(column=(type=long name=a dbname=\"t.a\") column=(type=long name=b dbname=\"t.b\"))\r\n");
    ASSERT_TRUE(r.ok()) << r.error();
    setView(r);
    const TFGroupRecord* outer = r->groups;
    ASSERT_TRUE(outer && outer->next);
    const TFGroupRecord* inner = outer->next;
    using Bands = std::vector<std::pair<const TFBandRecord*, int32_t>>;
    const struct {
        int32_t row;
        Bands headers, trailers;   // top down, each with its height
    } cases[] = {
        {0, {{outer->header, 10}, {inner->header, 6}}, {{inner->trailer, 3}}},
        {1, {{inner->header, 6}}, {{inner->trailer, 3}, {outer->trailer, 5}}},
        {2, {{outer->header, 10}, {inner->header, 6}}, {{inner->trailer, 3}, {outer->trailer, 5}}},
    };
    const TFUnitScale scale = tfPaintScale(r.get());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Each band starts where the one before it ended; the headers end at the
        // row's top and the trailers start at its bottom.
        Bands seen;
        int64_t next = -1;
        auto collect = [&](const TFGroupBandSlot& slot) {
            if (next >= 0) {
                EXPECT_EQ(slot.top, next);
            }
            next = slot.top + slot.height;
            seen.push_back({slot.band, slot.height});
            return false;
        };
        EXPECT_FALSE(tfWalkGroupHeaders(r.get(), c.row, scale, collect));
        EXPECT_EQ(seen, c.headers);
        EXPECT_EQ(next, r.y(c.row));
        seen.clear();
        next = -1;
        EXPECT_FALSE(tfWalkGroupTrailers(r.get(), c.row, INT64_MIN, collect));
        EXPECT_EQ(seen, c.trailers);
        int64_t trailers = 0;
        for (const auto& band : c.trailers) trailers += band.second;
        EXPECT_EQ(next, int64_t(r.y(c.row)) + 20 + trailers);
        // A visitor that answers true stops the walk at its first band.
        int visits = 0;
        EXPECT_TRUE(tfWalkGroupTrailers(r.get(), c.row, INT64_MIN, [&](const TFGroupBandSlot&) { return ++visits > 0; }));
        EXPECT_EQ(visits, 1);
    }
    // The trailers start no higher than the given y.
    int64_t first = -1;
    tfWalkGroupTrailers(r.get(), 1, 1000, [&](const TFGroupBandSlot& slot) {
        first = slot.top;
        return true;
    });
    EXPECT_EQ(first, 1000);
}

} // namespace
