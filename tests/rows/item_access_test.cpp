// Typed item access: conversions between value kinds and column types, the answers of
// refused kinds and nulls, the order of the argument checks, and statuses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "rows/item_access.h"
#include "rows/report_items.h"
#include "rows_fixture.h"

namespace {

// Columns: 1 char(5), 2 number, 3 date, 4 decimal(2), 5 real, 6 long, 7 ulong, 8 datetime.
const char16_t* kTable =
    u"table(column=(type=char(5) name=c dbname=\"t.c\" key=yes)\r\n"
    u" column=(type=number name=num dbname=\"t.num\")\r\n"
    u" column=(type=date name=d dbname=\"t.d\")\r\n"
    u" column=(type=decimal(2) name=dec dbname=\"t.dec\")\r\n"
    u" column=(type=real name=r dbname=\"t.r\")\r\n"
    u" column=(type=long name=l dbname=\"t.l\")\r\n"
    u" column=(type=ulong name=u dbname=\"t.u\")\r\n"
    u" column=(type=datetime name=dt dbname=\"t.dt\")\r\n"
    u" update=\"t\")";

class ItemAccess : public ::testing::Test {
protected:
    // Row 1 holds "abc" in column 1 and row 2 a null there; the other columns start as null.
    // InsertRowAt counts rows from 0, the item calls from 1.
    ItemAccess() : r(kTable) {
        r.primary()->InsertRowAt(0, 1, heapText(r.get(), u"abc"));
        r.primary()->InsertRowAt(1, 1, nullptr);
    }
    // Stores into the primary buffer and returns the call's code, 0 for success. The value travels
    // as an untyped pointer, so it must point to what the kind says: in these tests 1 is text, 2 a
    // double, 3 a date-time, 12 a signed and 13 an unsigned 32-bit number.
    int set(int kind, int32_t column, const void* value, int32_t row = 1) {
        return tfSetItemRaw(r.table(), r.get(), 0, kind, row, column, value);
    }
    int getDouble(int32_t column, double* out, int32_t row = 1) {
        return tfReportGetItemValue(r.get(), row, column, out, 2, 0, false);
    }
    std::u16string text(int32_t column, int32_t row = 1) {
        char16_t buffer[64];
        char16_t* out = buffer;
        int rc = tfItemGetTextEx(r.table(), r.get(), 0, row, column, &out, false, 64, nullptr, nullptr, 0);
        // Null is tested before the general error, so it keeps its own marker. The buffer is read
        // only after a successful call.
        return rc == TF_ITEM_NULL ? u"<null>" : rc < 0 ? u"<error>" : std::u16string(buffer);
    }
    RowsReport r;
};

TEST_F(ItemAccess, SettersConvertIntoTheColumnType) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Carries a double and a long side by side; the kind decides which of them is passed.
    struct Case { const char* what; int kind; int32_t column; double d; int32_t l; int expected; const char16_t* text; };
    // Doubles are cut toward zero: 2.9 gives 2 and -2.9 gives -2. A double outside the range is
    // refused, as 3e9 is above 2147483647 and 5e9 above 4294967295, but a long of -1 keeps its
    // bits in a ulong and reads 4294967295. 1.005 isn't rounded to the two places of decimal(2). A
    // refused value leaves the item as it was, null or "abc".
    const Case cases[] = {
        {"2.9 into long", 2, 6, 2.9, 0, 0, u"2"},
        {"-2.9 into long", 2, 6, -2.9, 0, 0, u"-2"},
        {"2.9 into ulong", 2, 7, 2.9, 0, 0, u"2"},
        {"-1 long into ulong", 12, 7, 0, -1, 0, u"4294967295"},
        {"-1 long into number", 12, 2, 0, -1, 0, u"-1"},
        {"0.1 into real", 2, 5, 0.1, 0, 0, u"0.1"},
        {"1.005 into decimal(2)", 2, 4, 1.005, 0, 0, u"1.005"},
        {"NaN into long", 2, 6, nan, 0, TF_ITEM_BAD_KIND, u"<null>"},
        {"3e9 into long", 2, 6, 3e9, 0, TF_ITEM_BAD_KIND, u"<null>"},
        {"-1 double into ulong", 2, 7, -1, 0, TF_ITEM_BAD_KIND, u"<null>"},
        {"5e9 into ulong", 2, 7, 5e9, 0, TF_ITEM_BAD_KIND, u"<null>"},
        {"1e39 into real", 2, 5, 1e39, 0, TF_ITEM_BAD_KIND, u"<null>"},
        {"double into char", 2, 1, 1, 0, TF_ITEM_BAD_KIND, u"abc"},
        {"long into date", 12, 3, 0, 5, TF_ITEM_BAD_KIND, u"<null>"},
    };
    for (const Case& c : cases) {
        // A new report for each case, so that "<null>" after a refusal can't be hidden by a value
        // stored earlier.
        RowsReport fresh(kTable);
        fresh.primary()->InsertRowAt(0, 1, heapText(fresh.get(), u"abc"));
        // The cast gives both branches a common type; pointers to double and to int32_t have none.
        const void* value = c.kind == 2 ? static_cast<const void*>(&c.d) : &c.l;
        EXPECT_EQ(tfSetItemRaw(fresh.table(), fresh.get(), 0, c.kind, 1, c.column, value), c.expected) << c.what;
        char16_t buffer[64];
        char16_t* out = buffer;
        int rc = tfItemGetTextEx(fresh.table(), fresh.get(), 0, 1, c.column, &out, false, 64, nullptr, nullptr, 0);
        EXPECT_EQ(rc == TF_ITEM_NULL ? std::u16string(u"<null>") : std::u16string(buffer), c.text) << c.what;
    }
}

