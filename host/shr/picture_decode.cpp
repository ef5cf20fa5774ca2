/*
 * The BMP and PNG readers behind the picture service. BMP is read field by
 * field (little-endian) with every offset and size checked against the file;
 * PNG goes through cairo's reader after its header's size has been checked,
 * so a hostile header cannot make the reader take huge memory.
 */
#include "host/shr/picture_decode.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace {

uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

bool sizeAllowed(int64_t w, int64_t h) {
    return w > 0 && h > 0 && w <= kZVPictureMaxSide && h <= kZVPictureMaxSide && w * h <= kZVPictureMaxPixels;
}

// File header (14 bytes): "BM", file size, two reserved words, offset of the
// bits. Info header: size 40 or more (later versions only add fields), width,
// height (negative: top-down), planes 1, bit count, compression 0, image size,
// resolutions, colours used, colours important; the colour table follows.
std::optional<ZVDecodedPicture> decodeBmp(const uint8_t* b, size_t size) {
    if (size < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    const uint64_t bitsOffset = le32(b + 10);
    const uint32_t headerSize = le32(b + 14);
    if (headerSize < 40 || 14 + uint64_t(headerSize) > size) return std::nullopt;
    const int64_t width = int32_t(le32(b + 18));
    const int64_t rawHeight = int32_t(le32(b + 22));
    const int planes = le16(b + 26), bpp = le16(b + 28);
    const uint32_t compression = le32(b + 30);
    uint64_t colorsUsed = le32(b + 46);
    const bool topDown = rawHeight < 0;
    const int64_t height = topDown ? -rawHeight : rawHeight;
    if (planes != 1 || compression != 0 || !sizeAllowed(width, height)) return std::nullopt;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return std::nullopt;
    const uint64_t tableMax = bpp <= 8 ? uint64_t(1) << bpp : 0;
    if (colorsUsed == 0) colorsUsed = tableMax;
    if (colorsUsed > tableMax) return std::nullopt;
    const uint64_t tableOffset = 14 + uint64_t(headerSize);
    if (tableOffset + colorsUsed * 4 > size) return std::nullopt;
    const uint64_t stride = (uint64_t(width) * bpp + 31) / 32 * 4;
    if (bitsOffset < tableOffset + colorsUsed * 4 || bitsOffset > size || stride * height > size - bitsOffset)
        return std::nullopt;

    ZVDecodedPicture out;
    out.width = int(width);
    out.height = int(height);
    out.pixels.resize(size_t(width * height));
    const uint8_t* table = b + tableOffset;
    out.bitCount = bpp;
    if (bpp <= 8) {
        for (uint64_t i = 0; i < colorsUsed; ++i) {
            const uint8_t* c = table + i * 4;
            out.colorTable.push_back(uint32_t(c[2]) << 16 | c[1] << 8 | c[0]);
        }
        out.indexes.resize(out.pixels.size());
    }
    bool alphaSeen = false;
    for (int64_t y = 0; y < height; ++y) {
        const uint8_t* row = b + bitsOffset + stride * uint64_t(topDown ? y : height - 1 - y);
        uint32_t* dst = out.pixels.data() + y * width;
        for (int64_t x = 0; x < width; ++x) {
            if (bpp > 8) {
                const uint8_t* p = row + x * (bpp / 8);
                const uint32_t alpha = bpp == 32 ? p[3] : 0xFF;
                alphaSeen = alphaSeen || (bpp == 32 && p[3] != 0);
                dst[x] = alpha << 24 | uint32_t(p[2]) << 16 | p[1] << 8 | p[0];
                continue;
            }
            const uint64_t bit = uint64_t(x) * bpp;
            const unsigned index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
            if (index >= colorsUsed) return std::nullopt;
            out.indexes[size_t(y * width + x)] = uint8_t(index);
            const uint8_t* c = table + index * 4;
            dst[x] = 0xFF000000u | uint32_t(c[2]) << 16 | c[1] << 8 | c[0];
        }
    }
    // A 32-bit file whose fourth bytes are all zero keeps them unused: opaque.
    if (bpp == 32 && !alphaSeen)
        for (uint32_t& p : out.pixels) p |= 0xFF000000u;
    for (uint32_t p : out.pixels) out.hasAlpha = out.hasAlpha || (p >> 24) != 0xFF;
    return out;
}

struct PngStream {
    const uint8_t* bytes;
    size_t size, pos;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* s = static_cast<PngStream*>(closure);
    if (length > s->size - s->pos) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, s->bytes + s->pos, length);
    s->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

// The signature, then the IHDR chunk (length 13, "IHDR", width, height big-endian).
std::optional<ZVDecodedPicture> decodePng(const uint8_t* b, size_t size) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 33 || std::memcmp(b, signature, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0)
        return std::nullopt;
    if (!sizeAllowed(be32(b + 16), be32(b + 20))) return std::nullopt;
    PngStream stream{b, size, 0};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readPng, &stream);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    cairo_surface_flush(surface);
    ZVDecodedPicture out;
    out.width = cairo_image_surface_get_width(surface);
    out.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    out.pixels.resize(size_t(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < out.width; ++x) {
            uint32_t p = row[x];
            if (format != CAIRO_FORMAT_ARGB32) p |= 0xFF000000u;
            const uint32_t a = p >> 24;
            // Cairo premultiplies; undo it so that one layout serves both readers.
            if (a != 0 && a != 0xFF) {
                const uint32_t r = ((p >> 16 & 0xFF) * 255 + a / 2) / a, g = ((p >> 8 & 0xFF) * 255 + a / 2) / a,
                               bl = ((p & 0xFF) * 255 + a / 2) / a;
                p = a << 24 | std::min(r, 255u) << 16 | std::min(g, 255u) << 8 | std::min(bl, 255u);
            }
            out.hasAlpha = out.hasAlpha || a != 0xFF;
            out.pixels[size_t(y) * out.width + x] = p;
        }
    }
    cairo_surface_destroy(surface);
    return out;
}

}  // namespace

std::optional<ZVDecodedPicture> zvshrDecodePicture(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr || size < 8) return std::nullopt;
    if (bytes[0] == 'B' && bytes[1] == 'M') return decodeBmp(bytes, size);
    return decodePng(bytes, size);
}
