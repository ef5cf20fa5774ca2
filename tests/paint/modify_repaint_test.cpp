// A Modify that changes what a shown report draws paints its window before it
// answers: a text's text, a column's colour, the detail band's colour, an object's
// position, and a new object in every row in view. While redraw is off nothing is
// painted; when it comes on the window shows every change at one paint.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/region.h"
#include "platform/window.h"
#include "tests/paint/painted_report.h"
#include "tf_library.h"
#include "tf_requests.h"

namespace {

using painttest::definition;
using painttest::PaintedReport;
using painttest::PaintWatch;

constexpr int kWidth = 500, kHeight = 60;

// One row: an empty red text, the column a in black, and an empty text over a blue
// background; the rest of the band shows the report's white.
const std::u16string kReport = definition(
    u"", u"detail(height=30)\r\n"
         u"table(column=(type=char(10) name=a dbname=\"t.a\"))\r\n"
         u"text(band=detail x=\"0\" y=\"4\" height=\"20\" width=\"80\" text=\"\" color=\"255\" name=t)\r\n"
         u"column(band=detail id=1 x=\"100\" y=\"4\" height=\"20\" width=\"80\" color=\"0\" name=a)\r\n"
         u"text(band=detail x=\"200\" y=\"4\" height=\"20\" width=\"40\" text=\"\" background.mode=\"0\""
         u" background.color=\"16711680\" name=box)\r\n"
         u"data(\"WWW\")\r\n");

// The pixels of the window's area that lean to the colour's one channel (red, green
// or blue; text edges are blended with the background).
int leaning(HWND window, const RECT& area, COLORREF colour) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF c = pfWindowPixel(window, x, y);
            const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            if (colour == RGB(255, 0, 0)) n += r - std::max(g, b) > 80;
            else if (colour == RGB(0, 255, 0)) n += g - std::max(r, b) > 80;
            else n += b - std::max(r, g) > 80;
        }
    return n;
}

// Runs the request on the window; an error fails the test.
void modify(HWND window, const char16_t* request) {
    char16_t* error = tfModify(window, request);
    EXPECT_EQ(error, nullptr) << zvshrUtf16ToUtf8(request) << ": " << (error ? zvshrUtf16ToUtf8(error) : "");
    if (error) tfStgFree(window, error);
}

class ModifyRepaint : public painttest::PaintTest {
protected:
    // The report shown in a window of its own and painted once.
    static void showPainted(const PaintedReport& r) {
        InvalidateRect(r.window(), nullptr, TRUE);
        UpdateWindow(r.window());
    }
};

TEST_F(ModifyRepaint, AVisibleChangeIsPaintedBeforeTheModifyAnswers) {
    struct Case {
        const char16_t* clause;
        RECT area;        // where the change shows
        COLORREF colour;  // in this colour, absent before
    };
    const Case cases[] = {
        {u"t.text='WWW'", {0, 4, 80, 24}, RGB(255, 0, 0)},
        {u"a.color=16711680", {100, 4, 180, 24}, RGB(0, 0, 255)},
        {u"tabulaform.detail.color=65280", {300, 0, 400, 30}, RGB(0, 255, 0)},
        {u"box.x=400", {400, 4, 440, 24}, RGB(0, 0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.clause));
        PaintedReport r(kReport, kWidth, kHeight, WS_POPUP | WS_VISIBLE);
        ASSERT_TRUE(r.ok()) << r.error();
        showPainted(r);
        ASSERT_EQ(leaning(r.window(), c.area, c.colour), 0);

        modify(r.window(), c.clause);
        RECT update{};
        EXPECT_FALSE(GetUpdateRect(r.window(), &update, FALSE)) << "nothing is left to paint";
        EXPECT_GT(leaning(r.window(), c.area, c.colour), 5);
    }
}

