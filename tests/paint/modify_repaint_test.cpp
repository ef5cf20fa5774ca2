// A Modify that changes what a shown report draws leaves its window to be painted
// again, and the next update shows the change: a text's text, a column's colour, the
// detail band's colour and an object's position.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/paint.h"
#include "tests/paint/painted_report.h"
#include "tf_library.h"
#include "tf_requests.h"

namespace {

using painttest::definition;
using painttest::PaintedReport;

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

class ModifyRepaint : public painttest::PaintTest {};

TEST_F(ModifyRepaint, AVisibleChangeIsPaintedAtTheNextUpdate) {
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
        InvalidateRect(r.window(), nullptr, TRUE);
        UpdateWindow(r.window());
        ASSERT_EQ(leaning(r.window(), c.area, c.colour), 0);

        char16_t* error = tfModify(r.window(), c.clause);
        EXPECT_EQ(error, nullptr) << (error ? zvshrUtf16ToUtf8(error) : "");
        if (error) tfStgFree(r.window(), error);
        RECT update{};
        EXPECT_TRUE(GetUpdateRect(r.window(), &update, FALSE));
        UpdateWindow(r.window());
        EXPECT_GT(leaning(r.window(), c.area, c.colour), 5);
    }
}

} // namespace
