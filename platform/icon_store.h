/*
 * The record behind an icon or cursor handle, shared by the cursor table and
 * the icon calls. Internal to the platform layer.
 */
#pragma once
#include <cstdint>
#include <memory>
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
    // A module's cursor resource handed out by LoadCursorW: like a system
    // cursor it is shared and never destroyed.
    bool shared = false;
};

namespace pf {

// A new handle for an icon or cursor record; handles are never reused.
HICON__* addIconRecord(std::unique_ptr<HICON__> record);
// The record behind an icon or cursor made from pixels (shared ones too),
// null for a system cursor or anything else.
HICON__* iconRecord(HICON__* handle);
// The cursor resource `name` of `module` (an id), as LoadCursorW (shared) or
// LoadImageW (a copy at cx x cy, 0 for its own size, the caller destroys).
HICON__* loadCursorResource(HINSTANCE module, const char16_t* name, int cx, int cy, bool shared);
// The icon resource `name` of `module`, in the same way.
HICON__* loadIconResource(HINSTANCE module, const char16_t* name, int cx, int cy, bool shared);

} // namespace pf
