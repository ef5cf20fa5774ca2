// Colour resolution: flag precedence, system colour indexes and the fixed colours.
#include <gtest/gtest.h>

#include "base/colours.h"
#include "platform/syscolors.h"

namespace {

TEST(Colours, FlagsResolveInTheirOrder) {
    const struct {
        uint32_t value;
        uint32_t rgb;
    } cases[] = {
        {0x00FF0000, 0x00FF0000},                      // blue (0x00BBGGRR)
        {0x000000FF, 0x000000FF},
        {0x01ABCDEF, 0x00ABCDEF},                      // an unknown top bit is dropped
        {0x08000000 | 5, GetSysColor(COLOR_WINDOW)},
        {0x08000000 | 15, GetSysColor(COLOR_BTNFACE)},
        {0x08000000 | 127, 0},                         // an index the scheme lacks
        {0x08000000 | 128, 0xFF0000},
        {0x08000000 | 129, 0x0000FF},
        {0x08000000 | 130, 0x800080},
        {0x08000000 | 131, 0x800080},
        {0x08000000 | 132, 0xFFFFFF},
        {0x08010005, GetSysColor(COLOR_WINDOW)},       // only the low 16 bits index
        {0x40000000, GetSysColor(COLOR_WINDOW)},
        {0x10000000, GetSysColor(COLOR_APPWORKSPACE)},
        {0x20000000, GetSysColor(COLOR_WINDOW)},
        {0x04000000, GetSysColor(COLOR_BTNFACE)},
        {0x02000000, GetSysColor(COLOR_WINDOWTEXT)},
        {0x50000000, GetSysColor(COLOR_WINDOW)},       // bit 30 before bit 28
        {0x14000000, GetSysColor(COLOR_APPWORKSPACE)}, // bit 28 before bit 26
        {0x0A000000 | 15, GetSysColor(COLOR_WINDOWTEXT)},   // bit 25 before bit 27
    };
    for (const auto& c : cases) EXPECT_EQ(tfResolveColor(c.value), c.rgb) << std::hex << c.value;
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), 0xFFFFFFu);
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), 0u);
    EXPECT_NE(GetSysColor(COLOR_APPWORKSPACE), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(GetSysColor(-1), 0u);
}

} // namespace
