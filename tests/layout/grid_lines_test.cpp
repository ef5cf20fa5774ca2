// Grid lines of a grid report: when they show by grid.lines and output, where they
// are painted into a memory context and in which colour, and how a printer gets them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/shr/wstr.h"
#include "model/band.h"
#include "model/band_record.h"
#include "model/report_object.h"
#include "paint/band_regions.h"
#include "paint/column_sheet.h"
#include "paint/grid_style.h"
#include "paint/layout/layout.h"
#include "paint/view_geometry.h"
#include "platform/gdi.h"
#include "platform/journal.h"
#include "platform/printer.h"
#include "platform/profile.h"
#include "platform/region.h"
#include "platform/syscolors.h"
#include "rows/report_items.h"
#include "rows/row_insert.h"
#include "rows/table_rows.h"
#include "tests/layout/layout_fixture.h"

namespace {

const std::u16string kGrid =
    u"table(column=(type=long name=a dbname=\"t.a\") column=(type=long name=b dbname=\"t.b\")"
    u" column=(type=long name=c dbname=\"t.c\"))\r\n"
    u"column(band=detail id=1 x=\"10\" y=\"0\" height=\"15\" width=\"50\" name=a)\r\n"
    u"column(band=detail id=2 x=\"100\" y=\"0\" height=\"15\" width=\"80\" name=b)\r\n"
    u"column(band=detail id=3 x=\"300\" y=\"0\" height=\"15\" width=\"30\" name=c)\r\n";

// A grid report of three rows laid out in a view 200 wide.
class Grid {
public:
    explicit Grid(const std::u16string& reportBlock, const std::u16string& detail = u"height=20",
                  const std::u16string& groups = u"") {
        const std::u16string text = u"release 11;\r\ntabulaform(units=1 processing=1 " + reportBlock +
                                    u")\r\nheader(height=20)\r\ndetail(" + detail + u")\r\n" + kGrid + groups;
        record_ = tfCompile(text.c_str(), error_, nullptr, 0);
        if (!record_) return;
        TFTabulaform* object = nullptr;
        tfReportObjectFromRecord(record_, &object);
        created_ = tfCreateControl(object) == 1;
        for (int i = 0; i < 3; ++i) tfTableAppendNewRow(record_->table, 0);
        record_->clientWidth = 200;
        record_->clientHeight = 200;
        record_->detailViewHeight = 150;
        TFLayout layout(record_->reportObject, nullptr, false);
        record_->reportObject->detailBand()->Accept(layout);
        tfComputeVisibleRows(record_);
    }
    ~Grid() {
        if (record_) DS_Destroy(record_);
    }
    bool ok() const { return record_ && created_; }
    std::string error() const { return zvshrUtf16ToUtf8(error_); }
    TFReportRecord* get() const { return record_; }

private:
    TFReportRecord* record_ = nullptr;
    bool created_ = false;
    char16_t error_[TF_ERROR_BUFFER_CHARS] = {};
};

// A white memory context 200 by 200 with the grid painted into it, through the clip
// given when there is one (and for a nested child within the nested area given).
class Canvas {
public:
    explicit Canvas(TFReportRecord* record, const RECT* clip = nullptr, const RECT* nestedArea = nullptr) {
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateCompatibleBitmap(dc_, 200, 200);
        old_ = SelectObject(dc_, bitmap_);
        RECT all{0, 0, 200, 200};
        HBRUSH white = CreateSolidBrush(0xFFFFFF);
        FillRect(dc_, &all, white);
        DeleteObject(white);
        if (clip) IntersectClipRect(dc_, clip->left, clip->top, clip->right, clip->bottom);
        TFGridStyleService(record).PaintGrid(dc_, 0, nestedArea);
    }
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }
    HDC dc() const { return dc_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

TEST(GridLines, GridLinesShowByTheirSettingAndOutput) {
    const struct {
        int setting;
        bool screen, print;
    } cases[] = {{0, true, true}, {1, false, false}, {2, true, false}, {3, false, true}};
    for (const auto& c : cases) {
        Grid g(u"grid.lines=" + zvshrUtf8ToUtf16(std::to_string(c.setting)));
        ASSERT_TRUE(g.ok()) << g.error();
        TFGridStyleService service(g.get());
        EXPECT_EQ(service.ShowsGridLines(), c.screen ? 1 : 0) << c.setting;
        g.get()->state1 |= TF_STATE1_PRINT_PREVIEW;
        EXPECT_EQ(service.ShowsGridLines(), c.print ? 1 : 0) << c.setting;
        g.get()->state1 &= ~TF_STATE1_PRINT_PREVIEW;
    }
}

TEST(GridLines, LinesStandLeftOfTheColumnsAndUnderTheRows) {
    Grid g(u"grid.lines=0");
    ASSERT_TRUE(g.ok()) << g.error();
    Canvas canvas(g.get());
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    ASSERT_EQ(face, COLORREF(200 << 16 | 208 << 8 | 212));
    for (int x : {0, 52, 134}) {
        EXPECT_EQ(canvas.at(x, 30), face) << "a column line through the first row at " << x;
        EXPECT_EQ(canvas.at(x, 50), face) << "and the second at " << x;
    }
    EXPECT_EQ(canvas.at(20, 30), COLORREF(0xFFFFFF));
    // The first row ends at 40: its line is at 39 and ends with the last column.
    EXPECT_EQ(canvas.at(100, 39), face);
    EXPECT_EQ(canvas.at(165, 39), face);
    EXPECT_EQ(canvas.at(170, 39), COLORREF(0xFFFFFF));
    EXPECT_EQ(canvas.at(100, 19), face) << "the line under the header";
}

TEST(GridLines, TheLinesStayWithinTheGridAndTheClipIsGivenBack) {
    // The columns end at 166 in a view 200 wide; the rows' area ends at 35, through
    // the first row (20 to 40), whose line and column lines would reach into what
    // lies below. Outside a clip the context reads no colour at all.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const RECT narrow{0, 0, 120, 200};
    const struct {
        const RECT* clip;
        int lastLit;  // the rightmost x of the line under the header
    } cases[] = {{nullptr, 165}, {&narrow, 119}};
    for (const auto& c : cases) {
        Grid g(u"grid.lines=0");
        ASSERT_TRUE(g.ok()) << g.error();
        g.get()->detailViewHeight = 15;
        tfComputeVisibleRows(g.get());
        ASSERT_EQ(g.get()->table->lastVisibleRow, 0);
        Canvas canvas(g.get(), c.clip);
        EXPECT_EQ(canvas.at(c.lastLit, 19), face);
        for (int x = c.lastLit + 1; x < 200; ++x)
            for (int y = 0; y < 200; ++y) ASSERT_NE(canvas.at(x, y), face) << x << "," << y;
        EXPECT_EQ(canvas.at(52, 34), face) << "the column lines run to the rows' area's bottom";
        for (int y = 35; y < 200; ++y) {
            ASSERT_NE(canvas.at(52, y), face) << "no column line below the rows' area at " << y;
            ASSERT_NE(canvas.at(100, y), face) << "no row line below the rows' area at " << y;
        }
        // The context keeps the clip it had, or none.
        HRGN after = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(GetClipRgn(canvas.dc(), after), c.clip ? 1 : 0);
        if (c.clip) {
            HRGN before = CreateRectRgnIndirect(c.clip);
            EXPECT_TRUE(EqualRgn(before, after));
            DeleteObject(before);
        }
        DeleteObject(after);
    }
}

TEST(GridLines, APreviewPageAndANestedChildKeepTheLinesInTheirArea) {
    // On a preview page the header band's clip and the detail band's together; a
    // nested child, printed or on the screen, within the nested object's rectangle.
    // The grid itself reaches from 0 to 166 across and through the three rows to 80.
    const RECT header{0, 0, 150, 20}, detail{0, 20, 150, 60}, nested{30, 10, 120, 45};
    const struct {
        const char* name;
        uint32_t state1, state2;
        std::vector<RECT> areas;   // where lines may be
    } cases[] = {
        {"preview page", TF_STATE1_PRINT_PREVIEW, 0, {header, detail}},
        {"printed nested child", TF_STATE1_PRINTING, TF_STATE2_NESTED_CHILD, {nested}},
        {"nested child on the screen", 0, TF_STATE2_NESTED_CHILD, {nested}},
    };
    for (const auto& c : cases) {
        Grid g(u"grid.lines=0");
        ASSERT_TRUE(g.ok()) << g.error();
        TFReportRecord* r = g.get();
        r->state1 |= c.state1;
        r->state2 |= c.state2;
        if (c.state1 & TF_STATE1_PRINT_PREVIEW) {
            r->previewExtentWidth = 200;
            r->headerBands->clipRegions[0] = CreateRectRgnIndirect(&header);
            r->detailBand->clipRegions[0] = CreateRectRgnIndirect(&detail);
        }
        const COLORREF lit = (c.state1 & TF_STATE1_PRINTING) ? COLORREF(0) : GetSysColor(COLOR_BTNFACE);
        int inside = 0;
        {
            Canvas canvas(r, nullptr, &nested);
            for (int x = 0; x < 200; ++x)
                for (int y = 0; y < 200; ++y) {
                    if (canvas.at(x, y) != lit) continue;
                    bool allowed = false;
                    for (const RECT& a : c.areas) allowed |= x >= a.left && x < a.right && y >= a.top && y < a.bottom;
                    ASSERT_TRUE(allowed) << c.name << ": a line at " << x << "," << y;
                    ++inside;
                }
        }
        EXPECT_GT(inside, 0) << c.name << ": the lines within the area are drawn";
        tfFreeBandClipRegions(r);
        r->state1 &= ~c.state1;
        r->state2 &= ~c.state2;
    }
}

TEST(GridLines, TheGridEndsWithTheLastColumnOfTheScreenOrThePage) {
    // On the screen the columns stand at 2, 54 and 136 (widths 50, 80, 30). Laid out
    // for pages 150 wide, the third no longer fits the first page and starts the
    // second at 152: the first page's grid ends with the second column, at 134.
    const RECT nestedNarrow{30, 10, 100, 45}, nestedWide{30, 10, 190, 45};
    const struct {
        const char* name;
        int gridLines;
        uint32_t state1, state2;
        int16_t clientWidth;
        int32_t scrollLeft, acrossOffset;
        int32_t previewWidth;   // of the preview's pages across (0: not laid out yet)
        const RECT* nestedArea;
        int32_t edge;
    } cases[] = {
        {"screen", 0, 0, 0, 200, 0, 0, 0, nullptr, 166},
        {"screen, a client narrower than the grid", 0, 0, 0, 100, 0, 0, 0, nullptr, 100},
        {"screen, scrolled", 0, 0, 0, 200, 20, 0, 0, nullptr, 146},
        {"screen, lines only on paper", 3, 0, 0, 200, 0, 0, 0, nullptr, 0},
        {"preview, lines only on the screen", 2, TF_STATE1_PRINT_PREVIEW, 0, 150, 0, 0, 150, nullptr, 0},
        {"printed, first page", 0, TF_STATE1_PRINTING, 0, 150, 0, 0, 0, nullptr, 134},
        {"printed, second page across", 0, TF_STATE1_PRINTING, 0, 150, 150, 0, 0, nullptr, 32},
        {"preview, first page placed 12 into the window", 0, TF_STATE1_PRINT_PREVIEW, 0, 150, -12, 0, 150, nullptr, 146},
        {"preview not laid out on pages yet", 0, TF_STATE1_PRINT_PREVIEW, 0, 200, 0, 0, 0, nullptr, 166},
        {"preview, second page across", 0, TF_STATE1_PRINT_PREVIEW, 0, 150, 138, 150, 150, nullptr, 44},
        {"printed nested child, an area narrower than the page's columns", 0, TF_STATE1_PRINTING,
         TF_STATE2_NESTED_CHILD, 150, 0, 0, 0, &nestedNarrow, 100},
        {"printed nested child, an area past them", 0, TF_STATE1_PRINTING, TF_STATE2_NESTED_CHILD, 150, 0, 0,
         0, &nestedWide, 134},
        {"nested child on the screen", 0, 0, TF_STATE2_NESTED_CHILD, 200, 0, 0, 0, &nestedNarrow, 166},
    };
    for (const auto& c : cases) {
        Grid g(u"grid.lines=" + zvshrUtf8ToUtf16(std::to_string(c.gridLines)));
        ASSERT_TRUE(g.ok()) << g.error();
        TFReportRecord* r = g.get();
        r->state1 |= c.state1;
        r->state2 |= c.state2;
        r->clientWidth = c.clientWidth;
        r->resolutionX[1] = r->resolutionY[1] = 96;
        if (c.state1 & TF_STATE1_PRINT_PREVIEW) {
            r->previewExtentWidth = c.previewWidth;
            r->previewZoom = 100;
            for (int16_t& margin : r->deviceMargins) margin = 0;
        }
        TFGridStyleService grid(r);
        if (c.state1) grid.RebuildSheet();
        r->scrollLeft = c.scrollLeft;
        r->previewAcrossOffset = c.acrossOffset;
        EXPECT_EQ(grid.GetGridRightEdge(c.nestedArea), c.edge) << c.name;
    }
    // A grid-like report without columns has no grid.
    layouttest::Report empty(u"processing=1", u"height=20", {1, 2},
                             u"text(band=detail x=\"0\" y=\"0\" height=\"10\" width=\"20\" text=\"s\" name=s)\r\n");
    ASSERT_TRUE(empty.ok()) << empty.error();
    empty->clientWidth = 200;
    EXPECT_EQ(TFGridStyleService(empty.get()).GetGridRightEdge(), 0);
}

TEST(GridLines, GroupHeadersAndTrailersGetALineUnderThem) {
    // One group over the three rows: its header of 10 above them, its trailer of 10
    // below, so the rows stand from 10 to 70 under the 20 of the header band; the
    // summary of 30 follows the trailer.
    Grid g(u"grid.lines=0", u"height=20",
           u"group(level=1 header.height=10 trailer.height=10 by=(1))\r\nsummary(height=30)\r\n"
           u"text(band=summary x=\"0\" y=\"0\" height=\"10\" width=\"20\" text=\"s\" name=s)\r\n");
    ASSERT_TRUE(g.ok()) << g.error();
    Canvas canvas(g.get());
    const COLORREF face = GetSysColor(COLOR_BTNFACE), white = 0xFFFFFF;
    EXPECT_EQ(canvas.at(100, 29), face) << "under the group header";
    EXPECT_EQ(canvas.at(100, 49), face) << "under the first row";
    EXPECT_EQ(canvas.at(100, 99), face) << "under the trailer";
    EXPECT_EQ(canvas.at(100, 129), face) << "under the summary";
    EXPECT_EQ(canvas.at(100, 95), white);
    EXPECT_EQ(canvas.at(100, 125), white);
    EXPECT_EQ(canvas.at(52, 85), face) << "the column lines run through the rows";
    EXPECT_EQ(canvas.at(52, 95), white) << "and end with the last";
}

TEST(GridLines, ASparseColumnHasNoLineAboveARowThatRepeatsIt) {
    // Every item is null, so the second and third rows repeat a.
    Grid g(u"grid.lines=0", u"height=20", u"sparse(names=\"a\")\r\n");
    ASSERT_TRUE(g.ok()) << g.error();
    Canvas canvas(g.get());
    const COLORREF face = GetSysColor(COLOR_BTNFACE), white = 0xFFFFFF;
    for (int y : {39, 59}) {
        EXPECT_EQ(canvas.at(30, y), white) << "none under a at " << y;
        EXPECT_EQ(canvas.at(100, y), face) << "under b at " << y;
        EXPECT_EQ(canvas.at(150, y), face) << "under c at " << y;
    }
    EXPECT_EQ(canvas.at(30, 79), face) << "the last row's line runs across";
    EXPECT_EQ(canvas.at(52, 50), face) << "the column lines run through";

    // Once the third row differs, the line above it runs across again.
    const int32_t five = 5;
    ASSERT_EQ(tfReportSetItem(g.get(), 3, 1, TF_BUFFER_PRIMARY, &five, TF_COL_LONG), 0);
    Canvas changed(g.get());
    EXPECT_EQ(changed.at(30, 39), white);
    EXPECT_EQ(changed.at(30, 59), face);
}

TEST(GridLines, ARepeatedSparseColumnCarriesItsLineThroughTheTrailerUnderTheLastRow) {
    // One group over the three rows (30 to 90), its trailer from 90 to 100 holding
    // objects at the x where the sheet put a (2) and b (54); every item is null, so
    // the last row repeats a, not being sparse b repeats nothing.
    const std::u16string groups =
        u"group(level=1 header.height=10 trailer.height=10 by=(1))\r\nsparse(names=\"a\")\r\n"
        u"text(band=trailer.1 x=\"2\" y=\"0\" height=\"10\" width=\"20\" text=\"s\" name=s)\r\n"
        u"text(band=trailer.1 x=\"54\" y=\"0\" height=\"10\" width=\"20\" text=\"t\" name=t)\r\n";
    Grid g(u"grid.lines=0", u"height=20", groups);
    ASSERT_TRUE(g.ok()) << g.error();
    const COLORREF face = GetSysColor(COLOR_BTNFACE), white = 0xFFFFFF;
    {
        Canvas canvas(g.get());
        EXPECT_EQ(canvas.at(0, 80), face) << "a's line through the last row";
        EXPECT_EQ(canvas.at(0, 95), face) << "and on through the trailer";
        EXPECT_EQ(canvas.at(52, 95), white) << "b's line ends with the last row";
    }
    // Once the last row differs, a's line ends with it too.
    const int32_t five = 5;
    ASSERT_EQ(tfReportSetItem(g.get(), 3, 1, TF_BUFFER_PRIMARY, &five, TF_COL_LONG), 0);
    Canvas changed(g.get());
    EXPECT_EQ(changed.at(0, 80), face);
    EXPECT_EQ(changed.at(0, 95), white);
}

TEST(GridLines, ADetailBandOfTheFaceColourGetsShadowLines) {
    Grid g(u"grid.lines=0", u"height=20 color=\"13160660\"");
    ASSERT_TRUE(g.ok()) << g.error();
    Canvas canvas(g.get());
    EXPECT_EQ(canvas.at(52, 30), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.at(52, 30), COLORREF(128 << 16 | 128 << 8 | 128));
}

TEST(GridLines, APrinterGetsBlackPatternRectanglesLeftOfTheColumns) {
    auto previous = pfSetProfileReader([](const char16_t* section) {
        std::vector<std::pair<std::u16string, std::u16string>> devices;
        if (std::u16string(section) == u"devices") devices.emplace_back(u"Recorder", u"record,none");
        return devices;
    });
    Grid g(u"grid.lines=3");
    ASSERT_TRUE(g.ok()) << g.error();
    HDC printer = CreateDCW(u"record", u"Recorder", u"none", nullptr);
    ASSERT_NE(printer, nullptr);
    ASSERT_TRUE(pfStartJournal(printer));
    g.get()->state1 |= TF_STATE1_PRINTING;
    TFGridStyleService(g.get()).PaintGrid(printer);
    g.get()->state1 &= ~TF_STATE1_PRINTING;
    const int dpi = GetDeviceCaps(printer, LOGPIXELSX);
    std::vector<std::string> verticals;
    for (const PFJournalEntry& e : pfJournal(printer))
        if (e.call == "DrawPatternRect" && e.args.find(" 0,") != std::string::npos) verticals.push_back(e.args);
    DeleteDC(printer);
    pfSetProfileReader(previous);
    ASSERT_FALSE(verticals.empty());
    // The first column stands at 2 screen pixels: its line 5 device pixels left of it.
    const int first = 2 * dpi / 96 - 5;
    bool found = false;
    for (const std::string& args : verticals) found |= args.rfind(std::to_string(first) + ",", 0) == 0;
    EXPECT_TRUE(found) << verticals.front();
}

TEST(GridLines, AReportWithoutAColumnSheetShowsNone) {
    layouttest::Report plain(u"grid.lines=0", u"height=20", {});
    ASSERT_TRUE(plain.ok()) << plain.error();
    EXPECT_EQ(TFGridStyleService(plain.get()).ShowsGridLines(), 0);
}

} // namespace
