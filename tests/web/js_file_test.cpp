/*
 * The client script library file: the groups it holds by option, its line ends, its
 * failures through the export and the external table's slot, the whole library
 * loaded in Chromium defining every run-time function that translated expressions
 * call, and each section working with only the common classes and its group's
 * first section beside it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/shr/wstr.h"
#include "tf_external_functions.h"
#include "tf_web.h"
#include "tests/host/file_size_limit.h"
#include "tests/tools/browser_pages.h"
#include "tests/tools/command_output.h"
#include "tests/tools/scratch_dir.h"
#include "tests/web/client_runtime.h"

namespace {

class JsFile : public testtools::ScratchDirTest {
protected:
    JsFile() : ScratchDirTest("js_file_") {}

    // Binary mode keeps the CR LF pairs as they are on disk, which the line end check depends on.
    // A file that cannot be opened reads as an empty string.
    std::string Read(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Options not listed stay 0. The list may hold at most TF_JS_OPTION_COUNT values, since each
    // is stored by its position without a check.
    int32_t Write(const std::string& name, std::initializer_list<int32_t> options) {
        int32_t o[TF_JS_OPTION_COUNT] = {};
        int i = 0;
        for (int32_t v : options) o[i++] = v;
        return tfGenJSFile(path(name).c_str(), o);
    }
};

TEST_F(JsFile, TheOptionsChooseTheGroupsInOrderWithCrLfLines) {
    ASSERT_EQ(Write("none.js", {0, 0, 0, 0, 0, 0, 1}), 0);
    const std::string none = Read("none.js");
    EXPECT_NE(none.find("var HTTF_TabulaformClass"), std::string::npos);
    // A header without any function shows that no group came along with it, whatever the names in
    // that group are.
    EXPECT_EQ(none.find("function "), std::string::npos) << "the header alone";

    // Slots 1 and 3 choose the date and the string group. The slots between and before them stay
    // 0, so the checks can tell a chosen group from its neighbours.
    ASSERT_EQ(Write("date_string.js", {0, 1, 0, 1, 0, 0, 1}), 0);
    const std::string both = Read("date_string.js");
    EXPECT_EQ(both.find("HTTF_ReportClass"), std::string::npos) << "no common class";
    EXPECT_EQ(both.find("function TF_FormatNumber"), std::string::npos) << "no number group";
    const size_t date = both.find("function TF_DateClass"), string = both.find("function TF_LeftTrim");
    // Both places must be real before they are compared: npos is the largest size_t, so a missing
    // string group would otherwise count as coming after the date group.
    ASSERT_NE(date, std::string::npos);
    ASSERT_NE(string, std::string::npos);
    EXPECT_LT(date, string);
    // A search backwards from place 0 can match only at 0, so this asks whether the file begins
    // with the whole header.
    EXPECT_EQ(both.rfind(none, 0), 0u) << "the header first";
    // Every line feed must have a carriage return right before it. The assertion ends the test at
    // the first one that has not, so a wrong file gives one message and not one for each line.
    for (size_t at = both.find('\n'); at != std::string::npos; at = both.find('\n', at + 1))
        ASSERT_EQ(both[at - 1], '\r') << "at " << at;
    // Read as unsigned char because a plain char may be signed, and a byte from 0x80 up would then
    // be negative and pass the comparison.
    for (unsigned char c : both) ASSERT_LT(c, 0x80);
}

TEST_F(JsFile, FailuresAnswerTheirCodesAndLeaveFilesAlone) {
    // The folders on the way to the file are not created, as the next check shows. The casts turn
    // the codes into the negative int32_t values that the export answers.
    EXPECT_EQ(Write("missing/dir/x.js", {1, 1, 1, 1, 0, 0, 1}), int32_t(0x80000000));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    int32_t all[TF_JS_OPTION_COUNT] = {1, 1, 1, 1, 0, 0, 1};
    // On Linux this device can be opened but every write to it fails for lack of space, which
    // reaches the failure after a successful open. It must still be a device afterwards and not
    // have been replaced by an ordinary file.
    EXPECT_EQ(tfGenJSFile(u"/dev/full", all), int32_t(0x80000000));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    // A folder in the file's place is never replaced.
    std::filesystem::create_directory(dir / "taken.js");
    EXPECT_EQ(Write("taken.js", {1, 1, 1, 1, 0, 0, 1}), int32_t(0x80000000));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.js"));
    // An empty or null name has a code of its own, apart from the one for a file that could not be
    // written.
    EXPECT_EQ(tfGenJSFile(u"", all), int32_t(0x80004005));
    EXPECT_EQ(tfGenJSFile(nullptr, all), int32_t(0x80004005));
}

TEST_F(JsFile, AWriteThatFallsShortKeepsTheOldFile) {
    std::ofstream(dir / "old.js", std::ios::binary) << "old";
    int32_t all[TF_JS_OPTION_COUNT] = {1, 1, 1, 1, 1, 1, 1};
    int32_t answer = 0;
    {
        // The limit holds for this block alone, so that reading the old file and the second export
        // below run without it. The answer is kept in a variable and checked outside for the same
        // reason.
        FileSizeLimit full(4096);   // the library is far longer
        // Without a working limit the export would succeed, and the checks below would blame the
        // library for it.
        ASSERT_TRUE(full.active());
        answer = tfGenJSFile(path("old.js").c_str(), all);
    }
    EXPECT_EQ(answer, int32_t(0x80000000));
    EXPECT_EQ(Read("old.js"), "old");
    // The folder held old.js alone before the call, so a count of 1 means that a partly written
    // file was not left behind under another name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1)
        << "no new file left beside it";
    // The same call succeeds once the limit is gone, and the size above 4096 bytes confirms that
    // the limit was what stopped the first one.
    EXPECT_EQ(tfGenJSFile(path("old.js").c_str(), all), 0);
    EXPECT_GT(Read("old.js").size(), 4096u);
}

TEST_F(JsFile, TheExternalSlotMapsItsBitsAndAnswers) {
    IZV_TF_ExternalFunctions* e = CreateExternalFunctions();
    ASSERT_TRUE(e);
    // 99 is none of the answers expected below, so a call that stored nothing would be noticed.
    int32_t result = 99;
    // 0x0A is binary 1010, bits 1 and 3, which match slots 1 and 3 of the option array. The slot
    // must give the same bytes as the direct call, whose last option is 1 although no bit here
    // asks for it.
    e->table->GenJSFile(e, path("slot.js").c_str(), 0x0A, 0, &result);   // date and string
    EXPECT_EQ(result, 0);
    ASSERT_EQ(Write("direct.js", {0, 1, 0, 1, 0, 0, 1}), 0);
    EXPECT_EQ(Read("slot.js"), Read("direct.js"));
    // The slot turns the export's codes into small ones: -2 where the file cannot be written, -1
    // where the name is empty or null.
    e->table->GenJSFile(e, path("missing/x.js").c_str(), 0x0F, 0, &result);
    EXPECT_EQ(result, -2);
    e->table->GenJSFile(e, u"", 0x0F, 0, &result);
    EXPECT_EQ(result, -1);
    e->table->GenJSFile(e, nullptr, 0x0F, 0, &result);
    EXPECT_EQ(result, -1);
    // Gives back the object that CreateExternalFunctions handed out.
    e->table->Release(e);
}

TEST_F(JsFile, TheWholeLibraryLoadsInChromiumAndDefinesTheRunTime) {
    ASSERT_EQ(Write("all.js", {1, 1, 1, 1, 1, 1, 1}), 0);
    testtools::BrowserPage page;
    page.name = "library";
    page.script = Read("all.js");
    // Functions declared at the top level of a page script become properties of window, so looking
    // each name up there finds them. Names that are not functions are joined with blanks, and an
    // empty text means none is missing.
    page.driver = R"(
var names = ['TF_Round', 'TF_Trim', 'TF_ParseFloatString', 'TF_ParseIntString', 'TF_IsNumber', 'TF_Fact',
  'TF_Sign', 'TF_Truncate', 'TF_Between', 'TF_BetweenByFunc', 'TF_In', 'TF_InByFunc', 'TF_Today', 'TF_Now',
  'TF_DateParse', 'TF_DatetimeParse', 'TF_TimeParse', 'TF_IsDate', 'TF_IsDatetime', 'TF_IsTime',
  'TF_DatetimeToDate', 'TF_DatetimeToTime', 'TF_RelativeDate', 'TF_RelativeTime', 'TF_DatetimeCompare',
  'TF_DateCompare', 'TF_TimeCompare', 'TF_DayNumber', 'TF_DayName', 'TF_DaysAfter', 'TF_SecondsAfter',
  'TF_LeftTrim', 'TF_RightTrim', 'TF_ConvertLike', 'TF_Fill', 'TF_Mid', 'TF_Replace', 'TF_Right', 'TF_Space',
  'TF_WordCap', 'TF_Pos', 'TF_LastPos', 'TF_FormatNumber', 'TF_FormatDate', 'TF_FormatString',
  'TF_ShowCodeTableDisplayValue', 'TF_DateClass', 'TF_TimeClass', 'TF_DatetimeClass', 'HTTF_ReportClass',
  'HTTF_ExprContextClass', 'TF_FloatParse', 'TF_IntParse', 'TF_IsNonNegativeNumber', 'TF_StringParse', 'TF_IsString'];
var missing = names.filter(function (n) { return typeof window[n] !== 'function'; });
tfReport({missing: missing.join(' ')});
)";
    auto findings = testtools::runBrowserPages(dir, {page});
    // Script errors are checked first, because an error while loading would explain names missing
    // in the next check.
    EXPECT_EQ(findings["library"]["errors"], "");
    EXPECT_EQ(findings["library"]["missing"], "");
}

// Each section with the common classes and its group's first section, and a call of
// what it defines with the text that call must give.
TEST_F(JsFile, EachSectionWorksBesideItsGroupsFirstSectionAlone) {
    // The date classes take the year less 1900 and the month from 0. TF_DaysAfter thus goes from
    // 28 February 2024 (124, 1, 28) to 1 March (124, 2, 1), which is 2 days in a leap year.
    // TF_SecondsAfter counts from its first time to its second, so 1:00:00 to 0:59:00 is -60. One
    // second after 23:59:59 is null and does not wrap to midnight, and day number 1 is a Sunday.
    // The negative number takes the format after the semicolon, whose parentheses replace the
    // minus sign.
    const struct {
        const char16_t* group;   // the group's first section, or null for the common group
        const char16_t* section;
        // The call is a JavaScript expression whose result goes through String(), so the expected
        // value is its text: true, null and numbers are compared as words.
        const char* call;
        const char* expected;
    } cases[] = {
        {nullptr, u"TF_ShowCodeTableDisplayValue", "TF_ShowCodeTableDisplayValue([['one', 1]], 1)", "one"},
        {nullptr, u"TF_Between", "TF_Between(2, 1, 3)", "true"},
        {nullptr, u"TF_BetweenByFunc", "TF_BetweenByFunc('b', 'a', 'c', function (x, y) { return x < y ? -1 : x > y; })",
         "true"},
        {nullptr, u"TF_In", "TF_In(2, 1, null, 2)", "true"},
        {nullptr, u"TF_InByFunc", "TF_InByFunc(2, function (x, y) { return x - y; }, 1, 3)", "false"},
        {u"DatetimeManagement", u"DatetimeManagement", "TF_DatetimeParse('2024-01-05 14:07:00') + ' ' + TF_IsTime('25:00')",
         "1/5/2024 14:07:00 false"},
        {u"DatetimeManagement", u"TF_FormatDate",
         "TF_FormatDate('dddd mmm d, yyyy h:mm AM/PM', new TF_DatetimeClass(124, 0, 5, 14, 7, 0, 0))",
         "Friday Jan 5, 2024 2:07 PM"},
        {u"DatetimeManagement", u"TF_DaysAfter", "TF_DaysAfter(new TF_DateClass(124, 1, 28), new TF_DateClass(124, 2, 1))",
         "2"},
        {u"DatetimeManagement", u"TF_SecondsAfter", "TF_SecondsAfter(new TF_TimeClass(1, 0, 0), new TF_TimeClass(0, 59, 0))",
         "-60"},
        {u"DatetimeManagement", u"TF_DatetimeToDate", "TF_DatetimeToDate(new TF_DatetimeClass(99, 11, 31, 23, 0, 0))",
         "12/31/1999"},
        {u"DatetimeManagement", u"TF_DatetimeToTime", "TF_DatetimeToTime(new TF_DatetimeClass(99, 11, 31, 23, 0, 0))",
         "23:00:00"},
        {u"DatetimeManagement", u"TF_RelativeDate", "TF_RelativeDate(new TF_DateClass(123, 11, 31), 1)", "1/1/2024"},
        {u"DatetimeManagement", u"TF_RelativeTime", "TF_RelativeTime(new TF_TimeClass(23, 59, 59), 1)", "null"},
        {u"DatetimeManagement", u"TF_DatetimeCompare",
         "TF_DatetimeCompare(new TF_DatetimeClass(124, 0, 1, 0, 0, 1), new TF_DatetimeClass(124, 0, 1, 0, 0, 0))", "1"},
        {u"DatetimeManagement", u"TF_DateCompare", "TF_DateCompare(new TF_DateClass(124, 0, 1), new TF_DateClass(124, 0, 2))",
         "-1"},
        {u"DatetimeManagement", u"TF_TimeCompare", "TF_TimeCompare(new TF_TimeClass(1, 2, 3), new TF_TimeClass(1, 2, 3))",
         "0"},
        {u"DatetimeManagement", u"TF_DayNumber", "TF_DayNumber(new TF_DateClass(124, 0, 7))", "1"},
        {u"DatetimeManagement", u"TF_DayName", "TF_DayName(new TF_DateClass(124, 1, 29))", "Thursday"},
        {u"NumberManagement", u"NumberManagement", "TF_FloatParse('1,234.5') + ' ' + TF_IsNonNegativeNumber('-1')",
         "1234.5 false"},
        {u"NumberManagement", u"TF_FormatNumber", "TF_FormatNumber('#,##0.00;(#,##0.00)', -1234.567)", "(1,234.57)"},
        {u"NumberManagement", u"TF_Fact", "TF_Fact(5)", "120"},
        {u"NumberManagement", u"TF_Sign", "TF_Sign(-0.5)", "-1"},
        {u"NumberManagement", u"TF_Truncate", "TF_Truncate(-2.789, 2)", "-2.78"},
        {u"StringManagement", u"StringManagement", "TF_StringParse('a') + TF_IsString('b')", "atrue"},
        {u"StringManagement", u"TF_FormatString", "TF_FormatString('(@@@) @@@-@', '5551234567')", "(555) 123-4567"},
        {u"StringManagement", u"TF_LeftTrim", "TF_LeftTrim('  a ')", "a "},
        {u"StringManagement", u"TF_RightTrim", "TF_RightTrim(' a  ')", " a"},
        {u"StringManagement", u"TF_ConvertLike", "TF_ConvertLike('a_c%').test('abcde')", "true"},
        {u"StringManagement", u"TF_Fill", "TF_Fill('ab', 5)", "ababa"},
        {u"StringManagement", u"TF_Mid", "TF_Mid('abcdef', 2, 3)", "bcd"},
        {u"StringManagement", u"TF_Replace", "TF_Replace('abcdef', 2, 3, 'X')", "aXef"},
        {u"StringManagement", u"TF_Right", "TF_Right('abcdef', 2)", "ef"},
        {u"StringManagement", u"TF_Space", "'[' + TF_Space(3) + ']'", "[   ]"},
        {u"StringManagement", u"TF_WordCap", "TF_WordCap('hello WORLD')", "Hello World"},
    };
    TFWebGenSwitches switches;
    // The arguments are given the address of the switches, so the switches are declared first and
    // outlive them.
    TFHTMLTemplateArgs args(&switches, u"htmltf", nullptr);
    std::vector<testtools::BrowserPage> pages;
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::u16string script;
        // Each script starts with the common classes, so a section that needs more than these and
        // its group's first section fails on its page.
        clienttest::expandSections(&script, args, {u"CommonClassHeader", u"CommonClass"});
        // The first section is left out here when it is itself the one under test, or it would be
        // expanded twice. One side is made a u16string because comparing two plain pointers would
        // compare addresses and not the names.
        if (cases[i].group && std::u16string(cases[i].group) != cases[i].section)
            clienttest::expandSections(&script, args, {cases[i].group});
        clienttest::expandSections(&script, args, {cases[i].section});
        // The index in the page name leads back to the case when the findings are read.
        pages.push_back({"s" + std::to_string(i), zvshrUtf16ToUtf8(script),
                         std::string("tfReport({value: String(") + cases[i].call + ")});", ""});
    }
    // All pages go through in one call, after the loop has built them.
    auto findings = testtools::runBrowserPages(dir, pages);
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto& page = findings["s" + std::to_string(i)];
        EXPECT_EQ(page["errors"], "") << zvshrUtf16ToUtf8(cases[i].section);
        // The section's name goes with each failure, since the page name alone gives only a
        // number.
        EXPECT_EQ(page["value"], cases[i].expected) << zvshrUtf16ToUtf8(cases[i].section);
    }
}

}  // namespace
