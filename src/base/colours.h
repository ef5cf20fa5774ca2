/*
 * Colour values of definitions and their resolution to the RGB value to draw with. A
 * colour is 32 bits: the low 24 an RGB value (0x00BBGGRR) unless a flag bit of the top
 * byte names a system colour or a fixed one.
 */
#pragma once
#include <cstdint>

enum : uint32_t {
    TF_COLOR_WINDOW_FLAG = 0x40000000,        // the window background
    TF_COLOR_BACKGROUND_FLAG = 0x20000000,    // also the window background
    TF_COLOR_APPWORKSPACE_FLAG = 0x10000000,
    TF_COLOR_SYSTEM_FLAG = 0x08000000,        // low 16 bits: a system colour index (or 128..131)
    TF_COLOR_BTNFACE_FLAG = 0x04000000,
    TF_COLOR_WINDOWTEXT_FLAG = 0x02000000,
};

// The 0x00BBGGRR value to draw a colour value with (system colours from GetSysColor).
uint32_t tfResolveColor(uint32_t colour);
