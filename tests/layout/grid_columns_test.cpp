// Grid columns under the mouse: the border hit test arming resizes and moves, the
// hidden column resized at a shared border, resizes that hide a column, stop where a
// stacked object reaches width 0 or turn an expression width into a constant, what
// else a resize lays out again (the report's width, the bands, the right pane, a
// tree's first column, pictures and group texts), the events a finished drag sends,
// and the horizontal scroll amounts by lines and pages kept to column edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cursor_resources.h"
#include "base/module_instance.h"
#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "expr/attr_value.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "objects/object_lookup.h"
#include "paint/column_sheet.h"
#include "paint/grid_style.h"
#include "paint/layout/object_bounds.h"
#include "platform/cursor.h"
#include "platform/metrics.h"
#include "tabulaform.h"
#include "tests/objects/one_pixel_picture.h"
#include "tf_datastore.h"
#include "tf_events.h"

namespace {

std::vector<uint16_t> g_events;

intptr_t recordEvent(HWND__*, uint32_t, uintptr_t first, uintptr_t, uintptr_t) {
    g_events.push_back(uint16_t(first >> 16));
    return 0;
}

// Columns a (x 2, 50 wide), b (54, 80) and c (136, 30) under a header band of 20.
class GridColumns : public ::testing::Test {
protected:
    // `blocks` go between the table and the objects (groups, a tree); `objects` after.
    void make(const std::u16string& reportBlock, const std::u16string& bWidth = u"80", const std::u16string& cWidth = u"30",
              const std::u16string& blocks = u"", const std::u16string& objects = u"") {
        const std::u16string text =
            u"release 11;\r\ntabulaform(units=1 processing=1 grid.lines=0 " + reportBlock +
            u")\r\nheader(height=20)\r\ndetail(height=20)\r\n"
            u"table(column=(type=long name=a dbname=\"t.a\") column=(type=long name=b dbname=\"t.b\")"
            u" column=(type=long name=c dbname=\"t.c\"))\r\n" + blocks +
            u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"15\" width=\"50\" name=a)\r\n"
            u"column(band=detail id=2 x=\"60\" y=\"0\" height=\"15\" width=\"" + bWidth + u"\" name=b)\r\n"
            u"column(band=detail id=3 x=\"200\" y=\"0\" height=\"15\" width=\"" + cWidth + u"\" name=c)\r\n"
            u"text(band=header x=\"60\" y=\"0\" height=\"15\" width=\"80\" text=\"B\" name=b_t)\r\n" + objects;
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record = tfCompile(text.c_str(), error, nullptr, 0);
        ASSERT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
        TFTabulaform* object = nullptr;
        tfReportObjectFromRecord(record, &object);
        ASSERT_EQ(tfCreateControl(object), 1);
        record->clientWidth = 400;
        ASSERT_TRUE(tfRegisterCursorResources());
        record->notifyFunc = reinterpret_cast<void*>(&recordEvent);
        g_events.clear();
    }
    void TearDown() override {
        if (record) DS_Destroy(record);
    }
    int32_t width(const char16_t* name) { return tfSheetColumnWidth(record, tfFindLayoutObject(record, name)); }
    int32_t x(const char16_t* name) { return tfSheetColumnX(record, tfFindLayoutObject(record, name)); }
    TFReportRecord* record = nullptr;
};

TEST_F(GridColumns, ABorderArmsAResizeAndAWideHeaderAMove) {
    make(u"");
    TFGridStyleService grid(record);
    const int m = GetSystemMetrics(SM_CXFRAME);
    EXPECT_EQ(grid.HitTestColumnBorder(52 + m - 1, 10), LoadCursorW(tfModuleInstance(), MAKEINTRESOURCEW(3)))
        << "a's right edge is at 52";
    EXPECT_EQ(record->spreadSheet->sizingColumn, 0);
    EXPECT_EQ(grid.HitTestColumnBorder(52, 30), nullptr) << "below the header area";
    EXPECT_EQ(record->spreadSheet->sizingColumn, -1);
    // Inside b's header: no move unless column moving is on.
    record->state2 &= ~TF_STATE2_GRID_COLUMNMOVE;
    EXPECT_EQ(grid.HitTestColumnBorder(90, 10), nullptr);
    EXPECT_EQ(record->spreadSheet->pickedColumn, -1);
    record->state2 |= TF_STATE2_GRID_COLUMNMOVE;
    EXPECT_EQ(grid.HitTestColumnBorder(90, 10), nullptr);
    EXPECT_EQ(record->spreadSheet->pickedColumn, 1);
    EXPECT_EQ(record->spreadSheet->moveMode, 1);
}

TEST_F(GridColumns, AtABorderSharedWithAHiddenColumnTheHiddenOneResizes) {
    make(u"", u"0");   // b is 0 wide: a's border at 52 is also b's
    TFGridStyleService grid(record);
    ASSERT_EQ(width(u"b"), 0);
    const int m = GetSystemMetrics(SM_CXFRAME);
    ASSERT_NE(grid.HitTestColumnBorder(52 + m - 1, 10), nullptr);
    EXPECT_EQ(record->spreadSheet->sizingColumn, 1);
}

TEST_F(GridColumns, AResizeWritesWidthsMovesLaterColumnsAndSendsItsEvents) {
    make(u"");
    TFGridStyleService grid(record);
    TFSpreadSheet* sheet = record->spreadSheet;
    sheet->sizingColumn = 1;
    sheet->lineX = 54 + 100;   // b 100 wide
    grid.EndColumnDrag();
    EXPECT_EQ(width(u"b"), 100);
    EXPECT_EQ(width(u"b_t"), 100) << "the heading follows its column";
    EXPECT_EQ(x(u"c"), 156);
    EXPECT_EQ(g_events, (std::vector<uint16_t>{0x935, 0x936}));

    // Dragged left of the column's own x, the column is hidden.
    g_events.clear();
    sheet->sizingColumn = 1;
    sheet->lineX = 40;
    grid.EndColumnDrag();
    EXPECT_EQ(width(u"b"), 0);
    EXPECT_EQ(x(u"c"), 56);
}

// What a resize changes beyond the column's own widths: the report's width (the
// horizontal scroll range), the band rectangles, the right pane's origin past the
// split bar, and the tree styles' first column, which keeps 2 pixels.
TEST_F(GridColumns, AResizeWidensTheReportAndLaysOutItsBands) {
    make(u"");
    TFGridStyleService grid(record);
    TFSpreadSheet* sheet = record->spreadSheet;
    const int32_t before = record->reportWidth;
    record->clientWidth = 500;   // not yet told to the bands
    sheet->sizingColumn = 1;
    sheet->lineX = 54 + 100;
    grid.EndColumnDrag();
    EXPECT_EQ(record->reportWidth, before + 20);
    EXPECT_EQ(record->detailBand->rect[2], 500);
    EXPECT_EQ(record->headerBands->rect[2], 500);

    // In the right pane the line's x counts from the split bar.
    const int m = GetSystemMetrics(SM_CXFRAME);
    record->splitPosition = 100;
    sheet->rightPane = 1;
    sheet->sizingColumn = 1;
    sheet->lineX = 100 + m * 5 / 4 + 54 + 60;
    grid.EndColumnDrag();
    EXPECT_EQ(width(u"b"), 60);
    EXPECT_EQ(record->reportWidth, before - 20);
}

// In print preview a column pushed across the edge of a page across starts the next.
TEST_F(GridColumns, InPreviewAResizeLaysTheColumnsOnThePagesAgain) {
    make(u"");
    record->state1 |= TF_STATE1_PRINT_PREVIEW;
    record->previewExtentWidth = 150;
    record->spreadSheet->sizingColumn = 1;
    record->spreadSheet->lineX = 54 + 70;   // c would stand at 126..156
    TFGridStyleService(record).EndColumnDrag();
    EXPECT_EQ(width(u"b"), 70);
    EXPECT_GE(x(u"c"), 150);
}

// A column resized or moved in print preview keeps its new width or place on the
// screen once the preview ends, whichever road the change took: the mouse's drags
// (a resize at the preview's zoom in the screen's pixels), a Modify of a width or an
// x (a new x moves the column to where its x sorts it; a width written twice is
// still the last one written), or a move asked of the sheet itself.
TEST_F(GridColumns, AResizeOrMoveInPreviewOutlivesThePreview) {
    enum Road { Resize, Move, Modify, SheetMove };
    struct Case {
        Road road;
        const char16_t* preview;
        const char16_t* change;   // the Modify
        int16_t column;
        int32_t lineFromB;        // the drag's line, from b's left edge in the preview
        int32_t aX, bX, bWidth, headingWidth, cX;
    } cases[] = {
        {Resize, u"tabulaform.print.preview=yes", nullptr, 1, 80 + 20, 2, 54, 100, 100, 156},
        {Resize, u"tabulaform.print.preview.zoom=50 tabulaform.print.preview=yes", nullptr, 1, 40 + 10, 2, 54, 100, 100,
         156},
        {Move, u"tabulaform.print.preview=yes", nullptr, 2, 0, 2, 86, 80, 80, 54},   // c before b
        {Modify, u"tabulaform.print.preview=yes", u"b.width=100", 0, 0, 2, 54, 100, 100, 156},
        {Modify, u"tabulaform.print.preview.zoom=50 tabulaform.print.preview=yes", u"b.width=90 b.width=100", 0, 0, 2,
         54, 100, 100, 156},
        {Modify, u"tabulaform.print.preview=yes", u"c.x=0", 0, 0, 34, 86, 80, 80, 2},   // c first
        {Modify, u"tabulaform.print.preview=yes", u"c.x=40 tabulaform.print.preview.zoom=50", 0, 0, 2, 86, 80, 80, 54},
        {SheetMove, u"tabulaform.print.preview=yes", nullptr, 2, 0, 2, 86, 80, 80, 54},
    };
    for (const Case& c : cases) {
        make(u"");
        const std::string label = zvshrUtf16ToUtf8(c.preview) + ", road " + std::to_string(c.road) +
                                  (c.change ? " " + zvshrUtf16ToUtf8(c.change) : "");
        ASSERT_EQ(tfModifyReport(record, c.preview), nullptr) << label;
        TFSpreadSheet* sheet = record->spreadSheet;
        ASSERT_NE(sheet, nullptr);
        switch (c.road) {
        case Resize:
        case Move:
            sheet->moveMode = c.road == Move ? 1 : 0;
            (c.road == Move ? sheet->pickedColumn : sheet->sizingColumn) = c.column;
            sheet->lineX = x(u"b") + c.lineFromB;
            TFGridStyleService(record).EndColumnDrag();
            break;
        case Modify:
            // Each clause on its own, so that a value may take the place a replaced one left.
            for (std::u16string rest = c.change; !rest.empty();) {
                const size_t space = rest.find(u' ');
                ASSERT_EQ(tfModifyReport(record, rest.substr(0, space).c_str()), nullptr) << label;
                rest = space == std::u16string::npos ? u"" : rest.substr(space + 1);
            }
            break;
        case SheetMove:
            sheet->pickedColumn = c.column;
            sheet->targetPosition = 1;
            ASSERT_EQ(sheet->MoveColumn(), 1) << label;
            break;
        }
        ASSERT_EQ(tfModifyReport(record, u"tabulaform.print.preview=no"), nullptr) << label;
        EXPECT_EQ(x(u"a"), c.aX) << label;
        EXPECT_EQ(x(u"b"), c.bX) << label;
        EXPECT_EQ(width(u"b"), c.bWidth) << label;
        EXPECT_EQ(width(u"b_t"), c.headingWidth) << label << ": the heading stays with its column";
        EXPECT_EQ(x(u"c"), c.cX) << label;
        DS_Destroy(record);
        record = nullptr;
    }
}

// A value carrying an expression that a Modify puts in place of a column's or a
// heading's length during print preview is the user's once the preview ends: Describe
// answers it with the expression the Modify gave (the sheet writes its places before
// the tab, as for any length), the length answers what the expression answers, and
// the other places are those the same change given as that constant leaves.
TEST_F(GridColumns, AnExpressionGivenInPreviewOutlivesThePreview) {
    struct Case {
        const char16_t* change;
        const char16_t* asked;       // what Describe is asked of, the object's name first
        const char16_t* expression;  // the answer from the tab on
        int32_t answers;             // the length, as the expression has it
        const char16_t* constant;    // the same change as a constant
    } cases[] = {
        {u"b.width='90~tif(1=1,100,70)'", u"b.width", u"\tif(1=1,100,70)\"", 100, u"b.width=100"},
        {u"c.x='30~tif(1=1,0,30)'", u"c.x", u"\tif(1=1,0,30)\"", 0, u"c.x=0"},
        {u"b_t.width='70~tif(1=1,60,70)'", u"b_t.width", u"\tif(1=1,60,70)\"", 60, u"b_t.width=60"},
    };
    struct Places {
        std::u16string text;
        std::vector<int32_t> lengths;   // a's x, b's x and width, b_t's width, c's x
    };
    const char16_t* lengthNames[] = {u"a.x", u"b.x", u"b.width", u"b_t.width", u"c.x"};
    auto throughPreview = [this](const char16_t* change, const char16_t* asked) {
        make(u"");
        EXPECT_EQ(tfModifyReport(record, u"tabulaform.print.preview=yes"), nullptr);
        EXPECT_EQ(tfModifyReport(record, change), nullptr);
        EXPECT_EQ(tfModifyReport(record, u"tabulaform.print.preview=no"), nullptr);
        char16_t* answer = tfDescribeReport(record, asked);
        Places places{answer ? answer : u"", {x(u"a"), x(u"b"), width(u"b"), width(u"b_t"), x(u"c")}};
        tfReportTextFree(record, answer);
        DS_Destroy(record);
        record = nullptr;
        return places;
    };
    for (const Case& c : cases) {
        const std::string label = zvshrUtf16ToUtf8(c.change);
        const Places given = throughPreview(c.change, c.asked), constant = throughPreview(c.constant, c.asked);
        const size_t tab = given.text.find(u'\t');
        EXPECT_EQ(zvshrUtf16ToUtf8(tab == std::u16string::npos ? u"" : given.text.substr(tab)),
                  zvshrUtf16ToUtf8(c.expression))
            << label << ": " << zvshrUtf16ToUtf8(given.text);
        for (size_t i = 0; i < std::size(lengthNames); ++i) {
            const bool asked = std::u16string(lengthNames[i]) == c.asked;
            EXPECT_EQ(given.lengths[i], asked ? c.answers : constant.lengths[i])
                << label << ", " << zvshrUtf16ToUtf8(lengthNames[i]);
        }
    }
}

TEST_F(GridColumns, DraggedLeftOfItselfTheFirstColumnKeepsTwoPixelsOnlyInATree) {
    struct Case {
        const char16_t* style;
        int32_t width;
    } cases[] = {{u"", 0}, {u"processing=9", 2}};
    for (const Case& c : cases) {
        make(c.style);
        ASSERT_NE(record->spreadSheet, nullptr);
        record->spreadSheet->sizingColumn = 0;
        record->spreadSheet->lineX = 1;
        TFGridStyleService(record).EndColumnDrag();
        EXPECT_EQ(width(u"a"), c.width) << zvshrUtf16ToUtf8(c.style);
        EXPECT_EQ(x(u"b"), 54 - 50 + c.width);
        DS_Destroy(record);
        record = nullptr;
    }
}

// A picture in a resized column is loaded again at its new size; in a tree, a group's
// text standing over the first column keeps its width.
TEST_F(GridColumns, AResizeReleasesPicturesAndLeavesATreesGroupTexts) {
    make(u"processing=9", u"80", u"30",
         u"group(level=1 header.height=20 trailer.height=0 by=(1))\r\ntree(type=1 indent=20 defaultexpandtolevel=1)\r\n",
         u"bitmap(band=detail x=\"60\" y=\"0\" height=\"15\" width=\"80\" filename=\"a.bmp\" name=pic)\r\n"
         u"text(band=header.1 x=\"0\" y=\"0\" height=\"15\" width=\"50\" text=\"G\" name=g_t)\r\n");
    TFGridStyleService grid(record);
    TFSpreadSheet* sheet = record->spreadSheet;
    ASSERT_NE(sheet, nullptr);
    auto* picture = reinterpret_cast<TFBitmapRecord*>(tfFindLayoutObject(record, u"pic"));
    picture->picture = onePixelPicture();
    ASSERT_NE(picture->picture, nullptr);
    const int32_t picWidth = width(u"pic");
    sheet->sizingColumn = 1;
    sheet->lineX = x(u"b") + width(u"b") + 20;
    grid.EndColumnDrag();
    EXPECT_EQ(width(u"pic"), picWidth + 20);
    EXPECT_EQ(picture->picture, nullptr);

    const int32_t groupText = width(u"g_t");
    const int32_t a = width(u"a");
    sheet->sizingColumn = 0;
    sheet->lineX = x(u"a") + a + 20;
    grid.EndColumnDrag();
    EXPECT_EQ(width(u"a"), a + 20);
    EXPECT_EQ(width(u"g_t"), groupText);
}

// Shrunk past a narrower object stacked in it (a drawing keeps its own width), the
// column's objects lose no more than that object could: it stops at 0, and the
// objects after it and the later columns move by the reduced amount.
TEST_F(GridColumns, AStackedObjectAtWidthZeroReducesTheResize) {
    make(u"", u"80", u"30", u"",
         u"rectangle(band=detail x=\"60\" y=\"15\" height=\"5\" width=\"30\" name=narrow)\r\n"
         u"text(band=detail x=\"60\" y=\"15\" height=\"5\" width=\"80\" text=\"W\" name=wide)\r\n");
    TFGridStyleService grid(record);
    ASSERT_EQ(width(u"narrow"), 30);
    const int32_t c = x(u"c");
    record->spreadSheet->sizingColumn = 1;
    record->spreadSheet->lineX = x(u"b") + 40;   // 40 off b, more than the rectangle has
    grid.EndColumnDrag();
    EXPECT_EQ(width(u"narrow"), 0);
    EXPECT_EQ(width(u"wide"), 50) << "stacked after the rectangle, it loses 30";
    EXPECT_EQ(x(u"c"), c - 30);
}

TEST_F(GridColumns, AnExpressionWidthBecomesAConstant) {
    make(u"", u"80~tif(getrow() > 0, 80, 90)");
    TFGridStyleService grid(record);
    record->spreadSheet->sizingColumn = 1;
    record->spreadSheet->lineX = 54 + 60;
    grid.EndColumnDrag();
    TFObjectBounds b;
    ASSERT_TRUE(tfObjectBounds(tfFindLayoutObject(record, u"b"), &b));
    EXPECT_EQ(std::u16string(b.width->text), u"60");
    EXPECT_FALSE(tfAttrHasExpr(b.width));
}

TEST_F(GridColumns, AMoveSendsOneEvent) {
    make(u"");
    TFGridStyleService grid(record);
    TFSpreadSheet* sheet = record->spreadSheet;
    sheet->moveMode = 1;
    sheet->pickedColumn = 0;
    sheet->lineX = 180;   // past b's middle
    grid.EndColumnDrag();
    EXPECT_EQ(g_events, (std::vector<uint16_t>{0x935}));
    EXPECT_EQ(x(u"b"), 2);
}

TEST_F(GridColumns, ScrollAmountsAtTheEdges) {
    make(u"");
    TFGridStyleService grid(record);
    record->lineStepX = 50;   // the line step of a view 400 pixels wide
    EXPECT_EQ(grid.ColumnScrollAmount(0, 0, 40), 0) << "prior column at 0";
    EXPECT_EQ(grid.ColumnScrollAmount(1, 0, 40), 52) << "next column aligns to b's line";
    record->clientWidth = 500;
    record->scrollLeft = 134;
    EXPECT_EQ(grid.ColumnScrollAmount(1, 0, 40), 0) << "the last column is in view";
    EXPECT_EQ(grid.ColumnScrollAmount(0, 0, 40), -82) << "back to b's line";
    EXPECT_EQ(grid.ColumnScrollAmount(9, 0, 40), 0);
}

// Columns a 0..52, b 52..134, c 134..166 as their grid lines see them (x - 2 to the
// right edge), scrolled by pages of width v with the default d = one page.
TEST_F(GridColumns, PagesScrollToColumnEdges) {
    make(u"");
    TFGridStyleService grid(record);
    struct Case {
        int code, p, v;
        int32_t expected;
        const char* why;
    } cases[] = {
        {2, 0, 100, 0, "page left at the start"},
        {2, 134, 100, -82, "back to b's line: a does not start the page back"},
        {2, 134, 200, -134, "back to a, which starts the page back"},
        {2, 100, 40, -40, "b spans the whole page back: the default"},
        {3, 0, 100, 36, "b cut at the right edge comes in whole"},
        {3, 36, 100, 98, "b ends at the edge: c starts the page"},
        {3, 0, 200, 0, "the last column ends within the view"},
        {3, 0, 60, 60, "b reaches past the next page: the default"},
    };
    for (const Case& c : cases) {
        record->scrollLeft = c.p;
        record->clientWidth = c.v;
        record->lineStepX = 10;
        EXPECT_EQ(grid.ColumnScrollAmount(c.code, 0, c.code == 2 ? -c.v : c.v), c.expected) << c.why;
    }
}

TEST_F(GridColumns, AColumnFarBeyondTwoLineStepsScrollsByTheDefault) {
    make(u"");
    TFGridStyleService grid(record);
    record->clientWidth = 500;
    record->scrollLeft = 134;
    record->lineStepX = 10;
    EXPECT_EQ(grid.ColumnScrollAmount(0, 0, -10), -10) << "b's line at 52 lies more than two steps back";
    record->lineStepX = 50;
    EXPECT_EQ(grid.ColumnScrollAmount(0, 0, -50), -82);
    record->scrollLeft = 0;
    record->lineStepX = 20;
    EXPECT_EQ(grid.ColumnScrollAmount(1, 0, 20), 20) << "b's line at 52 lies more than two steps on";
    record->lineStepX = 30;
    EXPECT_EQ(grid.ColumnScrollAmount(1, 0, 30), 52);
}

} // namespace
