/*
 * The host's icon loader: an icon file (.ico, or a cursor file read as an
 * icon) turned into an icon handle the painters draw with DrawIconEx, for
 * node icons and the like.
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/icon.h"

// Loads the image of icon file `fileName` (UTF-16 path) closest to width x
// height (0 asks for 32 x 32) at the size the file holds it; DrawIconEx
// stretches it to any box. Answers a new icon the caller frees with
// DestroyIcon, or null when the file is missing, not an icon file, damaged
// or an animated cursor.
HICON zvshrIconLoad(const char16_t* fileName, int width, int height);
// The same from the bytes of a file in memory.
HICON zvshrIconLoadBytes(const uint8_t* bytes, size_t size, int width, int height);
// A cursor from a cursor file (or an icon file, hot spot at its centre): the
// image closest to the system cursor size, its hot spot kept. A new cursor
// the caller frees with DestroyCursor; null as for icons.
HCURSOR zvshrCursorLoad(const char16_t* fileName);
HCURSOR zvshrCursorLoadBytes(const uint8_t* bytes, size_t size);
