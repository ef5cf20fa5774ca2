// The group box: its caption geometry, the frame drawn round it with the caption's
// gap in the top line, right-to-left captions, and the highlighted caption.
#include <gtest/gtest.h>

#include "model/band_record.h"
#include "model/object_record.h"
#include "paint/group_box_layout.h"
#include "platform/syscolors.h"
#include "platform/text.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/table_rows.h"
#include "tests/paint/context_paint_fixture.h"

namespace {

using painttest::kBlack;
using painttest::ContextPaintedReport;

// Both bands are 90 high, so the same box fits in either. In the detail band, row 0 starts at y 90
// and row 1 at y 180.
const std::u16string kBands = u"header(height=90)\r\ndetail(height=90)\r\n"
                              u"table(column=(type=long name=g dbname=\"t.g\"))\r\n";

// The object covers x 10 to 110 and y 10 to 70, and the tests' coordinates derive from these
// numbers. The band decides whether it is painted once or for each of the two data rows; empty
// attributes give a box without a caption.
std::u16string groupBox(const std::u16string& band, const std::u16string& attributes) {
    return kBands + u"groupbox(band=" + band + u" x=\"10\" y=\"10\" width=\"100\" height=\"60\" border=\"2\" " +
           attributes + u")\r\ndata(1, 2)\r\n";
}

// The first black pixel of column x from the top, -1 for none.
int firstBlack(const ContextPaintedReport& r, int x, int from, int to) {
    for (int y = from; y < to; ++y)
        if (r.at(x, y) == kBlack) return y;
    // No line found gives -1, which also fails the callers' lower bounds on the top line.
    return -1;
}

// The right end is exclusive and only exact black counts, so a caption written in red inside the
// gap is not taken for the frame.
bool blackBetween(const ContextPaintedReport& r, int y, int left, int right) {
    for (int x = left; x < right; ++x)
        if (r.at(x, y) == kBlack) return true;
    return false;
}

// The right-to-left numbers mirror the others about the box's centre at x 60: the gap probed at 20
// to 30 becomes 90 to 100.
TEST(GroupBoxPaint, TheFrameRunsThroughTheCaptionWithAGapForIt) {
    const struct {
        const char* what;
        std::u16string attributes;
        int gapLeft, gapRight;   // where the top line is interrupted
        int lineLeft, lineRight; // where it is drawn
    } cases[] = {
        {"left", u"text=\"Ab\" color=\"255\"", 20, 30, 10, 17},
        {"right to left", u"text=\"Ab\" color=\"255\" righttoleft=1", 90, 100, 104, 110},
    };
    for (const auto& c : cases) {
        ContextPaintedReport r(u"color=16777215", groupBox(u"header", c.attributes), 200, 100);
        ASSERT_TRUE(r.ok()) << r.error();
        r.paint();
        // The top line lies within the caption's line, below the object's top.
        const int top = firstBlack(r, 12, 0, 60);
        // Column 12 lies left of the caption in both cases, so the first black pixel there belongs
        // to the top line.
        EXPECT_GT(top, 10) << c.what;
        EXPECT_LT(top, 30) << c.what;
        EXPECT_EQ(firstBlack(r, c.lineLeft, 0, 60), top) << c.what;
        EXPECT_EQ(firstBlack(r, c.lineRight - 1, 0, 60), top) << c.what;
        EXPECT_FALSE(blackBetween(r, top, c.gapLeft, c.gapRight)) << c.what;
        // The sides and the bottom lie just outside the object.
        EXPECT_EQ(r.at(9, 50), kBlack) << c.what;
        EXPECT_EQ(r.at(110, 50), kBlack) << c.what;
        EXPECT_EQ(r.at(60, 70), kBlack) << c.what;
        // Row 69 is the object's last row, so black at 70 and not here places the line outside the
        // object.
        EXPECT_NE(r.at(60, 69), kBlack) << c.what;
    }
}

TEST(GroupBoxPaint, WithoutACaptionTheTopLineIsWhole) {
    ContextPaintedReport r(u"", groupBox(u"header", u""), 200, 100);
    ASSERT_TRUE(r.ok()) << r.error();
    r.paint();
    const int top = firstBlack(r, 50, 0, 60);
    // Stops the test before the loop would read row -1.
    ASSERT_GE(top, 5);
    for (int x = 9; x <= 110; ++x) EXPECT_EQ(r.at(x, top), kBlack) << x;
}

// Lays the box out directly and compares it with text measured in the same font and device
// context. A caption starts 8 pixels inside the object's edge and is 4 wider than its text: a text
// 30 wide gives 18 to 52, or 68 to 102 right to left.
TEST(GroupBoxPaint, CaptionGeometry) {
    ContextPaintedReport r(u"", groupBox(u"header", u"text=\"Name\""), 200, 100);
    ASSERT_TRUE(r.ok()) << r.error();
    r.paint();
    TFPaintService* service = tfPaintService(&r.object());
    TFPaintContext context;
    context.dc = r.dc();
    service->SetPaintContext(&context);
    auto* box = reinterpret_cast<TFGroupBoxRecord*>(r->headerBands->firstObject);
    service->SelectFont(box->font, &context, false, 0);
    TEXTMETRICW metrics{};
    GetTextMetricsW(r.dc(), &metrics);
    SIZE plain{}, prefixed{};
    GetTextExtentPoint32W(r.dc(), u"Name", 4, &plain);
    GetTextExtentPoint32W(r.dc(), u"&Name", 5, &prefixed);

    const struct {
        const char16_t* text;
        uint16_t flags;
        LONG left, right;
    } cases[] = {
        {u"Name", 0, 18, 18 + plain.cx + 4},
        {u"&Name", 0, 18, 18 + prefixed.cx - metrics.tmAveCharWidth + 4},
        {u"Name", TF_OBJF_RIGHTTOLEFT, 102 - plain.cx - 4, 102},
        {u"", 0, 18, 18},
    };
    for (const auto& c : cases) {
        // All cases share one record, so its flags are put back after each layout; otherwise the
        // right-to-left flag would carry into the last case.
        const uint16_t flags = box->header.flags;
        box->header.flags = uint16_t(flags | c.flags);
        // The layout also changes this rectangle, so each case starts with a fresh one.
        RECT rc{10, 10, 110, 70};
        TFGroupBoxLayout layout;
        tfLayoutGroupBox(*service, box, c.text, 2, false, &rc, &layout);
        box->header.flags = flags;
        const bool captioned = *c.text != 0;
        EXPECT_EQ(layout.caption.left, c.left);
        EXPECT_EQ(layout.caption.right, c.right);
        EXPECT_EQ(layout.caption.top, 10);
        EXPECT_EQ(layout.caption.bottom, captioned ? 10 + metrics.tmHeight : 10);
        // The gap is 2 pixels narrower than the caption at each end; without a caption it is
        // empty, at 18.
        EXPECT_EQ(layout.gap.left, captioned ? c.left + 2 : c.left);
        EXPECT_EQ(layout.gap.right, captioned ? c.right - 2 : c.right);
        // The frame's one-pixel lines lie outside the object; its top runs through
        // the caption's middle; the whole box reaches up to the caption's top.
        EXPECT_EQ(layout.frame.left, 9);
        EXPECT_EQ(layout.frame.right, 111);
        EXPECT_EQ(layout.frame.bottom, 71);
        // With a text height of 16 the top is 10 + 8 - 1 = 17; without a caption it is 9.
        EXPECT_EQ(layout.frame.top, (captioned ? 10 + metrics.tmHeight / 2 : 10) - 1);
        EXPECT_EQ(layout.inner.top, captioned ? 10 + metrics.tmHeight : 10);
        EXPECT_EQ(rc.top, 10);
        EXPECT_EQ(rc.left, 9);
        EXPECT_EQ(rc.bottom, 71);
    }
    // The context is destroyed before the report, so the service is detached from it first.
    service->SetPaintContext(nullptr);
}

TEST(GroupBoxPaint, AHighlightedRowShowsTheCaptionOnTheHighlight) {
    ContextPaintedReport r(u"color=16777215", groupBox(u"detail", u"text=\"Caption text\" color=\"0\""), 200, 300);
    ASSERT_TRUE(r.ok()) << r.error();
    // Rows count from 0 here, so this selects the second one.
    tfBufferByKind(r->table, TF_BUFFER_PRIMARY)->row(1)->trailer.status |= TF_ROW_SELECTED;
    r.paint();
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT), highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    // Row 2 starts at y 180: its caption is not filled, and its text is in the
    // highlight-text colour where row 1's is black.
    bool rowOneBlack = false, rowTwoText = false, rowTwoBlack = false;
    // The area holds caption text but no frame line: the sides and bottom lie outside it and the
    // top line is interrupted there, so black can only come from the text.
    for (int y = 0; y < 60; ++y)
        for (int x = 20; x < 60; ++x) {
            rowOneBlack |= r.at(x, 90 + y) == kBlack;
            rowTwoText |= r.at(x, 180 + y) == highlightText;
            rowTwoBlack |= r.at(x, 180 + y) == kBlack;
        }
    EXPECT_TRUE(rowOneBlack);
    EXPECT_TRUE(rowTwoText);
    EXPECT_FALSE(rowTwoBlack);
    // Right of the box but still in the second row, where the highlight fills the background.
    EXPECT_EQ(r.at(150, 250), highlight);
}

TEST(GroupBoxPaint, AHeaderBoxKeepsItsColourOverASelectedFirstRow) {
    ContextPaintedReport r(u"color=16777215", groupBox(u"header", u"text=\"Caption text\" color=\"0\""), 200, 300);
    ASSERT_TRUE(r.ok()) << r.error();
    tfBufferByKind(r->table, TF_BUFFER_PRIMARY)->row(0)->trailer.status |= TF_ROW_SELECTED;
    r.paint();
    bool black = false;
    // These lines lie in the header, above row 0's start at y 90, so the selected row's own pixels
    // cannot count.
    for (int y = 0; y < 40; ++y)
        for (int x = 20; x < 60; ++x) black |= r.at(x, y) == kBlack;
    EXPECT_TRUE(black);
}

} // namespace
