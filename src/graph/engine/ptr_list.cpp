/*
 * The growable list of object references (ptr_list.h).
 */
#include "graph/engine/ptr_list.h"

#include <cstring>
#include <vector>

#include "host/shr/sort.h"

// Keeps object pointers in one block of slots that grows in whole steps. Writes grow the block
// first, and SetAt past the count raises the count, taking in the skipped positions. Clear frees
// the slots but never the elements they point to.
void BGRPtrList::Destroy(int flag) {
    Clear();
    BGRObject::Destroy(flag);
}

void* BGRPtrList::At(int32_t position) const {
    if (position < 1 || position > count) return nullptr;
    return slots[position - 1];
}

void BGRPtrList::Grow(int32_t position) {
    if (position <= capacity) return;
    // Rounds up to whole steps: with a step of 25, position 25 needs 25 slots and position 26
    // needs 50.
    const int32_t wanted = (position + step - 1) / step * step;
    slots = static_cast<void**>(zvshrPoolRealloc(heap, slots, size_t(wanted) * sizeof(void*), group));
    capacity = wanted;
}

int32_t BGRPtrList::SetAt(int32_t position, void* element) {
    if (position < 1) return 0;
    Grow(position);
    slots[position - 1] = element;
    if (count < position) count = position;
    return position;
}

int32_t BGRPtrList::InsertAt(void* element, int32_t position) {
    if (position == 0) position = count + 1;
    if (position > count) return SetAt(position, element);
    if (position < 1) position = 1;
    Grow(count + 1);
    // With 4 elements and position 2, the last three move up one slot.
    std::memmove(slots + position, slots + position - 1, size_t(count - position + 1) * sizeof(void*));
    slots[position - 1] = element;
    ++count;
    return position;
}

int32_t BGRPtrList::RemoveAt(int32_t position) {
    if (position < 1 || position > count) return -1;
    std::memmove(slots + position - 1, slots + position, size_t(count - position) * sizeof(void*));
    // Cleared so that a later SetAt beyond the count does not bring the old pointer back into the
    // list.
    slots[count - 1] = nullptr;
    --count;
    return 0;
}

int32_t BGRPtrList::Swap(int32_t p, int32_t q) {
    if (p < 1 || q < 1) return -1;
    // Writing each element back changes nothing within the count, but makes slots for positions
    // beyond it.
    SetAt(p, At(p));
    SetAt(q, At(q));
    std::swap(slots[p - 1], slots[q - 1]);
    return 0;
}

void BGRPtrList::CopyFrom(const BGRPtrList& other) {
    Clear();
    step = other.step;
    for (int32_t i = 1; i <= other.count; ++i) SetAt(i, other.At(i));
}

void BGRPtrList::Clear() {
    Free(slots);
    slots = nullptr;
    count = capacity = 0;
}

void BGRPtrList::SortWithContext(void* context, int (*compare)(void* context, const void* a, const void* b)) {
    if (count < 2) return;
    zvshrSortLargeWithContext(slots, uint32_t(count), sizeof(void*), compare, context);
}
