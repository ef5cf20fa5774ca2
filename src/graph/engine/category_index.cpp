/*
 * The keyed category index (category_index.h): an open-addressed table in the
 * store's group, keyed by the value's text or number.
 */
#include "graph/engine/category_index.h"

#include <bit>
#include <cmath>
#include <new>

#include "graph/engine/value.h"

namespace {

// Values are hashed by type and content with FNV-1a into a linear-probing table that holds list
// positions, not the values, so a hash match is confirmed by comparing against the list. A look-up
// builds the table when it is stale; after that Stored and Replacing adjust it one position at a
// time. Replacing must run while the old value is still in the list, Stored once the new one is
// there. Running out of memory drops the table and leaves the index stale.
constexpr uint64_t kFnvBasis = 0xcbf29ce484222325ull, kFnvPrime = 0x100000001b3ull;

uint64_t mix(uint64_t h, uint64_t word) {
    for (int i = 0; i < 8; ++i, word >>= 8) h = (h ^ (word & 0xFF)) * kFnvPrime;
    return h;
}

}  // namespace

void BGRCategoryIndex::Destroy(int flag) {
    Free(slots);
    slots = nullptr;
    BGRObject::Destroy(flag);
}

bool BGRCategoryIndex::KeyOf(BGRValue* value, uint64_t* hash, bool* nan) {
    *nan = false;
    const int32_t type = value->Type();
    uint64_t h = mix(kFnvBasis, uint64_t(type));
    if (type == kBGRString) {
        // An absent text keys as the empty one; the compare of each candidate tells
        // the two apart.
        const char16_t* text = static_cast<BGRStringValue*>(value)->RawText();
        for (const char16_t* c = text; c && *c; ++c) h = mix(h, *c);
    } else if (type == kBGRNumber) {
        double number = 0;
        value->GetDouble(&number);
        if (std::isnan(number)) {
            *nan = true;
            return false;
        }
        // 0.0 and -0.0 compare equal but differ in their bits, so both are hashed as 0.0;
        // otherwise one would miss the other.
        h = mix(h, std::bit_cast<uint64_t>(number == 0 ? 0.0 : number));
    } else {
        return false;
    }
    *hash = h;
    return true;
}

BGRCategoryIndex::Slot* BGRCategoryIndex::Lookup(BGRValue* value, uint64_t hash) const {
    if (!capacity) return nullptr;
    // The walk ends because Add keeps at least three slots in ten empty. A removed slot is stepped
    // over, since the key may lie behind it.
    for (uint32_t i = uint32_t(hash) & (capacity - 1);; i = (i + 1) & (capacity - 1)) {
        Slot& slot = slots[i];
        if (slot.position == 0) return nullptr;
        if (slot.position > 0 && slot.hash == hash && list->At(slot.position)->Compare(value) == 0) return &slot;
    }
}

void BGRCategoryIndex::Grow(uint32_t wanted) {
    uint32_t size = 16;
    while (size < wanted * 2) size *= 2;
    Slot* old = slots;
    const uint32_t oldCapacity = capacity;
    // Allocated before any field changes, so a throw leaves the old table whole. Nothing here
    // clears the new one: the probing relies on Alloc giving zeroed memory.
    slots = static_cast<Slot*>(Alloc(sizeof(Slot) * size));
    capacity = size;
    filled = 0;
    for (uint32_t i = 0; i < oldCapacity; ++i) {
        if (old[i].position <= 0) continue;
        uint32_t j = uint32_t(old[i].hash) & (capacity - 1);
        while (slots[j].position != 0) j = (j + 1) & (capacity - 1);
        slots[j] = old[i];
        ++filled;
    }
    Free(old);
}

void BGRCategoryIndex::Add(BGRValue* value, int32_t position) {
    uint64_t hash = 0;
    bool nan = false;
    if (!KeyOf(value, &hash, &nan)) {
        if (nan) ++nanNumbers;
        return;
    }
    if (Slot* slot = Lookup(value, hash)) {
        ++slot->count;
        // Storing at 2 a value already indexed at 5 moves the answer to 2.
        if (position < slot->position) slot->position = position;
        return;
    }
    // With 16 slots the twelfth entry makes 120 > 112, and Grow(12) goes to 32. Removed slots
    // count too, until Grow drops them.
    if ((filled + 1) * 10 > capacity * 7) Grow(filled + 1);
    uint32_t i = uint32_t(hash) & (capacity - 1);
    while (slots[i].position > 0) i = (i + 1) & (capacity - 1);
    // A reused removed slot is already counted in filled.
    if (slots[i].position == 0) ++filled;
    slots[i] = Slot{hash, position, 1};
}

void BGRCategoryIndex::Build() {
    Free(slots);
    slots = nullptr;
    capacity = filled = 0;
    nanNumbers = 0;
    Grow(uint32_t(list->Count()));
    for (int32_t i = 1; i <= list->Count(); ++i) Add(list->At(i), i);
    valid = true;
}

int32_t BGRCategoryIndex::FirstEqual(BGRValue* value) {
    uint64_t hash = 0;
    bool nan = false;
    if (!KeyOf(value, &hash, &nan)) return -1;
    if (!valid) {
        try {
            Build();
        } catch (const std::bad_alloc&) {
            Invalidate();
            return -1;
        }
    }
    // Tested after the build, which counts the NaNs: a NaN category equals any number and may
    // stand before the keyed one.
    if (value->Type() == kBGRNumber && nanNumbers > 0) return -1;
    const Slot* slot = Lookup(value, hash);
    return slot ? slot->position : 0;
}

void BGRCategoryIndex::Stored(int32_t position) {
    if (!valid) return;
    try {
        Add(list->At(position), position);
    } catch (const std::bad_alloc&) {
        Invalidate();
    }
}

void BGRCategoryIndex::Replacing(int32_t position) {
    BGRValue* old = valid ? list->At(position) : nullptr;
    if (!old) return;
    uint64_t hash = 0;
    bool nan = false;
    if (!KeyOf(old, &hash, &nan)) {
        if (nan) --nanNumbers;
        return;
    }
    Slot* slot = Lookup(old, hash);
    if (!slot) return;
    // Equal categories at 2 and 5 share a slot with position 2 and count 2. Replacing the one at 5
    // keeps position 2; replacing the one at 2 makes the index stale.
    if (--slot->count == 0) {
        slot->position = -1;
    } else if (slot->position == position) {
        // The next equal category lies further on; only a new build knows where.
        Invalidate();
    }
}

void BGRCategoryIndex::Invalidate() {
    valid = false;
    Free(slots);
    slots = nullptr;
    capacity = filled = 0;
    nanNumbers = 0;
}
