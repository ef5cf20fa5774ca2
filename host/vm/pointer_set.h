/*
 * A set of addresses, for the machine's tables of live things: every call of the
 * machine asks whether a pointer is a thing of the machine. Open-addressed: one
 * array of pointer slots, probed linearly from the slot the address hashes to,
 * kept at most half full, with no allocation per entry. A removal shifts the
 * entries that follow back, so no slot is ever marked deleted.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zvvm {

class PointerSet {
public:
    bool contains(const void* p) const { return p && !slots_.empty() && slots_[slotOf(p)] == p; }
    // Adds a non-null address; true when it was not there before.
    bool insert(const void* p);
    // Removes the address; true when it was there.
    bool erase(const void* p);
    size_t size() const { return size_; }
    // Calls f with every address, in no particular order; f must not change the set.
    template <typename F>
    void forEach(F f) const {
        for (const void* p : slots_)
            if (p) f(p);
    }

private:
    // The slot holding p, or the empty slot where its probe ends.
    size_t slotOf(const void* p) const {
        size_t i = home(p);
        while (slots_[i] && slots_[i] != p) i = (i + 1) & mask_;
        return i;
    }
    size_t home(const void* p) const {
        return size_t((uint64_t(reinterpret_cast<uintptr_t>(p)) * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    void grow();

    std::vector<const void*> slots_;   // a power of two of them, null for empty
    size_t mask_ = 0;
    unsigned shift_ = 64;
    size_t size_ = 0;
};

inline bool PointerSet::insert(const void* p) {
    if ((size_ + 1) * 2 > slots_.size()) grow();
    const size_t i = slotOf(p);
    if (slots_[i]) return false;
    slots_[i] = p;
    ++size_;
    return true;
}

inline bool PointerSet::erase(const void* p) {
    if (!p || slots_.empty()) return false;
    size_t hole = slotOf(p);
    if (!slots_[hole]) return false;
    // Each entry after the hole, up to the next empty slot, moves into the hole
    // unless its own probe starts after the hole (cyclically) and so never passes it.
    for (size_t j = (hole + 1) & mask_; slots_[j]; j = (j + 1) & mask_) {
        const size_t start = home(slots_[j]);
        const bool staysPut = hole < j ? (start > hole && start <= j) : (start > hole || start <= j);
        if (staysPut) continue;
        slots_[hole] = slots_[j];
        hole = j;
    }
    slots_[hole] = nullptr;
    --size_;
    return true;
}

inline void PointerSet::grow() {
    std::vector<const void*> old = std::move(slots_);
    const size_t capacity = old.empty() ? 16 : old.size() * 2;
    slots_.assign(capacity, nullptr);
    mask_ = capacity - 1;
    shift_ = 64;
    for (size_t c = capacity; c > 1; c >>= 1) --shift_;
    for (const void* p : old)
        if (p) slots_[slotOf(p)] = p;
}

} // namespace zvvm
