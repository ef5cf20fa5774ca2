// Painting of the text-showing objects, retrieved from a scratch database and
// painted into a memory bitmap: a text's place by its alignment and its ink kept in
// its rectangle, a column's value through its display format (pixel for pixel against
// the same text drawn directly), a selected row's text colour, check boxes on and off
// (and in query mode, overridden for criteria, as text),
// a drop-down's button and arrow, the radio layout, and a button's face, built-in
// picture and embossed disabled caption.
#include <gtest/gtest.h>

#include <vector>

#include "base/module_instance.h"
#include "control/report_entries.h"
#include "host/shr/draw_bitmap.h"
#include "host/shr/glyph.h"
#include "host/shr/mask_edit.h"
#include "host/shr/theme_help.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "paint/gdi_cache.h"
#include "platform/cursor.h"
#include "platform/metrics.h"
#include "platform/resources.h"
#include "platform/syscolors.h"
#include "platform/text.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/table_rows.h"
#include "tests/paint/retrieved_report.h"
#include "tf_accept.h"

namespace {

using painttest::Painted;
using painttest::RetrievedReport;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kWidth = 400;
constexpr int kHeight = 300;

constexpr const char* kSchema =
    "create table t(id integer, flag text, pick integer, name text);"
    "insert into t values (1, 'Y', 2, 'ann');"
    "insert into t values (2, 'N', 1, 'bo');"
    "insert into t values (3, 'y', 9, 'cy');";

const std::u16string kTable =
    u"table(column=(type=long name=id dbname=\"t.id\")\r\n"
    u" column=(type=char(1) name=flag dbname=\"t.flag\")\r\n"
    u" column=(type=long name=pick dbname=\"t.pick\" values=\"One\t1/Two\t2/\")\r\n"
    u" column=(type=char(20) name=name dbname=\"t.name\")\r\n"
    u" retrieve=\"SELECT t.id, t.flag, t.pick, t.name FROM t ORDER BY t.id\")\r\n";

// The header is 40 high; the rows are 24 high from y 40.
const std::u16string kDefinition =
    u"tabulaform(units=1 color=16777215)\r\nheader(height=40)\r\ndetail(height=24)\r\n" + kTable +
    u"text(band=header x=\"0\" y=\"0\" height=\"20\" width=\"100\" text=\"Ab\" alignment=\"0\")\r\n"
    u"text(band=header x=\"100\" y=\"0\" height=\"20\" width=\"100\" text=\"Ab\" alignment=\"1\")\r\n"
    u"text(band=header x=\"200\" y=\"0\" height=\"20\" width=\"100\" text=\"Ab\" alignment=\"2\")\r\n"
    u"text(band=header x=\"300\" y=\"20\" height=\"18\" width=\"30\" text=\"WWWWWWWWWWWW\")\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"2\" height=\"20\" width=\"60\" format=\"000\")\r\n"
    u"column(band=detail id=2 x=\"70\" y=\"2\" height=\"20\" width=\"20\" checkbox.text=\"\" checkbox.on=\"Y\""
    u" checkbox.off=\"N\" checkbox.scale=no checkbox.threed=yes)\r\n"
    u"column(band=detail id=3 x=\"100\" y=\"2\" height=\"20\" width=\"80\" ddlb.useasborder=yes)\r\n"
    u"column(band=detail id=4 x=\"200\" y=\"2\" height=\"20\" width=\"80\")\r\n";

class TextPaint : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(report.ok()) << report.error();
        ASSERT_EQ(report.rows(), 3);
    }
    TFObjectRecord* detailObject(int index) {
        TFObjectRecord* o = report.get()->detailBand->firstObject;
        for (int i = 0; i < index && o; ++i) o = o->next;
        return o;
    }
    // The font the painter made for the column, for drawing the same text directly.
    HFONT columnFont(int index) {
        auto* column = reinterpret_cast<TFColumnRecord*>(detailObject(index));
        auto* entry = static_cast<TFFontCacheEntry*>(column->font->cachedFont);
        return entry ? CreateFontIndirectW(&entry->key) : nullptr;
    }
    RetrievedReport report{"tf_text_paint", kSchema, kDefinition, kWidth, kHeight};
};

