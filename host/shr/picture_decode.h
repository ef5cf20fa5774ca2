/*
 * Decoding of the picture files reports name (BMP and PNG) into one pixel
 * layout, kept apart from drawing so that the readers can be fed any bytes:
 * the files come from outside, and a malformed one is refused, never trusted.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// Pixels top-down, one 32-bit word each: alpha in the top byte, then red,
// green, blue, not premultiplied.
struct ZVDecodedPicture {
    int width = 0, height = 0;
    bool hasAlpha = false;     // some pixel is not fully opaque
    std::vector<uint32_t> pixels;
    // A BMP of 1, 4 or 8 bits also keeps its own form: the file's colour table
    // (0x00RRGGBB) and each pixel's index into it, top-down; both empty otherwise.
    int bitCount = 0;
    std::vector<uint32_t> colorTable;
    std::vector<uint8_t> indexes;
};

// The largest side and pixel count a picture may have; larger files are
// refused before any pixel memory is taken.
inline constexpr int kZVPictureMaxSide = 32767;
inline constexpr int64_t kZVPictureMaxPixels = 16 * 1024 * 1024;

// Decodes BMP (uncompressed 1, 4, 8, 24, 32 bits, either row order) or PNG
// bytes; nothing when the bytes are neither or are malformed.
std::optional<ZVDecodedPicture> zvshrDecodePicture(const uint8_t* bytes, size_t size);