TEST_F(ItemAccess, GettersRefuseKindsAndAnswerNulls) {
    double d = 0;
    EXPECT_EQ(getDouble(1, &d), TF_ITEM_BAD_KIND);   // a text read as a double
    EXPECT_EQ(getDouble(4, &d), TF_ITEM_NULL);       // a null decimal
    TFDecimal nullDecimal;
    zvshrDecimalInit(&nullDecimal, 1);
    // Row 0 exists already, so this fills column 4 in it and leaves the rest: the length of column
    // 1 is still 3 below.
    r.primary()->InsertRowAt(0, 4, heapValue(r.get(), nullDecimal));
    EXPECT_EQ(getDouble(4, &d), TF_ITEM_NULL);       // null inside its 16 bytes
    // Above the signed 32-bit maximum. Read through a signed number it would come out as
    // -294967296.
    uint32_t u = 4000000000u;
    ASSERT_EQ(set(13, 7, &u), 0);
    EXPECT_EQ(getDouble(7, &d), 0);
    EXPECT_EQ(d, 4000000000.0);
    TFDecimal dec;
    EXPECT_EQ(tfReportGetItemValue(r.get(), 1, 7, &dec, 10, 0, false), 0);
    EXPECT_EQ(zvshrDecimalToDouble(&dec), 4000000000.0);
    TFDateTime dt;
    // Column 2 is null in row 1, yet the answer is the refused kind, so the kind is checked before
    // the null.
    EXPECT_EQ(tfReportGetItemValue(r.get(), 1, 2, &dt, 3, 0, false), TF_ITEM_BAD_KIND);
    EXPECT_EQ(tfItemGetLength(r.table(), r.get(), 0, 1, 1, false), 3);
    EXPECT_EQ(tfItemGetLength(r.table(), r.get(), 0, 2, 1, false), 0);
    // The length of a decimal item is its 16 bytes, even though the value inside them is null.
    EXPECT_EQ(tfItemGetLength(r.table(), r.get(), 0, 1, 4, false), 16);
    // 0 is no column, and the code for that is a value of its own, not an error number.
    EXPECT_EQ(tfGetColumnTypeCode(r.table(), 0), 0xFFFE);
    EXPECT_EQ(tfGetColumnTypeCode(r.table(), 3), 4);
}

TEST_F(ItemAccess, ChecksColumnThenBufferThenRow) {
    double d = 0;
    struct Case { int kind; int32_t row; int32_t column; int expected; };
    // Cases with several wrong arguments show the order: 7, 99, 99 is wrong in all three and
    // reports the column, and with a valid column 2 the buffer is reported before the row. Rows
    // and columns count from 1, so 0 is refused for both.
    const Case cases[] = {
        {7, 99, 99, TF_ITEM_BAD_COLUMN}, {7, 99, 2, TF_ITEM_BAD_BUFFER}, {1, 1, 2, TF_ITEM_BAD_BUFFER},
        {0, 99, 2, TF_ITEM_BAD_ROW},     {0, 0, 2, TF_ITEM_BAD_ROW},      {0, 1, 0, TF_ITEM_BAD_COLUMN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tfReportGetItemValue(r.get(), c.row, c.column, &d, 2, c.kind, false), c.expected);
        // The double fits column 2, so the kind can't be the cause of a refusal here.
        EXPECT_EQ(tfSetItemRaw(r.table(), r.get(), c.kind, 2, c.row, c.column, &d), c.expected);
        EXPECT_EQ(tfItemGetStatus(r.table(), r.get(), c.kind, c.row, c.column), c.expected);
    }
}

TEST_F(ItemAccess, DateColumnsDropTheTimeAndTimeColumnsTheDate) {
    TFDateTime noon{};
    zvshrParseDateTime(&noon, u"2024-03-01 12:30:00", 1);
    ASSERT_EQ(set(3, 3, &noon), 0);
    EXPECT_EQ(text(3), u"2024-03-01");
    TFDateTime stored;
    ASSERT_EQ(tfReportGetItemValue(r.get(), 1, 3, &stored, 3, 0, false), 0);
    // The time reads back as null and not as midnight, which would be a value.
    EXPECT_TRUE(tfTimeIsNull(stored));
    TFDateTime dateOnly = noon;
    // Only the hour is changed and the 30 minutes stay in the structure. The datetime column still
    // gives 00:00:00, so the hour alone marks the time as null.
    dateOnly.hour = TF_TIME_NULL_HOUR;
    ASSERT_EQ(set(3, 8, &dateOnly), 0);
    EXPECT_EQ(text(8), u"2024-03-01 00:00:00");
}

