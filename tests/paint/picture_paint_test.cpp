// The picture object painted into a memory bitmap: scaled into its rectangle with
// its border, loaded once or per row as its attributes ask, inverted, missing
// files leaving the border alone, and animated pictures stepping a frame per tick.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <vector>

#include "host/shr/picture.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "tests/paint/context_paint_fixture.h"

namespace {

using painttest::kBlack;
using painttest::kWhite;
using painttest::ContextPaintedReport;

constexpr COLORREF kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0), kRed = RGB(255, 0, 0);

// A 2 x 1 BMP file, red on the left and blue on the right, removed at the end.
class TwoPixelFile {
public:
    // The process id in the name keeps test processes that run side by side from sharing a file.
    // Two of these objects in one process would share it, so each test makes just one.
    TwoPixelFile() : path_(std::filesystem::path(::testing::TempDir()) / ("pic" + std::to_string(getpid()) + ".bmp")) {
        std::vector<uint8_t> bytes(54, 0);
        // Writes the lowest byte first, as the BMP format needs: put(2, 62, 4) stores 62, 0, 0, 0.
        const auto put = [&](size_t at, uint32_t v, int size) {
            for (int i = 0; i < size; ++i) bytes[at + i] = uint8_t(v >> (8 * i));
        };
        bytes[0] = 'B';
        bytes[1] = 'M';
        // 54 bytes of headers and one row of 8. Two pixels of 3 bytes make 6, and BMP rows are
        // padded to a multiple of 4.
        put(2, 62, 4);    // file size
        put(10, 54, 4);   // pixel offset
        put(14, 40, 4);   // info header size
        put(18, 2, 4);    // width
        put(22, 1, 4);    // height
        put(26, 1, 2);    // planes
        put(28, 24, 2);   // bits per pixel
        const uint8_t row[] = {0, 0, 0xFF, 0xFF, 0, 0, 0, 0};   // red, blue (BGR), padding
        bytes.insert(bytes.end(), std::begin(row), std::end(row));
        // The stream is a temporary, closed at the end of this statement, so the whole file is on
        // disk before a report tries to load it.
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Runs also when a failed ASSERT leaves the test early.
    ~TwoPixelFile() { std::filesystem::remove(path_); }
    std::u16string name() const { return zvshrUtf8ToUtf16(path_.string()); }

private:
    std::filesystem::path path_;
};

const std::u16string kBands = u"header(height=40)\r\ndetail(height=30)\r\n"
                              u"table(column=(type=long name=g dbname=\"t.g\"))\r\n";

// The picture covers x 10 to 49 and y 5 to 24 of its band, which fits both the 40 high header and
// the 30 high rows. The attributes are inserted as they stand, so they must bring the file name.
// The data gives three rows, with g = 1, 2 and 3.
std::u16string picture(const std::u16string& band, const std::u16string& attributes) {
    return kBands + u"bitmap(band=" + band + u" x=\"10\" y=\"5\" width=\"40\" height=\"20\" " + attributes +
           u")\r\ndata(1, 2, 3)\r\n";
}

// The cast checks nothing. It holds because picture() puts a single object, a bitmap, into the
// band it names.
TFBitmapRecord* firstPicture(const TFBandRecord* band) { return reinterpret_cast<TFBitmapRecord*>(band->firstObject); }

TEST(PicturePaint, ScaledIntoItsRectangleInsideItsBorder) {
    TwoPixelFile file;
    ContextPaintedReport r(u"color=16777215", picture(u"header", u"filename=\"" + file.name() + u"\" border=\"2\""), 200, 100);
    ASSERT_TRUE(r.ok()) << r.error();
    r.paint();
    // Two pixels stretched over 40 columns give 20 each: red from 10 to 29, blue from 30 to 49.
    // Testing both sides of the seam shows that the colours are not blended.
    EXPECT_EQ(r.at(10, 5), kRed);
    EXPECT_EQ(r.at(29, 24), kRed);
    EXPECT_EQ(r.at(30, 5), kBlue);
    EXPECT_EQ(r.at(49, 24), kBlue);
    EXPECT_EQ(r.at(50, 15), kBlack);   // the border just outside
    EXPECT_EQ(r.at(9, 15), kBlack);
    EXPECT_EQ(r.at(51, 15), kWhite);
    // A constant file name is loaded once and kept.
    ZVPicture* loaded = firstPicture(r->headerBands)->picture;
    ASSERT_NE(loaded, nullptr);
    r.paint();
    // The same pointer after a second paint means the picture was neither dropped nor loaded
    // again.
    EXPECT_EQ(firstPicture(r->headerBands)->picture, loaded);
}

// The host's resolver: "logo" is the test's file.
std::u16string resolvedLogo;
// Answers 1 once it has written the name and 0 when it has none to give. A name must be shorter
// than the capacity: 10 characters need room for at least 11.
int32_t resolveLogo(const char16_t* name, char16_t* buffer, uint32_t capacity, uintptr_t, uintptr_t) {
    if (std::u16string(name) != u"logo" || resolvedLogo.size() >= capacity) return 0;
    resolvedLogo.copy(buffer, resolvedLogo.size());
    return 1;
}

TEST(PicturePaint, APrintedPictureIsNamedThroughTheHostsResolver) {
    TwoPixelFile file;
    resolvedLogo = file.name();
    // The same report is painted both ways. On screen the resolver is not used, "logo" names no
    // picture and the box stays white.
    for (const bool printing : {false, true}) {
        ContextPaintedReport r(u"color=16777215", picture(u"header", u"filename=\"logo\""), 200, 100);
        ASSERT_TRUE(r.ok()) << r.error();
        // The record holds a plain pointer, so the compiler cannot check the signature;
        // resolveLogo has to match the call the engine makes.
        r->fileResolver = reinterpret_cast<void*>(&resolveLogo);
        if (printing) r->state1 |= TF_STATE1_PRINTING;
        r.paint();
        EXPECT_EQ(r.at(15, 15), printing ? kRed : kWhite) << printing;
        EXPECT_EQ(r.at(45, 15), printing ? kBlue : kWhite) << printing;
        // Cleared before the report is destroyed at the end of the pass, so it is not closed as
        // one still printing.
        r->state1 &= ~TF_STATE1_PRINTING;
    }
}

TEST(PicturePaint, InvertedAndMissingPictures) {
    TwoPixelFile file;
    // Inverting swaps each channel with 255 minus itself, so red (255, 0, 0) becomes (0, 255,
    // 255). It works on the box even when no picture was drawn: the white background there turns
    // black.
    const struct {
        const char* what;
        std::u16string attributes;
        COLORREF left, right;
    } cases[] = {
        {"inverted", u"filename=\"" + file.name() + u"\" invert=\"1\"", RGB(0, 255, 255), RGB(255, 255, 0)},
        {"missing file", u"filename=\"no-such-picture.bmp\" border=\"2\"", kWhite, kWhite},
        {"missing and inverted", u"filename=\"no-such-picture.bmp\" invert=\"1\"", kBlack, kBlack},
    };
    for (const auto& c : cases) {
        ContextPaintedReport r(u"color=16777215", picture(u"header", c.attributes), 200, 100);
        ASSERT_TRUE(r.ok()) << r.error();
        r.paint();
        // x = 15 lies in the left half of the picture and x = 45 in the right half.
        EXPECT_EQ(r.at(15, 15), c.left) << c.what;
        EXPECT_EQ(r.at(45, 15), c.right) << c.what;
    }
}

TEST(PicturePaint, ARowDependentNameShowsEachRowsPicture) {
    // Pictures registered by name stand in for files, so the test needs none on disk. The
    // registration lies outside the report, which is why it is undone with empty frame lists at
    // the end.
    zvshrRegisterAnimatedPicture(u"green.pic", 2, 2, {{kGreen, 0}});
    zvshrRegisterAnimatedPicture(u"blue.pic", 2, 2, {{kBlue, 0}});
    ContextPaintedReport r(u"", picture(u"detail", u"filename=\"green.pic~tif(g=2,'blue.pic','green.pic')\""), 200, 200);
    ASSERT_TRUE(r.ok()) << r.error();
    r.paint();
    // Rows of 30 below the 40 header: row 1 at y 40, row 2 at 70, row 3 at 100.
    EXPECT_EQ(r.at(20, 55), kGreen);
    // Row 2 starts at y 70 and its picture covers 75 to 94, so y 85 is inside it. There g is 2 and
    // the expression picks the blue one.
    EXPECT_EQ(r.at(20, 85), kBlue);
    EXPECT_EQ(r.at(20, 115), kGreen);
    // Nothing is kept for a name that follows the row.
    EXPECT_EQ(firstPicture(r->detailBand)->picture, nullptr);
    zvshrRegisterAnimatedPicture(u"green.pic", 2, 2, {});
    zvshrRegisterAnimatedPicture(u"blue.pic", 2, 2, {});
}

TEST(PicturePaint, AnAnimatedPictureStepsAFramePerTickOnEveryRow) {
    // Each frame has a colour and the time it is shown, and that time comes back below as the
    // animation's period.
    zvshrRegisterAnimatedPicture(u"spin.pic", 2, 2, {{kRed, 40}, {kGreen, 70}, {kBlue, 10}});
    ContextPaintedReport r(u"", picture(u"detail", u"filename=\"spin.pic\""), 200, 200);
    ASSERT_TRUE(r.ok()) << r.error();
    r.paint();
    // Three rows show the picture, yet there is one entry, with row -1 instead of a row number,
    // because the name does not depend on the row.
    ASSERT_EQ(r->animationCount, 1);
    EXPECT_EQ(r->animations[0].row, -1);
    EXPECT_EQ(r->animations[0].period, 40);
    // Without a tick the frame stays; with one it moves on by one, and after the third it returns
    // to the first. The period is that of the frame now shown.
    const struct {
        bool tick;
        COLORREF shown;
        int period;
    } passes[] = {{false, kRed, 40}, {true, kGreen, 70}, {false, kGreen, 70}, {true, kBlue, 10}, {true, kRed, 40}};
    for (const auto& p : passes) {
        // Set by hand in place of a timer. The paint uses the tick up, which is why it reads 0
        // afterwards.
        r->animations[0].tick = p.tick ? 1 : 0;
        r.paint();
        // A step taken per row instead of per paint would show different colours in the three rows
        // of one pass.
        for (int row = 0; row < 3; ++row) EXPECT_EQ(r.at(20, 55 + 30 * row), p.shown) << row;
        EXPECT_EQ(r->animations[0].period, p.period);
        EXPECT_EQ(r->animations[0].tick, 0);
    }
    EXPECT_EQ(r->animationCount, 1);
    zvshrRegisterAnimatedPicture(u"spin.pic", 2, 2, {});
}

} // namespace
