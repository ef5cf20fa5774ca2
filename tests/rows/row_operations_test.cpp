// Discarding, moving and copying rows between buffers and reports.
#include <gtest/gtest.h>

#include "db/clear_originals.h"
#include "host/shr/heap.h"
#include "rows/item_access.h"
#include "rows/row_operations.h"
#include "rows_fixture.h"

namespace {

// The second column is never filled by these tests. Its date type matters when rows go to a report
// with other column types.
const char16_t* kTable =
    u"table(column=(type=long name=n dbname=\"t.n\" key=yes) column=(type=date name=d dbname=\"t.d\") update=\"t\")";

void retrieve(RowsReport& r, int32_t rows = 5) {
    for (int32_t i = 0; i < rows; ++i) r.primary()->InsertRowAt(uint32_t(i), 1, heapValue<int32_t>(r.get(), i + 1));
}

// The values are single digits, so each row takes two characters with its comma. The reordering
// test uses this to find the item of the current row in the text.
std::u16string rows(RowsReport& r, int kind = 0) {
    std::u16string all;
    TFDataBuffer* b = r.buffer(kind);
    for (uint32_t i = 0; b && i < b->rowCount(); ++i) {
        char16_t buffer[16];
        char16_t* out = buffer;
        tfItemGetTextEx(r.table(), r.get(), kind, int32_t(i + 1), 1, &out, false, 16, nullptr, nullptr, 0);
        all += (i ? u"," : u"") + std::u16string(buffer);
    }
    return all;
}

TEST(DiscardRows, ClipsTheRangeAndRefusesOneOutside) {
    struct Case { int32_t first, last; int kind; int16_t answer; const char16_t* left; };
    // Five rows exist: 3 to 10 is cut to 3 to 5, but a range that starts at 6 or 0, or ends before
    // it starts, is refused with -5 and removes nothing. Buffer 1 is empty and still answers 0,
    // while kind 3 is refused.
    const Case cases[] = {
        {3, 10, 0, 0, u"1,2"}, {6, 8, 0, -5, u"1,2,3,4,5"}, {0, 2, 0, -5, u"1,2,3,4,5"},
        {2, 1, 0, -5, u"1,2,3,4,5"}, {1, 5, 0, 0, u""}, {1, 1, 1, 0, u"1,2,3,4,5"}, {1, 1, 3, -5, u"1,2,3,4,5"},
    };
    for (const Case& c : cases) {
        RowsReport r(kTable);
        retrieve(r);
        EXPECT_EQ(tfDiscardRows(r.get(), c.first, c.last, c.kind), c.answer) << c.first << "-" << c.last;
        EXPECT_EQ(rows(r), c.left) << c.first << "-" << c.last;
    }
}

TEST(DiscardRows, TheCurrentRowKeepsItsDataOrGoesBeforeTheRange) {
    struct Case { int32_t current, first, last, after; };
    // The current row counts from 0, the range from 1. Index 4 loses two rows above it and becomes
    // 2. Index 2 lies inside 2 to 4 and falls back to the row before the range, index 0. With no
    // row before the range it stays 0, and a range below it changes nothing.
    const Case cases[] = {{4, 2, 3, 2}, {2, 2, 4, 0}, {0, 1, 2, 0}, {1, 4, 5, 1}};
    for (const Case& c : cases) {
        RowsReport r(kTable);
        retrieve(r);
        r.table()->currentRow = c.current;
        ASSERT_EQ(tfDiscardRows(r.get(), c.first, c.last, 0), 0);
        EXPECT_EQ(r.table()->currentRow, c.after) << c.current << " " << c.first << "-" << c.last;
    }
}

TEST(MoveRows, WithinTheBufferReordersOnlyOutsideTheMovedRange) {
    struct Case { int32_t target; const char16_t* order; };
    // The target is the row to insert before, numbered as before the move. Rows 2 to 4 therefore
    // stay put for targets 3 and 4, inside the range, and for 5, just behind it. Target 6 is one
    // past the end, and 99 gives the same result.
    const Case cases[] = {{3, u"1,2,3,4,5"}, {4, u"1,2,3,4,5"}, {5, u"1,2,3,4,5"}, {1, u"2,3,4,1,5"},
                          {6, u"1,5,2,3,4"}, {99, u"1,5,2,3,4"}};
    for (const Case& c : cases) {
        RowsReport r(kTable);
        retrieve(r);
        r.table()->currentRow = 0;
        EXPECT_EQ(tfMoveRows(r.get(), 2, 4, 0, r.get(), c.target, 0, 1), 0) << c.target;
        EXPECT_EQ(rows(r), c.order) << c.target;
        // The current row must still hold the value 1. For target 1 it has to be index 3, whose
        // digit is at position 6 of "2,3,4,1,5".
        EXPECT_EQ(rows(r).substr(size_t(r.table()->currentRow) * 2, 1), u"1") << c.target;
    }
}

TEST(MoveRows, ToTheDeleteBufferAndBackMarksTheRows) {
    RowsReport r(kTable);
    retrieve(r);
    ASSERT_EQ(tfMoveRows(r.get(), 1, 2, 0, r.get(), 1, 1, 1), 0);
    EXPECT_EQ(rows(r), u"3,4,5");
    EXPECT_EQ(rows(r, 1), u"1,2");
    EXPECT_TRUE(r.buffer(1)->row(0)->trailer.status & TF_ROW_DELETED);
    // Row 2 of the delete buffer holds the value 2. It comes back with status 0, as a plain
    // retrieved row, not as a new or modified one.
    ASSERT_EQ(tfMoveRows(r.get(), 2, 2, 1, r.get(), 1, 0, 1), 0);
    EXPECT_EQ(rows(r), u"2,3,4,5");
    EXPECT_FALSE(r.primary()->row(0)->trailer.status & TF_ROW_DELETED);
    EXPECT_EQ(r.primary()->row(0)->trailer.status, 0);
    EXPECT_EQ(tfMoveRows(r.get(), 1, 1, 3, r.get(), 1, 0, 1), -5);
    // A source range past the end is refused, unlike a target past the end, which means appending.
    EXPECT_EQ(tfMoveRows(r.get(), 9, 9, 0, r.get(), 1, 1, 1), -5);
}

TEST(MoveRows, CopiesToAnotherReportAreNewAndModified) {
    RowsReport source(kTable), target(kTable);
    retrieve(source);
    retrieve(target, 2);
    ASSERT_EQ(tfMoveRows(source.get(), 4, 5, 0, target.get(), 2, 0, 2), 0);
    EXPECT_EQ(rows(target), u"1,4,5,2");
    EXPECT_EQ(rows(source), u"1,2,3,4,5");   // mode bit 1 keeps the source rows
    // Only the copy, now row 2, is marked with 3; the target's own row before it keeps status 0.
    EXPECT_EQ(tfRowGetStatus(target.table(), target.get(), 0, 2), 3);
    EXPECT_EQ(tfRowGetStatus(target.table(), target.get(), 0, 1), 0);

    ASSERT_EQ(tfMoveRows(source.get(), 1, 1, 0, target.get(), 99, 0, 1), 0);
    EXPECT_EQ(rows(source), u"2,3,4,5");     // moved between reports: the source row goes
    EXPECT_EQ(rows(target), u"1,4,5,2,1");

    // The date items are null here, so the column types alone decide: date into time is refused,
    // date into datetime is accepted.
    RowsReport other(u"table(column=(type=long name=n dbname=\"t.n\") column=(type=time name=d dbname=\"t.d\"))");
    EXPECT_EQ(tfMoveRows(source.get(), 1, 1, 0, other.get(), 1, 0, 1), -5);
    RowsReport datetime(u"table(column=(type=long name=n dbname=\"t.n\") column=(type=datetime name=d dbname=\"t.d\"))");
    EXPECT_EQ(tfMoveRows(source.get(), 1, 1, 0, datetime.get(), 1, 0, 2), 0);
}

TEST(MoveRows, CopiesWithinABufferAreCopiesOfTheRowsBefore) {
    RowsReport r(kTable);
    retrieve(r, 3);
    // The copies go between the first source row and the other two, so rows 2 and 3 are pushed
    // down by the operation itself. The result must be 1, then the copies 1,2,3, then the old 2,3.
    ASSERT_EQ(tfMoveRows(r.get(), 1, 3, 0, r.get(), 2, 0, 2), 0);
    EXPECT_EQ(rows(r), u"1,1,2,3,2,3");
}

TEST(RowIdentifiers, MapRowsAndIdentifiers) {
    RowsReport r(kTable);
    retrieve(r, 3);
    EXPECT_EQ(tfRowIdentifierOfRow(r.get(), 2, 0), 2);
    EXPECT_EQ(tfRowIdentifierOfRow(r.get(), 4, 0), -1);
    EXPECT_EQ(tfFindRowById(r.get(), 0, 0), -1);
    // Identifiers stay with their rows when others go: 3 is now found at row 2. An identifier
    // whose row is gone gives 0, while the identifier 0 itself gives -1.
    ASSERT_EQ(tfDiscardRows(r.get(), 1, 1, 0), 0);
    EXPECT_EQ(tfFindRowById(r.get(), 1, 0), 0);
    EXPECT_EQ(tfFindRowById(r.get(), 3, 0), 2);
}

// Rows deleted and forgotten by the update reset, again and again, leave the heap as
// it was after the first rounds: the delete buffer's row array goes with its rows,
// whether every row was deleted (the value pool is made anew) or some stay.
TEST(ResetUpdate, RepeatedDeleteAndResetKeepsTheHeapLevel) {
    struct Case { uint32_t kept; const char* what; };
    const Case cases[] = {{0, "every row deleted"}, {3, "three rows stay"}};
    for (const Case& c : cases) {
        RowsReport r(kTable);
        retrieve(r, int32_t(c.kept));
        // One round appends four rows behind the kept ones, moves just those to the delete buffer
        // and resets. With three kept rows these are rows 4 to 7, so the primary buffer ends each
        // round as it began.
        auto round = [&] {
            TFDataBuffer* primary = r.primary();
            for (uint32_t i = 0; i < 4; ++i)
                primary->InsertRowAt(primary->rowCount(), 1, heapValue<int32_t>(r.get(), int32_t(i)));
            ASSERT_EQ(tfMoveRows(r.get(), int32_t(c.kept) + 1, int32_t(c.kept) + 4, 0, r.get(), 1, 1, 1), 0);
            ASSERT_EQ(r.buffer(1)->rowCount(), 4u);
            ASSERT_EQ(tfClearOriginalValuesBody(r.get()), 0);
            ASSERT_EQ(r.buffer(1)->rowCount(), 0u);
        };
        // The first three rounds may still take blocks that are kept for later, so the level is
        // measured after them. A failed assertion in the lambda leaves only the lambda; the macro
        // around the call ends the test as well.
        for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(round()) << c.what;
        const size_t settled = zvshrHeapBlockCount(r.get()->heap);
        for (int i = 0; i < 20; ++i) ASSERT_NO_FATAL_FAILURE(round()) << c.what;
        EXPECT_EQ(zvshrHeapBlockCount(r.get()->heap), settled) << c.what;
        EXPECT_EQ(r.primary()->rowCount(), c.kept) << c.what;
    }
}

}  // namespace
