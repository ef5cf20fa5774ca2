/*
 * The containers of the plain-text renderer's line cells: a growable array of cell
 * records of three 32-bit words (the grid row, the object's number in its low 16
 * bits, the text column), the per-line list of cells, and the comparison that
 * orders cell records by row, then column, then object number.
 */
#pragma once
#include <cstdint>

#include "base/ptr_list.h"
#include "host/shr/heap.h"

struct TFCellRecord {
    int32_t row;
    int32_t object;   // the object's number in the low 16 bits
    int32_t column;
};

// Elements come into being zeroed. The block lives in the heap when one is given,
// otherwise in the process's allocator; the array frees it.
class TFCellArray {
public:
    explicit TFCellArray(int32_t growthStep = 15, ZVHeap* heap = nullptr) : step_(growthStep), heap_(heap) {}
    ~TFCellArray();
    TFCellArray(const TFCellArray&) = delete;
    TFCellArray& operator=(const TFCellArray&) = delete;

    // The element at a non-negative index; past the count the array grows (by whole
    // steps beyond the index) and the count becomes the index plus 1.
    TFCellRecord* At(int32_t index);
    // A new element at the index, the later ones moved up; an index not below the
    // count appends.
    void InsertAt(int32_t index, const TFCellRecord& cell);
    int32_t count() const { return count_; }
    int32_t capacity() const { return capacity_; }

private:
    void grow(int32_t capacity);

    TFCellRecord* block_ = nullptr;
    int32_t count_ = 0;
    int32_t capacity_ = 0;
    int32_t step_;
    ZVHeap* heap_;
};

using TFCellList = TFPtrList<TFCellRecord>;

// <0, 0 or >0 as the first record comes before, with or after the second: by row,
// then column, then object number.
int tfCompareCellsByRowColumn(const TFCellRecord* a, const TFCellRecord* b);

// Orders an array of cell record pointers by tfCompareCellsByRowColumn through the
// host's sort.
void tfSortCellsByRowColumn(TFCellRecord** cells, uint32_t count);
