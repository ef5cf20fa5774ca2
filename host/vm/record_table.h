/*
 * The machine's tables of live records (objects, arrays, structures, errors,
 * cells, sites, servers), keyed by the record's own address: a table makes its
 * records, deletes them, and answers whether a pointer is one of them. A record
 * small enough lives in a slot of the table's own value chunks, so that finding
 * one among a hundred thousand arrays looks at a chunk address and a live bit.
 * Larger records, and every record in sanitizer builds (whose allocator must see
 * each one to catch a use after free), are allocated one by one and known by an
 * address set.
 */
#pragma once
#include <cstddef>
#include <new>

#include "host/shr/heap.h"
#include "host/vm/pointer_set.h"
#include "host/vm/value_slabs.h"

namespace zvvm {

template <typename T>
class Table {
public:
    Table() = default;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
    ~Table() {
        if (inSlots_) slots_.forEachLive([](void* slot, void*) { static_cast<T*>(slot)->~T(); }, nullptr);
        else addresses_.forEach([](const void* p) { delete static_cast<const T*>(p); });
    }

    // A new record, value-initialised, now the table's.
    T* make() {
        if (!inSlots_) {
            T* record = new T();
            addresses_.insert(record);
            return record;
        }
        void* slot = slots_.allocate(sizeof(T));
        try {
            return new (slot) T();
        } catch (...) {
            slots_.release(slot);
            throw;
        }
    }
    // The record at p, or null when p is none of the table's. The last one found
    // is answered at once: the engine fills an array element by element.
    T* find(const void* p) const {
        if (p && p == lastFound_) return static_cast<T*>(const_cast<void*>(p));
        const bool known = inSlots_ ? slots_.owns(p) : addresses_.contains(p);
        if (!known) return nullptr;
        lastFound_ = p;
        return static_cast<T*>(const_cast<void*>(p));
    }
    // Deletes the record at p when it is the table's.
    void erase(const void* p) {
        T* record = find(p);
        if (!record) return;
        lastFound_ = nullptr;
        if (inSlots_) {
            record->~T();
            slots_.release(record);
        } else {
            addresses_.erase(record);
            delete record;
        }
    }
    size_t size() const { return inSlots_ ? slots_.live() : addresses_.size(); }

private:
    static constexpr bool kFitsASlot = sizeof(T) <= ValueSlabs::kLargestSlot && alignof(T) <= 16;
    const bool inSlots_ = kFitsASlot && !zvshrHeapChecksEachFree();
    ValueSlabs slots_;
    PointerSet addresses_;
    mutable const void* lastFound_ = nullptr;   // a live record of the table, or null
};

} // namespace zvvm
