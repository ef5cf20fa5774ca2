/*
 * The gallery of graph types (gallery.h) and its icons, our own pictures of each
 * kind drawn into 32 x 32 pixels: axes on white, the data in the graph's first
 * colours, 3D kinds with a shaded depth and solid kinds with lit faces.
 */
#include "graph/ui/gallery.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "base/module_instance.h"
#include "platform/resources.h"

namespace {

// Draws one picture per gallery position and registers the pictures as icons during static
// initialisation; two lookups translate between positions and graph types. draw picks a painter by
// type, and the painters write into a Canvas that clips. This array sets the gallery order, and
// its index ties type, icon and name together: position 2 is type 6, icon 1882 and string 2452.
constexpr int32_t kTypes[kBGRGallerySize] = {0, 1, 6, 11, 12, 13, 15, 2, 7, 16, 14, 4, 9, 3, 8, 5, 10};

constexpr int kSide = 32;
using Pixels = std::array<uint32_t, kSide * kSide>;

constexpr uint32_t kWhite = 0xFFFFFF, kAxis = 0x000000, kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00A000;

// Halves each channel; the mask drops the bit shifted in from the channel above, so 0xFF0000 gives
// 0x7F0000.
uint32_t darker(uint32_t c) { return (c >> 1) & 0x7F7F7F; }
// Sets each channel's top bit: 0xFF0000 gives 0xFF8080.
uint32_t lighter(uint32_t c) { return c | 0x808080; }

struct Canvas {
    Pixels p{};
    Canvas() { p.fill(kWhite); }
    // Ignores points outside the square, which keeps the index within p whatever a painter
    // computes.
    void dot(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < kSide && y < kSide) p[size_t(y * kSide + x)] = c;
    }
    // Both corners are included; reversed corners draw nothing.
    void box(int x0, int y0, int x1, int y1, uint32_t c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) dot(x, y, c);
    }
    // Steps along the longer axis, so the dots leave no gap; equal ends give 0 steps, where the
    // conditionals avoid a division by zero.
    void line(int x0, int y0, int x1, int y1, uint32_t c) {
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= steps; ++i)
            dot(x0 + (steps ? (x1 - x0) * i / steps : 0), y0 + (steps ? (y1 - y0) * i / steps : 0), c);
    }
    void axes() {
        line(3, 2, 3, 28, kAxis);
        line(3, 28, 29, 28, kAxis);
    }
};

// A bar from the baseline: `depth` draws its shaded top and side, `solid` lights them.
void bar(Canvas& c, bool vertical, int at, int from, int to, uint32_t colour, bool depth, bool solid) {
    const int d = depth || solid ? 2 : 0;
    if (vertical) {
        if (d) {
            // The shaded faces sit two pixels right and up; the front is painted last and covers
            // the overlap.
            c.box(at + 1 + d, to - d, at + 4 + d, from - d, solid ? darker(colour) : 0x808080);
            c.box(at + 1, to - d, at + 4 + d - 1, to - 1, solid ? lighter(colour) : 0x808080);
        }
        c.box(at + 1, to, at + 4, from, colour);
    } else {
        if (d) {
            c.box(from + d, at - 3 - d, to + d, at - d, solid ? darker(colour) : 0x808080);
            c.box(to + 1, at - 3 - d + 1, to + d, at, solid ? lighter(colour) : 0x808080);
        }
        c.box(from, at - 3, to, at, colour);
    }
}

void bars(Canvas& c, bool vertical, bool stacked, bool depth, bool solid) {
    const int heights[3] = {12, 20, 16};
    for (int k = 0; k < 3; ++k) {
        // Columns start at x 5, 13 and 21; horizontal bars have their lower edge at y 26, 18 and
        // 10.
        const int at = vertical ? 5 + k * 8 : 26 - k * 8;
        if (vertical) {
            bar(c, true, at, 27, 27 - heights[k], kRed, depth, solid);
            // Blue begins one pixel past red: at height 12 red ends at y 15 and blue covers 14 to
            // 10.
            if (stacked) bar(c, true, at, 27 - heights[k] - 1, 27 - heights[k] - 5, kBlue, false, solid);
        } else {
            bar(c, false, at, 4, 4 + heights[k], kRed, depth, solid);
            if (stacked) bar(c, false, at, 4 + heights[k] + 1, 4 + heights[k] + 5, kBlue, false, solid);
        }
    }
}

