// Texts in fonts whose whole numbers reach the ends of the 32-bit range (turned by
// the lowest escapement, sized by the lowest or highest height, zoomed far) paint
// without going outside the arithmetic, and the report's other texts paint beside them.
#include <gtest/gtest.h>

#include <string>

#include "tests/paint/painted_report.h"

namespace {

using painttest::definition;
using painttest::PaintedReport;

class ExtremeFont : public painttest::PaintTest {};

// Black ink in the box (the turned texts write in red).
bool inked(const PaintedReport& r, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (r.pixel(x, y) == RGB(0, 0, 0)) return true;
    return false;
}

TEST_F(ExtremeFont, TextsPaintWhateverTheirFontsNumbers) {
    struct Case {
        int16_t zoom;
        const char16_t* font;
    };
    const Case cases[] = {
        {100, u"font.escapement=\"-2147483648\" font.height=\"-12\""},
        {100, u"font.orientation=\"-2147483648\" font.escapement=\"2147483647\" font.height=\"-12\""},
        {100, u"font.height=\"-2147483648\""},
        {100, u"font.height=\"2147483647\" font.width=\"-2147483648\""},
        {400, u"font.height=\"-2000000000\" font.escapement=\"-2147483648\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.font));
        PaintedReport r(definition(u"",
                                   u"header(height=100)\r\ndetail(height=20)\r\n"
                                   u"table(column=(type=long name=a dbname=\"t.a\"))\r\n"
                                   u"text(band=header x=\"0\" y=\"0\" height=\"20\" width=\"60\" text=\"plain\" "
                                   u"font.face=\"Arial\" font.height=\"-10\" color=\"0\")\r\n"
                                   u"text(band=header x=\"0\" y=\"40\" height=\"40\" width=\"200\" text=\"turned\" "
                                   u"color=\"255\" " + std::u16string(c.font) + u")\r\n"),
                        300, 200);
        ASSERT_TRUE(r.ok()) << r.error();
        r->zoom = c.zoom;
        r.paint(nullptr, RGB(255, 255, 255));
        EXPECT_TRUE(inked(r, 0, 0, 60, 20));
    }
}

}  // namespace
