// A compiled definition writes itself back as text that compiles to the same
// definition: compile, write, compile, write gives the same text twice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/text_buffer.h"
#include "host/shr/wstr.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "tabulaform.h"

namespace {

// The written text of a definition, or "" with the error in `error`.
std::u16string writeBack(const std::u16string& text, std::string& error) {
    // Stays empty unless the compiler reports something; it is converted to UTF-8 so that a
    // failing test can print it.
    char16_t buffer[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(text.c_str(), buffer, nullptr, 0);
    if (!record) {
        error = zvshrUtf16ToUtf8(buffer);
        return u"";
    }
    TFTextBuffer out{};
    // The text grows in the record's own heap, so it has to be copied into a string before tfFree
    // releases the record.
    out.heap = record->heap;
    record->reportObject->WriteSyntax(out);
    std::u16string written(out.text, out.length);
    tfFree(record);
    return written;
}

TEST(DefinitionRoundTrip, ExamplesWriteBackStably) {
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TF_SOURCE_DIR "/examples")) {
        if (entry.path().extension() != ".tfs") continue;
        ++seen;
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        std::string error;
        // The example itself is not compared with the result, because its spacing and order may
        // differ from what WriteSyntax produces. Only the written form has to be stable, so the
        // first output is compiled again and compared with the second.
        std::u16string first = writeBack(zvshrUtf8ToUtf16(bytes.str()), error);
        ASSERT_FALSE(first.empty()) << entry.path() << ": " << error;
        std::u16string second = writeBack(first, error);
        ASSERT_FALSE(second.empty()) << entry.path() << ": " << error << "\n" << zvshrUtf16ToUtf8(first);
        EXPECT_EQ(first, second) << entry.path();
    }
    // Without this check a directory holding no .tfs file would pass, as the loop would compare
    // nothing.
    EXPECT_GT(seen, 0);
}

TEST(DefinitionRoundTrip, BandsAndGroupsKeepTheirSettings) {
    std::string error;
    // The bands and groups are given out of order on purpose: header 1, 3, 2 and group 2 before 1.
    // A header without a number is written back as header[1].
    std::u16string first = writeBack(
        u"release 9;\nheader(height=5 color=\"255\")\nheader[3](height=7 height.autosize=yes)\nheader[2](height=6)\n"
        u"table(column=(type=long name=a dbname=\"a\"))\n"
        u"group(level=2 by=(\"a * 2\", 1) trailer.height=3 header.pointer=\"Cross!\" resetpagecount=yes sort=\"a D\")\n"
        u"group(level=1 by=(1) header.suppress=yes newpage=yes)\nsparse(names=\"a\")\n",
        error);
    ASSERT_FALSE(first.empty()) << error;
    EXPECT_EQ(writeBack(first, error), first);
    const std::u16string expected[] = {
        u"header[1](height=5 color=\"255\" )\r\n",
        u"header[2](height=6 )\r\n",
        u"header[3](height=7  height.autosize=yes)\r\n",
        u"group(level=1 header.height=0 trailer.height=0 header.suppress=yes by=(1 ) newpage=yes )\r\n",
        u"by=(\"a * 2\", 1 )",
        u"sparse(names=\"a\")\r\n",
    };
    // Searching for parts leaves the rest of the output free to change. Group 1 is expected with
    // header.height=0 and trailer.height=0 although the input gives neither.
    for (const std::u16string& part : expected)
        EXPECT_NE(first.find(part), std::u16string::npos) << zvshrUtf16ToUtf8(part) << "\nin\n" << zvshrUtf16ToUtf8(first);
}

} // namespace
