/*
 * The host program's --png: the PNG file an independent reader takes holds what the
 * report's window shows, at the size asked; a size below 1 is a usage error and a
 * file that cannot be written fails the run. --preview-png writes a page of the print
 * preview the same way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "host/program/host_program.h"
#include "platform/window.h"
#include "tests/program/in_process_run.h"
#include "tests/tools/png_image.h"

namespace {

using Outcome = testtools::HostRun;

namespace fs = std::filesystem;

// The points tested below follow from these heights: the header covers y 0 to 29, and the five
// rows of 20 follow down to 129. Odd rows are green (65280) and even rows red (255), as these
// numbers hold red in the low byte, while the PNG pixels are compared as 0xRRGGBB.
const std::string kBands =
    "release 11;\n"
    "tabulaform(units=1 color=16777215)\n"
    "header(height=30)\n"
    "detail(height=20 color=\"16777215~tif(mod(getrow(),2)=0,255,65280)\")\n"
    "footer(height=20 color=12632256)\n"
    "table(column=(type=long name=a dbname=\"t.a\"))\n"
    "rectangle(band=header x=\"10\" y=\"5\" width=\"50\" height=\"20\" pen.color=\"0\" brush.hatch=\"6\" "
    "brush.color=\"255\")\n"
    "line(band=header x1=\"70\" y1=\"10\" x2=\"170\" y2=\"10\" pen.color=\"0\")\n"
    "data(1, 2, 3, 4, 5)\n";

// The leading "-" makes the program take its definition from the text passed beside the actions.
Outcome run(std::vector<std::string> actions, const std::string& definition = kBands) {
    actions.insert(actions.begin(), "-");
    return programtest::runInProcess(actions, definition);
}

using Png = testtools::PngImage;

// The names carry no process id, so each test here uses file names of its own.
fs::path scratch(const std::string& name) { return fs::path(::testing::TempDir()) / name; }

TEST(HostPngAction, WritesWhatTheWindowShows) {
    // The program runs inside this process, so a window it left behind would show in this count.
    // It is compared with the count before the runs and not with zero, since other windows may
    // already be alive.
    const int windows = pfLiveWindowCount();
    for (const bool framed : {false, true}) {
        const fs::path path = scratch(framed ? "framed.png" : "datastore.png");
        std::vector<std::string> actions = {"--png", path.string()};
        if (framed) actions.insert(actions.begin(), "--window");
        const Outcome r = run(actions);
        ASSERT_EQ(r.status, 0) << r.err;
        Png png(path);
        ASSERT_TRUE(png.ok());
        // The actions give no size, so this is the program's default.
        EXPECT_EQ(png.width(), 800);
        EXPECT_EQ(png.height(), 600);
        struct Case {
            int x, y;
            uint32_t rgb;
        };
        // The rectangle covers x 10 to 59 and y 5 to 24, so x 60 is already white. At x 790
        // nothing is drawn over the bands: y 41 lies in row 1 (30 to 49), y 61 in row 2 (50 to 69)
        // and y 300 below the last row. The footer takes the bottom 20 pixels, 580 to 599.
        const Case cases[] = {
            {10, 5, 0x000000},   {59, 24, 0x000000},  // corners of the frame
            {35, 15, 0xFF0000},  {60, 15, 0xFFFFFF},  // the fill; the right edge is exclusive
            {70, 10, 0x000000},  {169, 10, 0x000000}, {170, 10, 0xFFFFFF},   // the line leaves its last pixel
            {790, 41, 0x00FF00}, {790, 61, 0xFF0000}, {790, 300, 0xFFFFFF}, {400, 590, 0xC0C0C0},
        };
        for (const Case& c : cases) EXPECT_EQ(png.pixel(c.x, c.y), c.rgb) << c.x << "," << c.y << " framed " << framed;
        fs::remove(path);
    }
    EXPECT_EQ(pfLiveWindowCount(), windows);
}

TEST(HostPngAction, TakesTheSizeGiven) {
    const fs::path path = scratch("sized.png");
    const Outcome r = run({"--png", path.string(), "120", "90"});
    ASSERT_EQ(r.status, 0) << r.err;
    Png png(path);
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(png.width(), 120);
    EXPECT_EQ(png.height(), 90);
    // The footer covers y 70 to 89 here, though the rows would run on to 129. Were it not held to
    // the bottom, y 75 would show the green of row 3.
    EXPECT_EQ(png.pixel(100, 75), 0xC0C0C0u) << "the footer stands at the bottom of the size";
    fs::remove(path);
}

TEST(HostPngAction, BadSizesAndUnwritableFiles) {
    struct Case {
        std::vector<std::string> actions;
        int status;
    };
    const std::string path = scratch("bad.png").string();
    // Status 2 stands for arguments refused as such: a size below 1, a word for a number, a width
    // without its height. Status 1 stands for a well-formed request whose file cannot be written,
    // with a window and without.
    const Case cases[] = {
        {{"--png", path, "0", "90"}, 2},
        {{"--png", path, "120", "-1"}, 2},
        {{"--png", path, "wide", "90"}, 2},
        {{"--png", path, "120"}, 2},
        {{"--png", "/nonexistent/dir/out.png"}, 1},
        {{"--window", "--png", "/nonexistent/dir/out.png"}, 1},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.actions);
        EXPECT_EQ(r.status, c.status) << c.actions[1] << " " << r.err;
        EXPECT_NE(r.err.find("--png"), std::string::npos) << r.err;
    }
    // The refused sizes all name this path, and none of them may leave a file there.
    EXPECT_FALSE(fs::exists(path));
}

// 200 rows in pixels; a red mark shows on row 60 alone.
std::string markedRows() {
    std::string text =
        "release 11;\n"
        "tabulaform(units=1 color=16777215)\n"
        "detail(height=20)\n"
        "table(column=(type=long name=a dbname=\"t.a\"))\n"
        "column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\")\n"
        "rectangle(band=detail x=\"50\" y=\"2\" width=\"30\" height=\"12\" "
        "pen.color=\"16777215~tif(a=60,255,16777215)\" brush.color=\"16777215~tif(a=60,255,16777215)\")\n"
        "data(";
    // The values equal the row numbers, so the row where a = 60 is the one that
    // evaluate('page()',60) asks about.
    for (int i = 1; i <= 200; ++i) text += (i > 1 ? ", " : "") + std::to_string(i);
    return text + ")\n";
}


// A first run finds out how many pages there are and which one holds row 60, so the test depends
// on no fixed page length. Then each page is written by a run of its own and checked for the
// rulers, the margin and the mark.
TEST(HostPreviewPng, WritesThePreviewPageAsked) {
    const std::string settings =
        "tabulaform.print.margin.left=96 tabulaform.print.preview.outline=yes tabulaform.print.preview.rulers=yes";
    const fs::path first = scratch("preview.png");
    const Outcome count = run({"--preview-png", first.string(), "1", "--describe", "evaluate('pagecount()',1)",
                               "--describe", "evaluate('page()',60)"},
                              markedRows());
    // Removed before the status is checked, so the file goes even when the run failed. Only the
    // described values matter from this run.
    fs::remove(first);
    ASSERT_EQ(count.status, 0) << count.err;
    // Each --describe prints one line. stoi stops at the line break, so the first call reads the
    // page count, and the second starts just after the break.
    const int pages = std::stoi(count.out), markedPage = std::stoi(count.out.substr(count.out.find('\n') + 1));
    ASSERT_GE(pages, 3);
    // With the mark beyond page 1, a program that wrote the first page whatever number it was
    // given would fail below.
    ASSERT_GT(markedPage, 1);
    for (int page = 1; page <= pages; ++page) {
        const fs::path path = scratch("preview" + std::to_string(page) + ".png");
        const Outcome r = run({"--modify", settings, "--preview-png", path.string(), std::to_string(page), "--describe",
                               "tabulaform.syntax.modified"},
                              markedRows());
        ASSERT_EQ(r.status, 0) << r.err;
        // Described last, after both the changed settings and the preview have had their chance to
        // mark the definition.
        EXPECT_EQ(r.out, "no\n") << "the preview leaves the definition unmodified";
        Png png(path);
        ASSERT_TRUE(png.ok());
        // The rulers are 18 pixels thick, so (5, 5) lies where the top and left ones meet.
        EXPECT_EQ(png.pixel(5, 5), 0xD4D0C8u) << "the rulers' corner, outside the page";
        EXPECT_EQ(png.pixel(300, 590), 0xFFFFFFu) << "inside the page";
        // A one-inch left margin: the ruler (18), the unprintable strip (24), the rest (72).
        EXPECT_EQ(png.pixel(114, 300), 0x0000FFu);
        // The same x as the margin line, halfway down the ruler's 18 pixels.
        EXPECT_EQ(png.pixel(114, 9), 0x808080u) << "the left margin's marker on the top ruler";
        // Elsewhere the rectangle's pen and brush are both white, so any red pixel means row 60.
        EXPECT_EQ(png.count(0xFF0000) > 0, page == markedPage) << "page " << page;
        fs::remove(path);
    }
}

// Three rows of 2000 pixels, each over two pages: a red mark near each row's top
// and a green one in the part that goes on over its second page.
std::string tallRows() {
    // The marks sit at 100 and 1500 so that they fall on different pages of a row. That holds for
    // a page height from 1000, where 2000 pixels still fit on two pages, up to 1500, where the
    // green mark starts the second. The zero margins leave the whole page to the rows.
    return "release 11;\n"
           "tabulaform(units=1 color=16777215 print.margin.top=0 print.margin.bottom=0)\n"
           "detail(height=2000)\n"
           "table(column=(type=long name=a dbname=\"t.a\"))\n"
           "rectangle(band=detail x=\"50\" y=\"100\" width=\"30\" height=\"20\" pen.color=\"255\" "
           "brush.color=\"255\")\n"
           "rectangle(band=detail x=\"50\" y=\"1500\" width=\"30\" height=\"20\" pen.color=\"65280\" "
           "brush.color=\"65280\")\n"
           "data(1, 2, 3)\n";
}

TEST(HostPreviewPng, PagesThroughRowsTallerThanAPage) {
    const Outcome count = run({"--preview-png", scratch("tall.png").string(), "1", "--describe",
                               "evaluate('pagecount()',1)", "--describe", "evaluate('page()',2)", "--describe",
                               "evaluate('page()',3)"},
                              tallRows());
    fs::remove(scratch("tall.png"));
    ASSERT_EQ(count.status, 0) << count.err;
    // Row n starts on page 2n - 1: rows 2 and 3 on pages 3 and 5. The space left at the end of a
    // row's second page is not used for the next row.
    EXPECT_EQ(count.out, "6\n3\n5\n") << "each row starts a page and fills the next";
    for (int page = 1; page <= 6; ++page) {
        const fs::path path = scratch("tall" + std::to_string(page) + ".png");
        const Outcome r = run({"--preview-png", path.string(), std::to_string(page)}, tallRows());
        ASSERT_EQ(r.status, 0) << r.err;
        Png png(path);
        ASSERT_TRUE(png.ok());
        // Odd pages hold the top of a row with the red mark, even pages its continuation with the
        // green one. Testing both colours on each page shows that nothing is repeated or lost at
        // the break.
        const bool rowTop = page % 2 == 1;
        EXPECT_EQ(png.count(0xFF0000) > 0, rowTop) << "page " << page;
        EXPECT_EQ(png.count(0x00FF00) > 0, !rowTop) << "page " << page;
        fs::remove(path);
    }
}

TEST(HostPreviewPng, WithoutAPrinterThePreviewLaysOutLetterPages) {
    // 100 rows of 24 pixels on a letter page of 11 inches at 96 dots per inch, 44 a page.
    std::string rows =
        "release 11;\n"
        "tabulaform(units=1 print.printername=\"No Such Printer\" print.margin.top=0 print.margin.bottom=0)\n"
        "detail(height=24)\n"
        "table(column=(type=long name=a dbname=\"t.a\"))\n"
        "data(";
    for (int i = 1; i <= 100; ++i) rows += (i > 1 ? ", " : "") + std::to_string(i);
    rows += ")\n";
    // The preview is switched on as a property here, without writing a picture; the page numbers
    // alone show the layout.
    const Outcome r = run({"--modify", "tabulaform.print.preview=yes", "--describe", "evaluate('pagecount()',1)",
                           "--describe", "evaluate('page()',44)", "--describe", "evaluate('page()',45)",
                           "--describe", "evaluate('page()',89)"},
                          rows);
    ASSERT_EQ(r.status, 0) << r.err;
    // 11 * 96 = 1056 pixels hold exactly 44 rows of 24, so 100 rows make pages of 44, 44 and 12.
    // Rows 44, 45 and 89 stand at the page breaks, where a page one row longer or shorter would
    // change the answer.
    EXPECT_EQ(r.out, "3\n1\n2\n3\n");
}

TEST(HostPreviewPng, PagesOutsideThePreviewFail) {
    const std::string path = scratch("nopage.png").string();
    struct Case {
        std::string page;
        int status;
    } cases[] = {{"0", 2}, {"two", 2}, {"100000", 1}};
    // "0" and "two" can be refused as arguments, giving status 2. "100000" is a proper page number
    // that only the laid-out report shows to be too high, so the run itself fails with 1.
    for (const Case& c : cases) {
        const Outcome r = run({"--preview-png", path, c.page}, markedRows());
        EXPECT_EQ(r.status, c.status) << c.page << " " << r.err;
        EXPECT_NE(r.err.find("--preview-png"), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists(path));
}

// The box around the pixels a test picks, empty (width 0) when none is picked.
struct Extent {
    // Starting values that the first picked pixel replaces on all four sides. If none is picked,
    // right stays below left and bottom below top, which the sizes report as 0.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    // Both edges are inside the box, hence the + 1: columns 10 to 59 give 50.
    int width() const { return right < left ? 0 : right - left + 1; }
    int height() const { return bottom < top ? 0 : bottom - top + 1; }
};

// The test is a template parameter so that each colour lambda can be passed as it is; it gets the
// pixel as 0xRRGGBB.
template <typename Pick>
Extent extentOf(const Png& png, Pick pick) {
    Extent e;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x)
            if (pick(png.pixel(x, y))) {
                e.left = std::min(e.left, x);
                e.top = std::min(e.top, y);
                e.right = std::max(e.right, x);
                e.bottom = std::max(e.bottom, y);
            }
    return e;
}

TEST(HostPreviewPng, ObjectsBandsAndTextFollowThePreviewZoom) {
    // A red box in the header, below it in the detail band a dark red text in a font
    // of its own and a green one in the system font.
    const std::string report =
        "release 11;\n"
        "tabulaform(units=1 print.margin.left=0 print.margin.top=0)\n"
        "header(height=40)\n"
        "detail(height=40)\n"
        "table(column=(type=long name=a dbname=\"t.a\"))\n"
        "rectangle(band=header x=\"10\" y=\"5\" width=\"50\" height=\"20\" pen.color=\"255\" brush.hatch=\"6\" "
        "brush.color=\"255\")\n"
        "text(band=detail x=\"10\" y=\"2\" width=\"100\" height=\"30\" text=\"WWW\" color=\"128\" "
        "font.face=\"DejaVu Sans\" font.height=\"-16\")\n"
        "text(band=detail x=\"120\" y=\"2\" width=\"100\" height=\"30\" text=\"WWW\" color=\"65280\")\n"
        "data(1)\n";
    auto red = [](uint32_t c) { return c == 0xFF0000; };
    // The text's 128 is 0x80 of red. The upper bound keeps out the box's 0xFF, and the low green
    // and blue keep out smoothed edges: half blended with white, the text gives about 0xBF7F7F.
    // What is measured is the nearly solid part of the glyphs.
    auto darkRed = [](uint32_t c) {
        return (c >> 16) > 0x40 && (c >> 16) < 0xD0 && ((c >> 8) & 0xFF) < 0x40 && (c & 0xFF) < 0x40;
    };
    // Green over the white page, the smoothed edges of small glyphs included.
    auto green = [](uint32_t c) {
        // Signed values, compared by distance: a half-blended edge such as 0x7FFF7F still counts,
        // since 0xFF exceeds 0x7F + 0x40, while white and greys never do.
        const int r = int(c >> 16), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
        return g > r + 0x40 && g > b + 0x40;
    };
    struct Measured {
        Extent box, font, system;
    };
    // Writes page 1 at the given zoom and measures the three objects. The checks are EXPECT
    // because GoogleTest's ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    auto measure = [&](int zoom) {
        const fs::path path = scratch("zoom" + std::to_string(zoom) + ".png");
        const Outcome r = run({"--modify", "tabulaform.print.preview.zoom=" + std::to_string(zoom), "--preview-png",
                               path.string(), "1"},
                              report);
        EXPECT_EQ(r.status, 0) << r.err;
        Png png(path);
        EXPECT_TRUE(png.ok());
        Measured m{extentOf(png, red), extentOf(png, darkRed), extentOf(png, green)};
        fs::remove(path);
        return m;
    };
    const Measured full = measure(100);
    ASSERT_EQ(full.box.width(), 50);
    ASSERT_EQ(full.box.height(), 20);
    // The full-size measures are the yardstick for the other zooms. Were a text missing, its
    // extent would be 0 and a scaled 0 would match another 0, so the texts must be there first.
    ASSERT_GT(full.font.height(), 5);
    ASSERT_GT(full.system.height(), 5);
    for (const int zoom : {50, 200}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        const Measured m = measure(zoom);
        const double f = zoom / 100.0;
        // Whole-number results that must match exactly: 25 by 10 at zoom 50, 100 by 40 at zoom
        // 200.
        EXPECT_EQ(m.box.width(), 50 * zoom / 100);
        EXPECT_EQ(m.box.height(), 20 * zoom / 100);
        // The detail band starts below the zoomed header: the texts keep their place
        // under the box.
        EXPECT_NEAR(m.font.top - m.box.top, (full.font.top - full.box.top) * f, 4);
        // Distances from the box are compared, not positions in the picture, so it does not matter
        // where the page itself starts. The text stands 110 pixels right of the box, so about 55
        // at zoom 50 and 220 at 200.
        EXPECT_NEAR(m.system.left - m.box.left, (full.system.left - full.box.left) * f, 4);
        // Both texts scale with the zoom, the system font's as well.
        EXPECT_NEAR(m.font.width(), full.font.width() * f, full.font.width() * f * 0.2);
        // Glyph heights come in whole pixels, so small ones need slack: 12 pixels at full size
        // should be 6 at zoom 50, give or take 2.5.
        EXPECT_NEAR(m.font.height(), full.font.height() * f, full.font.height() * f * 0.25 + 1);
        EXPECT_NEAR(m.system.width(), full.system.width() * f, full.system.width() * f * 0.2);
        EXPECT_NEAR(m.system.height(), full.system.height() * f, full.system.height() * f * 0.25 + 1);
    }
}

} // namespace