TEST_F(TextPaint, TextsSitByTheirAlignmentAndKeepInsideTheirBox) {
    Painted image(report.window(), kWidth, kHeight);
    const RECT left = image.ink(RECT{0, 0, 100, 20});
    const RECT right = image.ink(RECT{100, 0, 200, 20});
    const RECT centre = image.ink(RECT{200, 0, 300, 20});
    ASSERT_FALSE(IsRectEmpty(&left));
    ASSERT_FALSE(IsRectEmpty(&right));
    ASSERT_FALSE(IsRectEmpty(&centre));
    const LONG width = left.right - left.left;
    EXPECT_LT(left.left, 4);
    EXPECT_GT(right.right, 196);
    EXPECT_EQ(right.right - right.left, width);
    // Centred: as much room on both sides, to a pixel.
    EXPECT_LE(std::abs((centre.left - 200) - (300 - centre.right)), 1) << centre.left << " " << centre.right;
    // A text too long for its box leaves no ink outside it.
    const RECT around = image.ink(RECT{290, 15, 340, 40});
    ASSERT_FALSE(IsRectEmpty(&around));
    EXPECT_GE(around.left, 300);
    EXPECT_LE(around.right, 330);
    EXPECT_GE(around.top, 20);
    EXPECT_LE(around.bottom, 38);
}

// In query mode a check box column that overrides its edit style for criteria shows
// its criterion as text, as a plain column does; without the override the painted
// cell is no such text.
TEST_F(TextPaint, ACheckBoxOverriddenForCriteriaShowsItsCriterionAsText) {
    TFReportRecord* r = report.get();
    auto modify = [&](const char16_t* request) {
        char16_t* error = tfModifyReport(r, request);
        const bool ok = error == nullptr;
        if (error) tfReportTextFree(r, error);
        return ok;
    };
    ASSERT_TRUE(modify(u"tabulaform.querymode=yes"));
    ASSERT_EQ(DS_AcceptText(r, 1, 2, u"W"), 1);
    ASSERT_EQ(DS_AcceptText(r, 1, 4, u"W"), 1);
    // The ink of a cell of the first criteria row, relative to the cell's left edge.
    auto inkAt = [](const Painted& image, int left) {
        RECT box = image.ink(RECT{left, 40, left + 20, 64});
        if (!IsRectEmpty(&box)) OffsetRect(&box, -left, 0);
        return box;
    };
    for (bool overridden : {false, true}) {
        SCOPED_TRACE(overridden ? "overridden" : "its own style");
        ASSERT_TRUE(modify(overridden ? u"#2.criteria.override_edit=yes" : u"#2.criteria.override_edit=no"));
        Painted image(report.window(), kWidth, kHeight);
        const RECT plain = inkAt(image, 200);
        const RECT checkBox = inkAt(image, 70);
        ASSERT_FALSE(IsRectEmpty(&plain));
        EXPECT_EQ(EqualRect(&plain, &checkBox) != 0, overridden)
            << checkBox.left << "," << checkBox.top << " " << checkBox.right << "," << checkBox.bottom << " against "
            << plain.left << "," << plain.top << " " << plain.right << "," << plain.bottom;
    }
}

