/*
 * The distinct key set (see distinct_key_set.h): linear probing over a table of a
 * power-of-two size, kept at most half full. A slot's tag is the upper half of the
 * key's hash, and its home slot is taken from the lower half.
 */
#include "expr/distinct_key_set.h"

#include <cstring>
#include <stdexcept>

namespace {

// A 64-bit hash of the bytes, eight at a time, with a final mix so that keys that
// differ only in a few bits (numbers close together) spread over the table.
uint64_t hashOf(std::string_view key) {
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    uint64_t h = key.size() * kMultiplier;
    size_t at = 0;
    for (; at + 8 <= key.size(); at += 8) {
        uint64_t word;
        std::memcpy(&word, key.data() + at, 8);
        h = (h ^ word) * kMultiplier;
        h ^= h >> 29;
    }
    uint64_t tail = 0;
    std::memcpy(&tail, key.data() + at, key.size() - at);
    h = (h ^ tail) * kMultiplier;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

uint32_t tagOf(uint64_t hash) { return uint32_t(hash >> 32) | 1u; }

}  // namespace

bool TFDistinctKeySet::insert(std::string_view key) {
    if (size() + 1 > UINT32_MAX) throw std::length_error("too many distinct keys");
    if ((size() + 1) * 2 > slots_.size()) grow();
    const uint64_t hash = hashOf(key);
    const uint32_t tag = tagOf(hash);
    const size_t mask = slots_.size() - 1;
    for (size_t i = size_t(hash) & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.tag == 0) {
            slot = Slot{tag, uint32_t(size())};
            bytes_.append(key);
            starts_.push_back(bytes_.size());
            return true;
        }
        if (slot.tag == tag && keyAt(slot.key) == key) return false;
    }
}

void TFDistinctKeySet::grow() {
    std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.tag == 0) continue;
        size_t i = size_t(hashOf(keyAt(slot.key))) & mask;
        while (slots_[i].tag != 0) i = (i + 1) & mask;
        slots_[i] = slot;
    }
}
