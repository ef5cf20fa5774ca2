// Icon and cursor files: the reader's choice of image and its refusal of
// damaged files, icons drawn through their masks and alpha, and cursors
// loaded from files for windows.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "draw_canvas.h"
#include "host/shr/icon_decode.h"
#include "host/shr/icon_load.h"
#include "host/shr/input_helpers.h"
#include "platform/icon.h"
#include "platform/journal.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the low 16 bits of v, low byte first, the byte order of icon files; higher bits are
// dropped. The builders below write their multi-byte header fields through this and put32.
void put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
// Low half first, so 40 becomes the bytes 28 00 00 00 in hex.
void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// 0xAARRGGBB of pixel (x, y) and whether the mask lets the device show there.
using ColorAt = std::function<uint32_t(int, int)>;
using MaskAt = std::function<bool(int, int)>;

// A bitmap image of an icon file: info header, colour table (indexed depths:
// entry 0 black, entry 1 the colour of pixel (0, 0), given to every pixel that
// is not black), colour bits and AND mask, rows bottom-up.
Bytes dibImage(int w, int h, int bpp, ColorAt color, MaskAt mask, bool withMask = true) {
    Bytes b;
    // The info header's own size: three 4-byte fields, two 2-byte fields and the six zeros below
    // add up to 40 bytes.
    put32(b, 40);
    put32(b, uint32_t(w));
    // An icon's header counts the colour rows and the mask rows together, so a 16-pixel image says
    // 32. The doubled height is written even when withMask is false.
    put32(b, uint32_t(h * 2));
    put16(b, 1);
    put16(b, uint32_t(bpp));
    // Compression, image size, two resolutions and two colour counts. Zero means uncompressed, and
    // a zero count of colours means a full table of 2^bpp entries, which is why the table below is
    // padded to that length.
    for (int i = 0; i < 6; ++i) put32(b, 0);
    if (bpp <= 8) {
        put32(b, 0x000000);
        put32(b, color(0, 0) & 0xFFFFFF);
        for (int i = 2; i < (1 << bpp); ++i) put32(b, 0);
    }
    // Rows are padded to whole groups of 4 bytes: 16 pixels take 48 bytes at 24 bits, and 4 bytes
    // rather than 2 at 1 bit.
    const int stride = (w * bpp + 31) / 32 * 4;
    for (int y = h - 1; y >= 0; --y) {
        Bytes row(size_t(stride), 0);
        for (int x = 0; x < w; ++x) {
            uint32_t c = color(x, y);
            if (bpp <= 8) {
                // Sets the lowest bit of the pixel's index, which makes it entry 1. The leftmost
                // pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and gives 0x10, x =
                // 1 shifts by 0 and gives 0x01. Alpha plays no part in telling black from the
                // rest.
                if (c & 0xFFFFFF) row[size_t(x * bpp / 8)] |= uint8_t(1 << (8 - bpp - x * bpp % 8));
                continue;
            }
            // True-colour pixels are stored blue, green, red, with alpha as a fourth byte only at
            // 32 bits.
            uint8_t* p = row.data() + x * (bpp / 8);
            p[0] = uint8_t(c);
            p[1] = uint8_t(c >> 8);
            p[2] = uint8_t(c >> 16);
            if (bpp == 32) p[3] = uint8_t(c >> 24);
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    if (!withMask) return b;
    // The mask is a 1-bit image with its own padding, whatever the colour depth: 4 bytes a row for
    // widths up to 32. The leftmost pixel is the top bit, 0x80.
    const int maskStride = (w + 31) / 32 * 4;
    for (int y = h - 1; y >= 0; --y) {
        Bytes row(size_t(maskStride), 0);
        for (int x = 0; x < w; ++x)
            if (mask(x, y)) row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

// cairo may hand over the PNG in several pieces, so each call appends to the Bytes that closure
// points to. Any status other than success would make cairo stop writing.
cairo_status_t appendPng(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<Bytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// A w x h PNG image of one colour with alpha.
Bytes pngImage(int w, int h, uint32_t argb) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    // cairo takes the colour not yet multiplied by alpha and multiplies it itself, so argb is
    // passed on as it stands; painting over the new, fully transparent surface leaves just this
    // colour.
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                          (argb >> 24) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    Bytes out;
    cairo_surface_write_to_png_stream(s, appendPng, &out);
    cairo_surface_destroy(s);
    return out;
}

// One image with its directory entry. The entry has a single pair of 16-bit fields for either the
// hot spot or the planes and depth, so iconFile uses hotX and hotY for type 2 only and depth for
// the other types.
struct Image {
    int width, height;       // as the directory gives them (256 is written 0)
    Bytes bytes;
    int hotX = 0, hotY = 0;  // cursor files
    int depth = 32;          // the directory's bit count (icon files)
};

// A directory (type 1 icon, 2 cursor) followed by the images in order.
Bytes iconFile(int type, const std::vector<Image>& images) {
    Bytes b;
    put16(b, 0);
    put16(b, uint32_t(type));
    put16(b, uint32_t(images.size()));
    // Images start after the 6-byte header and one 16-byte entry each: with two images the first
    // begins at byte 38. The offset then moves on by each image's size, so the bytes must be
    // appended in the same order as the entries.
    uint32_t offset = uint32_t(6 + 16 * images.size());
    for (const Image& i : images) {
        // Only one byte is kept for each side, which turns 256 into 0.
        b.push_back(uint8_t(i.width & 0xFF));
        b.push_back(uint8_t(i.height & 0xFF));
        b.push_back(0);
        b.push_back(0);
        put16(b, type == 2 ? uint32_t(i.hotX) : 1);
        put16(b, type == 2 ? uint32_t(i.hotY) : uint32_t(i.depth));
        put32(b, uint32_t(i.bytes.size()));
        put32(b, offset);
        offset += uint32_t(i.bytes.size());
    }
    for (const Image& i : images) b.insert(b.end(), i.bytes.begin(), i.bytes.end());
    return b;
}

const ColorAt red = [](int, int) { return 0xFFFF0000u; };
const MaskAt noMask = [](int, int) { return false; };
// Left half opaque, right half shows through.
const MaskAt rightHalf = [](int x, int) { return x >= 8; };
// Red where rightHalf is clear, black (nothing to lay over the device) where it is set.
const ColorAt leftRed = [](int x, int) { return x < 8 ? 0xFFFF0000u : 0xFF000000u; };

// The directory's depth is set to the real one; left at the default 32, a 4-bit and a 24-bit image
// of the same size would look equally deep in the directory.
Image dib(int w, int h, int bpp, ColorAt color = red, MaskAt mask = noMask) {
    Image image{w, h, dibImage(w, h, bpp, color, mask)};
    image.depth = bpp;
    return image;
}

// An asked size of 0 by 0 leaves the choice of size to the decoder.
struct GoodCase {
    const char* name;
    Bytes file;
    int askW, askH;
    int width, height;
    uint32_t pixel;       // pixel (0, 0) of the chosen image
    bool hasAlpha;
};

TEST(IconDecode, ChoosesTheImageClosestToTheAskedSize) {
    const ColorAt blue = [](int, int) { return 0xFF0000FFu; };
    // Each size has its own colour, so pixel (0, 0) tells which image was taken.
    const Bytes twoSizes = iconFile(1, {dib(16, 16, 24), dib(32, 32, 24, blue)});
    // Asked for 20, the 16-pixel image is 4 away and the 32-pixel one 12; asked for 24, both are 8
    // away and the larger wins. The damaged image has 30 bytes, too few for a 40-byte info header,
    // so the decoder must go on to the next closest.
    const GoodCase cases[] = {
        {"small asked", twoSizes, 16, 16, 16, 16, 0xFFFF0000u, false},
        {"large asked", twoSizes, 32, 32, 32, 32, 0xFF0000FFu, false},
        {"nothing asked gives 32", twoSizes, 0, 0, 32, 32, 0xFF0000FFu, false},
        {"nearer to the small one", twoSizes, 20, 20, 16, 16, 0xFFFF0000u, false},
        {"between equals the larger", iconFile(1, {dib(16, 16, 24), dib(32, 32, 24, blue)}), 24, 24, 32, 32,
         0xFF0000FFu, false},
        {"between equal sizes the deeper", iconFile(1, {dib(16, 16, 4), dib(16, 16, 24, blue)}), 16, 16, 16, 16,
         0xFF0000FFu, false},
        {"four bits", iconFile(1, {dib(16, 16, 4)}), 16, 16, 16, 16, 0xFFFF0000u, false},
        {"eight bits", iconFile(1, {dib(16, 16, 8)}), 16, 16, 16, 16, 0xFFFF0000u, false},
        {"one bit", iconFile(1, {dib(16, 16, 1, [](int, int) { return 0xFFFFFFFFu; })}), 16, 16, 16, 16, 0xFFFFFFFFu,
         false},
        {"32-bit alpha", iconFile(1, {dib(16, 16, 32, [](int, int) { return 0x80FF0000u; })}), 16, 16, 16, 16,
         0x80FF0000u, true},
        {"32-bit without mask", iconFile(1, {Image{8, 8, dibImage(8, 8, 32, red, noMask, false)}}), 8, 8, 8, 8,
         0xFFFF0000u, false},
        {"PNG image, 256 written as 0", iconFile(1, {Image{256, 256, pngImage(256, 256, 0xFF00FF00u)}}), 0, 0, 256,
         256, 0xFF00FF00u, true},
        {"damaged closest image passed over",
         iconFile(1, {Image{16, 16, Bytes(30, 0)}, dib(32, 32, 24, blue)}), 16, 16, 32, 32, 0xFF0000FFu, false},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.name);
        ZVDecodedIcon d = zvshrDecodeIcon(c.file.data(), c.file.size(), c.askW, c.askH);
        ASSERT_EQ(d.status, ZVIconStatus::Ok);
        EXPECT_EQ(d.width, c.width);
        EXPECT_EQ(d.height, c.height);
        ASSERT_EQ(d.pixels.size(), size_t(c.width) * size_t(c.height));
        EXPECT_EQ(d.pixels[0], c.pixel);
        // This doesn't simply follow the depth: the 32-bit bitmap whose alpha is 255 throughout
        // counts as having none, while the PNG with full alpha counts as having it.
        EXPECT_EQ(d.hasAlpha, c.hasAlpha);
        EXPECT_FALSE(d.cursor);
        // An icon's directory has no hot spot, so the centre is expected: 8 for a width of 16.
        EXPECT_EQ(d.hotX, c.width / 2);
    }
}

TEST(IconDecode, ReadsTheMaskRowsFromTheBottom) {
    // Masks the four lowest rows, which come first in the file. A reader that didn't turn the rows
    // over would mark rows 0 to 3 instead. The decoded mask has one element per pixel, so row 12,
    // column 3 is at 12 * 16 + 3.
    const MaskAt lowerRows = [](int, int y) { return y >= 12; };
    const Bytes file = iconFile(1, {dib(16, 16, 24, red, lowerRows)});
    ZVDecodedIcon d = zvshrDecodeIcon(file.data(), file.size(), 16, 16);
    ASSERT_EQ(d.status, ZVIconStatus::Ok);
    EXPECT_EQ(d.mask[0], 0);
    EXPECT_EQ(d.mask[11 * 16 + 3], 0);
    EXPECT_EQ(d.mask[12 * 16 + 3], 1);
    EXPECT_EQ(d.mask[15 * 16 + 15], 1);
}

TEST(IconDecode, RefusesDamagedFiles) {
    const Bytes good = iconFile(1, {dib(16, 16, 24)});
    // Gives a copy of the good file with some bytes overwritten from at on, so each case differs
    // from a readable file in one place.
    auto changed = [&](size_t at, std::initializer_list<uint8_t> bytes) {
        Bytes b = good;
        size_t i = at;
        for (uint8_t v : bytes) b[i++] = v;
        return b;
    };
    // That is byte 22. The only directory entry starts at byte 6, with the image's size at 14 and
    // its offset at 18. Inside the info header the width is at 4, the height at 8, the bit count
    // at 14 and the compression at 16.
    const size_t header = 6 + 16;  // the image's info header starts here
    // NotIcon is for files whose first 6 bytes don't announce an icon or cursor directory, Damaged
    // for those that do but can't be read further. In the wrap-around case the size 0xFFFFFFFF
    // plus the offset 22 is 21 in 32 bits, which would pass a plain check against the file's
    // length. The image cut short loses 40 of its 64 mask bytes and keeps all its colours.
    struct Case {
        const char* name;
        Bytes file;
        ZVIconStatus status;
    } cases[] = {
        {"empty", Bytes{}, ZVIconStatus::NotIcon},
        {"a bitmap file", Bytes{'B', 'M', 0, 0, 0, 0, 0, 0}, ZVIconStatus::NotIcon},
        {"reserved word set", changed(0, {1}), ZVIconStatus::NotIcon},
        {"type 3", changed(2, {3}), ZVIconStatus::NotIcon},
        {"no entries", changed(4, {0, 0}), ZVIconStatus::NotIcon},
        {"directory cut short", Bytes(good.begin(), good.begin() + 14), ZVIconStatus::Damaged},
        {"count beyond the file", changed(4, {0xFF, 0xFF}), ZVIconStatus::Damaged},
        {"offset beyond the file", changed(18, {0xFF, 0xFF, 0, 0}), ZVIconStatus::Damaged},
        {"size beyond the file", changed(14, {0xFF, 0xFF, 0, 0}), ZVIconStatus::Damaged},
        {"size and offset wrap around", changed(14, {0xFF, 0xFF, 0xFF, 0xFF}), ZVIconStatus::Damaged},
        {"image cut short", Bytes(good.begin(), good.end() - 40), ZVIconStatus::Damaged},
        {"info header too small", changed(header, {12}), ZVIconStatus::Damaged},
        {"odd double height", changed(header + 8, {31}), ZVIconStatus::Damaged},
        {"negative height", changed(header + 8, {0xE0, 0xFF, 0xFF, 0xFF}), ZVIconStatus::Damaged},
        {"wider than 256", changed(header + 4, {0x2C, 0x01}), ZVIconStatus::Damaged},
        {"3 bits per pixel", changed(header + 14, {3}), ZVIconStatus::Damaged},
        {"compressed bits", changed(header + 16, {1}), ZVIconStatus::Damaged},
        {"table larger than the depth", [] {
             Bytes b = iconFile(1, {dib(16, 16, 1)});
             // Byte 32 of the info header is the count of colours used; a 1-bit image can have at
             // most 2.
             b[6 + 16 + 32] = 3;
             return b;
         }(), ZVIconStatus::Damaged},
        {"PNG image cut short", [] {
             // The first half still holds the PNG signature, so the image is recognised as PNG and
             // fails only while being read.
             Bytes png = pngImage(16, 16, 0xFF00FF00u);
             png.resize(png.size() / 2);
             return iconFile(1, {Image{16, 16, png}});
         }(), ZVIconStatus::Damaged},
        {"animated cursor", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'C', 'O', 'N'}, ZVIconStatus::Animated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZVDecodedIcon d = zvshrDecodeIcon(c.file.data(), c.file.size(), 16, 16);
        EXPECT_EQ(d.status, c.status);
        EXPECT_TRUE(d.pixels.empty());
        EXPECT_EQ(zvshrIconLoadBytes(c.file.data(), c.file.size(), 16, 16), nullptr);
    }
}

TEST(IconDecode, KeepsTheCursorsHotSpotInsideTheImage) {
    Image at{16, 16, dibImage(16, 16, 24, red, noMask), 5, 7};
    Image beyond{16, 16, dibImage(16, 16, 24, red, noMask), 40, 3};
    // A 16-pixel image has columns 0 to 15, so a hot spot at 40 is pulled back to 15 while the
    // row, 3, stays.
    for (auto [image, x, y] : {std::tuple{at, 5, 7}, std::tuple{beyond, 15, 3}}) {
        const Bytes file = iconFile(2, {image});
        ZVDecodedIcon d = zvshrDecodeIcon(file.data(), file.size(), 32, 32);
        ASSERT_EQ(d.status, ZVIconStatus::Ok);
        EXPECT_TRUE(d.cursor);
        EXPECT_EQ(d.hotX, x);
        EXPECT_EQ(d.hotY, y);
    }
}

// An icon over a white canvas: red where the mask is clear, the canvas where
// it is set, and the canvas inverted where the mask is set under a white pixel.
TEST(IconDraw, DrawsThroughTheMask) {
    // Under the set mask on the right, the top four rows are white and the others black, so one
    // icon covers inverting as well as leaving the canvas alone.
    const ColorAt color = [](int x, int y) { return x >= 8 && y < 4 ? 0xFFFFFFFFu : x < 8 ? 0xFFFF0000u : 0xFF000000u; };
    const Bytes file = iconFile(1, {dib(16, 16, 24, color, rightHalf)});
    HICON icon = zvshrIconLoadBytes(file.data(), file.size(), 16, 16);
    ASSERT_NE(icon, nullptr);
    DrawCanvas canvas(40, 40, RGB(0, 200, 0));
    // The 16-pixel icon fills a 32-pixel box from 4 to 35, each icon pixel covering 2 by 2 on the
    // canvas. Canvas (25, 5) thus shows icon pixel (10, 0), white under a set mask: 200 in green
    // becomes 255 ^ 200 = 55, and the zeros in red and blue become 255.
    ASSERT_TRUE(DrawIconEx(canvas.dc(), 4, 4, icon, 32, 32, 0, nullptr, DI_NORMAL));
    struct {
        int x, y;
        COLORREF expected;
    } pixels[] = {
        {4, 4, RGB(255, 0, 0)},         // opaque half, stretched twice
        {19, 35, RGB(255, 0, 0)},
        {20, 20, RGB(0, 200, 0)},       // masked half shows the canvas
        {35, 35, RGB(0, 200, 0)},
        {25, 5, RGB(255, 55, 255)},     // masked white inverts the canvas
        {2, 2, RGB(0, 200, 0)},         // outside the box
        {36, 36, RGB(0, 200, 0)},
    };
    for (const auto& p : pixels) EXPECT_EQ(canvas.at(p.x, p.y), p.expected) << p.x << "," << p.y;

    DrawCanvas maskOnly(16, 16, RGB(0, 200, 0));
    // A width and height of 0 draw the icon at its own size. The mask alone blackens the canvas
    // where it is clear and keeps it where it is set.
    ASSERT_TRUE(DrawIconEx(maskOnly.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_MASK));
    EXPECT_EQ(maskOnly.at(2, 2), RGB(0, 0, 0));
    EXPECT_EQ(maskOnly.at(12, 12), RGB(0, 200, 0));
    // Flags that ask for neither mask nor image make the call fail, and so does a handle already
    // destroyed, below.
    EXPECT_FALSE(DrawIconEx(maskOnly.dc(), 0, 0, icon, 0, 0, 0, nullptr, 0));
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DrawIconEx(maskOnly.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
}

TEST(IconDraw, BlendsByAlpha) {
    const Bytes file = iconFile(1, {Image{8, 8, pngImage(8, 8, 0x80FF0000u)}});
    HICON icon = zvshrIconLoadBytes(file.data(), file.size(), 8, 8);
    ASSERT_NE(icon, nullptr);
    DrawCanvas canvas(8, 8, RGB(0, 0, 255));
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    // The flicker brush fills the box first: the icon lands on white.
    ASSERT_TRUE(DrawIconEx(canvas.dc(), 0, 0, icon, 0, 0, 0, white, DI_NORMAL));
    // Alpha 0x80 is 128 of 255, so white keeps 127 in green and blue. Over the blue canvas green
    // would be 0, which shows that the brush was laid down first. The tolerance of 2 allows for
    // rounding when colours are multiplied by alpha.
    COLORREF c = canvas.at(3, 3);
    EXPECT_EQ(GetRValue(c), 255);
    EXPECT_NEAR(GetGValue(c), 127, 2);
    EXPECT_NEAR(GetBValue(c), 127, 2);
    DeleteObject(white);
    DestroyIcon(icon);
}

TEST(IconDraw, JournalKeepsWhatLandsOnPaper) {
    const Bytes file = iconFile(1, {dib(16, 16, 24, leftRed, rightHalf)});
    HICON icon = zvshrIconLoadBytes(file.data(), file.size(), 16, 16);
    ASSERT_NE(icon, nullptr);
    HDC journal = pfCreateJournalDC();
    ASSERT_TRUE(DrawIconEx(journal, 10, 20, icon, 64, 64, 0, nullptr, DI_NORMAL));
    std::vector<PFJournalEntry> entries = pfJournal(journal);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].call, "DrawIconEx");
    // The box is recorded by its edges, not its size: 10 + 64 and 20 + 64. The image beside it
    // keeps the icon's own 16 pixels, unstretched.
    EXPECT_EQ(entries[0].args.substr(0, 11), "10,20,74,84");
    ASSERT_TRUE(entries[0].image);
    EXPECT_EQ(entries[0].image->width, 16);
    EXPECT_EQ(entries[0].image->pixels[0], 0xFFFF0000u);
    EXPECT_EQ(entries[0].image->pixels[15], 0u);  // left out: the paper stays
    DeleteDC(journal);
    DestroyIcon(icon);
}

TEST(IconHandles, InfoRoundTripAndDestruction) {
    // Live icons are counted for the whole process, so the test compares with the count at its
    // start.
    const int before = pfLiveIconCount();
    const Bytes file = iconFile(2, {Image{16, 16, dibImage(16, 16, 24, leftRed, rightHalf), 3, 4}});
    HCURSOR cursor = zvshrCursorLoadBytes(file.data(), file.size());
    ASSERT_NE(cursor, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 3u);
    EXPECT_EQ(info.yHotspot, 4u);
    HICON copy = CreateIconIndirect(&info);
    ASSERT_NE(copy, nullptr);
    // GetIconInfo hands out bitmaps that the caller must delete. Deleting them before the copy is
    // drawn shows that the copy doesn't depend on them.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DrawCanvas canvas(16, 16, RGB(0, 0, 255));
    ASSERT_TRUE(DrawIconEx(canvas.dc(), 0, 0, copy, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(canvas.at(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(canvas.at(12, 1), RGB(0, 0, 255));
    EXPECT_EQ(pfLiveIconCount(), before + 2);
    EXPECT_TRUE(DestroyCursor(cursor));
    // A second destruction is refused and must not lower the count again. The system's arrow is
    // shared, so it can't be destroyed either.
    EXPECT_FALSE(DestroyCursor(cursor));
    EXPECT_TRUE(DestroyIcon(copy));
    EXPECT_FALSE(DestroyCursor(LoadCursorW(nullptr, IDC_ARROW)));
    EXPECT_FALSE(GetIconInfo(LoadCursorW(nullptr, IDC_ARROW), &info));
    EXPECT_EQ(pfLiveIconCount(), before);
}

// Each byte of the path becomes one UTF-16 unit, which is right for ASCII paths only.
std::u16string writeTemp(const char* name, const Bytes& bytes) {
    std::string path = std::string(testing::TempDir()) + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return std::u16string(path.begin(), path.end());
}

TEST(CursorFiles, LoadedForAWindowIntoTheCallersSlot) {
    const std::u16string cur =
        writeTemp("hand.cur", iconFile(2, {Image{32, 32, dibImage(32, 32, 24, red, noMask), 9, 2}}));
    const std::u16string ani = writeTemp("busy.ani", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'C', 'O', 'N'});
    HCURSOR kept = nullptr;
    HCURSOR cursor = zvshrLoadCursor(nullptr, 0, nullptr, cur.c_str(), &kept);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(kept, cursor);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_EQ(info.xHotspot, 9u);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    HCURSOR before = SetCursor(cursor);
    EXPECT_EQ(GetCursor(), cursor);
    // The previous cursor goes back before this one is destroyed, so the current cursor is never a
    // dead handle.
    SetCursor(before);
    EXPECT_TRUE(DestroyCursor(cursor));

    for (const std::u16string& refused : {ani, std::u16string(u"/nonexistent/hand.cur"), std::u16string()}) {
        // The slot starts out with the arrow so that a failed load which wrote to it, even a null,
        // would show. The three names stand for an animated cursor, a missing file and an empty
        // name.
        HCURSOR slot = LoadCursorW(nullptr, IDC_ARROW);
        EXPECT_EQ(zvshrLoadCursor(nullptr, 0, nullptr, refused.c_str(), &slot), nullptr);
        EXPECT_EQ(slot, LoadCursorW(nullptr, IDC_ARROW));
    }
    // The icon loader takes a cursor file too.
    HICON icon = zvshrIconLoad(cur.c_str(), 32, 32);
    EXPECT_NE(icon, nullptr);
    DestroyIcon(icon);
}

}  // namespace