TEST_F(TextPaint, AColumnShowsItsFormattedValueAndASelectedRowItsHighlightColour) {
    tfBufferByKind(report.get()->table, TF_BUFFER_PRIMARY)->row(1)->trailer.status |= TF_ROW_SELECTED;
    Painted image(report.window(), kWidth, kHeight);
    // The first row's id through "000", drawn as the same text would be.
    HFONT font = columnFont(0);
    ASSERT_NE(font, nullptr);
    HDC screen = GetDC(nullptr);
    HDC reference = CreateCompatibleDC(screen);
    HBITMAP bits = CreateCompatibleBitmap(screen, 60, 20);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBits = SelectObject(reference, bits);
    HGDIOBJ oldFont = SelectObject(reference, font);
    PatBlt(reference, 0, 0, 60, 20, WHITENESS);
    SetBkMode(reference, TRANSPARENT);
    RECT box{0, 0, 60, 20};
    DrawTextW(reference, u"001", -1, &box, DT_NOPREFIX | DT_SINGLELINE);
    int differing = 0, inked = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
            const COLORREF drawn = GetPixel(reference, x, y);
            inked += drawn != kWhite;
            differing += image.at(x, 42 + y) != drawn;
        }
    EXPECT_GT(inked, 10);
    EXPECT_EQ(differing, 0);
    SelectObject(reference, oldFont);
    SelectObject(reference, oldBits);
    DeleteObject(bits);
    DeleteObject(font);
    DeleteDC(reference);

    // The selected second row's name is drawn in the highlight text colour.
    const COLORREF highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    int highlighted = 0, plain = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 200; x < 280; ++x) {
            highlighted += image.at(x, 66 + y) == highlightText;
            plain += image.at(x, 42 + y) == RGB(0, 0, 0);
        }
    EXPECT_GT(highlighted, 5);
    EXPECT_GT(plain, 5);
}

TEST_F(TextPaint, CheckBoxesPaintTheGlyphOfTheirState) {
    Painted image(report.window(), kWidth, kHeight);
    const int g = zvshrGetGlyphSize();
    const int left = 70, top0 = 42 + (20 - g) / 2;
    // Each row's glyph against the host's glyph of the state it should show: "Y" on,
    // "N" off, and "y" (not exactly the on value) off.
    const int states[] = {ZV_GLYPH_ON, ZV_GLYPH_OFF, ZV_GLYPH_OFF};
    for (int row = 0; row < 3; ++row) {
        HBITMAP glyph = zvshrCreateGlyphBitmap(ZV_GLYPH_CHECKBOX, states[row], kWhite, TRUE);
        HDC screen = GetDC(nullptr);
        HDC reference = CreateCompatibleDC(screen);
        HBITMAP bits = CreateCompatibleBitmap(screen, g, g);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(reference, bits);
        PatBlt(reference, 0, 0, g, g, WHITENESS);
        zvshrDrawTransparentBitmap(reference, glyph, 0, 0, kZVGlyphTransparent);
        int differing = 0;
        for (int y = 0; y < g; ++y)
            for (int x = 0; x < g; ++x) differing += image.at(left + x, top0 + 24 * row + y) != GetPixel(reference, x, y);
        EXPECT_EQ(differing, 0) << "row " << row;
        SelectObject(reference, old);
        DeleteObject(bits);
        DeleteDC(reference);
        DeleteObject(glyph);
    }
}

TEST_F(TextPaint, ADropDownUsedAsBorderShowsItsButtonAndText) {
    Painted image(report.window(), kWidth, kHeight);
    const int buttonWidth = GetSystemMetrics(SM_CXVSCROLL);
    // The button at the item's right end, its face in the button face colour and a
    // black arrow across its middle.
    const RECT button{180 - buttonWidth, 43, 180, 61};
    EXPECT_EQ(image.at(button.left + 3, button.top + 3), GetSysColor(COLOR_BTNFACE));
    const RECT arrow = image.ink(button, RGB(0, 0, 0), true);
    ASSERT_FALSE(IsRectEmpty(&arrow));
    // Its top row is the widest.
    EXPECT_EQ(image.at(arrow.left, arrow.top), RGB(0, 0, 0));
    EXPECT_EQ(image.at(arrow.right - 1, arrow.top), RGB(0, 0, 0));
    EXPECT_NE(image.at(arrow.left, arrow.bottom - 1), RGB(0, 0, 0));
    EXPECT_LE(std::abs((arrow.top - button.top) - (button.bottom - arrow.bottom)), 1);
    EXPECT_LE(std::abs((arrow.left - button.left) - (button.right - arrow.right)), 1);
    EXPECT_GT(arrow.right - arrow.left, arrow.bottom - arrow.top);   // wider than high: pointing down
    // The text "Two" (the code table's for 2) left of the button, none over it.
    const RECT text = image.ink(RECT{101, 44, button.left - 1, 60});
    ASSERT_FALSE(IsRectEmpty(&text));
    EXPECT_LT(text.left, 110);
}

