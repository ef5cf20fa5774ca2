// The picture service: BMP and PNG readers (and their refusal of malformed
// files), loading options, and drawing on a screen-like surface and a printer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "draw_canvas.h"
#include "host/shr/picture.h"
#include "host/shr/picture_decode.h"
#include "host/shr/wstr.h"
#include "platform/journal.h"
#include "platform/printer.h"
#include "platform/profile.h"
#include "tests/platform/printer_profile.h"

namespace {

// Stores the low byte first, as BMP fields are laid out, and drops bits above 16. The vector must
// already reach `at + 1`, because indexing does not grow or check it.
void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
// Same byte order over four bytes: 54 becomes 36 00 00 00 in hex. A negative height passes through
// as its two's complement bits.
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// A BMP file of `bpp` bits, the given rows (bottom row first unless topDown)
// already padded, and a colour table of `colors` BGRA entries.
std::vector<uint8_t> bmp(int width, int height, int bpp, const std::vector<uint8_t>& rows,
                         const std::vector<uint8_t>& table = {}, bool topDown = false) {
    // 54 bytes are the 14-byte file header and the 40-byte info header. Starting from zeros leaves
    // the compression field at 0, and the tests that need another value patch it afterwards.
    std::vector<uint8_t> b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    // The pixels start after the headers and the colour table, so a two-entry table gives 54 + 8 =
    // 62.
    put32(b, 10, uint32_t(54 + table.size()));
    put32(b, 14, 40);
    put32(b, 18, uint32_t(width));
    // A BMP marks top-down rows by a negative height; a height of 1 is then stored as 0xFFFFFFFF.
    put32(b, 22, uint32_t(topDown ? -height : height));
    put16(b, 26, 1);
    put16(b, 28, uint32_t(bpp));
    // Each table entry takes four bytes, so 8 table bytes count as 2 colours; without a table the
    // count is 0.
    put32(b, 46, uint32_t(table.size() / 4));
    b.insert(b.end(), table.begin(), table.end());
    b.insert(b.end(), rows.begin(), rows.end());
    // The total size is known once the table and rows are in, so this field has to be written
    // last.
    put32(b, 2, uint32_t(b.size()));
    return b;
}

// 2 x 2, 24 bits, bottom-up: bottom row blue, green; top row red, white.
std::vector<uint8_t> bmp24() {
    // Pixels are stored blue, green, red. Two of them take 6 bytes, and each row is padded to 8
    // because BMP rows end on a four-byte boundary, which makes 16 bytes of rows and a file of 70.
    return bmp(2, 2, 24, {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0});
}

// Cairo may hand over the PNG in several pieces, so each call appends to the vector passed as
// closure. An answer other than success would stop the writer.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// A 2 x 1 PNG: an opaque red pixel and a half-transparent blue one.
std::vector<uint8_t> png() {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 1);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    px[0] = 0xFFFF0000u;
    px[1] = 0x80000080u;  // premultiplied: blue 0xFF at alpha 0x80
    // The pixels were set behind cairo's back through the raw pointer, so it has to be told before
    // it reads the surface again.
    cairo_surface_mark_dirty(s);
    std::vector<uint8_t> out;
    cairo_surface_write_to_png_stream(s, appendBytes, &out);
    cairo_surface_destroy(s);
    return out;
}

