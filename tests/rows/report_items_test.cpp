// Item access of the report: computed-field numbers, formatted reads, setting items
// from text, and query mode switched out for the access.
#include <gtest/gtest.h>

#include <cstring>

#include "rows/item_access.h"
#include "rows/report_items.h"
#include "rows/row_insert.h"
#include "rows_fixture.h"

namespace {

// Reads and sets items of a single inserted row through the report-level functions, which take
// rows and columns from 1 and answer with 0 or a negative code. A column number above 1000 goes to
// the computed-field functions that are set apart from any report, and others go to the table's
// columns. The four columns differ in type so that text is converted, or refused, by the type of
// its column.
const char16_t* kTable =
    u"table(column=(type=char(20) name=name dbname=\"t.name\")\r\n"
    u" column=(type=date name=hired dbname=\"t.hired\")\r\n"
    u" column=(type=number name=salary dbname=\"t.salary\")\r\n"
    u" column=(type=ulong name=dept dbname=\"t.dept\") update=\"t\")";

// Spells out the field and row it was called with, so a test can see how the numbers were
// translated. One character each is enough for 0 to 9 only.
int fieldText(TFReportRecord*, int32_t field, int32_t row, char16_t* out, uint32_t capacity) {
    std::u16string text = u"field " + std::u16string(1, char16_t(u'0' + field)) + u" row " +
                          std::u16string(1, char16_t(u'0' + row));
    wcsncpy(out, text.c_str(), capacity - 1);
    // wcsncpy writes no terminator when the text fills the space it is given.
    out[capacity - 1] = 0;
    return 0;
}

TEST(ReportItems, NumbersAbove1000AreComputedFields) {
    RowsReport r(kTable);
    ASSERT_EQ(tfInsertRowAt(r.get(), 0, 0, 0), 1);
    char16_t out[32];
    // 1000 itself is still a column number, and the table has no such column.
    EXPECT_EQ(tfReportGetItemString(r.get(), 1, 1000, out, 32, 0, false), -2);
    EXPECT_EQ(tfReportGetItemString(r.get(), 1, 1001, out, 32, 0, false), -2);   // no computed fields yet
    TFComputedFieldAccess access{fieldText, nullptr, nullptr, nullptr, nullptr};
    tfSetComputedFieldAccess(&access);
    // Column 1001 arrives as field 1, and row 1 as row 0.
    EXPECT_EQ(tfReportGetItemString(r.get(), 1, 1001, out, 32, 0, false), 0);
    // The setting would outlive the test, while access is a local variable, so it is taken back
    // here.
    tfSetComputedFieldAccess(nullptr);
    EXPECT_EQ(std::u16string(out), u"field 1 row 0");
    EXPECT_EQ(tfReportGetItemString(nullptr, 1, 1, out, 32, 0, false), -5);
}

TEST(ReportItems, FormattedReadFitsTheCapacity) {
    RowsReport r(kTable);
    ASSERT_EQ(tfInsertRowAt(r.get(), 0, 0, 0), 1);
    ASSERT_EQ(tfReportSetItemFromText(r.get(), 1, 1, u"Annabelle"), 0);
    char16_t out[5];
    // No zero is left in the array, so the terminator found below must come from the call.
    std::memset(out, 0xFF, sizeof out);
    // The capacity includes the terminator: 5 leaves room for 4 characters of the name.
    EXPECT_EQ(tfReportGetItemFormatted(r.get(), 1, 1, out, 5, 0, false), 0);
    EXPECT_EQ(std::u16string(out), u"Anna");
}

TEST(ReportItems, SetFromTextByTheColumnType) {
    RowsReport r(kTable);
    ASSERT_EQ(tfInsertRowAt(r.get(), 0, 0, 0), 1);
    ASSERT_EQ(tfReportSetItemFromText(r.get(), 1, 2, u"2024-05-06"), 0);
    EXPECT_EQ(tfReportSetItemFromText(r.get(), 1, 2, u"not a date"), -5);
    char16_t out[32];
    ASSERT_EQ(tfReportGetItemString(r.get(), 1, 2, out, 32, 0, false), 0);
    EXPECT_EQ(std::u16string(out), u"2024-05-06");   // unchanged by the refused text
    EXPECT_EQ(tfReportSetItemFromText(r.get(), 1, 3, u"1200.5"), 0);
    ASSERT_EQ(tfReportGetItemString(r.get(), 1, 3, out, 32, 0, false), 0);
    EXPECT_EQ(std::u16string(out), u"1200.5");
    // An unsigned column refuses a negative number with the same code as text that is no date.
    EXPECT_EQ(tfReportSetItemFromText(r.get(), 1, 4, u"-3"), -5);
    EXPECT_EQ(tfReportSetItemFromText(r.get(), 1, 4, u"12"), 0);
    // The codes tell the causes apart: -1 for row 2 of a single row, -2 for column 5 of four.
    EXPECT_EQ(tfReportSetItemFromText(r.get(), 2, 4, u"12"), -1);
    EXPECT_EQ(tfReportSetItemFromText(r.get(), 1, 5, u"12"), -2);
    EXPECT_EQ(tfReportGetItemStatus(r.get(), 1, 0, 0), 3);
    EXPECT_EQ(tfReportGetItemType(r.get(), 2), 4);
}

TEST(ReportItems, QueryModeIsSwitchedOutForTheAccess) {
    RowsReport r(kTable);
    ASSERT_EQ(tfInsertRowAt(r.get(), 0, 0, 0), 1);
    r.get()->state1 |= TF_STATE1_QUERYMODE;
    // Outside query mode a string does not go into a number column.
    EXPECT_EQ(tfReportSetItem(r.get(), 1, 3, 0, u"5", 1), TF_ITEM_BAD_KIND);
    // The mode must be back even though the set was refused.
    EXPECT_TRUE(r.get()->state1 & TF_STATE1_QUERYMODE);
}

}  // namespace