TEST(RadioPaint, EntriesFillColumnByColumnAndZeroColumnsIsOne) {
    const char* schema = "create table t(choice integer); insert into t values (3);";
    for (int columns : {2, 0}) {
        const std::u16string definition =
            u"tabulaform(units=1 color=16777215)\r\ndetail(height=70)\r\n"
            u"table(column=(type=long name=choice dbname=\"t.choice\" values=\"A\t1/B\t2/C\t3/D\t4/E\t5/\")\r\n"
            u" retrieve=\"SELECT t.choice FROM t\")\r\n"
            u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"60\" width=\"200\" radiobuttons.columns=" +
            std::u16string(columns ? u"2" : u"0") + u" radiobuttons.threed=yes radiobuttons.scale=no)\r\n";
        RetrievedReport report("tf_radio_paint", schema, definition, kWidth, kHeight);
        ASSERT_TRUE(report.ok()) << report.error();
        Painted image(report.window(), kWidth, kHeight);
        // 2 columns: 3 rows of 20; the entries 0-2 left, 3-4 from x 100. 0 columns: one
        // column of 5 rows of 12.
        const int rows = columns ? 3 : 5, cellHeight = 60 / rows, cellWidth = columns ? 100 : 200;
        for (int i = 0; i < 5; ++i) {
            const RECT cell{(i / rows) * cellWidth, (i % rows) * cellHeight, (i / rows) * cellWidth + cellWidth,
                            (i % rows) * cellHeight + cellHeight};
            const RECT glyph = image.ink(RECT{cell.left, cell.top, cell.left + 14, cell.bottom});
            EXPECT_FALSE(IsRectEmpty(&glyph)) << "entry " << i << " columns " << columns;
        }
        if (columns) {
            // Nothing in the empty cell under the last entry.
            const RECT empty = image.ink(RECT{100, 40, 200, 60});
            EXPECT_TRUE(IsRectEmpty(&empty));
        }
    }
}

TEST(ButtonPaint, FaceBuiltInPictureAndDisabledCaption) {
    const char* schema = "create table t(id integer); insert into t values (1);";
    const std::u16string definition =
        u"tabulaform(units=1 color=16777215)\r\nheader(height=100)\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=id dbname=\"t.id\") retrieve=\"SELECT t.id FROM t\")\r\n"
        u"button(band=header x=\"10\" y=\"10\" height=\"30\" width=\"80\" text=\"Go\" action=\"5\""
        u" defaultpicture=yes background.mode=\"0\" background.color=\"12632256\")\r\n"
        u"button(band=header x=\"100\" y=\"10\" height=\"30\" width=\"80\" text=\"Stop\" enabled=no"
        u" background.mode=\"0\" background.color=\"12632256\")\r\n"
        u"button(band=header x=\"200\" y=\"10\" height=\"30\" width=\"80\" text=\"Stop\""
        u" background.mode=\"0\" background.color=\"12632256\")\r\n";
    RetrievedReport report("tf_button_paint", schema, definition, kWidth, kHeight);
    ASSERT_TRUE(report.ok()) << report.error();
    Painted image(report.window(), kWidth, kHeight);

    // The disabled caption: grey text over a white shadow; the enabled one has neither.
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    auto count = [&](int x0, COLORREF colour) {
        int n = 0;
        for (int y = 14; y < 36; ++y)
            for (int x = x0 + 4; x < x0 + 76; ++x) n += image.at(x, y) == colour;
        return n;
    };
    EXPECT_GT(count(100, grey), 5);
    EXPECT_GT(count(100, kWhite), 5);
    EXPECT_EQ(count(200, grey), 0);
    EXPECT_EQ(count(200, kWhite), 0);
    // The face is filled with the background colour.
    EXPECT_EQ(image.at(205, 14), RGB(192, 192, 192));

    // Action 5 shows built-in bitmap 203 somewhere on its face.
    auto* bitmap = static_cast<HBITMAP>(
        LoadImageW(tfModuleInstance(), MAKEINTRESOURCEW(203), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS | LR_CREATEDIBSECTION));
    ASSERT_NE(bitmap, nullptr);
    DeleteObject(bitmap);
    const RECT picture = image.ink(RECT{14, 14, 86, 36}, RGB(192, 192, 192));
    EXPECT_FALSE(IsRectEmpty(&picture));
}

