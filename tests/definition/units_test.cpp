// Unit conversions: the rounding of each unit kind, the zoom steps and the printing
// scale, as tables of lengths at 96 dots per inch.
#include <gtest/gtest.h>

#include "base/coordinates.h"
#include "base/units.h"

namespace {

// Sets units and zoom and leaves the other members at their defaults, which the tests take to mean
// neither printing nor preview. The default zoom of 100 changes nothing.
TFUnitScale scaleOf(int16_t units, int32_t zoom = 100) {
    TFUnitScale s;
    s.units = units;
    s.zoom = zoom;
    return s;
}

// Across and down have separate results because base units scale differently in the two
// directions: 32 of them are 7 pixels across but 8 down.
struct Case {
    int16_t units;
    int32_t zoom;
    int32_t in, x, y;   // in -> across, down
};

// Rounding to whole pixels happens first and the zoom works on that result. 32 base units become 7
// across, then 7 * 1.5 = 10.5, rounded up to 11. Rounding up also goes toward zero for negatives:
// -10.5 gives -10.
TEST(Units, ToPixelsRoundsByUnitKindThenZooms) {
    const Case cases[] = {
        {TF_UNITS_THOUSANDTHS_INCH, 100, 1000, 96, 96},
        {TF_UNITS_THOUSANDTHS_INCH, 100, 1, 0, 0},
        {TF_UNITS_THOUSANDTHS_INCH, 100, -1000, -95, -95},   // truncation after adding 499
        {TF_UNITS_THOUSANDTHS_CM, 100, 2540, 96, 96},
        {TF_UNITS_THOUSANDTHS_CM, 100, -2540, -95, -95},
        {TF_UNITS_BASE, 100, 32, 7, 8},
        {TF_UNITS_BASE, 100, -32, -7, -8},
        {TF_UNITS_BASE, 100, 100, 22, 25},
        {TF_UNITS_BASE, 100, -100, -22, -25},
        {TF_UNITS_PIXELS, 100, 7, 7, 7},
        {TF_UNITS_PIXELS, 0, 7, 7, 7},        // zoom 0 means none
        {TF_UNITS_PIXELS, 150, 7, 11, 11},    // ceiling(10.5)
        {TF_UNITS_PIXELS, 50, 7, 4, 4},       // ceiling(3.5)
        {TF_UNITS_PIXELS, 200, 100, 200, 200},   // an exact product does not round up
        {TF_UNITS_PIXELS, 150, -7, -10, -10},
        {TF_UNITS_BASE, 150, 32, 11, 12},
    };
    for (const Case& c : cases) {
        TFUnitScale s = scaleOf(c.units, c.zoom);
        EXPECT_EQ(tfUnitsToPixelsX(s, c.in), c.x) << "units " << c.units << " zoom " << c.zoom << " v " << c.in;
        EXPECT_EQ(tfUnitsToPixelsY(s, c.in), c.y) << "units " << c.units << " zoom " << c.zoom << " v " << c.in;
    }
}

// The same pixel count is converted in both directions, so base units differ again: 25 pixels are
// 25 * 32 / 7 = 114 across, truncated, and 25 * 4 = 100 down. One pixel is 10.4 thousandths of an
// inch and gives 10.
TEST(Units, ToUnitsRemovesTheZoomAndRoundsBack) {
    const Case cases[] = {
        {TF_UNITS_PIXELS, 50, 4, 8, 8},
        {TF_UNITS_PIXELS, 150, 11, 7, 7},     // 7.33 truncated
        {TF_UNITS_PIXELS, 150, -11, -7, -7},
        {TF_UNITS_PIXELS, 100, 5, 5, 5},
        {TF_UNITS_THOUSANDTHS_INCH, 100, 96, 1000, 1000},
        {TF_UNITS_THOUSANDTHS_INCH, 100, 1, 10, 10},
        {TF_UNITS_THOUSANDTHS_CM, 100, 96, 2540, 2540},
        {TF_UNITS_BASE, 100, 7, 32, 28},
        {TF_UNITS_BASE, 100, -7, -32, -28},
        {TF_UNITS_BASE, 100, 25, 114, 100},
    };
    for (const Case& c : cases) {
        TFUnitScale s = scaleOf(c.units, c.zoom);
        EXPECT_EQ(tfPixelsToUnitsX(s, c.in), c.x) << "units " << c.units << " zoom " << c.zoom << " v " << c.in;
        EXPECT_EQ(tfPixelsToUnitsY(s, c.in), c.y) << "units " << c.units << " zoom " << c.zoom << " v " << c.in;
    }
}

TEST(Units, PrintingUsesTheDeviceResolutionAndThePreviewZoomStacks) {
    TFUnitScale s = scaleOf(TF_UNITS_THOUSANDTHS_INCH);
    s.deviceDpiX = s.deviceDpiY = 600;
    EXPECT_EQ(tfUnitsToPixelsX(s, 1000), 96) << "the device resolution counts only while printing";
    // From here on the same scale object is printing, so the following expectations depend on this
    // line and on the units set last.
    s.printing = true;
    EXPECT_EQ(tfUnitsToPixelsX(s, 1000), 600);
    EXPECT_EQ(tfPixelsToUnitsY(s, 600), 1000);
    s.units = TF_UNITS_BASE;
    EXPECT_EQ(tfUnitsToPixelsX(s, 32), 43);   // 7 screen pixels * 600 / 96
    s.units = TF_UNITS_PIXELS;
    // 10 * 600 / 96 = 62.5 is truncated to 62. The way back, 62 * 96 / 600 = 9.92, is truncated to
    // 9, so a round trip can lose a unit.
    EXPECT_EQ(tfUnitsToPixelsY(s, 10), 62);
    EXPECT_EQ(tfPixelsToUnitsY(s, 62), 9);

    TFUnitScale p = scaleOf(TF_UNITS_PIXELS, 150);
    p.previewZoom = 50;
    EXPECT_EQ(tfUnitsToPixelsX(p, 7), 11) << "the preview zoom counts only in preview";
    p.preview = true;
    EXPECT_EQ(tfUnitsToPixelsX(p, 7), 6);     // ceiling(10.5) = 11, ceiling(5.5) = 6
    // The way back does not restore the 7 either, because both zoom steps rounded up on the way
    // out.
    EXPECT_EQ(tfPixelsToUnitsX(p, 6), 8);     // 6 / 1.5 = 4, 4 / 0.5 = 8
}

TEST(Coordinates, DocumentToClientWithScrollSplitOriginAndClamp) {
    TFDocView view;
    view.scrollX = 100;
    view.rightPaneScrollX = 30;
    view.splitBarWidth = 5;
    view.originX = 2;
    view.originY = 3;
    view.scrollY = 50;
    // With 0 as second argument the main scroll applies: 150 - 100 + 2 = 52.
    EXPECT_EQ(tfDocToClientXWide(view, 0, 150), 52);
    // With a split at 200 the right pane's own scroll replaces the main one, and the split
    // position and bar width are added: 327 in total.
    EXPECT_EQ(tfDocToClientXWide(view, 200, 150), 150 - 30 + 200 + 5 + 2);
    view.nestedChild = true;
    // The child origin is added on top of the earlier sum: 52 + 10 = 62.
    view.childOriginX = 10;
    EXPECT_EQ(tfDocToClientXWide(view, 0, 150), 62);

    // The first value shifts the position down, the second tells whether vertical scrolling
    // applies. Position 10 gives 20 + 10 + 3 = 33 in the fixed band and 33 - 50 = -17 in the
    // scrolling one.
    TFDocBand fixed{20, false}, scrolling{20, true};
    EXPECT_EQ(tfDocToClientY(view, nullptr, 10, false), 13);
    EXPECT_EQ(tfDocToClientY(view, &fixed, 10, false), 33);
    EXPECT_EQ(tfDocToClientY(view, &scrolling, 10, false), -17);

    TFDocView plain;
    // The horizontal conversion returns the wide value and leaves limiting to a separate call,
    // whereas the vertical one limits when its last argument is true.
    EXPECT_EQ(tfClampCoordinate(tfDocToClientXWide(plain, 0, 40000)), 32767);
    EXPECT_EQ(tfClampCoordinate(tfDocToClientXWide(plain, 0, -40000)), -32767);
    EXPECT_EQ(tfDocToClientY(plain, nullptr, -40000, true), -32767);
    EXPECT_EQ(tfDocToClientY(plain, nullptr, 40000, false), 40000);
    EXPECT_EQ(tfClampCoordinate(32767), 32767);
    // The lower limit is -32767, one above the smallest 16-bit value, so the range is symmetric.
    EXPECT_EQ(tfClampCoordinate(-32768), -32767);
}

} // namespace
