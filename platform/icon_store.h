/*
 * The record behind an icon or cursor handle, shared by the cursor table and
 * the icon calls. Internal to the platform layer.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "platform/win32_types.h"

// A system cursor has only its id; an icon or cursor made from pixels has
// id 0 and its images.
struct HICON__ {
    HICON__() = default;
    HICON__(int systemId) : id(systemId) {}  // a system cursor's table entry
    int id = 0;
    bool icon = true;             // false: a cursor, whose hot spot counts
    int hotX = 0, hotY = 0;
    int width = 0, height = 0;
    // The colour image, 0xAARRGGBB top-down. Without alpha the top byte is
    // 0xFF and the mask decides which pixels show.
    std::vector<uint32_t> pixels;
    // One byte per pixel: 1 where the device shows through (the AND mask).
    std::vector<uint8_t> mask;
    bool hasAlpha = false;        // some pixel is neither opaque nor left out
};
