/*
 * The machine's arrays and the table that knows them. Most arrays are records of
 * their own in a Table. An array built whole (array_fill.h) lives in a store: one
 * allocation holding the records of its row arrays, every element, and the first
 * room for the data its values point at; further room comes in pages of the store.
 * The store goes when the last of its arrays does, so an array of a hundred
 * thousand rows is made and freed as one block, and finding one of its rows is a
 * range check and a division by the record size.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "host/vm/array.h"
#include "host/vm/record_table.h"

namespace zvvm {

struct ArrayStore;

// The most elements an array may have.
constexpr uint64_t kMostArrayElements = uint64_t(1) << 28;

// Where an array's elements live.
enum class ElementsHome : uint8_t { Own, Slot, Store };

} // namespace zvvm

struct ZVVMArray {
    int32_t references = 1;
    uint16_t elementType = ZVVM_ANY;
    uint16_t flags = 0;
    bool noCopy = false;
    uint16_t dimensions = 0;
    ZVVMArrayBounds bounds[ZVVM_MAX_DIMENSIONS] = {};
    // count elements: an allocation of their own (freed with the array), a slot of
    // the machine's element chunks, or a part of the store.
    uint32_t count = 0;
    zvvm::ElementsHome elementsHome = zvvm::ElementsHome::Own;
    // The elements were written only by the fill that built the array: they hold
    // their values or point into the store, and own nothing. Handing an element out
    // to be written (zvvmArrayItem) ends it.
    bool elementsOwnNothing = false;
    bool recordInStore = false;   // a row of a store: the record itself lies there
    ZVVMHostValue* elements = nullptr;
    zvvm::ArrayStore* store = nullptr;   // the store the array is part of, or null

    ZVVMArray() = default;
    ZVVMArray(const ZVVMArray&) = delete;
    ZVVMArray& operator=(const ZVVMArray&) = delete;
    ~ZVVMArray() {
        if (elementsHome == zvvm::ElementsHome::Own) delete[] elements;
    }
};

namespace zvvm {

// A block shared by an array built whole and its rows (see above).
struct ArrayStore {
    ArrayStore* previous = nullptr;   // the table's live stores
    ArrayStore* next = nullptr;
    uint32_t liveArrays = 0;          // arrays of the store not yet dropped
    ZVVMArray* rows = nullptr;        // row records, rowCount of them
    uint32_t rowCount = 0;
    char* room = nullptr;             // the room for data in the block itself
    char* roomEnd = nullptr;
    size_t roomBytes = 0;             // all room so far, pages included
    std::vector<std::pair<char*, char*>> pages;   // further room: each page's start and end

    // Whether p points into the store's room for data (a value of a fill).
    bool holdsData(const void* p) const {
        const char* at = static_cast<const char*>(p);
        if (at >= room && at < roomEnd) return true;
        for (const auto& [start, end] : pages)
            if (at >= start && at < end) return true;
        return false;
    }
};

// What a new store gives: its block laid out.
struct StoreLayout {
    ArrayStore* store;
    ZVVMHostValue* elements;   // `elements` of them, null of type any
};

class ArrayTable {
public:
    ArrayTable() = default;
    ArrayTable(const ArrayTable&) = delete;
    ArrayTable& operator=(const ArrayTable&) = delete;
    ~ArrayTable();

    // A new array record of its own, value-initialised.
    ZVVMArray* make() { return single_.make(); }
    // The live array at p, or null when p is none.
    ZVVMArray* find(const void* p) const {
        if (!p) return nullptr;
        if (lastStore_)
            if (ZVVMArray* row = rowAt(lastStore_, p)) return row;
        if (ZVVMArray* a = single_.find(p)) return a;
        return findRow(p);
    }
    // Forgets a dropped array (no references left): a record of its own is
    // deleted; a row of a store stays, dead, until the store goes.
    void erase(ZVVMArray* array);
    // The live arrays.
    size_t size() const { return single_.size() + liveRows_; }

    // A new store of `rows` row records (constructed, one reference each, known to
    // the table), `elements` elements and `room` bytes of room for data; each of
    // its arrays takes a share with releaseStore as it goes (liveArrays is set by
    // the caller). Throws std::bad_alloc.
    StoreLayout makeStore(uint32_t rows, size_t elements, size_t room);
    // A new page of room of at least `size` bytes (16-byte aligned), its start.
    char* addRoom(ArrayStore* store, size_t size);
    // One array of the store gone: the last frees the store.
    void releaseStore(ArrayStore* store);
    // The allocations of the live stores (one each and their pages).
    size_t storeBlocks() const { return storeBlocks_; }

private:
    // The live row record at p in the store, or null.
    static ZVVMArray* rowAt(const ArrayStore* store, const void* p) {
        const auto at = reinterpret_cast<uintptr_t>(p);
        const auto first = reinterpret_cast<uintptr_t>(store->rows);
        if (at < first || at >= first + uintptr_t(store->rowCount) * sizeof(ZVVMArray)) return nullptr;
        if ((at - first) % sizeof(ZVVMArray) != 0) return nullptr;
        ZVVMArray* row = reinterpret_cast<ZVVMArray*>(at);
        return row->references > 0 ? row : nullptr;
    }
    ZVVMArray* findRow(const void* p) const;
    void freeStore(ArrayStore* store);

    Table<ZVVMArray> single_;
    std::map<uintptr_t, ArrayStore*> byRows_;   // stores with rows, by their first record
    mutable const ArrayStore* lastStore_ = nullptr;   // the store last found in, one of byRows_
    ArrayStore* stores_ = nullptr;                    // every live store
    size_t liveRows_ = 0;
    size_t storeBlocks_ = 0;
};

} // namespace zvvm
