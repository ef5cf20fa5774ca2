/*
 * Graph colour values: resolution of system colours, the default cycle and the
 * monochrome hatch of a colour (colour_value.h).
 */
#include "graph/engine/colour_value.h"

#include "platform/syscolors.h"

namespace {

// Flagged values become RGB colours through GetSysColor, and a fixed cycle of 14 colours serves
// both as the defaults and as the key to the monochrome hatches.
constexpr int32_t kCycle[14] = {
    0x808080, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFFFF00, 0xFF00FF,
    0x000080, 0x008000, 0x800000, 0x008080, 0x808000, 0x800080, 0xC000C0,
};

int32_t systemIndex(int32_t value) {
    // The order decides when several flags are set: the first match wins.
    if (value < 0) return COLOR_BACKGROUND;
    if (value & 0x2000000) return COLOR_WINDOWTEXT;
    if (value & 0x10000000) return COLOR_APPWORKSPACE;
    if (value & 0x40000000) return COLOR_WINDOW;
    if (value & 0x4000000) return COLOR_BTNFACE;
    if (value & kBGRSystemIndex) return int16_t(value & 0xFFFF);
    return -2;
}

}  // namespace

int32_t BGRResolveColor(int32_t value) {
    const int32_t index = systemIndex(value);
    if (index == -2) return value;
    return int32_t((uint32_t(value) & 0xFF000000u) | (GetSysColor(index) & 0xFFFFFF));
}

int32_t BGRDefaultColor(int32_t n) { return n < 0 ? 0 : kCycle[n % 14]; }

int32_t BGRShadeOf(int32_t c) {
    // The mask drops the bit shifted in from the channel above: 0x0001FF gives 0x00007F, not
    // 0x0000FF.
    return int32_t(((uint32_t(c) >> 1) & 0x7F7F7Fu) | (uint32_t(c) & 0xFF000000u));
}

int32_t BGRMonoHatchFor(int32_t colour) {
    const uint32_t rgb = bgrRgb(BGRResolveColor(colour));
    // 0x000080 is entry 7, so its hatch is 7 % 6 + 1 = 2.
    for (int32_t n = 0; n < 16; ++n)
        if (bgrRgb(BGRDefaultColor(n)) == rgb) return n % 6 + 1;
    return int32_t(uint32_t(colour) & 1) % 6 + 1;
}
