/*
 * Arrays built whole in one store; see array_fill.h.
 */
#include "host/vm/array_fill.h"

#include <algorithm>

#include "host/vm/machine_state.h"

namespace {

// The room a store starts with is a guess from the caller's hint; past this much
// it grows by pages instead.
constexpr uint64_t kMostFirstRoom = uint64_t(64) << 20;
constexpr size_t kSmallestPage = 4096;

size_t firstRoom(uint64_t count, size_t each) {
    const uint64_t wanted = each >= kMostFirstRoom ? kMostFirstRoom : std::min(count * each, kMostFirstRoom);
    return size_t(wanted + 7) & ~size_t(7);
}

void describeOneDimension(ZVVMArray* array, uint32_t count, uint16_t flags) {
    array->elementType = ZVVM_ANY;
    array->flags = flags;
    array->dimensions = 1;
    array->bounds[0] = ZVVMArrayBounds{1, int32_t(count)};
    array->count = count;
}

// The array the store is made for: a record of its own whose elements lie in the
// store; the store made with it, its room the fill's.
ZVVMArray* storeArray(ZVVM* vm, uint32_t count, uint16_t flags, uint32_t rows, size_t elements, size_t room,
                      ZVVMArrayFill* fill, zvvm::StoreLayout& layout) {
    ZVVMArray* array = vm->arrays.make();
    try {
        layout = vm->arrays.makeStore(rows, elements, room);
    } catch (...) {
        vm->arrays.erase(array);
        throw;
    }
    describeOneDimension(array, count, flags);
    array->elementsHome = zvvm::ElementsHome::Store;
    array->elements = layout.elements;
    array->store = layout.store;
    layout.store->liveArrays = rows + 1;
    *fill = ZVVMArrayFill{array, layout.elements, layout.store->room, layout.store->roomEnd};
    return array;
}

} // namespace

ZVVMArray* zvvmCreateArrayOfRows(ZVVM* vm, uint32_t rows, uint32_t columns, uint16_t flags, uint16_t rowFlags,
                                 size_t dataPerRow, ZVVMArrayFill* fill) {
    const uint64_t cells = uint64_t(rows) * columns;
    if (!vm || !fill || rows > zvvm::kMostArrayElements || cells > zvvm::kMostArrayElements) return nullptr;
    zvvm::StoreLayout layout{};
    ZVVMArray* outer =
        storeArray(vm, rows, flags, rows, size_t(rows) + size_t(cells), firstRoom(rows, dataPerRow), fill, layout);
    ZVVMHostValue* cellsAt = layout.elements + rows;
    for (uint32_t r = 0; r < rows; ++r) {
        ZVVMArray* row = &layout.store->rows[r];
        describeOneDimension(row, columns, rowFlags);
        row->elements = cellsAt + size_t(r) * columns;
        row->elementsOwnNothing = true;
        layout.elements[r] = zvvmArrayValue(row);
    }
    fill->elements = cellsAt;
    return outer;
}

ZVVMArray* zvvmCreateArrayOfValues(ZVVM* vm, uint32_t count, uint16_t flags, size_t dataPerValue,
                                   ZVVMArrayFill* fill) {
    if (!vm || !fill || count > zvvm::kMostArrayElements) return nullptr;
    zvvm::StoreLayout layout{};
    ZVVMArray* array = storeArray(vm, count, flags, 0, count, firstRoom(count, dataPerValue), fill, layout);
    array->elementsOwnNothing = true;
    return array;
}

void* zvvmArrayFillGrow(ZVVM* vm, ZVVMArrayFill* fill, size_t size) {
    ZVVMArray* array = vm && fill ? zvvm::find(vm->arrays, fill->array) : nullptr;
    if (!array || !array->store) return nullptr;
    // Each page as large as all the room before it: few pages, whatever the first guess.
    const size_t page = std::max({size, array->store->roomBytes, kSmallestPage});
    char* start = vm->arrays.addRoom(array->store, page);
    fill->next = start + size;
    fill->end = start + page;
    return start;
}
