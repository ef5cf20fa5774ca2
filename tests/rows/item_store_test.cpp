// Stores of rows and items that arrive from elsewhere: an item with its original,
// the appends and stores of import and fetch, row records made in a buffer's array,
// and the buffer row counts.
#include <gtest/gtest.h>

#include "rows/item_access.h"
#include "rows/item_store.h"
#include "rows/row_insert.h"
#include "rows_fixture.h"

namespace {

const char16_t* kTable =
    u"table(column=(type=long name=id dbname=\"t.id\" key=yes initial=\"5\")\r\n"
    u" column=(type=char(10) name=name dbname=\"t.name\" update=yes)\r\n"
    u" update=\"t\")";

std::u16string text(RowsReport& r, int32_t row, int32_t column, bool original = false, int kind = 0) {
    char16_t buffer[64];
    char16_t* out = buffer;
    int rc = tfItemGetTextEx(r.table(), r.get(), kind, row, column, &out, original, 64, nullptr, nullptr, 0);
    return rc == TF_ITEM_NULL ? u"<null>" : rc < 0 ? u"<error>" : std::u16string(buffer);
}

TEST(ItemStore, AnOriginalGivenReplacesTheKeptOneOfARetrievedRowOnly) {
    RowsReport r(kTable);
    ASSERT_TRUE(r.get()) << r.error();
    ASSERT_TRUE(tfPrimaryInsertRow(r.get(), 0, 2, heapText(r.get(), u"fetched")));
    int32_t one = 1, two = 2, nine = 9;
    ASSERT_TRUE(tfPrimaryInsertRow(r.get(), 0, 1, heapValue(r.get(), one)));

    // Without an original the row keeps none for the item, but is modified.
    EXPECT_EQ(tfSetItemWithOriginal(r.get(), 0, 0, 2, u"plain", nullptr), 0);
    EXPECT_EQ(text(r, 1, 2), u"plain");
    EXPECT_EQ(tfItemGetStatus(r.table(), r.get(), 0, 1, 2), 0);
    EXPECT_EQ(tfRowGetStatus(r.table(), r.get(), 0, 1), 1);

    // An original given becomes the kept one, also over a kept one; the key column
    // marks the key changed.
    EXPECT_EQ(tfSetItemWithOriginal(r.get(), 0, 0, 1, &two, &nine), 0);
    EXPECT_EQ(tfSetItemWithOriginal(r.get(), 0, 0, 1, &two, &one), 0);
    EXPECT_EQ(text(r, 1, 1), u"2");
    EXPECT_EQ(text(r, 1, 1, true), u"1");
    EXPECT_TRUE(r.primary()->row(0)->trailer.status & TF_ROW_KEY_CHANGED);
    EXPECT_EQ(tfRowChangeCount(r.primary()->cells(), r.primary()->row(0)), 3u);

    // A new row takes the value but keeps no original.
    ASSERT_EQ(tfSetInitialValues(r.get(), 7), 1);
    EXPECT_EQ(tfSetItemWithOriginal(r.get(), 0, 1, 1, &two, &nine), 0);
    EXPECT_EQ(tfItemGetStatus(r.table(), r.get(), 0, 2, 1), 1);
    EXPECT_EQ(text(r, 2, 1, true), u"2");
    EXPECT_FALSE(r.primary()->row(1)->trailer.status & TF_ROW_KEY_CHANGED);

    struct Case { int kind; uint32_t index; uint32_t column; int answer; };
    const Case refused[] = {{0, 0, 3, TF_ITEM_BAD_COLUMN}, {0, 0, 0, TF_ITEM_BAD_COLUMN},
                            {2, 0, 1, TF_ITEM_BAD_ROW}, {5, 0, 1, TF_ITEM_BAD_BUFFER},
                            {0, 2, 1, TF_ITEM_BAD_ROW}};
    for (const Case& c : refused)
        EXPECT_EQ(tfSetItemWithOriginal(r.get(), c.kind, c.index, c.column, &one, nullptr), c.answer)
            << c.kind << " " << c.index << " " << c.column;
}

TEST(ItemStore, InitialValuesGoToTheBufferOfTheKindAndRowCountsFollow) {
    RowsReport r(kTable);
    struct Case { int kind; int buffer; };
    const Case cases[] = {{0, 0}, {9, 0}, {-1, 0}, {1, 1}, {2, 2}, {2, 2}};
    for (const Case& c : cases) ASSERT_GE(tfSetInitialValues(r.get(), c.kind), 0) << c.kind;
    EXPECT_EQ(tfTableBufferRowCount(r.table(), 0), 3u);
    EXPECT_EQ(tfDeleteRowCount(r.table()), 1u);
    EXPECT_EQ(tfFilterRowCount(r.table()), 2u);
    EXPECT_EQ(tfTableBufferRowCount(r.table(), 3), 0u);
    EXPECT_EQ(text(r, 1, 1, false, 2), u"5");
    EXPECT_TRUE(r.buffer(2)->row(1)->trailer.status & TF_ROW_NEW);

    EXPECT_FALSE(tfRowOutOfRange(r.table(), 2));
    EXPECT_TRUE(tfRowOutOfRange(r.table(), 3));
    EXPECT_TRUE(tfRowOutOfRange(r.table(), -1));

    // Counts can only be lowered: a higher one would expose empty row slots.
    EXPECT_FALSE(tfTableSetBufferRowCount(r.table(), 2, 3));
    EXPECT_FALSE(tfTableSetBufferRowCount(r.table(), 4, 0));
    TFRow* kept = r.buffer(2)->row(1);
    ASSERT_TRUE(tfTableSetBufferRowCount(r.table(), 2, 1));
    EXPECT_EQ(tfFilterRowCount(r.table()), 1u);
    // The row past the count is the caller's: give it back to the buffer's array.
    r.buffer(2)->AppendRow(kept);
    EXPECT_EQ(tfFilterRowCount(r.table()), 2u);
}

TEST(ItemStore, BufferAddRowMakesARowInTheArrayItBelongsTo) {
    RowsReport r(kTable);
    ASSERT_GE(tfSetInitialValues(r.get(), 2), 0);
    TFDataBuffer* filter = r.buffer(2);
    uint32_t before = r.table()->rowCounter;
    TFRow* row = tfBufferAddRow(r.get(), filter->rows(), 1);
    ASSERT_TRUE(row);
    EXPECT_EQ(filter->row(1), row);
    EXPECT_EQ(row->trailer.id, before + 1);
    filter->SetRowCount(2);
    EXPECT_EQ(text(r, 2, 1, false, 2), u"<null>");

    TFRow* foreign[4] = {};
    EXPECT_EQ(tfBufferAddRow(r.get(), foreign, 0), nullptr);
    EXPECT_EQ(tfBufferAddRow(r.get(), filter->rows(), filter->capacity()), nullptr);
}

}  // namespace
