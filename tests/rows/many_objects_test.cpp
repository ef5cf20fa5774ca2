// Reports with more layout objects than a 16-bit count holds: the lists that grow
// with the objects (the edit list, the grid's columns, the sparse names) keep every
// one, and the report is set up, sorted into tab order and torn down whole.
#include <gtest/gtest.h>

#include <string>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/object_record.h"
#include "model/table_block.h"
#include "paint/column_sheet.h"
#include "rows/edit_list.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tests/tools/windowless_control.h"

namespace {

constexpr uint32_t kObjects = 70000;

// A report of two columns whose detail band holds `objects` column objects over
// them, with tab sequences running down from the top so that the tab order reverses
// the band order, and with the sparse names given.
std::u16string report(int processing, uint32_t objects, const std::u16string& sparse = u"") {
    std::u16string text = u"release 11;\r\ntabulaform(units=1 processing=" + zvshrUtf8ToUtf16(std::to_string(processing)) +
                          u")\r\ndetail(height=20)\r\n"
                          u"table(column=(type=char(10) name=a dbname=\"a\") column=(type=long name=n dbname=\"n\"))\r\n";
    for (uint32_t i = 0; i < objects; ++i) {
        const std::u16string tab = zvshrUtf8ToUtf16(std::to_string(32000 - i % 32000));
        const std::u16string x = zvshrUtf8ToUtf16(std::to_string(i));
        text += u"column(band=detail id=" + std::u16string(i % 2 ? u"2" : u"1") + u" x=\"" + x +
                u"\" y=\"0\" height=\"16\" width=\"40\" tabsequence=" + tab + u" name=o" + x + u")\r\n";
    }
    if (!sparse.empty()) text += u"sparse(names=\"" + sparse + u"\")\r\n";
    return text;
}

TFReportRecord* setUp(const std::u16string& text) {
    TFReportRecord* record = testtools::compileWindowless(text);
    return record;
}

TEST(ManyObjects, EveryColumnObjectTakesEditsInTabOrder) {
    TFReportRecord* record = setUp(report(0, kObjects));
    ASSERT_TRUE(record);
    const TFTableBlock* table = record->table;
    ASSERT_EQ(table->editCount, kObjects);
    EXPECT_EQ(table->tabStopCount, kObjects);
    for (uint32_t i = 1; i < table->editCount; ++i)
        ASSERT_LE(table->editObjects[i - 1]->tabSequence, table->editObjects[i]->tabSequence) << "entry " << i;
    EXPECT_EQ(DS_InsertRow(record, 0), 1);
    EXPECT_EQ(DS_RowCount(record), 1);
    EXPECT_EQ(DS_Destroy(record), 1);
}

TEST(ManyObjects, AGridKeepsAColumnPerObject) {
    TFReportRecord* record = setUp(report(1, kObjects));
    ASSERT_TRUE(record);
    ASSERT_TRUE(record->spreadSheet);
    EXPECT_EQ(record->spreadSheet->count, kObjects);
    EXPECT_EQ(record->table->editCount, kObjects);
    EXPECT_EQ(DS_Destroy(record), 1);
}

TEST(ManyObjects, SparseNamesPastTheCountOfObjectsAreAllKept) {
    std::u16string names;
    for (uint32_t i = 0; i < kObjects; ++i) names += i ? u"\t1" : u"1";
    TFReportRecord* record = setUp(report(0, 2, names));
    ASSERT_TRUE(record);
    ASSERT_EQ(record->sparseCount, kObjects);
    EXPECT_EQ(record->sparseObjects[kObjects - 1], record->sparseObjects[0]);
    EXPECT_EQ(DS_Destroy(record), 1);
}

}  // namespace