TEST_F(ItemAccess, StatusesOfItemsAndRows) {
    TFTableBlock* t = r.table();
    EXPECT_EQ(tfRowGetStatus(t, r.get(), 0, 1), 0);
    ASSERT_EQ(set(1, 1, u"xyz"), 0);
    EXPECT_EQ(tfRowGetStatus(t, r.get(), 0, 1), 1);
    EXPECT_EQ(tfItemGetStatus(t, r.get(), 0, 1, 1), 1);
    // Only the item that was set is marked; its neighbour in the modified row stays at 0.
    EXPECT_EQ(tfItemGetStatus(t, r.get(), 0, 1, 2), 0);
    // Column 1 is declared key=yes, so changing it also sets the key flag of the row.
    EXPECT_TRUE(r.primary()->row(0)->trailer.status & TF_ROW_KEY_CHANGED);

    // Marking an item that already has an original keeps the first one.
    EXPECT_EQ(tfItemSetStatus(t, r.get(), 0, 1, 1, 1), 0);
    char16_t buffer[8];
    char16_t* out = buffer;
    // The true asks for the original value, which is still the one from before the first change.
    ASSERT_EQ(tfItemGetTextEx(t, r.get(), 0, 1, 1, &out, true, 8, nullptr, nullptr, 0), 0);
    EXPECT_EQ(std::u16string(buffer), u"abc");
    // An item takes status 0 or 1; 2 exists for rows only.
    EXPECT_EQ(tfItemSetStatus(t, r.get(), 0, 1, 1, 2), TF_ITEM_BAD_BUFFER);

    // Unmarking the last marked item makes the row not modified again.
    EXPECT_EQ(tfItemSetStatus(t, r.get(), 0, 1, 1, 0), 0);
    EXPECT_EQ(tfRowGetStatus(t, r.get(), 0, 1), 0);
    // The whole status is 0, so the key flag went together with the modified state.
    EXPECT_EQ(r.primary()->row(0)->trailer.status, 0);
    // Unmarking doesn't restore the value: the new text now counts as unchanged.
    EXPECT_EQ(text(1), u"xyz");

    // Status 2 on a modified retrieved row gives new and modified.
    ASSERT_EQ(set(1, 1, u"q"), 0);
    EXPECT_EQ(tfRowSetStatus(t, r.get(), 0, 1, 2), 0);
    EXPECT_EQ(tfRowGetStatus(t, r.get(), 0, 1), 3);
    // The row now counts as new, and the key flag set by the change to "q" is cleared with it.
    EXPECT_FALSE(r.primary()->row(0)->trailer.status & TF_ROW_KEY_CHANGED);
    // 4 is past the last row status, 3, and is refused; the row keeps its state.
    EXPECT_EQ(tfRowSetStatus(t, r.get(), 0, 1, 4), TF_ITEM_BAD_BUFFER);
    EXPECT_EQ(tfRowSetStatus(t, r.get(), 0, 1, 1), 0);
    EXPECT_EQ(tfRowGetStatus(t, r.get(), 0, 1), 1);
}

TEST_F(ItemAccess, TextReadsCutToTheCapacityOrAllocate) {
    ASSERT_EQ(set(1, 1, u"abcde"), 0);
    char16_t small[4];
    char16_t* out = small;
    uint32_t length = 0;
    EXPECT_EQ(tfItemGetTextEx(r.table(), r.get(), 0, 1, 1, &out, false, 4, &length, nullptr, 0), 0);
    // The capacity counts the terminator, so 4 leaves room for three characters. The cut isn't an
    // error: the call still answers 0.
    EXPECT_EQ(std::u16string(small), u"abc");
    char16_t* allocated = nullptr;
    // With capacity 0 and a heap, the call allocates the text and hands it out through the
    // pointer; the caller must free it to the same heap.
    EXPECT_EQ(tfItemGetTextEx(r.table(), r.get(), 0, 1, 1, &allocated, false, 0, &length, r.get()->heap, 0), 0);
    EXPECT_EQ(std::u16string(allocated), u"abcde");
    // Five characters and the terminator.
    EXPECT_EQ(length, 6u);
    zvshrPoolFree(r.get()->heap, allocated);
    EXPECT_EQ(tfItemGetTextEx(r.table(), r.get(), 0, 2, 1, &allocated, false, 0, &length, r.get()->heap, 0),
              TF_ITEM_NULL);
    // The pointer still held the freed text from before, so this shows that a null item resets it.
    EXPECT_EQ(allocated, nullptr);
}

}  // namespace
