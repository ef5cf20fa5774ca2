// Row buffers: the growth rule, originals of retrieved rows, new rows, changed-row
// counts and identifiers.
#include <gtest/gtest.h>

#include "rows/row.h"
#include "rows/row_display.h"
#include "rows_fixture.h"

namespace {

const char16_t* kTable =
    u"table(column=(type=long name=id dbname=\"t.id\" key=yes)\r\n"
    u" column=(type=char(10) name=name dbname=\"t.name\" update=yes)\r\n"
    u" update=\"t\")";

int32_t longAt(const TFDataBuffer* b, uint32_t row, uint32_t column, bool original) {
    const void* v = b->GetItemOriginal(row, column, original);
    int32_t n = v ? *static_cast<const int32_t*>(v) : -999;
    b->ReleaseItem(column, v);
    return n;
}

TEST(RowBuffer, GrowsByATenthOrAHundred) {
    RowsReport r(kTable);
    ASSERT_TRUE(r.get()) << r.error();
    TFDataBuffer* b = r.primary();
    EXPECT_EQ(b->capacity(), 0u);
    EXPECT_EQ(b->rows(), nullptr);
    struct Case { uint32_t rows; uint32_t capacity; };
    // The first row allocates 100 pointers; each growth adds max(capacity / 10, 100).
    const Case cases[] = {{1, 100}, {100, 100}, {101, 200}, {1000, 1000}, {1001, 1100}, {1101, 1210}, {2001, 2142}};
    uint32_t made = 0;
    for (const Case& c : cases) {
        for (; made < c.rows; ++made) b->InsertRowAt(made, 1, heapValue<int32_t>(r.get(), int32_t(made)));
        EXPECT_EQ(b->capacity(), c.capacity) << "after " << c.rows << " rows";
    }
    EXPECT_EQ(b->rowCount(), 2001u);
    EXPECT_EQ(longAt(b, 2000, 1, false), 2000);

    TFFilterBuffer wide(r.get(), r.table());
    wide.Reserve(2000);
    wide.Grow();
    EXPECT_EQ(wide.capacity(), 2200u);
}

// Rows placed one below another keep no positions; the first row placed otherwise
// makes them, and from then on they move with the row pointers (inserts, removals,
// growth, a count raised over pointers put in place, swaps with another buffer).
TEST(RowBuffer, KeepsPositionsBesideTheRowsOnceARowIsPlacedElsewhere) {
    RowsReport r(kTable);
    ASSERT_TRUE(r.get()) << r.error();
    TFDataBuffer* b = r.primary();
    const int32_t h = tfDetailHeightPixels(r.get());
    ASSERT_GT(h, 0);
    for (uint32_t i = 0; i < 150; ++i) b->InsertRowAt(i, 1, nullptr);
    EXPECT_FALSE(b->holdsPositions());
    for (uint32_t i : {0u, 1u, 99u, 100u, 149u}) EXPECT_EQ(b->position(i), int32_t(i) * h) << i;

    b->SetPosition(5, 1000);
    ASSERT_TRUE(b->holdsPositions());
    EXPECT_EQ(b->position(4), 4 * h);
    EXPECT_EQ(b->position(5), 1000);
    EXPECT_EQ(b->position(6), 6 * h);
    EXPECT_EQ(b->position(149), 149 * h);
    // Rows made past the capacity stand below the row above.
    for (uint32_t i = 150; i < 250; ++i) b->InsertRowAt(i, 1, nullptr);
    EXPECT_GT(b->capacity(), 200u);
    EXPECT_EQ(b->position(5), 1000);
    EXPECT_EQ(b->position(249), 249 * h);

    // A row moved before row 3 takes its place; the rows from there move down by h.
    TFRow* moved = b->row(8);
    b->RemoveRowPointer(8);
    EXPECT_EQ(b->position(8), 9 * h);
    EXPECT_EQ(b->InsertRowPointerAt(3, moved, h), 2u);
    EXPECT_EQ(b->row(2), moved);
    struct Case { uint32_t index; int32_t position; };
    for (const Case& c : {Case{1, h}, Case{2, 2 * h}, Case{3, 3 * h}, Case{6, 1000 + h}, Case{8, 8 * h},
                          Case{9, 10 * h}, Case{249, 250 * h}})
        EXPECT_EQ(b->position(c.index), c.position) << c.index;

    // Rows put through the raw array take the positions of their slots: a count cut
    // and raised again leaves them as they were.
    b->SetPosition(249, 7000);
    b->SetRowCount(200);
    b->SetRowCount(250);
    EXPECT_EQ(b->position(249), 7000);
    TFRow* last = b->row(249);
    b->RemoveRowPointer(249);
    b->rows()[249] = last;
    b->SetRowCount(250);
    EXPECT_EQ(b->position(249), 7000);
    // The slots growth adds stand each below the slot above.
    const uint32_t capacity = b->capacity();
    b->Reserve(2);
    EXPECT_EQ(b->position(capacity + 1), b->position(capacity - 1) + 2 * h);

    // The positions go with the rows to another buffer and back.
    TFDataBuffer other(r.get(), r.table());
    other.SwapRowsWith(*b);
    EXPECT_FALSE(b->holdsPositions());
    EXPECT_EQ(other.position(6), 1000 + h);
    other.SwapRowsWith(*b);
    EXPECT_EQ(b->position(6), 1000 + h);
    EXPECT_EQ(b->row(2), moved);
}

TEST(RowBuffer, KeepsTheFirstOriginalOfARetrievedRow) {
    RowsReport r(kTable);
    TFDataBuffer* b = r.primary();
    b->InsertRowAt(0, 1, heapValue<int32_t>(r.get(), 1));
    EXPECT_FALSE(tfRowOriginals(b->cells(), b->row(0)));
    ASSERT_TRUE(b->SetItemTracked(0, 1, heapValue<int32_t>(r.get(), 2)));
    ASSERT_TRUE(b->SetItemTracked(0, 1, heapValue<int32_t>(r.get(), 3)));
    EXPECT_EQ(longAt(b, 0, 1, false), 3);
    EXPECT_EQ(longAt(b, 0, 1, true), 1);
    uint16_t status = b->row(0)->trailer.status;
    EXPECT_EQ(status, TF_ROW_MODIFIED | TF_ROW_KEY_CHANGED);
    EXPECT_EQ(tfRowChangeCount(b->cells(), b->row(0)), 2u);
    EXPECT_FALSE(tfRowHasOriginal(b->cells(), b->row(0), 2));
}

TEST(RowBuffer, NewRowGetsModifiedButNoOriginalsAndCountsAsChanged) {
    RowsReport r(kTable);
    TFDataBuffer* b = r.primary();
    for (uint32_t i = 0; i < 3; ++i) b->InsertRowAt(i, 1, heapValue<int32_t>(r.get(), int32_t(i)));
    b->row(1)->trailer.status = TF_ROW_NEW;
    b->row(2)->trailer.status = TF_ROW_NEW;
    EXPECT_EQ(b->CountChangedRows(), 2u);   // new rows count even unchanged
    ASSERT_TRUE(b->SetItemTracked(2, 1, heapValue<int32_t>(r.get(), 9)));
    EXPECT_EQ(b->row(2)->trailer.status, TF_ROW_NEW | TF_ROW_MODIFIED);
    EXPECT_EQ(tfRowOriginals(b->cells(), b->row(2)), nullptr);
    EXPECT_EQ(longAt(b, 2, 1, true), 9);
}

TEST(RowBuffer, RowIdentifiersAreUniqueAndFound) {
    RowsReport r(kTable);
    TFDataBuffer* b = r.primary();
    EXPECT_EQ(b->FindRowById(1), -1);
    for (uint32_t i = 0; i < 3; ++i) b->InsertRowAt(i, 1, nullptr);
    EXPECT_EQ(b->row(0)->trailer.id, 1u);
    EXPECT_EQ(b->row(2)->trailer.id, 3u);
    EXPECT_EQ(b->FindRowById(2), 1);
    EXPECT_EQ(b->FindRowById(4), -1);
}

}  // namespace
