// Row insertion: initial values by column type, the place of the new row, the current
// row that keeps its data, and removal to the delete buffer.
#include <gtest/gtest.h>

#include "host/shr/datetime.h"
#include "platform/clock.h"
#include "rows/item_access.h"
#include "rows/report_items.h"
#include "rows/row_insert.h"
#include "rows/row_operations.h"
#include "rows/row_removal.h"
#include "rows_fixture.h"

namespace {

// Reads one item as text from the buffer that kind names. A null and a failed read each get their
// own marker, so neither can pass for an empty text; the null code is tested first, so it gets its
// own word whatever its sign.
std::u16string text(RowsReport& r, int32_t row, int32_t column, int kind = 0) {
    char16_t buffer[64];
    char16_t* out = buffer;
    int rc = tfItemGetTextEx(r.table(), r.get(), kind, row, column, &out, false, 64, nullptr, nullptr, 0);
    return rc == TF_ITEM_NULL ? u"<null>" : rc < 0 ? u"<error>" : std::u16string(buffer);
}

TEST(InitialValues, FollowTheWordsOrTheLiteralOfTheType) {
    struct Case { const char16_t* type; const char16_t* initial; const char16_t* expected; };
    // The type decides what a word means: "spaces" fills char(3) to its width with three blanks
    // but gives a number null, and "today" gives char(3) null, not a cut-off text. A long drops
    // the fraction of 12.5 and keeps 12, while 99999999999 is beyond 2147483647 and gives null.
    // 2023 has no 29 February, so that date is null too.
    const Case cases[] = {
        {u"char(3)", u"spaces", u"   "},
        {u"char(3)", u"Fill With Spaces", u"   "},
        {u"number", u"spaces", u"<null>"},
        {u"char(3)", u"empty", u""},
        {u"char(3)", u"Set To Null", u"<null>"},
        {u"char(3)", u"today", u"<null>"},
        {u"char(8)", u"hello", u"hello"},
        {u"long", u"12.5", u"12"},
        {u"decimal(1)", u"12.5", u"12.5"},
        {u"number", u"12.5", u"12.5"},
        {u"long", u"99999999999", u"<null>"},
        {u"date", u"2024-02-29", u"2024-02-29"},
        {u"date", u"2023-02-29", u"<null>"},
        {u"date", u"not a date", u"<null>"},
        {u"time", u"13:45:00", u"13:45:00"},
    };
    for (const Case& c : cases) {
        std::u16string table = u"table(column=(type=" + std::u16string(c.type) + u" name=a dbname=\"t.a\" initial=\"" +
                               c.initial + u"\"))";
        RowsReport r(table);
        ASSERT_TRUE(r.get()) << r.error();
        ASSERT_EQ(tfInsertRow(r.get(), 0, 0, 0), 1);
        EXPECT_EQ(text(r, 1, 1), c.expected) << zvshrUtf16ToUtf8(c.type) << " " << zvshrUtf16ToUtf8(c.initial);
        // Status 2 is expected in every case, so neither an initial value nor one that fell back
        // to null changes the state of a new row.
        EXPECT_EQ(tfRowGetStatus(r.table(), r.get(), 0, 1), 2);
    }
}

TEST(InitialValues, TodayIsADateWithoutTime) {
    RowsReport r(u"table(column=(type=date name=a dbname=\"t.a\" initial=\"today\")"
                 u" column=(type=datetime name=b dbname=\"t.b\" initial=\"Set To Today\"))");
    ASSERT_EQ(tfInsertRow(r.get(), 0, 0, 0), 1);
    TFDateTime now{}, a{}, b{};
    zvshrCurrentDateTime(&now);
    ASSERT_EQ(tfReportGetItemValue(r.get(), 1, 1, &a, 3, 0, false), 0);
    ASSERT_EQ(tfReportGetItemValue(r.get(), 1, 2, &b, 3, 0, false), 0);
    EXPECT_EQ(a.year, now.year);
    EXPECT_EQ(a.day, now.day);
    EXPECT_TRUE(tfTimeIsNull(a));
    EXPECT_FALSE(tfTimeIsNull(b));
}

// The mode bit is on only during the insertion. The item is read after the bit is cleared, so the
// null comes from the row itself and not from reading in query mode.
TEST(InitialValues, QueryModeGivesNulls) {
    RowsReport r(u"table(column=(type=char(3) name=a dbname=\"t.a\" initial=\"spaces\"))");
    r.get()->state1 |= TF_STATE1_QUERYMODE;
    ASSERT_EQ(tfInsertRow(r.get(), 0, 0, 0), 1);
    r.get()->state1 &= ~TF_STATE1_QUERYMODE;
    EXPECT_EQ(text(r, 1, 1), u"<null>");
}

// The two tables differ in the key and the update table. The deletion tests depend on this: only
// rows of the updatable one reach the delete buffer.
const char16_t* kUpdatable =
    u"table(column=(type=long name=n dbname=\"t.n\" key=yes) update=\"t\")";
const char16_t* kReadOnly = u"table(column=(type=long name=n dbname=\"t.n\"))";

// Five retrieved rows holding 1 to 5.
void retrieve(RowsReport& r, int32_t rows = 5) {
    // Each value is the row's first row number, so the text of a column shows later which rows
    // moved. The index counts from 0, the column from 1.
    for (int32_t i = 0; i < rows; ++i) r.primary()->InsertRowAt(uint32_t(i), 1, heapValue<int32_t>(r.get(), i + 1));
}

std::u16string column(RowsReport& r, int kind = 0) {
    std::u16string all;
    TFDataBuffer* b = r.buffer(kind);
    for (uint32_t i = 0; b && i < b->rowCount(); ++i) all += (i ? u"," : u"") + text(r, int32_t(i + 1), 1, kind);
    return all;
}

TEST(InsertRow, BeforeARowMovesTheCurrentRowWithItsData) {
    RowsReport r(kUpdatable);
    retrieve(r);
    // currentRow counts from 0, the row functions from 1. Index 2 holds the value 3; after an
    // insertion before row 1 that value is at index 3, and the current row follows it.
    r.table()->currentRow = 2;   // row 3
    EXPECT_EQ(tfInsertRow(r.get(), 1, 0, 0), 1);
    EXPECT_EQ(r.table()->currentRow, 3);
    EXPECT_EQ(column(r), u"<null>,1,2,3,4,5");
    EXPECT_EQ(tfInsertRow(r.get(), 99, 0, 0), 7);   // past the end appends
    // The row appended just before is row 7 of 7, so the new one takes number 7 and pushes it to
    // 8. Both are null, so only the answer tells them apart.
    EXPECT_EQ(tfInsertRow(r.get(), 7, 0, 0), 7);    // before the last row
    EXPECT_EQ(column(r), u"<null>,1,2,3,4,5,<null>,<null>");
    EXPECT_EQ(r.table()->currentRow, 3);
    EXPECT_EQ(tfRowCount(r.get()), 8);
}

TEST(InsertRow, FirstRowOfAnEmptyReportBecomesCurrent) {
    RowsReport r(kUpdatable);
    EXPECT_EQ(r.table()->currentRow, -1);
    EXPECT_EQ(tfInsertRow(r.get(), 0, 0, 0), 1);
    EXPECT_EQ(r.table()->currentRow, 0);
}

TEST(DeleteRow, KeepsRetrievedRowsOfUpdatableTablesOnly) {
    struct Case { const char16_t* table; bool insertNew; uint32_t kept; };
    const Case cases[] = {{kUpdatable, false, 1}, {kUpdatable, true, 0}, {kReadOnly, false, 0}};
    for (const Case& c : cases) {
        RowsReport r(c.table);
        retrieve(r, 2);
        if (c.insertNew) {
            ASSERT_EQ(tfInsertRow(r.get(), 1, 0, 0), 1);
        }
        EXPECT_EQ(tfDeleteRow(r.get(), 1, 0), 1);
        TFDataBuffer* deleted = r.buffer(TF_BUFFER_DELETE);
        // The delete buffer may not exist when nothing was kept, which counts as zero rows.
        EXPECT_EQ(deleted ? deleted->rowCount() : 0u, c.kept);
        if (c.kept) {
            EXPECT_EQ(column(r, TF_BUFFER_DELETE), u"1");
        }
        EXPECT_EQ(tfRowCount(r.get()), 2 - (c.insertNew ? 0 : 1));
    }
}

TEST(DeleteRow, RefusesRowsOutOfRangeAndMovesTheCurrentRowUp) {
    RowsReport r(kUpdatable);
    retrieve(r, 3);
    EXPECT_EQ(tfDeleteRow(r.get(), 4, 0), -1);
    // Row 0 stands for the current row, and filling the buffer directly has not set one.
    EXPECT_EQ(tfDeleteRow(r.get(), 0, 0), -1);   // no current row
    r.table()->currentRow = 2;
    EXPECT_EQ(tfDeleteRow(r.get(), 1, 0), 1);    // above the current row
    EXPECT_EQ(r.table()->currentRow, 1);
    EXPECT_EQ(tfDeleteRow(r.get(), 0, 0), 1);    // the current row, the last one
    EXPECT_EQ(r.table()->currentRow, 0);
    EXPECT_EQ(column(r), u"2");
    // The delete buffer holds two rows here, so the refusal is not for lack of a row. The order
    // checked at the end shows that it changed nothing.
    EXPECT_EQ(tfMoveRowToDeleteBuffer(r.table(), 1, TF_BUFFER_DELETE, 0), -5);
    EXPECT_EQ(tfDeleteRow(r.get(), 0, 0), 1);
    EXPECT_EQ(r.table()->currentRow, -1);
    // Deleted rows are appended in the order of deletion, which is why 3 stands before 2.
    EXPECT_EQ(column(r, TF_BUFFER_DELETE), u"1,3,2");
}

}  // namespace