TEST(PictureDecode, ReadsBmpDepthsAndRowOrders) {
    // Each call builds its own equal buffer. Both temporaries live to the end of the statement,
    // long enough for the decoder, so the picture checked below cannot lean on the file bytes.
    auto p = zvshrDecodePicture(bmp24().data(), bmp24().size());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width, 2);
    EXPECT_EQ(p->height, 2);
    // The decoded rows run top to bottom as 0xAARRGGBB, although the file holds the blue and green
    // row first. Pixels without alpha of their own come out with alpha 0xFF.
    EXPECT_EQ(p->pixels, (std::vector<uint32_t>{0xFFFF0000u, 0xFFFFFFFFu, 0xFF0000FFu, 0xFF00FF00u}));
    EXPECT_FALSE(p->hasAlpha);

    // 8 bits with a two-entry table, top-down: indices 1, 0.
    auto indexed = bmp(2, 1, 8, {1, 0, 0, 0}, {0, 0, 0xFF, 0, 0xFF, 0, 0, 0}, true);
    p = zvshrDecodePicture(indexed.data(), indexed.size());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pixels, (std::vector<uint32_t>{0xFF0000FFu, 0xFFFF0000u}));
    // The indexed form keeps the file's table and indices, for a picture that stays indexed.
    EXPECT_EQ(p->bitCount, 8);
    // Table entries are kept as 0x00RRGGBB without alpha: the file's bytes 00 00 FF 00 become
    // 0xFF0000. The four-byte file row shrinks to its two real indices, the padding left out.
    EXPECT_EQ(p->colorTable, (std::vector<uint32_t>{0xFF0000u, 0x0000FFu}));
    EXPECT_EQ(p->indexes, (std::vector<uint8_t>{1, 0}));

    // 1 bit, 9 pixels wide: bits cross a byte.
    auto mono = bmp(9, 1, 1, {0xAA, 0x80, 0, 0}, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0});
    // The highest bit is the leftmost pixel. 0xAA is 10101010, so pixel 0 takes entry 1 (white)
    // and pixel 1 entry 0 (black); pixel 8 is the top bit of the second byte, 0x80.
    p = zvshrDecodePicture(mono.data(), mono.size());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pixels[0], 0xFFFFFFFFu);
    EXPECT_EQ(p->pixels[1], 0xFF000000u);
    EXPECT_EQ(p->pixels[8], 0xFFFFFFFFu);
}

TEST(PictureDecode, RefusesMalformedFiles) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    // Most cases copy a file that decodes and then damage one field, and `v` is reset from the
    // good bytes each time, so a refusal points at a single cause.
    auto good = bmp24();
    cases.push_back({"empty", {}});
    // The byte cut off is row padding, not colour, so the last row has to be present with its
    // padding too.
    cases.push_back({"truncated bits", std::vector<uint8_t>(good.begin(), good.end() - 1)});
    auto v = good;
    put16(v, 28, 16);
    cases.push_back({"16 bits", v});
    v = good;
    put32(v, 30, 1);
    cases.push_back({"compressed", v});
    v = good;
    // A row of this many three-byte pixels needs about 6.4 billion bytes, more than 32 bits can
    // count.
    put32(v, 18, 0x7FFFFFFF);
    cases.push_back({"huge width", v});
    v = good;
    // As a signed number this is the lowest 32-bit value, and it has no positive counterpart to
    // use as a top-down row count.
    put32(v, 22, 0x80000000u);
    cases.push_back({"most negative height", v});
    v = good;
    // The rows take 16 bytes, and 0xFFFFFFF0 + 16 wraps to 0 in 32 bits, so a wrapped end offset
    // would look as if it were inside the file.
    put32(v, 10, 0xFFFFFFF0u);
    cases.push_back({"bits offset past the end", v});
    v = good;
    // Likewise 14 + 0xFFFFFFFF wraps to 13 in 32 bits.
    put32(v, 14, 0xFFFFFFFFu);
    cases.push_back({"header size past the end", v});
    // The table has one entry, so index 0 is the highest valid one. In the next case three entries
    // are given to a depth whose single bit can name two.
    cases.push_back({"index past the table", bmp(1, 1, 8, {5, 0, 0, 0}, {0, 0, 0, 0})});
    cases.push_back({"table larger than the depth", bmp(1, 1, 1, {0, 0, 0, 0}, std::vector<uint8_t>(12, 0))});
    auto p = png();
    cases.push_back({"png cut short", std::vector<uint8_t>(p.begin(), p.begin() + p.size() / 2)});
    v = p;
    put32(v, 16, 0xFFFF0000u);  // big-endian width 0xFFFF0000 read as is: far too wide
    cases.push_back({"png huge width", v});
    v = p;
    v[40] ^= 0xFF;
    cases.push_back({"png bad data", v});
    cases.push_back({"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}});
    // The empty case passes size 0 and perhaps a null pointer, since data() of an empty vector may
    // be null.
    for (const Case& c : cases) EXPECT_FALSE(zvshrDecodePicture(c.bytes.data(), c.bytes.size())) << c.what;
}

TEST(PictureDecode, ReadsPngWithAlpha) {
    auto bytes = png();
    auto p = zvshrDecodePicture(bytes.data(), bytes.size());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width, 2);
    EXPECT_TRUE(p->hasAlpha);
    EXPECT_EQ(p->pixels[0], 0xFFFF0000u);
    // The premultiplied blue comes back at full strength: 0x80 * 255 / 0x80 is 0xFF, with the
    // alpha still 0x80.
    EXPECT_EQ(p->pixels[1], 0x800000FFu);
}

