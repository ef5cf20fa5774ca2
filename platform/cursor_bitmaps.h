/*
 * The two-colour rendition of a cursor made from an image, as a window system
 * with monochrome cursors takes it (the X11 presenter hands it to the X
 * server): a mask of the pixels the cursor shows and, among them, which show
 * the foreground (black) and which the background (white).
 */
#pragma once
#include <cstdint>
#include <vector>

#include "platform/cursor.h"

struct PFCursorBitmaps {
    int width = 0, height = 0;
    int hotX = 0, hotY = 0;
    int bytesPerRow = 0;            // whole bytes per row
    // Rows from the top; in each byte the leftmost pixel is the lowest bit.
    std::vector<uint8_t> source;    // set: the foreground (black), clear: the background (white)
    std::vector<uint8_t> mask;      // set: the cursor shows the pixel
};

// The rendition of `cursor`, made from pixels (a resource, a file, or
// CreateIconIndirect). A pixel shows where the AND mask hides the screen (or,
// for an image with alpha, where it is at least half opaque), dark colours
// as the foreground and light ones as the background; a pixel that inverts
// the screen (mask set, colour not black) shows as the foreground, so that
// it stays visible. False for null, a system cursor or an invalid handle.
bool pfCursorBitmaps(HCURSOR cursor, PFCursorBitmaps* out);
