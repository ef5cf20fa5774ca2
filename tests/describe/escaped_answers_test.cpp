// Texts that hold what a quoted value escapes, as Describe answers them: in the
// escaped form of definition text, so that the answer put in double quotes and given
// to Modify sets the same text.
#include <gtest/gtest.h>

#include <string>

#include "control/report_entries.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "tabulaform.h"
#include "tests/describe/report_requests.h"

namespace {

const char16_t* const kDefinition =
    u"release 11;\r\n"
    u"tabulaform(units=1 processing=2 label.name=\"plain\")\r\n"
    u"summary(height=0)\r\n"
    u"footer(height=0)\r\n"
    u"detail(height=30)\r\n"
    u"table(column=(type=char(10) name=nm dbname=\"t.nm\") retrieve=\"select nm from t\")\r\n";

struct Text {
    const char16_t* text;
    const char16_t* escaped;   // as Describe answers it
};

const Text kTexts[] = {
    {u"x \"y\" z", u"x ~\"y~\" z"},
    {u"c:\\reports\\a.tlr", u"c:~\\reports~\\a.tlr"},
    {u"50~ off", u"50~~ off"},
    {u"two\r\nlines", u"two~r~nlines"},
    {u"tab\there 'single'", u"tab\there 'single'"},
};

std::string utf8(const std::u16string& text) { return zvshrUtf16ToUtf8(text.c_str()); }

TEST(EscapedAnswers, ADescribedStringGivenBackToModifySetsTheSameText) {
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(kDefinition, error, nullptr, 0);
    ASSERT_NE(record, nullptr) << utf8(error);
    for (const Text& t : kTexts) {
        SCOPED_TRACE(utf8(t.text));
        EXPECT_EQ(describetest::modify(record, u"tabulaform.label.name=" + zvshrLexQuoted(t.text)), "");
        ASSERT_NE(record->labelName, nullptr);
        EXPECT_EQ(std::u16string(record->labelName), t.text);
        const std::u16string answer = describetest::describeText(record, u"tabulaform.label.name");
        EXPECT_EQ(answer, t.escaped);
        // The answer, quoted, is the Modify value that sets the text again.
        EXPECT_EQ(describetest::modify(record, u"tabulaform.label.name=\"\""), "");
        EXPECT_EQ(describetest::modify(record, u"tabulaform.label.name=\"" + answer + u"\""), "");
        EXPECT_EQ(std::u16string(record->labelName), t.text);
        EXPECT_EQ(describetest::describeText(record, u"tabulaform.label.name"), t.escaped);
    }
    tfFree(record);
}

}  // namespace
