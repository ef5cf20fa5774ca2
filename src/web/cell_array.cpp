/*
 * The plain-text renderer's cell containers (see cell_array.h).
 */
#include "web/cell_array.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "host/shr/sort.h"

namespace {

// Keeps cell records in one block that grows by whole steps and sorts pointers to them. The count
// rises only in At, which InsertAt also uses to make room. A pointer from At holds only until the
// next growth, which may move the block.
int compareOf(int32_t a, int32_t b) { return a < b ? -1 : a > b ? 1 : 0; }

int comparePointers(void*, const void* a, const void* b) {
    return tfCompareCellsByRowColumn(*static_cast<TFCellRecord* const*>(a), *static_cast<TFCellRecord* const*>(b));
}

}  // namespace

TFCellArray::~TFCellArray() {
    if (!block_) return;
    if (heap_) zvshrPoolFree(heap_, block_);
    else std::free(block_);
}

void TFCellArray::grow(int32_t capacity) {
    const size_t bytes = size_t(capacity) * sizeof(TFCellRecord);
    void* moved = heap_ ? zvshrPoolRealloc(heap_, block_, bytes, 0) : std::realloc(block_, bytes);
    if (!moved) throw std::bad_alloc();
    // Stored only after the check, so a failed growth leaves the old block and capacity in place.
    block_ = static_cast<TFCellRecord*>(moved);
    std::memset(block_ + capacity_, 0, size_t(capacity - capacity_) * sizeof(TFCellRecord));
    capacity_ = capacity;
}

TFCellRecord* TFCellArray::At(int32_t index) {
    if (index < count_) return block_ + index;
    // With a step of 15, an empty array asked for index 40 grows to 45, and its count becomes 41.
    if (index >= capacity_) {
        int32_t capacity = capacity_ + step_;
        while (capacity <= index) capacity += step_;
        grow(capacity);
    }
    count_ = index + 1;
    return block_ + index;
}

void TFCellArray::InsertAt(int32_t index, const TFCellRecord& cell) {
    if (index >= count_) {
        *At(count_) = cell;
        return;
    }
    At(count_);   // one element more
    // The count already includes the new element: inserting at 1 among three makes it 4, and two
    // records move up.
    std::memmove(block_ + index + 1, block_ + index, size_t(count_ - 1 - index) * sizeof(TFCellRecord));
    block_[index] = cell;
}

int tfCompareCellsByRowColumn(const TFCellRecord* a, const TFCellRecord* b) {
    if (int c = compareOf(a->row, b->row)) return c;
    if (int c = compareOf(a->column, b->column)) return c;
    // The low 16 bits compare as a signed number, so 0xFFFF sorts before 0.
    return compareOf(int16_t(a->object & 0xFFFF), int16_t(b->object & 0xFFFF));
}

void tfSortCellsByRowColumn(TFCellRecord** cells, uint32_t count) {
    zvshrSortLargeWithContext(cells, count, sizeof(TFCellRecord*), comparePointers, nullptr);
}
