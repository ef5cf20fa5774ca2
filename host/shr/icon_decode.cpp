/*
 * The icon and cursor file reader. The directory and each image header are
 * read field by field (little-endian) and every offset and size is checked
 * against the file before anything is read through it. Image pixels go
 * through the picture readers: a bitmap image is given a file header of its
 * own (with the height of its colour half) so the BMP reader decodes it.
 */
#include "host/shr/icon_decode.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "host/shr/picture_decode.h"

namespace {

uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
void put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

// Directory: reserved word 0, type 1 (icon) or 2 (cursor), entry count; then
// 16 bytes per entry: width and height bytes (0 stands for 256), colour
// count, reserved byte, planes (a cursor's hot spot x), bit count (its hot
// spot y), the image's byte count and its offset in the file.
struct Entry {
    int width = 0, height = 0, depth = 0;
    int hotX = 0, hotY = 0;
    uint64_t size = 0, offset = 0;
};

bool isPng(const uint8_t* b, uint64_t size) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return size >= 8 && std::memcmp(b, signature, 8) == 0;
}

bool sideAllowed(int64_t v) { return v > 0 && v <= kZVIconMaxSide; }

// A PNG image: its alpha decides, a left-out pixel shows through.
bool decodePngImage(const uint8_t* b, uint64_t size, ZVDecodedIcon* out) {
    // The header's size (IHDR width and height, big-endian) is checked first,
    // so a large picture inside an icon file is refused before it is decoded.
    if (size < 24) return false;
    auto be32 = [](const uint8_t* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; };
    if (!sideAllowed(be32(b + 16)) || !sideAllowed(be32(b + 20))) return false;
    std::optional<ZVDecodedPicture> p = zvshrDecodePicture(b, size_t(size));
    if (!p || !sideAllowed(p->width) || !sideAllowed(p->height)) return false;
    out->width = p->width;
    out->height = p->height;
    out->hasAlpha = true;
    out->pixels = std::move(p->pixels);
    out->mask.resize(out->pixels.size());
    for (size_t i = 0; i < out->pixels.size(); ++i) out->mask[i] = (out->pixels[i] >> 24) == 0;
    return true;
}

// A bitmap image: info header (size 40 or more, width, height of both halves,
// planes 1, bit count 1/4/8/24/32, compression 0, ..., colours used), the
// colour table, the colour bits, then the 1-bit AND mask, rows bottom-up and
// padded to 32 bits. A 32-bit image may leave the mask out.
bool decodeBitmapImage(const uint8_t* b, uint64_t size, ZVDecodedIcon* out) {
    if (size < 40) return false;
    const uint64_t headerSize = le32(b);
    if (headerSize < 40 || headerSize > size) return false;
    const int64_t width = int32_t(le32(b + 4)), bothHeight = int32_t(le32(b + 8));
    const int bpp = le16(b + 14);
    if (bothHeight <= 0 || bothHeight % 2 != 0 || !sideAllowed(width) || !sideAllowed(bothHeight / 2)) return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
    if (le32(b + 16) != 0) return false;  // compressed bits are not read
    const int64_t height = bothHeight / 2;
    uint64_t colors = le32(b + 32);
    const uint64_t tableMax = bpp <= 8 ? uint64_t(1) << bpp : 0;
    if (colors == 0 || bpp > 8) colors = tableMax;
    if (colors > tableMax) return false;
    const uint64_t bitsOffset = headerSize + colors * 4;
    const uint64_t colorStride = (uint64_t(width) * uint64_t(bpp) + 31) / 32 * 4;
    const uint64_t maskOffset = bitsOffset + colorStride * uint64_t(height);
    const uint64_t maskStride = (uint64_t(width) + 31) / 32 * 4;
    if (maskOffset > size) return false;
    const bool hasMask = maskOffset + maskStride * uint64_t(height) <= size;
    if (!hasMask && bpp != 32) return false;

    // The colour half as a BMP file of its own.
    std::vector<uint8_t> file(14 + size_t(maskOffset));
    file[0] = 'B';
    file[1] = 'M';
    put32(file.data() + 2, uint32_t(file.size()));
    put32(file.data() + 10, uint32_t(14 + bitsOffset));
    std::memcpy(file.data() + 14, b, size_t(maskOffset));
    put32(file.data() + 14 + 8, uint32_t(height));
    put32(file.data() + 14 + 32, uint32_t(colors));
    std::optional<ZVDecodedPicture> p = zvshrDecodePicture(file.data(), file.size());
    if (!p || p->width != width || p->height != height) return false;

    out->width = int(width);
    out->height = int(height);
    out->hasAlpha = p->hasAlpha;
    out->pixels = std::move(p->pixels);
    out->mask.assign(out->pixels.size(), 0);
    if (!hasMask) return true;
    for (int64_t y = 0; y < height; ++y) {
        const uint8_t* row = b + maskOffset + maskStride * uint64_t(height - 1 - y);
        for (int64_t x = 0; x < width; ++x)
            out->mask[size_t(y * width + x)] = (row[x / 8] >> (7 - x % 8)) & 1;
    }
    return true;
}

} // namespace

ZVDecodedIcon zvshrDecodeIcon(const uint8_t* bytes, size_t size, int width, int height) {
    ZVDecodedIcon out;
    if (!bytes || size < 6) return out;
    if (size >= 12 && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "ACON", 4) == 0) {
        out.status = ZVIconStatus::Animated;
        return out;
    }
    const int type = le16(bytes + 2), count = le16(bytes + 4);
    if (le16(bytes) != 0 || (type != 1 && type != 2) || count == 0) return out;
    out.status = ZVIconStatus::Damaged;
    if (6 + uint64_t(count) * 16 > size) return out;

    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i) {
        const uint8_t* e = bytes + 6 + size_t(i) * 16;
        Entry entry;
        entry.width = e[0] ? e[0] : 256;
        entry.height = e[1] ? e[1] : 256;
        entry.depth = type == 1 ? le16(e + 6) : 0;
        entry.hotX = type == 2 ? le16(e + 4) : 0;
        entry.hotY = type == 2 ? le16(e + 6) : 0;
        entry.size = le32(e + 8);
        entry.offset = le32(e + 12);
        if (entry.size == 0 || entry.offset > size || entry.size > size - entry.offset) continue;
        entries.push_back(entry);
    }
    const int wantW = width > 0 ? width : 32, wantH = height > 0 ? height : 32;
    auto distance = [&](const Entry& e) { return std::abs(e.width - wantW) + std::abs(e.height - wantH); };
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (distance(a) != distance(b)) return distance(a) < distance(b);
        if (a.width * a.height != b.width * b.height) return a.width * a.height > b.width * b.height;
        return a.depth > b.depth;
    });
    for (const Entry& e : entries) {
        const uint8_t* image = bytes + e.offset;
        ZVDecodedIcon candidate;
        bool ok = isPng(image, e.size) ? decodePngImage(image, e.size, &candidate)
                                       : decodeBitmapImage(image, e.size, &candidate);
        if (!ok) continue;
        candidate.status = ZVIconStatus::Ok;
        candidate.cursor = type == 2;
        // The hot spot is kept inside the image the file really holds.
        candidate.hotX = std::clamp(type == 2 ? e.hotX : candidate.width / 2, 0, candidate.width - 1);
        candidate.hotY = std::clamp(type == 2 ? e.hotY : candidate.height / 2, 0, candidate.height - 1);
        return candidate;
    }
    return out;
}
