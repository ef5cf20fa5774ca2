// The window-less report: its set-up loads the rows given with the definition, and
// the exported operations reach its rows by record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/shr/datetime.h"
#include "host/shr/display_format.h"
#include "host/shr/regional.h"
#include "host/shr/settings.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/prompt.h"
#include "rows/item_access.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tests/tools/windowless_control.h"

namespace {

TFReportRecord* setUp(const std::u16string& text) {
    TFReportRecord* record = testtools::compileWindowless(text);
    return record;
}

// A null item comes out as an empty text, so this helper cannot tell null from "".
std::u16string item(TFReportRecord* record, int32_t row, int32_t column) {
    char16_t out[64];
    EXPECT_EQ(DS_GetItemFormatted(record, row, column, out, 64), 0);
    return out;
}

// The four data values fill the two columns row by row: ("one", 1), then ("two", null).
TEST(WindowlessReport, SetUpLoadsTheDefinitionRows) {
    TFReportRecord* record = setUp(
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=char(10) name=a dbname=\"a\") column=(type=long name=n dbname=\"n\") update=\"t\")\r\n"
        u"data(\"one\", 1, \"two\", null)\r\n");
    ASSERT_TRUE(record);
    // By now the set-up has moved the rows out of the definition: its count is 0 while the report
    // answers two rows.
    EXPECT_EQ(record->table->definitionRowCount, 0u);
    ASSERT_EQ(DS_RowCount(record), 2);
    EXPECT_EQ(item(record, 1, 1), u"one");
    EXPECT_EQ(item(record, 1, 2), u"1");
    EXPECT_EQ(item(record, 2, 2), u"");
    // Rows given with the definition are retrieved rows: a change keeps the original.
    int32_t n = 5;
    EXPECT_EQ(DS_SetItem(record, 1, 2, &n, 12), 0);
    EXPECT_EQ(tfRowGetStatus(record->table, record, 0, 1), 1);
    // The name lookup ignores case, so "N" finds column n, and an unknown name gives -2 instead of
    // a column number.
    EXPECT_EQ(DS_FindColumn(record, u"N"), 2);
    EXPECT_EQ(DS_FindColumn(record, u"x"), -2);
    EXPECT_EQ(DS_GetColumnType(record, 1), 1);
    EXPECT_EQ(DS_DeleteRow(record, 1), 1);
    EXPECT_EQ(DS_RowCount(record), 1);
    EXPECT_EQ(DS_Destroy(record), 1);
    EXPECT_EQ(DS_RowCount(record), 0);   // a destroyed record is no report
    EXPECT_EQ(DS_InsertRow(record, 0), -5);
}

TEST(WindowlessReport, SetUpTurnsEveryEventOnAndCompilesTheDefaultFormats) {
    TFReportRecord* record = setUp(
        u"release 11;\r\ndetail(height=20)\r\ntable(column=(type=long name=n dbname=\"n\"))\r\n");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->eventMask[0], 0xFFFFFFFFu);
    EXPECT_EQ(record->eventMask[1], 0xFFFFFFFFu);
    EXPECT_NE(record->decimalChar, 0);
    char16_t out[64];
    // Starting at -1 proves that the formatter itself wrote the 0 checked below.
    int status = -1;
    zvshrFormatNumber(out, 63, record->numberFormat, 1.5, 0, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::u16string(out), u"1.5");
    TFDateTime day{};
    // The date is picked so that its parts cannot be confused: "2024" can come only from the year
    // and "05" only from the minutes, as neither month 02 nor day 29 contains it.
    zvshrDateTimeMake(&day, 2024, 2, 29, 13, 5, 0, 0);
    struct Case { const char16_t* format; const char16_t* copy; bool date; bool time; };
    // Each format is held twice, and both must give the same text; the flags say which parts that
    // text has to show.
    const Case cases[] = {{record->datetimeFormat, record->datetimeFormatCopy, true, true},
                          {record->dateFormat, record->dateFormatCopy, true, false},
                          {record->timeFormat, record->timeFormatCopy, false, true}};
    for (const Case& c : cases) {
        // Stops before a null format reaches the formatter.
        ASSERT_TRUE(c.format && c.copy);
        char16_t second[64];
        zvshrFormatDateTime(out, 63, c.format, &day, 0, &status);
        EXPECT_EQ(status, 0);
        zvshrFormatDateTime(second, 63, c.copy, &day, 0, nullptr);
        std::u16string text(out);
        EXPECT_EQ(text, std::u16string(second));
        // Comparing with the flag checks both directions: a date format must show the year, and a
        // time format must not.
        EXPECT_EQ(text.find(u"2024") != std::u16string::npos, c.date) << zvshrUtf16ToUtf8(out);
        EXPECT_EQ(text.find(u"05") != std::u16string::npos, c.time) << zvshrUtf16ToUtf8(out);
    }
    EXPECT_EQ(DS_Destroy(record), 1);
}

// A default format the host refuses (here through a regional date pattern that does
// not compile) fails the set-up and says which format it was.
TEST(WindowlessReport, ADefaultFormatThatDoesNotCompileFailsTheSetUp) {
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    // Compiled directly, so that the set-up runs only at tfCreateControl below, after the prompt
    // handler and the regional pattern have been replaced.
    TFReportRecord* record =
        tfCompile(u"release 11;\r\ndetail(height=20)\r\ntable(column=(type=long name=n dbname=\"n\"))\r\n", error,
                  nullptr, 0);
    ASSERT_TRUE(record) << zvshrUtf16ToUtf8(error);
    TFTabulaform* object = nullptr;
    tfReportObjectFromRecord(record, &object);
    std::vector<PFPrompt> shown;
    // Collects each prompt and answers it with 1, so nothing waits for a user.
    PFPromptHandler previous = pfSetPromptHandler([&](const PFPrompt& p) {
        shown.push_back(p);
        return 1;
    });
    // The pattern opens a quote that it never closes. The reload after the change makes the
    // settings be read again, and the same pair of calls with a null value undoes it.
    zvshrSetProfileString(u"intl", u"sShortDate", u"d'mm");
    zvshrReloadRegionalSettings();
    int answer = tfCreateControl(object);
    // Settings and handler are put back before the first check on the result, because a failing
    // ASSERT returns at once and would leave them changed for later tests.
    zvshrSetProfileString(u"intl", u"sShortDate", nullptr);
    zvshrReloadRegionalSettings();
    pfSetPromptHandler(previous);
    EXPECT_EQ(answer, 0);
    // Exactly one prompt is required, which also guards the access to shown[0].
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(zvshrUtf16ToUtf8(shown[0].text.c_str()),
              "The default display format \"[SHORTDATE] [TIME]\" cannot be compiled; the report cannot show its values.");
    tfFree(record);
}

}  // namespace
