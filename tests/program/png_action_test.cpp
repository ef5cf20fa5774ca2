/*
 * The host program's --png: the PNG file an independent reader takes holds what the
 * report's window shows, at the size asked; a size below 1 is a usage error and a
 * file that cannot be written fails the run.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "host/program/host_program.h"
#include "platform/window.h"

namespace {

namespace fs = std::filesystem;

const std::string kBands =
    "release 11;\n"
    "tabulaform(units=1 color=16777215)\n"
    "header(height=30)\n"
    "detail(height=20 color=\"16777215~tif(mod(getrow(),2)=0,255,65280)\")\n"
    "footer(height=20 color=\"12632256\")\n"
    "table(column=(type=long name=a dbname=\"t.a\"))\n"
    "data(1, 2, 3, 4, 5)\n";

struct Outcome {
    int status;
    std::string out, err;
};

Outcome run(std::vector<std::string> actions) {
    actions.insert(actions.begin(), "-");
    std::istringstream in(kBands);
    std::ostringstream out, err;
    const int status = tabulaform::runHostProgram(actions, in, out, err);
    return {status, out.str(), err.str()};
}

// The file as cairo's PNG reader takes it.
class Png {
public:
    explicit Png(const fs::path& path) : surface_(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Png() { cairo_surface_destroy(surface_); }
    bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }
    // 0xRRGGBB
    uint32_t pixel(int x, int y) const {
        cairo_surface_flush(surface_);
        const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }

private:
    cairo_surface_t* surface_;
};

fs::path scratch(const std::string& name) { return fs::path(::testing::TempDir()) / name; }

TEST(HostPngAction, WritesWhatTheWindowShows) {
    const int windows = pfLiveWindowCount();
    for (const bool framed : {false, true}) {
        const fs::path path = scratch(framed ? "framed.png" : "datastore.png");
        std::vector<std::string> actions = {"--png", path.string()};
        if (framed) actions.insert(actions.begin(), "--window");
        const Outcome r = run(actions);
        ASSERT_EQ(r.status, 0) << r.err;
        Png png(path);
        ASSERT_TRUE(png.ok());
        EXPECT_EQ(png.width(), 800);
        EXPECT_EQ(png.height(), 600);
        struct Case {
            int x, y;
            uint32_t rgb;
        };
        const Case cases[] = {{790, 41, 0x00FF00}, {790, 61, 0xFF0000}, {790, 300, 0xFFFFFF}, {400, 590, 0xC0C0C0}};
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
    EXPECT_EQ(png.pixel(100, 75), 0xC0C0C0u) << "the footer stands at the bottom of the size";
    fs::remove(path);
}

TEST(HostPngAction, BadSizesAndUnwritableFiles) {
    struct Case {
        std::vector<std::string> actions;
        int status;
    };
    const std::string path = scratch("bad.png").string();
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
    EXPECT_FALSE(fs::exists(path));
}

} // namespace