TEST(TextPaintRange, AnObjectFarBelowTheViewPaintsNothing) {
    const char* schema = "create table t(id integer); insert into t values (1);";
    const std::u16string definition =
        u"tabulaform(units=1 color=16777215)\r\nheader(height=30)\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=id dbname=\"t.id\") retrieve=\"SELECT t.id FROM t\")\r\n"
        u"text(band=header x=\"0\" y=\"40000\" height=\"20\" width=\"300\" text=\"far\" border=\"2\")\r\n"
        u"text(band=header x=\"0\" y=\"-40000\" height=\"80000\" width=\"300\" text=\"tall\" alignment=\"2\")\r\n";
    RetrievedReport report("tf_text_range", schema, definition, kWidth, kHeight);
    ASSERT_TRUE(report.ok()) << report.error();
    Painted image(report.window(), kWidth, kHeight);
    // The far text is culled; the tall one, wholly over the window, still paints (its
    // centred single line lies far outside, so the header shows no ink of it).
    const RECT header = image.ink(RECT{0, 0, kWidth, 30});
    EXPECT_TRUE(IsRectEmpty(&header)) << header.left << "," << header.top << " " << header.right << "," << header.bottom;
}

} // namespace

namespace {

TEST_F(TextPaint, RepeatedPaintsLeaveNoDrawingObjectsBehind) {
    tfBufferByKind(report.get()->table, TF_BUFFER_PRIMARY)->row(0)->trailer.status |= TF_ROW_SELECTED;
    for (int32_t release : {0, 1}) {
        tfGDICacheControl(report.window(), release);
        { Painted warm(report.window(), kWidth, kHeight); }
        const int objects = pfLiveGdiObjectCount();
        const int contexts = pfLiveDCCount();
        for (int i = 0; i < 100; ++i) Painted again(report.window(), kWidth, kHeight);
        EXPECT_EQ(pfLiveGdiObjectCount(), objects) << "release " << release;
        EXPECT_EQ(pfLiveDCCount(), contexts) << "release " << release;
    }
}

} // namespace

