// The plain-text renderer's cell containers: the array's growth by steps with zeroed
// elements, insertion and appending, and the order of the row-column comparison,
// also for places far apart.
#include <gtest/gtest.h>

#include <vector>

#include "web/cell_array.h"

namespace {

// With a step of 15, asking an empty array for index 20 takes two steps, to a capacity of 30, and
// makes the count 21.
TEST(CellArray, AtGrowsByWholeStepsWithZeroedElements) {
    TFCellArray array(15);
    TFCellRecord* twenty = array.At(20);
    EXPECT_EQ(array.capacity(), 30);
    EXPECT_EQ(array.count(), 21);
    for (int32_t i = 0; i < 30; ++i) {
        // Elements 21 to 29 are reached by pointer from element 20, because At would raise the
        // count the test checks below.
        const TFCellRecord* e = i < 21 ? array.At(i) : twenty + (i - 20);
        EXPECT_EQ(e->row | e->object | e->column, 0) << i;
    }
    EXPECT_EQ(array.At(5), twenty - 15) << "an index below the count answers its element";
    EXPECT_EQ(array.count(), 21);
}

TEST(CellArray, InsertAtMovesUpOrAppends) {
    TFCellArray array(15);
    for (int32_t i = 0; i < 3; ++i) array.InsertAt(i, TFCellRecord{i, i, i});
    array.InsertAt(0, TFCellRecord{9, 9, 9});
    ASSERT_EQ(array.count(), 4);
    const int32_t rows[] = {9, 0, 1, 2};
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(array.At(i)->row, rows[i]) << i;
    array.InsertAt(array.count(), TFCellRecord{7, 0, 0});
    // An index beyond the count appends without a gap: with five elements, index 10 becomes index
    // 5. At, by contrast, would extend the array to the index.
    array.InsertAt(array.count() + 5, TFCellRecord{8, 0, 0});
    ASSERT_EQ(array.count(), 6);
    EXPECT_EQ(array.At(4)->row, 7);
    EXPECT_EQ(array.At(5)->row, 8);
    // Growing past a step keeps what was there.
    for (int32_t i = 0; i < 20; ++i) array.InsertAt(1, TFCellRecord{100 + i, 0, 0});
    // The twenty insertions at index 1 bring the count to 26, past the first step of 15, and leave
    // the old first and last elements at the ends.
    EXPECT_EQ(array.At(0)->row, 9);
    EXPECT_EQ(array.At(array.count() - 1)->row, 8);
}

TEST(CellArray, CellsSortByRowThenColumnThenObject) {
    // The braces give row, object, column, which is not the sorting order: {1, 1, 5} precedes {1,
    // 3, 5} by object only because row and column tie, and {1, 0, 70000} follows both by column.
    std::vector<TFCellRecord> cells = {
        {2, 0, 0}, {1, 3, 5}, {1, 1, 5}, {1, 0, 70000}, {0, 0, 70000}, {0, 0, 0}, {-70000, 0, 0}, {70000, 0, 0},
    };
    // Only the pointers are sorted; the cells stay put, so the expected order can name them by
    // address.
    std::vector<TFCellRecord*> order;
    for (TFCellRecord& cell : cells) order.push_back(&cell);
    tfSortCellsByRowColumn(order.data(), uint32_t(order.size()));
    const std::vector<TFCellRecord*> expected = {&cells[6], &cells[5], &cells[4], &cells[2],
                                                 &cells[1], &cells[3], &cells[0], &cells[7]};
    EXPECT_EQ(order, expected);
    // Places 65,536 apart neither compare equal nor reversed.
    const TFCellRecord near{0, 0, 0}, far{65536, 0, 0}, farColumn{0, 0, 65536};
    EXPECT_LT(tfCompareCellsByRowColumn(&near, &far), 0);
    EXPECT_GT(tfCompareCellsByRowColumn(&far, &near), 0);
    EXPECT_LT(tfCompareCellsByRowColumn(&near, &farColumn), 0);
    EXPECT_EQ(tfCompareCellsByRowColumn(&near, &near), 0);
}

TEST(CellArray, LinesListTheirCellsInOrder) {
    TFCellArray array(15);
    array.InsertAt(0, TFCellRecord{0, 0, 2});
    array.InsertAt(1, TFCellRecord{0, 1, 1});
    TFCellList line;
    // Both addresses are taken after the last insertion, since InsertAt can move elements up.
    std::vector<TFCellRecord*> order = {array.At(0), array.At(1)};
    tfSortCellsByRowColumn(order.data(), 2);
    for (TFCellRecord* cell : order) line.Append(cell);
    TFPtrListIter<TFCellRecord> it(line);
    EXPECT_EQ(it.First()->column, 1);
    EXPECT_EQ(it.Next()->column, 2);
    line.RemoveAll();
    EXPECT_EQ(line.Count(), 0u);
    EXPECT_EQ(array.count(), 2) << "the list does not own the cells";
}

}  // namespace
