// The host's text reader: encodings told by their byte-order mark or by the bytes,
// code page 1252, and files that cannot be read.
#include <gtest/gtest.h>

#include <fstream>

#include "host/shr/text_file.h"
#include "host/shr/wstr.h"

namespace {

TEST(TextFile, DecodesByMarkAndByBytes) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u16string text;
    };
    // The UTF-16 rows give their length because they contain zero bytes, at which a plain literal
    // would end. C3 opens a two-byte UTF-8 sequence but 28 cannot continue it, so each byte is
    // read by itself. In the 1252 row, 81 comes out as U+0081.
    const Case cases[] = {
        {"utf-8", "caf\xC3\xA9", u"caf\u00E9"},
        {"utf-8 with a mark", "\xEF\xBB\xBF" "caf\xC3\xA9", u"caf\u00E9"},
        {"utf-16 le", std::string("\xFF\xFE" "c\0\xE9\0\xAC\x20", 8), u"c\u00E9\u20AC"},
        {"utf-16 be", std::string("\xFE\xFF\0c\0\xE9\x20\xAC", 8), u"c\u00E9\u20AC"},
        {"1252", "caf\xE9 \x80\x9F\x81", u"caf\u00E9 \u20AC\u0178\u0081"},
        {"broken utf-8 is 1252", "\xC3\x28", u"\u00C3("},
        {"empty", "", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zvshrDecodeText(c.bytes.data(), c.bytes.size()), c.text) << c.what;
}

TEST(TextFile, ReadsAFileWholeOrAnswersFailure) {
    ZVHeap* heap = zvshrHeapCreate(0);
    std::string path = ::testing::TempDir() + "text_file_big.txt";
    // Larger than any growth step a chunked reader would take.
    std::string bytes(300000, 'a');
    // Two bytes that decode to one unit: 300,002 bytes in the file become 300,001 units of text.
    bytes += "\xC3\xA9";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(path, std::ios::binary) << bytes;
    std::u16string text = u"old";
    EXPECT_EQ(zvshrReadTextFile(heap, 0, zvshrUtf8ToUtf16(path).c_str(), text), ZV_TEXT_READ_OK);
    EXPECT_EQ(text.size(), 300001u);
    EXPECT_EQ(text.back(), u'\u00E9');
    EXPECT_EQ(zvshrReadTextFile(heap, 0, u"/nonexistent/none.txt", text), ZV_TEXT_READ_FAILED);
    // A failed read empties the caller's string; the long text from the read before must not
    // remain.
    EXPECT_TRUE(text.empty());
    // A directory exists under its path but cannot be read as a file.
    EXPECT_EQ(zvshrReadTextFile(heap, 0, zvshrUtf8ToUtf16(::testing::TempDir()).c_str(), text), ZV_TEXT_READ_FAILED);
    // Counted after one good and two failed reads, so each way out has to give back its blocks.
    EXPECT_EQ(zvshrHeapBlockCount(heap), 0u);
    zvshrHeapDestroy(heap);
}

}  // namespace
