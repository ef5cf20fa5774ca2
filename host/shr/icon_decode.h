/*
 * Decoding of icon (.ico) and cursor (.cur) files: a directory of images of
 * several sizes and depths, each a device-independent bitmap with its AND
 * mask or a PNG file. Kept apart from the handles so that the reader can be
 * fed any bytes: the files come from outside and a damaged one is refused.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

enum class ZVIconStatus {
    Ok,
    NotIcon,    // neither an icon nor a cursor file
    Damaged,    // a directory or image that does not fit the file, or no image read here
    Animated,   // an animated cursor file, which is not read here
};

// The image chosen from a file, at the size the file holds it.
struct ZVDecodedIcon {
    ZVIconStatus status = ZVIconStatus::NotIcon;
    bool cursor = false;        // from a cursor file
    int width = 0, height = 0;
    int hotX = 0, hotY = 0;     // a cursor's hot spot; an icon file's is its centre
    bool hasAlpha = false;      // the alpha bytes decide (PNG and 32-bit images with alpha)
    std::vector<uint32_t> pixels;  // 0xAARRGGBB top-down
    std::vector<uint8_t> mask;     // one byte per pixel, 1 where the device shows through
};

// The largest side an icon image may have.
inline constexpr int kZVIconMaxSide = 256;

// Decodes the image of an icon or cursor file closest to width x height
// (the smallest sum of differences; between equals the larger, then the
// deeper; 0 asks for 32 x 32). An image that does not decode is passed over
// for the next closest; the status says why nothing was found.
ZVDecodedIcon zvshrDecodeIcon(const uint8_t* bytes, size_t size, int width, int height);
