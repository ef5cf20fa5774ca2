// New rows with their initial values in the buffer of each kind, and the buffers'
// row counts that follow.
#include <gtest/gtest.h>

#include "rows/item_access.h"
#include "rows/row_insert.h"
#include "rows_fixture.h"

namespace {

// Gives a report rows that hold initial values, one tfSetInitialValues call per row, then checks
// where each row landed by row counts, one item read as text and a row's status.
const char16_t* kTable =
    u"table(column=(type=long name=id dbname=\"t.id\" key=yes initial=\"5\")\r\n"
    u" column=(type=char(10) name=name dbname=\"t.name\" update=yes)\r\n"
    u" update=\"t\")";

std::u16string text(RowsReport& r, int32_t row, int32_t column, bool original = false, int kind = 0) {
    char16_t buffer[64];
    char16_t* out = buffer;
    int rc = tfItemGetTextEx(r.table(), r.get(), kind, row, column, &out, original, 64, nullptr, nullptr, 0);
    // Null is tested before the sign of the code, so it keeps a marker apart from failures.
    return rc == TF_ITEM_NULL ? u"<null>" : rc < 0 ? u"<error>" : std::u16string(buffer);
}

TEST(ItemStore, InitialValuesGoToTheBufferOfTheKindAndRowCountsFollow) {
    RowsReport r(kTable);
    struct Case { int kind; int buffer; };
    // Kinds 9 and -1 fall back to buffer 0, which with kind 0 makes 3 rows; kind 1 adds one row to
    // buffer 1 and kind 2 two to buffer 2.
    const Case cases[] = {{0, 0}, {9, 0}, {-1, 0}, {1, 1}, {2, 2}, {2, 2}};
    for (const Case& c : cases) ASSERT_GE(tfSetInitialValues(r.get(), c.kind), 0) << c.kind;
    EXPECT_EQ(tfTableBufferRowCount(r.table(), 0), 3u);
    EXPECT_EQ(tfDeleteRowCount(r.table()), 1u);
    EXPECT_EQ(tfFilterRowCount(r.table()), 2u);
    EXPECT_EQ(tfTableBufferRowCount(r.table(), 3), 0u);
    EXPECT_EQ(text(r, 1, 1, false, 2), u"5");
    EXPECT_TRUE(r.buffer(2)->row(1)->trailer.status & TF_ROW_NEW);
}

}  // namespace
