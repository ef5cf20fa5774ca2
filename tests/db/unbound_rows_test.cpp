// A report whose table names no statement: its retrieve reaches no database and
// sends no message. A composite report gets its one row afresh each time (the row its
// nested reports are laid out for) and marks it as made without a statement; its
// reset takes the row and the mark away. Any other such report keeps what it holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/prompt.h"
#include "rows/row.h"
#include "rows/row_operations.h"
#include "tabulaform.h"
#include "tf_datastore.h"

namespace {

std::u16string unbound(const char16_t* report) {
    return u"release 11;\r\n" + std::u16string(report) +
           u"detail(height=20)\r\ntable(column=(type=long name=a dbname=\"a\") unbound=\"yes\")\r\n";
}

TEST(UnboundRows, ARetrieveWithoutAStatementMakesOnlyTheCompositesRow) {
    struct Case {
        const char16_t* report;
        int32_t rowsBefore;
        int32_t answer;
        int32_t rowsAfter;
        bool supplied;
    } cases[] = {
        {u"tabulaform(processing=5)\r\n", 0, 1, 1, true},
        {u"tabulaform(processing=5)\r\n", 2, 1, 1, true},   // made afresh, never added to
        {u"", 0, 0, 0, false},
        {u"", 2, 0, 2, false},
    };
    std::vector<std::u16string> shown;
    PFPromptHandler before = pfSetPromptHandler([&](const PFPrompt& p) {
        shown.push_back(p.text);
        return 1;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.report) + " rows before " + std::to_string(c.rowsBefore));
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        TFReportRecord* record = tfCompile(unbound(c.report).c_str(), error, nullptr, 0);
        ASSERT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
        ASSERT_EQ(tfSetUpWindowless(record), 1);
        for (int32_t i = 0; i < c.rowsBefore; ++i) ASSERT_GT(DS_InsertRow(record, 0), 0);
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(tfDoRetrieve(record, 0, nullptr), c.answer);
            EXPECT_EQ(DS_RowCount(record), c.rowsAfter);
        }
        EXPECT_EQ((record->table->tableFlags & TF_TABLE_ROWS_SUPPLIED) != 0, c.supplied);
        if (c.supplied) {
            EXPECT_EQ(record->table->currentRow, 0);
        }
        EXPECT_EQ(tfResetReport(record), 1);
        EXPECT_EQ(DS_RowCount(record), 0);
        EXPECT_EQ(record->table->tableFlags & TF_TABLE_ROWS_SUPPLIED, 0u);
        DS_Destroy(record);
    }
    pfSetPromptHandler(before);
    EXPECT_TRUE(shown.empty()) << zvshrUtf16ToUtf8(shown.front());
}

}  // namespace
