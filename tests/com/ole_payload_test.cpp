// The text and RTF forms in which an OLE object's rows reach its server: values
// that would shift a column or a line, or break the RTF, are written so that every
// value stays in its cell.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "com/ole_payloads.h"

namespace {

TFOleValue text(const char16_t* value) { return TFOleValue{value, false}; }
TFOleValue number(const char16_t* value) { return TFOleValue{value, true}; }

TEST(OlePayloads, TextFormQuotesTextAndKeepsEveryValueInItsCell) {
    struct Case {
        TFOleLine line;
        std::u16string expected;
    } cases[] = {
        {{number(u"5"), text(u"ab")}, u"5\t\"ab\"\r\n"},
        {{text(u"")}, u"\"\"\r\n"},
        {{text(u"say \"hi\"")}, u"\"say \"\"hi\"\"\"\r\n"},
        {{text(u"a\tb"), text(u"c\r\nd")}, u"\"a b\"\t\"c  d\"\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(tfOleTextForm({c.line}, false, nullptr), c.expected);
}

TEST(OlePayloads, TextFormStartsWithAnEmptyLineForACharterOrTheHeadings) {
    const std::vector<TFOleLine> lines = {{number(u"1")}, {number(u"2")}};
    EXPECT_EQ(tfOleTextForm(lines, true, nullptr), u"\r\n1\r\n2\r\n");
    const std::vector<std::u16string> headings = {u"region", u"sum(amount for group 1)"};
    EXPECT_EQ(tfOleTextForm({{text(u"N"), number(u"3")}}, false, &headings),
              u"\"region\"\t\"sum(amount for group 1)\"\r\n\"N\"\t3\r\n");
}

TEST(OlePayloads, RtfRowsHaveOneCellEdgePerTarget) {
    TFOleLine line;
    for (int j = 0; j < 23; ++j) line.push_back(number(u"1"));
    const std::u16string rtf = tfOleRtfForm({line, line}, line.size());
    EXPECT_EQ(rtf.rfind(u"{\\rtf1\\ansi \\deff4\\deflang1033", 0), 0u);
    EXPECT_NE(rtf.find(u"\\cellx34157 \\pard\\plain \\intbl \\f4\\fs20 "), std::u16string::npos);
    EXPECT_NE(rtf.find(u"\\cellx34157 \\pard \\intbl "), std::u16string::npos);
    EXPECT_EQ(rtf.find(u"\\cellx35657"), std::u16string::npos);
    EXPECT_EQ(rtf.substr(rtf.size() - 13), u" \\pard \\par }");
}

TEST(OlePayloads, RtfEscapesItsSpecialCharactersAndWritesOthersAsUnicode) {
    const std::u16string rtf = tfOleRtfForm({{text(u"{x}\\y"), text(u"caf\u00e9"), text(u"\u0416\u20ac")}}, 3);
    EXPECT_NE(rtf.find(u"\\{x\\}\\\\y\\cell "), std::u16string::npos);
    EXPECT_NE(rtf.find(u"caf\\u233\\'e9\\cell "), std::u16string::npos);
    EXPECT_NE(rtf.find(u"\\u1046?\\u8364?\\cell "), std::u16string::npos);
}

// An independent RTF reader sees every value, braces, backslash and accent included.
TEST(OlePayloads, AnRtfReaderTakesEveryValue) {
    ASSERT_EQ(std::system("command -v unrtf >/dev/null 2>&1"), 0) << "unrtf (scripts/packages.txt) is needed";
    const std::u16string rtf = tfOleRtfForm({{text(u"{x}\\y"), text(u"caf\u00e9")}, {number(u"42"), text(u"N")}}, 2);
    const std::string path = ::testing::TempDir() + "ole_payload.rtf";
    {
        std::ofstream out(path, std::ios::binary);
        for (char16_t c : rtf) out.put(char(c));   // the form is ASCII throughout
    }
    const std::string command = "unrtf --text " + path + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string read;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) read.append(buffer, n);
    pclose(pipe);
    // The reader writes the ANSI page's bytes: the accent is Latin-1 0xE9.
    for (const char* value : {"{x}\\y", "caf\xe9", "42", "N"}) EXPECT_NE(read.find(value), std::string::npos) << value << "\n" << read;
}

}  // namespace
