/*
 * A keyed index of a category store's string and number categories: for a value, the
 * first position holding an equal category, found without a scan. The store tells it
 * of every change. Appending and replacing keep it up to date; a change that moves
 * positions (an insertion before the end, a removal, a sort) only marks it stale, and
 * the next look-up builds it again from the store's list.
 *
 * It answers only where equality is a plain key: date-time values compare equal
 * across date-only and time-only forms, and a NaN number compares equal to every
 * number, so those are left to the store's scan. The index is an accelerator only: a
 * table it cannot allocate leaves it stale, never fails the store's operation.
 */
#pragma once
#include <cstdint>

#include "graph/engine/ptr_list.h"

class BGRValue;

class BGRCategoryIndex : public BGRObject {
public:
    BGRCategoryIndex(BGRPlace place, const BGRList<BGRValue>* list) : BGRObject(place), list(list) {}
    void Destroy(int flag) override;

    // The first position of a category equal to the value, 0 when there is none, -1
    // when the index does not answer for this value (the caller scans).
    int32_t FirstEqual(BGRValue* value);
    // The category at the position was just stored (appended or replacing another).
    void Stored(int32_t position);
    // The category at the position is about to be replaced.
    void Replacing(int32_t position);
    // Positions moved or the list was emptied: build again at the next look-up.
    void Invalidate();

private:
    struct Slot {
        uint64_t hash;
        int32_t position;   // 0 an empty slot, -1 a removed one
        int32_t count;      // categories with this key
    };
    static bool KeyOf(BGRValue* value, uint64_t* hash, bool* nan);
    Slot* Lookup(BGRValue* value, uint64_t hash) const;
    void Add(BGRValue* value, int32_t position);
    void Build();
    void Grow(uint32_t wanted);

    const BGRList<BGRValue>* list;
    Slot* slots = nullptr;
    uint32_t capacity = 0;   // a power of two, or 0
    uint32_t filled = 0;     // live and removed slots
    int32_t nanNumbers = 0;  // categories holding NaN
    bool valid = false;
};