namespace {

TEST(EditMaskPaint, SpinButtonsTakeTheRightEndAndTheMaskShapesTheText) {
    const char* schema = "create table t(n integer); insert into t values (42);";
    const std::u16string definition =
        u"tabulaform(units=1 color=16777215)\r\ndetail(height=24)\r\n"
        u"table(column=(type=long name=n dbname=\"t.n\") retrieve=\"SELECT t.n FROM t\")\r\n"
        u"column(band=detail id=1 x=\"0\" y=\"2\" height=\"20\" width=\"100\" editmask.mask=\"0000\""
        u" editmask.spin=yes)\r\n";
    RetrievedReport report("tf_editmask_paint", schema, definition, kWidth, kHeight);
    ASSERT_TRUE(report.ok()) << report.error();
    Painted image(report.window(), kWidth, kHeight);
    // The spin strip is drawn in the button face colour at the right end.
    const int spin = [] {
        const RECT item{0, 2, 100, 22};
        return zvshrMaskEditSpinWidth(nullptr, &item);
    }();
    ASSERT_GT(spin, 0);
    int face = 0;
    for (int y = 2; y < 22; ++y)
        for (int x = 100 - spin; x < 100; ++x) face += image.at(x, y) == GetSysColor(COLOR_BTNFACE);
    EXPECT_GT(face, spin * 20 / 3);
    // "0042" through the mask: four digits, wider than "42" alone would be.
    const RECT text = image.ink(RECT{0, 2, 100 - spin - 2, 22});
    ASSERT_FALSE(IsRectEmpty(&text));
    EXPECT_LT(text.left, 4);
    EXPECT_GT(text.right - text.left, 18);
}

} // namespace

namespace {

TEST(RightToLeftPaint, ARightToLeftColumnEndsAtItsRightEdge) {
    const char* schema = "create table t(name text); insert into t values ('ab');";
    const std::u16string definition =
        u"tabulaform(units=1 color=16777215)\r\ndetail(height=24)\r\n"
        u"table(column=(type=char(10) name=name dbname=\"t.name\") retrieve=\"SELECT t.name FROM t\")\r\n"
        u"column(band=detail id=1 x=\"0\" y=\"2\" height=\"20\" width=\"200\" righttoleft=1 alignment=\"0\""
        u" edit.autohscroll=yes)\r\n";
    RetrievedReport report("tf_rtl_paint", schema, definition, kWidth, kHeight);
    ASSERT_TRUE(report.ok()) << report.error();
    Painted image(report.window(), kWidth, kHeight);
    const RECT text = image.ink(RECT{0, 2, 200, 22});
    ASSERT_FALSE(IsRectEmpty(&text));
    EXPECT_GT(text.right, 190);
}

} // namespace

namespace {

TEST(ComputePaint, TheFormatsColourSectionColoursTheValue) {
    const char* schema = "create table t(n integer); insert into t values (3), (-4);";
    const std::u16string definition =
        u"tabulaform(units=1 color=16777215)\r\ndetail(height=24)\r\n"
        u"table(column=(type=long name=n dbname=\"t.n\") retrieve=\"SELECT t.n FROM t\")\r\n"
        u"compute(band=detail x=\"0\" y=\"2\" height=\"20\" width=\"100\" expression=\"n * 2\""
        u" format=\"00;[RED]-00\" color=\"16711680\" name=c)\r\n";
    RetrievedReport report("tf_compute_paint", schema, definition, kWidth, kHeight);
    ASSERT_TRUE(report.ok()) << report.error();
    Painted image(report.window(), kWidth, kHeight);
    // Pixels leaning to the colour's one channel (text edges are blended with white).
    auto count = [&](int top, COLORREF colour) {
        int n = 0;
        for (int y = top; y < top + 20; ++y)
            for (int x = 0; x < 100; ++x) {
                const COLORREF c = image.at(x, y);
                const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
                n += colour == RGB(0, 0, 255) ? b - std::max(r, g) > 80 : r - std::max(g, b) > 80;
            }
        return n;
    };
    // "06" in the object's blue; "-08" in the negative section's red.
    EXPECT_GT(count(2, RGB(0, 0, 255)), 5);
    EXPECT_EQ(count(2, RGB(255, 0, 0)), 0);
    EXPECT_GT(count(26, RGB(255, 0, 0)), 5);
    EXPECT_EQ(count(26, RGB(0, 0, 255)), 0);
}

} // namespace