// Three rows of 30 pixels in a window with room for four; the text in each row is
// "WWW" in black.
const std::u16string kThreeRows = definition(
    u"", u"detail(height=30)\r\n"
         u"table(column=(type=char(10) name=a dbname=\"t.a\"))\r\n"
         u"column(band=detail id=1 x=\"100\" y=\"4\" height=\"20\" width=\"80\" color=\"0\" name=a)\r\n"
         u"data(\"WWW\", \"WWW\", \"WWW\")\r\n");

TEST_F(ModifyRepaint, ACreatedObjectIsPaintedInEachRowInViewAndNowhereElse) {
    PaintedReport r(kThreeRows, kWidth, 120, WS_POPUP | WS_VISIBLE);
    ASSERT_TRUE(r.ok()) << r.error();
    showPainted(r);
    const PaintWatch watch(r.window());
    modify(r.window(), u"create text(band=detail x=\"300\" y=\"4\" height=\"20\" width=\"80\" text=\"WWW\""
                       u" color=\"255\" name=n)");
    EXPECT_EQ(watch.paints(), 1);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const int top = 30 * row;
        EXPECT_GT(leaning(r.window(), RECT{300, top + 4, 380, top + 24}, RGB(255, 0, 0)), 5);
        EXPECT_TRUE(watch.painted(300, top + 4) && watch.painted(379, top + 23)) << "the object's box in the row";
        EXPECT_FALSE(watch.painted(450, top + 10)) << "beside the object";
        EXPECT_FALSE(watch.painted(140, top + 10)) << "the column";
        EXPECT_FALSE(watch.painted(340, top + 28)) << "below the object";
    }
    EXPECT_FALSE(watch.painted(340, 100)) << "no row there";
}

// A clause for every object runs a Modify per object inside the one asked for: the
// window is painted once, when the outermost answers.
TEST_F(ModifyRepaint, AClauseForEveryObjectPaintsOnce) {
    PaintedReport r(kReport, kWidth, kHeight, WS_POPUP | WS_VISIBLE);
    ASSERT_TRUE(r.ok()) << r.error();
    showPainted(r);
    const PaintWatch watch(r.window());
    modify(r.window(), u"*.visible=\"0\"");
    EXPECT_EQ(watch.paints(), 1);
    EXPECT_EQ(leaning(r.window(), RECT{200, 4, 240, 24}, RGB(0, 0, 255)), 0) << "the box is hidden";
}

TEST_F(ModifyRepaint, ChangesMadeWhileRedrawIsOffShowAtOnePaintWhenItComesOn) {
    PaintedReport r(kReport, kWidth, kHeight, WS_POPUP | WS_VISIBLE);
    ASSERT_TRUE(r.ok()) << r.error();
    showPainted(r);
    const PaintWatch watch(r.window());
    SendMessageW(r.window(), WM_SETREDRAW, FALSE, 0);
    modify(r.window(), u"t.text='WWW'");
    modify(r.window(), u"box.x=400");
    modify(r.window(), u"create text(band=detail x=\"300\" y=\"4\" height=\"20\" width=\"60\" text=\"\""
                       u" background.mode=\"0\" background.color=\"65280\" name=g)");
    UpdateWindow(r.window());
    pfRunUntilIdle();
    EXPECT_EQ(watch.paints(), 0);
    EXPECT_EQ(leaning(r.window(), RECT{0, 4, 80, 24}, RGB(255, 0, 0)), 0);

    SendMessageW(r.window(), WM_SETREDRAW, TRUE, 0);
    pfRunUntilIdle();
    EXPECT_EQ(watch.paints(), 1);
    EXPECT_GT(leaning(r.window(), RECT{0, 4, 80, 24}, RGB(255, 0, 0)), 5) << "the text's new text";
    EXPECT_EQ(leaning(r.window(), RECT{200, 4, 240, 24}, RGB(0, 0, 255)), 0) << "the box left its place";
    EXPECT_GT(leaning(r.window(), RECT{400, 4, 440, 24}, RGB(0, 0, 255)), 5) << "for its new one";
    EXPECT_GT(leaning(r.window(), RECT{300, 4, 360, 24}, RGB(0, 255, 0)), 5) << "the new object";
}

} // namespace