TEST(Picture, LoadsFilesWithSizeRotationAndRefusals) {
    // The process id in the name keeps test runs at the same time from overwriting each other's
    // file.
    const auto path = std::filesystem::temp_directory_path() / ("picture_test_" + std::to_string(getpid()) + ".bmp");
    // One row of red, green and blue: 9 bytes padded to 12.
    auto bytes = bmp(3, 1, 24, {0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0});
    // The stream is a temporary that closes at the end of the statement, so the bytes are on file
    // before the first load.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    const std::u16string name = zvshrUtf8ToUtf16(path.string());

    ZVPicture* plain = zvshrPictureLoad(nullptr, name.c_str(), u"imgman2", 0, 0, 0, 0, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(zvshrPictureSize(plain).cx, 3);
    EXPECT_EQ(zvshrPictureIsAnimated(plain), 0);
    EXPECT_EQ(zvshrPictureNextFrame(plain), 0);
    EXPECT_EQ(zvshrPictureFrameDelay(plain), 0);
    zvshrBitmapRelease(plain);

    ZVPicture* turned = zvshrPictureLoad(nullptr, name.c_str(), u"imgman2", 0, 0, 0, 0, 90);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(zvshrPictureSize(turned).cx, 1);
    EXPECT_EQ(zvshrPictureSize(turned).cy, 3);
    // Clockwise: the left (red) pixel ends at the top.
    DrawCanvas canvas(4, 4);
    zvshrPictureDraw(turned, canvas.dc(), 0, 0);
    // Canvas colours are COLORREF values with red in the low byte, the reverse of the decoder's
    // pixels, so 0x0000FF is red and 0xFF0000 is blue.
    EXPECT_EQ(canvas.at(0, 0), 0x0000FFu);
    EXPECT_EQ(canvas.at(0, 2), 0xFF0000u);
    zvshrBitmapRelease(turned);

    ZVPicture* fitted = zvshrPictureLoad(nullptr, name.c_str(), u"imgman2", ZV_PICTURE_FIT, 0, 6, 2, 0);
    ASSERT_NE(fitted, nullptr);
    EXPECT_EQ(zvshrPictureSize(fitted).cx, 6);
    EXPECT_EQ(zvshrPictureSize(fitted).cy, 2);
    zvshrBitmapRelease(fitted);

    EXPECT_EQ(zvshrPictureLoad(nullptr, name.c_str(), u"imgman2", 0, 0, 0, 0, 45), nullptr);
    std::filesystem::remove(path);
    // The same call succeeded above, so the null comes from the file being gone.
    EXPECT_EQ(zvshrPictureLoad(nullptr, name.c_str(), u"imgman2", 0, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(zvshrPictureLoad(nullptr, u"", u"imgman2", 0, 0, 0, 0, 0), nullptr);
    zvshrBitmapRelease(nullptr);
}

TEST(Picture, DrawLetsTransparentAndAlphaPixelsShowWhatIsBelow) {
    DrawCanvas canvas(6, 4, 0x00FF00);  // green below
    auto bytes = bmp24();
    // White is the transparent colour here. It is 0xFFFFFF in either byte order, so this case does
    // not depend on how the colour argument is read.
    ZVPicture* keyed = zvshrPictureLoadBytes(bytes.data(), bytes.size(), ZV_PICTURE_TRANSPARENT, 0xFFFFFF, 0, 0, 0);
    ASSERT_EQ(zvshrPictureDraw(keyed, canvas.dc(), 1, 1), 1);
    EXPECT_EQ(canvas.at(1, 1), 0x0000FFu);  // red
    EXPECT_EQ(canvas.at(2, 1), 0x00FF00u);  // white was transparent
    EXPECT_EQ(canvas.at(2, 2), 0x00FF00u);  // the picture's own green
    EXPECT_EQ(canvas.at(0, 0), 0x00FF00u);
    zvshrBitmapRelease(keyed);

    auto alpha = png();
    ZVPicture* blended = zvshrPictureLoadBytes(alpha.data(), alpha.size(), 0, 0, 0, 0, 0);
    ASSERT_EQ(zvshrPictureDraw(blended, canvas.dc(), 4, 3), 1);
    EXPECT_EQ(canvas.at(4, 3), 0x0000FFu);
    const COLORREF mixed = canvas.at(5, 3);  // half blue over green
    // Blue is 255 * 128 / 255 = 128 and the green below keeps 255 * 127 / 255 = 127. The tolerance
    // of 1 leaves room for rounding.
    EXPECT_NEAR(int(mixed >> 16 & 0xFF), 0x80, 1);
    EXPECT_NEAR(int(mixed >> 8 & 0xFF), 0x7F, 1);
    zvshrBitmapRelease(blended);
    EXPECT_EQ(zvshrPictureDraw(nullptr, canvas.dc(), 0, 0), 0);
}

TEST(Picture, PrintKeepsTheSizeOnPaper) {
    PFProfileReader previous = pftest::listPrinters({{u"Low", u"record300,none"}});
    // Printed documents collect in a list shared by the whole process; it is emptied before the
    // job so that the count of 1 below is this job's, and again at the end.
    pfClearPrintedDocuments();
    HDC printer = CreateDCW(u"record300", u"Low", nullptr, nullptr);
    ASSERT_NE(printer, nullptr);
    DOCINFOW doc{sizeof(DOCINFOW), u"picture", nullptr, nullptr, 0};
    ASSERT_GT(StartDocW(printer, &doc), 0);
    StartPage(printer);
    auto bytes = bmp24();
    ZVPicture* picture = zvshrPictureLoadBytes(bytes.data(), bytes.size(), 0, 0, 0, 0, 0);
    EXPECT_EQ(zvshrPicturePrint(picture, printer, 10, 20), 1);
    EndPage(printer);
    EndDoc(printer);
    DeleteDC(printer);
    zvshrBitmapRelease(picture);
    pfSetProfileReader(previous);
    ASSERT_EQ(pfPrintedDocuments().size(), 1u);
    // 2 x 2 screen pixels are 6 x 6 dots at 300 dots per inch.
    const std::string& page = pfPrintedDocuments()[0].pages.at(0);
    // The recorded box gives two corners: 10 + 6 = 16 on the right and 20 + 6 = 26 at the bottom.
    EXPECT_NE(page.find("StretchDIBits(10,20,16,26"), std::string::npos) << page;
    pfClearPrintedDocuments();
}

}  // namespace

TEST(Picture, ARegisteredAnimatedPictureStepsThroughItsFrames) {
    // No file is needed, since the name itself leads to the frames. Each frame is a colour and its
    // delay, and the natural size is 3 x 2.
    zvshrRegisterAnimatedPicture(u"spinner.anim", 3, 2, {{0x0000FF, 40}, {0x00FF00, 70}, {0xFF0000, 10}});
    ZVPicture* picture = zvshrPictureLoad(nullptr, u"spinner.anim", u"imgman2", ZV_PICTURE_FIT, 0, 4, 4, 0);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(zvshrPictureIsAnimated(picture), 1);
    EXPECT_EQ(zvshrPictureSize(picture).cx, 4);
    DrawCanvas canvas(6, 6);
    const struct {
        int delay;
        COLORREF shown;
    } frames[] = {{40, 0x0000FF}, {70, 0x00FF00}, {10, 0xFF0000}, {40, 0x0000FF}};
    // Delay and drawing both refer to the current frame, so the step comes last. The fourth row
    // repeats the first because stepping past the third frame wraps round. Drawn at (1,1), canvas
    // pixel (4,4) is the last pixel of the 4 x 4 picture, which the natural 3 x 2 size would not
    // reach.
    for (const auto& f : frames) {
        EXPECT_EQ(zvshrPictureFrameDelay(picture), f.delay);
        zvshrPictureDraw(picture, canvas.dc(), 1, 1);
        EXPECT_EQ(canvas.at(4, 4), f.shown);
        EXPECT_EQ(zvshrPictureNextFrame(picture), 1);
    }
    // Animating needs a window to draw in.
    EXPECT_EQ(zvshrPictureAnimate(picture, nullptr, 0, 0), 0);
    zvshrBitmapRelease(picture);

    // A single frame is no animation; an empty list takes the name back.
    zvshrRegisterAnimatedPicture(u"spinner.anim", 3, 2, {{0x0000FF, 40}});
    picture = zvshrPictureLoad(nullptr, u"spinner.anim", u"imgman2", 0, 0, 0, 0, 0);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(zvshrPictureIsAnimated(picture), 0);
    // Loaded without the fit option, the picture has the registered width again.
    EXPECT_EQ(zvshrPictureSize(picture).cx, 3);
    zvshrBitmapRelease(picture);
    zvshrRegisterAnimatedPicture(u"spinner.anim", 3, 2, {});
    EXPECT_EQ(zvshrPictureLoad(nullptr, u"spinner.anim", u"imgman2", 0, 0, 0, 0, 0), nullptr);
}