namespace {

TEST(ThemedPaint, EditStylesAndButtonsDrawThroughTheThemeWhenItIsOn) {
    // The test theme frames each part in this colour.
    constexpr COLORREF kThemeFrame = 0x00A05000;
    const char* schema = "create table t(flag text, pick integer); insert into t values ('Y', 1);";
    const std::u16string definition =
        u"tabulaform(units=1 color=16777215)\r\nheader(height=40)\r\ndetail(height=24)\r\n"
        u"table(column=(type=char(1) name=flag dbname=\"t.flag\")\r\n"
        u" column=(type=long name=pick dbname=\"t.pick\" values=\"One\t1/Two\t2/\")\r\n"
        u" retrieve=\"SELECT t.flag, t.pick FROM t\")\r\n"
        u"button(band=header x=\"10\" y=\"5\" height=\"30\" width=\"80\" text=\"Go\")\r\n"
        u"column(band=detail id=1 x=\"0\" y=\"2\" height=\"20\" width=\"40\" checkbox.text=\"\" checkbox.on=\"Y\""
        u" checkbox.off=\"N\" checkbox.scale=no checkbox.threed=yes)\r\n"
        u"column(band=detail id=2 x=\"100\" y=\"2\" height=\"20\" width=\"80\" ddlb.useasborder=yes)\r\n"
        u"column(band=detail id=2 x=\"200\" y=\"2\" height=\"20\" width=\"80\" border=\"5\")\r\n";
    auto frames = [&](bool themeOn) {
        zvshrUseTestTheme(themeOn);
        RetrievedReport report("tf_themed_paint", schema, definition, kWidth, kHeight);
        EXPECT_TRUE(report.ok()) << report.error();
        Painted image(report.window(), kWidth, kHeight);
        zvshrUseTestTheme(false);
        // The parts' top edges: the button's, the check box glyph's, the drop-down
        // button's (inside the edit frame's content), the edit frame a pixel outside
        // the drop-down, and the one a pixel outside a column of border 5.
        const int g = zvshrGetGlyphSize();
        return std::vector<bool>{image.at(50, 5) == kThemeFrame, image.at(3, 42 + (20 - g) / 2) == kThemeFrame,
                                 image.at(179 - GetSystemMetrics(SM_CXVSCROLL) / 2, 44) == kThemeFrame,
                                 image.at(130, 41) == kThemeFrame, image.at(240, 41) == kThemeFrame};
    };
    EXPECT_EQ(frames(true), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(frames(false), (std::vector<bool>{false, false, false, false, false}));
}

} // namespace

namespace {

TEST(NUpPaint, EachCopyShowsItsOwnRowAndACopyPastTheLastShowsNothing) {
    const char* schema = "create table t(name text); insert into t values ('aa'), ('bb'), ('cc');";
    const std::u16string definition =
        u"tabulaform(units=1 color=16777215 rows_per_detail=2)\r\ndetail(height=24)\r\n"
        u"table(column=(type=char(10) name=name dbname=\"t.name\") retrieve=\"SELECT t.name FROM t\")\r\n"
        u"column(band=detail id=1 x=\"0\" y=\"2\" height=\"20\" width=\"80\")\r\n"
        u"column(band=detail id=1 x=\"100\" y=\"2\" height=\"20\" width=\"80\" row_in_detail=2)\r\n";
    RetrievedReport report("tf_nup_paint", schema, definition, kWidth, kHeight);
    ASSERT_TRUE(report.ok()) << report.error();
    Painted image(report.window(), kWidth, kHeight);
    // Line 1: rows 1 and 2; line 2: row 3 and no copy.
    const RECT lines[] = {{0, 2, 80, 22}, {100, 2, 180, 22}, {0, 26, 80, 46}, {100, 26, 180, 46}};
    const bool inked[] = {true, true, true, false};
    for (int i = 0; i < 4; ++i) {
        const RECT ink = image.ink(lines[i]);
        EXPECT_EQ(!IsRectEmpty(&ink), inked[i]) << "cell " << i;
    }
}

} // namespace
