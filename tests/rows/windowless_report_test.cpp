// The window-less report: its set-up loads the rows given with the definition, and
// the exported operations reach its rows by record.
#include <gtest/gtest.h>

#include <string>

#include "definition/report_record.h"
#include "rows/item_access.h"
#include "rows/table_block.h"
#include "shr/wstr.h"
#include "tabulaform.h"
#include "tf_datastore.h"

namespace {

TFReportRecord* setUp(const std::u16string& text) {
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(text.c_str(), error, nullptr, 0);
    EXPECT_TRUE(record) << zvshrUtf16ToUtf8(error);
    TFTabulaform* object = nullptr;
    tfReportObjectFromRecord(record, &object);
    EXPECT_EQ(tfCreateControl(object), 1);
    return record;
}

std::u16string item(TFReportRecord* record, int32_t row, int32_t column) {
    char16_t out[64];
    EXPECT_EQ(DS_GetItemFormatted(record, row, column, out, 64), 0);
    return out;
}

TEST(WindowlessReport, SetUpLoadsTheDefinitionRows) {
    TFReportRecord* record = setUp(
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=char(10) name=a dbname=\"a\") column=(type=long name=n dbname=\"n\") update=\"t\")\r\n"
        u"data(\"one\", 1, \"two\", null)\r\n");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->table->definitionRowCount, 0u);
    ASSERT_EQ(DS_RowCount(record), 2);
    EXPECT_EQ(item(record, 1, 1), u"one");
    EXPECT_EQ(item(record, 1, 2), u"1");
    EXPECT_EQ(item(record, 2, 2), u"");
    // Rows given with the definition are retrieved rows: a change keeps the original.
    int32_t n = 5;
    EXPECT_EQ(DS_SetItem(record, 1, 2, &n, 12), 0);
    EXPECT_EQ(tfRowGetStatus(record->table, record, 0, 1), 1);
    EXPECT_EQ(DS_FindColumn(record, u"N"), 2);
    EXPECT_EQ(DS_FindColumn(record, u"x"), -2);
    EXPECT_EQ(DS_GetColumnType(record, 1), 1);
    EXPECT_EQ(DS_DeleteRow(record, 1), 1);
    EXPECT_EQ(DS_RowCount(record), 1);
    EXPECT_EQ(DS_Destroy(record), 1);
    EXPECT_EQ(DS_RowCount(record), 0);   // a destroyed record is no report
    EXPECT_EQ(DS_InsertRow(record, 0), -5);
}

}  // namespace