// The y values at x 4, 10, 16, 22 and 28; smaller is higher.
const int kLine[5] = {22, 12, 16, 6, 10};

void lineGraph(Canvas& c, bool depth) {
    for (int k = 0; k < 4; ++k) {
        const int x0 = 4 + k * 6, x1 = 4 + (k + 1) * 6;
        if (depth) c.line(x0 + 2, kLine[k] - 2, x1 + 2, kLine[k + 1] - 2, 0x808080);
        c.line(x0, kLine[k], x1, kLine[k + 1], kRed);
        c.line(x0, kLine[k] + 1, x1, kLine[k + 1] + 1, kRed);
    }
}

void areaGraph(Canvas& c, bool depth) {
    for (int x = 4; x <= 28; ++x) {
        // At x 28 the division gives 4, which would read past kLine; capped at 3, the column ends
        // exactly on kLine[4].
        const int k = std::min(3, (x - 4) / 6);
        const int top = kLine[k] + (kLine[k + 1] - kLine[k]) * (x - 4 - k * 6) / 6;
        if (depth) c.line(x + 2, top - 2, x + 2, 25, 0x808080);
        c.line(x, top, x, 27, kGreen);
    }
}

void pieGraph(Canvas& c, bool depth) {
    const double cx = 16, cy = depth ? 13 : 15, r = 12, squash = depth ? 0.7 : 1.0;
    if (depth)
        for (int dy = 1; dy <= 4; ++dy)
            for (int x = 4; x <= 28; ++x) {
                // The rim repeats the ellipse's lower edge one to four pixels down, before the
                // face is painted.
                const double u = (x - cx) / r;
                if (std::abs(u) <= 1) c.dot(x, int(cy + std::sqrt(1 - u * u) * r * squash) + dy, darker(kRed));
            }
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const double u = (x - cx) / r, v = (y - cy) / (r * squash);
            if (u * u + v * v > 1) continue;
            // Screen y grows downward, so v is negated to make angles run counterclockwise.
            const double angle = std::atan2(-v, u);
            c.dot(x, y, angle >= 0 && angle < 2.0 ? kBlue : angle >= 2.0 || angle < -2.5 ? kGreen : kRed);
        }
}

void scatterGraph(Canvas& c) {
    const int points[][2] = {{7, 22}, {11, 15}, {14, 19}, {18, 10}, {22, 13}, {25, 6}};
    for (const auto& p : points) c.box(p[0] - 1, p[1] - 1, p[0] + 1, p[1] + 1, kBlue);
}

Pixels draw(int32_t type) {
    Canvas c;
    // Types 12 and 14 are pies, drawn without axes; elsewhere the axes come first and the data
    // goes over them.
    if (type != 12 && type != 14) c.axes();
    switch (type) {
    case 0: areaGraph(c, false); break;
    case 15: areaGraph(c, true); break;
    case 11: lineGraph(c, false); break;
    case 16: lineGraph(c, true); break;
    case 12: pieGraph(c, false); break;
    case 14: pieGraph(c, true); break;
    case 13: scatterGraph(c); break;
    default: {
        // 1 to 5 bars, 6 to 10 columns: flat, 3D, solid, stacked, stacked solid.
        const bool vertical = type >= 6;
        // Type 9 gives kind 3, stacked and flat; type 5 gives kind 4, stacked with lit faces.
        const int kind = vertical ? type - 6 : type - 1;
        bars(c, vertical, kind == 3 || kind == 4, kind == 1, kind == 2 || kind == 4);
        break;
    }
    }
    return c.p;
}

// The icons, registered when the engine is loaded.
const bool iconsPlaced = [] {
    const std::array<uint8_t, kSide * kSide> opaque{};
    // kTypes and kLine are constant-initialised, so they are ready when this runs.
    for (int position = 0; position < kBGRGallerySize; ++position) {
        const Pixels pixels = draw(kTypes[position]);
        pfRegisterIconResource(tfModuleInstance(), kBGRGalleryFirstIcon + position, kSide, kSide, pixels.data(),
                               opaque.data());
    }
    return true;
}();

} // namespace

// The table holds each type from 0 to 16 once, so the first match is the only one.
int32_t BGRGalleryPositionOfType(int32_t type) {
    for (int position = 0; position < kBGRGallerySize; ++position)
        if (kTypes[position] == type) return position;
    return -1;
}

int32_t BGRGraphTypeOfGalleryPosition(int32_t position) {
    return position >= 0 && position < kBGRGallerySize ? kTypes[position] : -1;
}
