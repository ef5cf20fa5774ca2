// A pointer attribute naming a cursor file: over the object the pointer shows the
// file's cursor with its hot spot; a damaged or missing file leaves the class cursor;
// the cursors read go with the report.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "platform/cursor.h"
#include "platform/icon.h"
#include "platform/input.h"
#include "platform/window.h"
#include "tests/control/control_fixture.h"

namespace {

using controltest::ControlTest;

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v);
    put16(out, v >> 16);
}

// A cursor file of one 8 x 8 image, 32 bits with an AND mask that lets nothing
// through, hot spot (3, 5).
std::vector<uint8_t> cursorFile() {
    std::vector<uint8_t> image;
    put32(image, 40);    // the bitmap header: size, width, twice the height
    put32(image, 8);
    put32(image, 16);
    put16(image, 1);     // planes
    put16(image, 32);    // bits per pixel
    for (int i = 0; i < 6; ++i) put32(image, 0);
    for (int i = 0; i < 64; ++i) put32(image, 0xFF0000FFu);   // blue, bottom-up
    for (int i = 0; i < 8; ++i) put32(image, 0);               // mask rows, 4 bytes each
    std::vector<uint8_t> file;
    put16(file, 0);
    put16(file, 2);      // a cursor directory
    put16(file, 1);
    file.push_back(8);
    file.push_back(8);
    file.push_back(0);
    file.push_back(0);
    put16(file, 3);      // hot spot
    put16(file, 5);
    put32(file, uint32_t(image.size()));
    put32(file, 22);
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

class PointerCursors : public ControlTest {
protected:
    void TearDown() override {
        if (control && IsWindow(control)) DestroyWindow(control);
        pfResetInput();
        ControlTest::TearDown();
    }
    // The cursor over a box whose pointer names `file`.
    HCURSOR cursorOver(const std::string& file) {
        const std::u16string definition =
            u"release 11;\r\ntabulaform(units=1)\r\nheader(height=0)\r\ndetail(height=100)\r\n"
            u"table(column=(type=long name=a dbname=\"t.a\"))\r\n"
            u"rectangle(band=detail x=\"40\" y=\"20\" height=\"60\" width=\"100\" name=box pointer=\"" +
            zvshrUtf8ToUtf16(file) + u"\")\r\ndata(1)\r\n";
        record = compile(definition);
        if (!record) return nullptr;
        ShowWindow(ownerWindow, SW_SHOW);
        control = makeControl(record, WS_VISIBLE, 300, 200);
        if (!control) return nullptr;
        pfMouseMove(control, 90, 50);
        return GetCursor();
    }
    TFReportRecord* record = nullptr;
    HWND control = nullptr;
};

TEST_F(PointerCursors, ACursorFileShowsItsCursorAndADamagedOneTheClassCursor) {
    const int before = pfLiveIconCount();
    const std::vector<uint8_t> good = cursorFile();
    std::vector<uint8_t> pastTheEnd = good;
    pastTheEnd[18] = 0xF0;   // the image's offset beyond the file
    const std::vector<uint8_t> cut(good.begin(), good.begin() + 100);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool loads;
    } cases[] = {
        {"pointer_good.cur", good, true},
        {"pointer_offset.cur", pastTheEnd, false},
        {"pointer_cut.cur", cut, false},
        {"pointer_missing.cur", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.bytes.empty() ? ::testing::TempDir() + c.name : writeFile(c.name, c.bytes);
        HCURSOR shown = cursorOver(path);
        ASSERT_NE(control, nullptr);
        const HCURSOR classCursor = reinterpret_cast<HCURSOR>(GetClassLongPtrW(control, GCLP_HCURSOR));
        if (!c.loads) {
            EXPECT_EQ(shown, classCursor);
        } else {
            ASSERT_NE(shown, classCursor);
            ICONINFO info{};
            ASSERT_TRUE(GetIconInfo(shown, &info));
            EXPECT_FALSE(info.fIcon);
            EXPECT_EQ(info.xHotspot, 3u);
            EXPECT_EQ(info.yHotspot, 5u);
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
            pfMouseMove(control, 90, 150);   // outside the box and back: the same cursor
            pfMouseMove(control, 90, 50);
            EXPECT_EQ(GetCursor(), shown);
        }
        DestroyWindow(control);
        control = nullptr;
        EXPECT_EQ(pfLiveIconCount(), before) << "the cursor read goes with the report";
    }
}

}  // namespace
