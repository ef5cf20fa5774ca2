/*
 * The client script library file: the groups it holds by option, its line ends, its
 * failures through the export and the external table's slot, and
 * the whole library loaded in Chromium defining every run-time function that
 * translated expressions call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/shr/wstr.h"
#include "tf_external_functions.h"
#include "tf_web.h"
#include "tests/tools/browser_pages.h"
#include "tests/tools/command_output.h"
#include "tests/tools/scratch_dir.h"

namespace {

class JsFile : public testtools::ScratchDirTest {
protected:
    JsFile() : ScratchDirTest("js_file_") {}

    std::string Read(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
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
    EXPECT_EQ(none.find("function "), std::string::npos) << "the header alone";

    ASSERT_EQ(Write("date_string.js", {0, 1, 0, 1, 0, 0, 1}), 0);
    const std::string both = Read("date_string.js");
    EXPECT_EQ(both.find("HTTF_ReportClass"), std::string::npos) << "no common class";
    EXPECT_EQ(both.find("function TF_FormatNumber"), std::string::npos) << "no number group";
    const size_t date = both.find("function TF_DateClass"), string = both.find("function TF_LeftTrim");
    ASSERT_NE(date, std::string::npos);
    ASSERT_NE(string, std::string::npos);
    EXPECT_LT(date, string);
    EXPECT_EQ(both.rfind(none, 0), 0u) << "the header first";
    for (size_t at = both.find('\n'); at != std::string::npos; at = both.find('\n', at + 1))
        ASSERT_EQ(both[at - 1], '\r') << "at " << at;
    for (unsigned char c : both) ASSERT_LT(c, 0x80);
}

TEST_F(JsFile, FailuresAnswerTheirCodesAndLeaveFilesAlone) {
    EXPECT_EQ(Write("missing/dir/x.js", {1, 1, 1, 1, 0, 0, 1}), int32_t(0x80000000));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    int32_t all[TF_JS_OPTION_COUNT] = {1, 1, 1, 1, 0, 0, 1};
    EXPECT_EQ(tfGenJSFile(u"/dev/full", all), int32_t(0x80000000));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    // A folder in the file's place is never replaced.
    std::filesystem::create_directory(dir / "taken.js");
    EXPECT_EQ(Write("taken.js", {1, 1, 1, 1, 0, 0, 1}), int32_t(0x80000000));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.js"));
    EXPECT_EQ(tfGenJSFile(u"", all), int32_t(0x80004005));
    EXPECT_EQ(tfGenJSFile(nullptr, all), int32_t(0x80004005));
}

TEST_F(JsFile, TheExternalSlotMapsItsBitsAndAnswers) {
    IZV_TF_ExternalFunctions* e = CreateExternalFunctions();
    ASSERT_TRUE(e);
    int32_t result = 99;
    e->table->GenJSFile(e, path("slot.js").c_str(), 0x0A, 0, &result);   // date and string
    EXPECT_EQ(result, 0);
    ASSERT_EQ(Write("direct.js", {0, 1, 0, 1, 0, 0, 1}), 0);
    EXPECT_EQ(Read("slot.js"), Read("direct.js"));
    e->table->GenJSFile(e, path("missing/x.js").c_str(), 0x0F, 0, &result);
    EXPECT_EQ(result, -2);
    e->table->GenJSFile(e, u"", 0x0F, 0, &result);
    EXPECT_EQ(result, -1);
    e->table->GenJSFile(e, nullptr, 0x0F, 0, &result);
    EXPECT_EQ(result, -1);
    e->table->Release(e);
}

TEST_F(JsFile, TheWholeLibraryLoadsInChromiumAndDefinesTheRunTime) {
    ASSERT_EQ(Write("all.js", {1, 1, 1, 1, 1, 1, 1}), 0);
    testtools::BrowserPage page;
    page.name = "library";
    page.script = Read("all.js");
    page.driver = R"(
var names = ['TF_Round', 'TF_Trim', 'TF_ParseFloatString', 'TF_ParseIntString', 'TF_IsNumber', 'TF_Fact',
  'TF_Sign', 'TF_Truncate', 'TF_Between', 'TF_BetweenByFunc', 'TF_In', 'TF_InByFunc', 'TF_Today', 'TF_Now',
  'TF_DateParse', 'TF_DatetimeParse', 'TF_TimeParse', 'TF_IsDate', 'TF_IsDatetime', 'TF_IsTime',
  'TF_DatetimeToDate', 'TF_DatetimeToTime', 'TF_RelativeDate', 'TF_RelativeTime', 'TF_DatetimeCompare',
  'TF_DateCompare', 'TF_TimeCompare', 'TF_DayNumber', 'TF_DayName', 'TF_DaysAfter', 'TF_SecondsAfter',
  'TF_LeftTrim', 'TF_RightTrim', 'TF_ConvertLike', 'TF_Fill', 'TF_Mid', 'TF_Replace', 'TF_Right', 'TF_Space',
  'TF_WordCap', 'TF_Pos', 'TF_LastPos', 'TF_FormatNumber', 'TF_FormatDate', 'TF_FormatString',
  'TF_ShowCodeTableDisplayValue', 'TF_DateClass', 'TF_TimeClass', 'TF_DatetimeClass', 'HTTF_ReportClass',
  'HTTF_ExprContextClass'];
var missing = names.filter(function (n) { return typeof window[n] !== 'function'; });
tfReport({missing: missing.join(' ')});
)";
    auto findings = testtools::runBrowserPages(dir, {page});
    EXPECT_EQ(findings["library"]["errors"], "");
    EXPECT_EQ(findings["library"]["missing"], "");
}

}  // namespace
