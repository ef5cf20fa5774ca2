// The paint service's primary interface: border widths and borders, the graded
// bevel, the band rectangles of a view size, the font, pen and brush caches, the
// colours a context remembers and the escapement setting read once.
#include <gtest/gtest.h>

#include <vector>

#include "expr/attr_value.h"
#include "host/shr/settings.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "paint/gdi_cache.h"
#include "paint/paint_context.h"
#include "platform/syscolors.h"
#include "platform/text.h"
#include "tests/paint/paint_fixture.h"

namespace {

using painttest::definition;
using painttest::PaintedReport;

// Runs a paint service over a memory bitmap and checks it by pixels read back, by querying GDI
// objects and by the fields of cache entries and records. Each test builds its own report from the
// one shared definition, so heights, colours and object positions in that text are the numbers
// expected further down. Tests that draw or select put a guard over the report first: it installs
// the paint context and floods the bitmap with a marker colour, which tells an untouched pixel
// from a drawn one. Zoom, current row and band height are set directly on the report record before
// the call that reads them.
constexpr COLORREF kUnder = RGB(1, 2, 3);

// The order of objects matters, because tests fetch them by position: the header holds t1, t2 and
// the rectangle as 0, 1 and 2, the detail band t3 as 0. t1 and t2 differ in font only by an
// underline written out as "0", so two descriptions must resolve to one font. t3 has a height
// expression that depends on the row.
const std::u16string kTwoTexts = definition(
    u"", u"header(height=30)\r\ndetail(height=20)\r\nfooter(height=20)\r\n"
         u"table(column=(type=long name=a dbname=\"t.a\"))\r\n"
         u"text(band=header x=\"1\" y=\"1\" height=\"10\" width=\"40\" text=\"a\" name=t1 font.face=\"Arial\" font.height=\"-10\")\r\n"
         u"text(band=header x=\"50\" y=\"1\" height=\"10\" width=\"40\" text=\"b\" name=t2 font.face=\"Arial\" font.height=\"-10\" font.underline=\"0\")\r\n"
         u"text(band=detail x=\"1\" y=\"1\" height=\"10\" width=\"40\" text=\"c\" name=t3 font.face=\"Arial\" font.height=\"-10~t-8 - getrow()\")\r\n"
         u"rectangle(band=header x=\"1\" y=\"1\" width=\"5\" height=\"5\" pen.style=\"2\" pen.width=\"5\" pen.color=\"255\" brush.hatch=\"7\" brush.color=\"0\")\r\n"
         u"data(1, 2, 3)\r\n");

// A service with a context over the report's memory bitmap for the test's length.
class Installed {
public:
    // Keeps a reference to the report's service and hands it a pointer to its own context, so the
    // guard must be declared after the report and stay alive while the service draws.
    explicit Installed(PaintedReport& r) : service_(r.service()) {
        context_.dc = r.dc();
        service_.SetPaintContext(&context_);
        const RECT all{0, 0, 200, 200};
        HBRUSH brush = CreateSolidBrush(kUnder);
        FillRect(r.dc(), &all, brush);
        DeleteObject(brush);
    }
    // The pointer is cleared in the destructor body, which runs before context_ itself goes away,
    // so the service is not left pointing at a dead context.
    ~Installed() { service_.SetPaintContext(nullptr); }
    TFPaintService& service() { return service_; }
    TFPaintContext* context() { return &context_; }

private:
    TFPaintService& service_;
    TFPaintContext context_;
};

// Walks the band's object list. An index past the end gives null, and the cast checks nothing, so
// the caller must know which record type sits at that position.
template <typename Record>
Record* nth(TFBandRecord* band, int index) {
    TFObjectRecord* object = band->firstObject;
    for (int i = 0; i < index && object; ++i) object = object->next;
    return reinterpret_cast<Record*>(object);
}

class DrawingState : public painttest::PaintTest {};

TEST_F(DrawingState, BorderWidthsOfEachStyle) {
    PaintedReport r(kTwoTexts, 200, 200);
    ASSERT_TRUE(r.ok()) << r.error();
    struct Case {
        int32_t style;
        int32_t widths[4];
    };
    const Case cases[] = {{1, {1, 1, 4, 4}}, {2, {1, 1, 1, 1}}, {3, {4, 4, 4, 4}}, {4, {0, 0, 0, 1}},
                          {5, {2, 2, 2, 2}}, {8, {2, 2, 2, 2}}, {0, {0, 0, 0, 0}}, {9, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        // Filled with -1 so that the zeros expected for styles 0 and 9 prove that all four entries
        // are written even when there is no border.
        int32_t w[4] = {-1, -1, -1, -1};
        r.service().GetBorderWidths(c.style, w, nullptr);
        EXPECT_EQ(std::vector<int32_t>(w, w + 4), std::vector<int32_t>(c.widths, c.widths + 4)) << "style " << c.style;
    }
    // A zoom scales the widths that scale, and a size given.
    r->zoom = 200;
    // At zoom 200 the shadow side of style 1 goes from 4 to 8 and the size from 8 by 3 to 16 by 6,
    // while the one-pixel line stays 1.
    int32_t w[4];
    SIZE size{8, 3};
    r.service().GetBorderWidths(1, w, &size);
    EXPECT_EQ(w[2], 8);
    EXPECT_EQ(w[0], 1);
    EXPECT_EQ(size.cx, 16);
    EXPECT_EQ(size.cy, 6);
    // The inflated rectangles below are expected at 100 percent: left 10 - 1 = 9, right and bottom
    // 20 + 4 = 24.
    r->zoom = 100;

    RECT out{};
    r.service().InflateByBorder(1, RECT{10, 10, 20, 20}, &out);
    EXPECT_EQ(out.left, 9);
    EXPECT_EQ(out.right, 24);
    EXPECT_EQ(out.bottom, 24);
    // One pixel more on each side would give -32769 and 32768, which must stop at the 16-bit
    // limits instead of wrapping round.
    r.service().InflateByBorder(2, RECT{-32768, 0, 32767, 10}, &out);
    EXPECT_EQ(out.left, -32768) << "held to 16 bits";
    EXPECT_EQ(out.right, 32767);
}

TEST_F(DrawingState, BoxBorderIsOnePixelJustOutside) {
    PaintedReport r(kTwoTexts, 200, 200);
    ASSERT_TRUE(r.ok()) << r.error();
    Installed on(r);
    const RECT box{20, 20, 60, 40};
    on.service().DrawBorder(on.context(), nullptr, box, 2, nullptr);
    // Right and bottom of a RECT are exclusive, so the last inside pixel is (59, 39) and the
    // border takes columns 19 and 60 and rows 19 and 40.
    EXPECT_EQ(r.pixel(19, 19), RGB(0, 0, 0));
    EXPECT_EQ(r.pixel(60, 40), RGB(0, 0, 0));
    EXPECT_EQ(r.pixel(40, 19), RGB(0, 0, 0));
    EXPECT_EQ(r.pixel(19, 30), RGB(0, 0, 0));
    EXPECT_EQ(r.pixel(20, 20), kUnder) << "the inside is the object's";
    EXPECT_EQ(r.pixel(59, 39), kUnder);
    EXPECT_EQ(r.pixel(18, 18), kUnder);
    EXPECT_EQ(r.pixel(61, 41), kUnder);
}

TEST_F(DrawingState, BevelBorderHasItsFourColours) {
    PaintedReport r(kTwoTexts, 200, 200);
    ASSERT_TRUE(r.ok()) << r.error();
    Installed on(r);
    // Style 5 is two pixels wide on each side: columns 18 and 19 on the left, 60 and 61 on the
    // right, each with a colour of its own.
    on.service().DrawBorder(on.context(), nullptr, RECT{20, 20, 60, 40}, 5, nullptr);
    EXPECT_EQ(r.pixel(18, 30), RGB(128, 128, 128)) << "top-left outer";
    EXPECT_EQ(r.pixel(19, 30), RGB(64, 64, 64)) << "top-left inner";
    EXPECT_EQ(r.pixel(60, 30), RGB(212, 208, 200)) << "bottom-right inner";
    EXPECT_EQ(r.pixel(61, 30), RGB(255, 255, 255)) << "bottom-right outer";
    EXPECT_EQ(r.pixel(40, 18), RGB(128, 128, 128));
    EXPECT_EQ(r.pixel(40, 41), RGB(255, 255, 255));
    EXPECT_EQ(r.pixel(30, 30), kUnder);

    // With a clip rectangle only what lies outside it is drawn.
    Installed again(r);
    // The rectangle covers rows 0 to 29, so the left edge stays unpainted at row 25 and appears at
    // row 35. The second guard has just refilled the bitmap, which removes the bevel drawn before.
    const RECT clip{0, 0, 200, 30};
    on.service().DrawBorder(on.context(), nullptr, RECT{20, 20, 60, 40}, 5, &clip);
    EXPECT_EQ(r.pixel(18, 25), kUnder);
    EXPECT_EQ(r.pixel(18, 35), RGB(128, 128, 128));

    // Style 9 and an empty rectangle draw nothing; a shadow box shades below and right.
    Installed third(r);
    on.service().DrawBorder(on.context(), nullptr, RECT{20, 20, 60, 40}, 9, nullptr);
    // Left equals right, so there is no box. Style 2 would otherwise blacken (19, 19), the pixel
    // checked next.
    on.service().DrawBorder(on.context(), nullptr, RECT{20, 20, 20, 40}, 2, nullptr);
    EXPECT_EQ(r.pixel(19, 19), kUnder);
    on.service().DrawBorder(on.context(), nullptr, RECT{100, 100, 140, 120}, 1, nullptr);
    EXPECT_EQ(r.pixel(99, 99), RGB(0, 0, 0));
    // Style 1 reserves 4 pixels beyond the right and bottom edges, here from column 140 and row
    // 120, and the samples at 142 and 122 fall inside the shadow part.
    EXPECT_EQ(r.pixel(142, 110), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(r.pixel(120, 122), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(r.pixel(100, 122), kUnder) << "the shadow is offset";
}

TEST_F(DrawingState, GradedBevelStepsItsColours) {
    PaintedReport r(kTwoTexts, 200, 200);
    ASSERT_TRUE(r.ok()) << r.error();
    Installed on(r);
    // Five rings from black to (40, 80, 120) top-left: steps of 10, 20, 30.
    const COLORREF colours[4] = {RGB(0, 0, 0), RGB(40, 80, 120), RGB(0, 0, 0), RGB(40, 80, 120)};
    // The two rectangles are the outermost and the innermost ring, so a distance of 4 makes five
    // rings and four colour steps: 40 / 4 = 10 for red. The last ring has the end colour exactly.
    on.service().DrawBevel(r.dc(), 1, RECT{10, 10, 50, 50}, RECT{14, 14, 46, 46}, nullptr, colours);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r.pixel(10 + i, 30), RGB(i * 10, i * 20, i * 30)) << "ring " << i;
    EXPECT_EQ(r.pixel(15, 30), kUnder);
    // Uneven steps spread their remainder over the first rings: 0, 4, 7 for 10 in 3.
    const COLORREF uneven[4] = {RGB(0, 0, 0), RGB(10, 0, 0), RGB(0, 0, 0), RGB(10, 0, 0)};
    // Three steps share 10: each gets 3 and the first also takes the remainder of 1, so red runs
    // 0, 4, 7, 10.
    on.service().DrawBevel(r.dc(), 1, RECT{60, 60, 90, 90}, RECT{63, 63, 87, 87}, nullptr, uneven);
    EXPECT_EQ(r.pixel(60, 75), RGB(0, 0, 0));
    EXPECT_EQ(r.pixel(61, 75), RGB(4, 0, 0));
    EXPECT_EQ(r.pixel(62, 75), RGB(7, 0, 0));
    EXPECT_EQ(r.pixel(63, 75), RGB(10, 0, 0));
    // A one-pixel band takes the midpoints.
    on.service().DrawBevel(r.dc(), 1, RECT{100, 100, 120, 120}, RECT{100, 100, 120, 120}, nullptr, colours);
    // Equal rectangles leave one ring and no step to divide by, so the colour is halfway: 40 / 2,
    // 80 / 2 and 120 / 2.
    EXPECT_EQ(r.pixel(100, 110), RGB(20, 40, 60));
}

TEST_F(DrawingState, ViewSizeLaysOutTheBands) {
    PaintedReport r(kTwoTexts, 200, 200);
    ASSERT_TRUE(r.ok()) << r.error();
    TFPaintService& service = r.service();
    // A negative width is held to 0, and the scroll step still comes out as 10, not 0.
    service.SetViewSize(-5, 95);
    EXPECT_EQ(r->clientWidth, 0);
    EXPECT_EQ(r->lineScrollStep, 10);
    service.SetViewSize(400, 95);
    EXPECT_EQ(r->lineScrollStep, 50);
    const int32_t* header = r->headerBands->rect;
    EXPECT_EQ(std::vector<int32_t>(header, header + 4), (std::vector<int32_t>{0, 0, 400, 30}));
    const int32_t* footer = r->footerBand->rect;
    // The footer sits at the bottom of the view: 95 - 20 = 75.
    EXPECT_EQ(footer[1], 75);
    // 45 pixels between the header and the footer: two whole rows of 20.
    EXPECT_EQ(r->detailViewHeight, 40);
    EXPECT_EQ(r->detailBand->rect[1], 30);
    // The detail band ends at 30 + 40 = 70, leaving 5 unused pixels above the footer instead of a
    // partly shown row.
    EXPECT_EQ(r->detailBand->rect[3], 70);
    // A detail band 0 high has no rows to round to.
    r->detailBand->height = 0;
    // The changed height takes effect when the bands are laid out again. With no row height to
    // divide by, the detail view takes the whole gap, 75 - 30 = 45.
    service.SetViewSize(400, 95);
    EXPECT_EQ(r->detailViewHeight, 45);
    // The footer never goes above the headers.
    service.SetViewSize(400, 20);
    // 20 - 20 would put the footer at 0, over the header, so it is held at the header's bottom
    // edge and the detail view gets nothing.
    EXPECT_EQ(r->footerBand->rect[1], 30);
    EXPECT_EQ(r->detailViewHeight, 0);
}

TEST_F(DrawingState, EqualConstantFontsShareOneEntry) {
    PaintedReport r(kTwoTexts, 200, 200);
    ASSERT_TRUE(r.ok()) << r.error();
    Installed on(r);
    auto* first = nth<TFTextRecord>(r->headerBands, 0);
    auto* second = nth<TFTextRecord>(r->headerBands, 1);
    on.service().SelectFont(first->font, on.context(), false, 0);
    on.service().SelectFont(second->font, on.context(), false, 0);
    ASSERT_NE(first->font->cachedFont, nullptr);
    // The two texts have separate font records, so the shared entry below comes from matching
    // fonts, not from a shared record.
    ASSERT_NE(first->font, second->font);
    EXPECT_EQ(first->font->cachedFont, second->font->cachedFont);
    auto* entry = static_cast<TFFontCacheEntry*>(first->font->cachedFont);
    // One count for each font record that holds the entry.
    EXPECT_EQ(entry->refCount, 2);
    EXPECT_NE(entry->screenFont, nullptr);
    EXPECT_EQ(GetCurrentObject(r.dc(), OBJ_FONT), entry->screenFont);
    // The definition gives points and the key holds pixels: at 96 dots per inch, 10 points become
    // -13.
    EXPECT_EQ(entry->key.lfHeight, -MulDiv(10, GetDeviceCaps(r.dc(), LOGPIXELSY), 72));
    EXPECT_GT(entry->lineHeight, 0);
    // Selecting it again makes nothing new.
    const int gdi = pfLiveGdiObjectCount();
    on.service().SelectFont(first->font, on.context(), false, 0);
    EXPECT_EQ(pfLiveGdiObjectCount(), gdi);
}

TEST_F(DrawingState, AFontHeightExpressionResolvesPerRow) {
    PaintedReport r(kTwoTexts, 200, 200);
    ASSERT_TRUE(r.ok()) << r.error();
    Installed on(r);
    auto* text = nth<TFTextRecord>(r->detailBand, 0);
    std::vector<LONG> heights;
    for (int32_t row = 0; row < 3; ++row) {
        // The row must be set before the font is selected, because the height expression is worked
        // out against it.
        r->currentRow = row;
        on.service().SelectFont(text->font, on.context(), false, 0);
        // The entry is looked up again for each row and only its height is kept, since selecting
        // for another row may replace the entry.
        heights.push_back(static_cast<TFFontCacheEntry*>(text->font->cachedFont)->key.lfHeight);
    }
    EXPECT_NE(heights[0], heights[1]);
    EXPECT_NE(heights[1], heights[2]);
    EXPECT_EQ(text->font->painterDynamic, 1);
}

TEST_F(DrawingState, UnsharedDynamicFontsAreFreedWithTheirLastUse) {
    PaintedReport r(kTwoTexts, 200, 200);
    ASSERT_TRUE(r.ok()) << r.error();
    Installed on(r);
    auto* text = nth<TFTextRecord>(r->detailBand, 0);
    r->currentRow = 0;
    // The last argument 1 asks for an unshared entry; the tests above pass 0.
    on.service().SelectFont(text->font, on.context(), false, 1);
    // GDI does not delete a font that is selected into a device context, so a stock font takes its
    // place before the next selection drops the old entry.
    SelectObject(r.dc(), GetStockObject(SYSTEM_FONT));
    const int gdi = pfLiveGdiObjectCount();
    // The row changes 99 times in this loop, so an entry that kept its font would show up clearly
    // in the object count.
    for (int i = 0; i < 100; ++i) {
        r->currentRow = i % 3;
        on.service().SelectFont(text->font, on.context(), false, 1);
        SelectObject(r.dc(), GetStockObject(SYSTEM_FONT));
    }
    EXPECT_EQ(pfLiveGdiObjectCount(), gdi) << "each dropped entry took its font along";
    EXPECT_EQ(tfPaintCaches(r.get())->fonts, nullptr) << "unshared entries are never shared";
    ASSERT_NE(tfPaintCaches(r.get())->unsharedFonts, nullptr);
    EXPECT_EQ(tfPaintCaches(r.get())->unsharedFonts->next, nullptr) << "only the one in use is kept";
}

TEST_F(DrawingState, PensAndBrushesFollowTheirCodes) {
    PaintedReport r(kTwoTexts, 200, 200);
    ASSERT_TRUE(r.ok()) << r.error();
    Installed on(r);
    auto* rect = nth<TFRectRecord>(r->headerBands, 2);
    ASSERT_EQ(rect->header.kind, TF_OBJ_RECTANGLE);
    on.service().SelectPen(rect->pen, on.context(), false);
    auto* pen = static_cast<TFPenCacheEntry*>(rect->pen.cachedPen);
    ASSERT_NE(pen, nullptr);
    LOGPEN made{};
    ASSERT_TRUE(GetObjectW(pen->pen, sizeof made, &made));
    EXPECT_EQ(made.lopnStyle, UINT(PS_DOT));
    EXPECT_EQ(made.lopnWidth.x, 1) << "a dotted pen is one pixel wide";
    // A COLORREF keeps red in its lowest byte, so the definition's 255 is pure red.
    EXPECT_EQ(made.lopnColor, RGB(255, 0, 0));
    // A hatch code above 6 selects the null brush and makes nothing.
    on.service().SelectBrush(rect->brush, on.context(), false);
    auto* brush = static_cast<TFBrushCacheEntry*>(rect->brush.cachedBrush);
    ASSERT_NE(brush, nullptr);
    // The cache entry exists although its handle is null, so code that reads an entry's brush must
    // expect null.
    EXPECT_EQ(brush->brush, nullptr);
    EXPECT_EQ(GetCurrentObject(r.dc(), OBJ_BRUSH), GetStockObject(NULL_BRUSH));
}

TEST_F(DrawingState, ColoursAndModeAreSetOnlyWhenTheyChange) {
    PaintedReport r(kTwoTexts, 200, 200);
    ASSERT_TRUE(r.ok()) << r.error();
    Installed on(r);
    auto* text = nth<TFTextRecord>(r->headerBands, 0);
    on.service().SetTextColor(255, on.context());
    EXPECT_EQ(GetTextColor(r.dc()), RGB(255, 0, 0));
    ::SetTextColor(r.dc(), RGB(0, 0, 0));
    // The context compares with the colour it remembers, not with the device context. Code that
    // changes the colour directly on the device context therefore leaves the two out of step, and
    // this call does not bring red back.
    on.service().SetTextColor(255, on.context());
    EXPECT_EQ(GetTextColor(r.dc()), RGB(0, 0, 0)) << "remembered: not set again";
    // The background pair: mode 1 or a transparent colour is transparent.
    on.service().SetBackground(text->background, on.context());
    EXPECT_EQ(on.context()->backgroundMode, 0);
    EXPECT_EQ(GetBkMode(r.dc()), OPAQUE);
}

TEST_F(DrawingState, TheEscapementSettingIsReadOnce) {
    PaintedReport r(kTwoTexts, 200, 200);
    ASSERT_TRUE(r.ok()) << r.error();
    Installed on(r);
    LOGFONTW font{};
    font.lfHeight = -12;
    // Escapement is in tenths of a degree, so 900 is a quarter turn.
    font.lfEscapement = 900;
    const RECT box{20, 20, 120, 120};
    // Clearing the journal before each drawing leaves only that drawing's calls, so two results
    // can be compared as text.
    auto drawn = [&] {
        pfStartJournal(r.dc());
        pfClearJournal(r.dc());
        tfDrawEscapementText(on.context(), u"turned", box, font, 0, false);
        return pfJournalCalls(r.dc());
    };
    // This drawing has to come before the setting changes: it guarantees that the setting has
    // already been read.
    const std::string first = drawn();
    EXPECT_FALSE(first.empty());
    zvshrSetProfileString(u"ZV", u"ZVESCAPEMENTMODE", u"1");
    const std::string second = drawn();
    zvshrSetProfileString(u"ZV", u"ZVESCAPEMENTMODE", nullptr);
    // Identical GDI calls show that the new value did not reach the second drawing.
    EXPECT_EQ(second, first);
}

}  // namespace
