// The report saved as a picture file: an enhanced metafile whose records a reader
// walks to their end, a placeable Windows metafile with its key and checksum that an
// outside converter draws, window-less reports, and the sizes and files refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/shr/wstr.h"
#include "tests/control/control_fixture.h"
#include "tf_datastore_window.h"
#include "web/save_as.h"

namespace {

using controltest::ControlTest;

uint32_t dword(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t word(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

std::string fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class MetafileSave : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        scratch = std::filesystem::temp_directory_path() / ("metafile_save_" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch);
    }
    void TearDown() override {
        std::filesystem::remove_all(scratch);
        ControlTest::TearDown();
    }
    int32_t save(TFReportRecord* record, int32_t type, const std::string& name) {
        TFSaveRowsRequest request(zvshrUtf8ToUtf16((scratch / name).string()), type, 4);
        return tfRendererSaveAs(record, request);
    }
    std::filesystem::path scratch;
};

const std::u16string kRows = controltest::pixelReport() + controltest::dataRows(3);

// Walks the enhanced metafile's records: each one's size keeps inside the file, and
// the last is the end record, ending exactly where the header says the file ends.
void expectWholeEnhancedMetafile(const std::string& b) {
    ASSERT_GE(b.size(), 88u);
    EXPECT_EQ(dword(b, 0), 1u);                  // the header record
    EXPECT_EQ(dword(b, 40), 0x464D4520u);        // " EMF"
    EXPECT_EQ(dword(b, 48), b.size());           // the file's size in bytes
    size_t at = 0, records = 0, last = 0;
    while (at + 8 <= b.size()) {
        const uint32_t size = dword(b, at + 4);
        ASSERT_TRUE(size >= 8 && size % 4 == 0 && at + size <= b.size()) << "record at " << at;
        last = dword(b, at);
        at += size;
        ++records;
    }
    EXPECT_EQ(at, b.size());
    EXPECT_EQ(records, dword(b, 52));
    EXPECT_EQ(last, 14u);                         // EMR_EOF
}

TEST_F(MetafileSave, AnEnhancedMetafileHoldsTheWholeReportWithOrWithoutAWindow) {
    TFReportRecord* shown = compile(kRows);
    HWND control = makeControl(shown);
    EXPECT_EQ(save(shown, 21, "shown.emf"), 3);
    const std::string drawn = fileBytes(scratch / "shown.emf");
    expectWholeEnhancedMetafile(drawn);
    // The description the output names itself with, in UTF-16 at the header's offset.
    const std::u16string description(reinterpret_cast<const char16_t*>(drawn.data() + dword(drawn, 64)), 9);
    EXPECT_EQ(zvshrUtf16ToUtf8(description), "Zelvantor");
    DestroyWindow(control);
    tfFree(shown);

    // A DataStore draws the same picture, with its hidden window or with none at all.
    for (int32_t hasWindow : {1, 0}) {
        const int32_t before = tfSetDataStoreHWndBehavior(hasWindow);
        TFReportRecord* store = compile(kRows);
        HWND hidden = tfCreateWindow(nullptr, nullptr, TF_STYLE_WINDOWLESS, 0, 0, 0, 0, nullptr, 0, nullptr, store);
        EXPECT_EQ(hidden != nullptr, hasWindow == 1);
        EXPECT_EQ(save(store, 21, "store.emf"), 3) << hasWindow;
        EXPECT_EQ(fileBytes(scratch / "store.emf").size(), drawn.size()) << hasWindow;
        if (hidden) DestroyWindow(hidden);
        tfFree(store);
        tfSetDataStoreHWndBehavior(before);
    }
}

TEST_F(MetafileSave, APlaceableWindowsMetafileCarriesItsKeyBoxAndChecksum) {
    TFReportRecord* record = compile(kRows);
    HWND control = makeControl(record);
    EXPECT_EQ(save(record, -13, "report.wmf"), 3);
    const std::string b = fileBytes(scratch / "report.wmf");
    ASSERT_GE(b.size(), 22u + 18u);
    EXPECT_EQ(b.substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4));
    uint16_t checksum = 0;
    for (size_t i = 0; i < 20; i += 2) checksum ^= word(b, i);
    EXPECT_EQ(word(b, 20), checksum);
    EXPECT_EQ(word(b, 14), 1000);                    // units per inch
    EXPECT_GT(word(b, 10), 0);                       // the frame's width and height
    EXPECT_GT(word(b, 12), 0);
    EXPECT_EQ(word(b, 22), 1);                       // a memory metafile's header follows
    EXPECT_EQ(word(b, 24), 9);                       // of nine words
    EXPECT_EQ(2 * uint64_t(dword(b, 28)), b.size() - 22);   // its size in words
    DestroyWindow(control);
    tfFree(record);

    // An outside converter reads the file and draws the rows' texts.
    if (std::system("command -v wmf2svg > /dev/null 2>&1") != 0) GTEST_SKIP() << "wmf2svg is not installed";
    const std::string svg = (scratch / "report.svg").string();
    ASSERT_EQ(std::system(("wmf2svg -o '" + svg + "' '" + (scratch / "report.wmf").string() + "' 2>/dev/null").c_str()), 0);
    // The converter writes a text element per character: join their contents.
    const std::string drawn = fileBytes(svg);
    std::string texts;
    for (size_t at = drawn.find("<text"); at != std::string::npos; at = drawn.find("<text", at + 1)) {
        const size_t open = drawn.find('>', at), close = drawn.find("</text>", at);
        if (open != std::string::npos && close != std::string::npos && open < close)
            texts += drawn.substr(open + 1, close - open - 1);
    }
    EXPECT_NE(texts.find("r1"), std::string::npos) << texts;
    EXPECT_LT(texts.find("r1"), texts.find("r2"));
    EXPECT_LT(texts.find("r2"), texts.find("r3"));
}

TEST_F(MetafileSave, AReportTooLargeToDrawOrAFileThatCannotBeMadeSavesNothing) {
    // Two thousand rows of 20 pixels pass the largest picture of 32767 pixels.
    TFReportRecord* record = compile(controltest::pixelReport() + controltest::dataRows(2000));
    HWND hidden = tfCreateWindow(nullptr, nullptr, TF_STYLE_WINDOWLESS, 0, 0, 0, 0, nullptr, 0, nullptr, record);
    std::ofstream(scratch / "old.emf") << "old";
    for (int32_t type : {13, 21}) {
        EXPECT_EQ(save(record, type, "old.emf"), -1) << type;
        EXPECT_EQ(fileBytes(scratch / "old.emf"), "old") << type;
    }
    DestroyWindow(hidden);
    tfFree(record);

    TFReportRecord* small = compile(kRows);
    EXPECT_EQ(save(small, 21, "no/such/dir.emf"), -1);
    tfFree(small);
}

} // namespace
