/*
 * The distinct key set (see distinct_key_set.h): linear probing over tables of a
 * power-of-two size, kept at most half full. A byte key's slot holds the top half of
 * its hash as its tag, and its home slot is the tag's top bits, so that a table twice
 * the size places each slot again from its tag alone. A number's slot holds its
 * pattern, placed by the top bits of the pattern mixed.
 */
#include "expr/distinct_key_set.h"

#include <cstring>
#include <stdexcept>

namespace {

constexpr size_t kFirstSize = 16;
constexpr unsigned kFirstShift = 60;   // 64 - log2(kFirstSize)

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

// The tag of a hash: its top 32 bits, the lowest of them set so that no tag is 0.
uint32_t tagOf(uint64_t hash) { return uint32_t(hash >> 32) | 1u; }
// A tag's home in a table whose homes are the hash's top (64 - shift) bits; tables
// have at most 2^31 slots, so those bits lie above the bit a tag sets.
size_t homeOf(uint32_t tag, unsigned shift) { return size_t(tag) >> (shift - 32); }

// A number's pattern mixed so that patterns close together spread over the table.
uint64_t mixWord(uint64_t word) {
    word ^= word >> 33;
    word *= 0xFF51AFD7ED558CCDull;
    word ^= word >> 33;
    word *= 0xC4CEB9FE1A85EC53ull;
    word ^= word >> 33;
    return word;
}

// A pattern no double arithmetic gives (a signalling NaN with a payload), marking an
// empty slot; a set that meets it keeps it aside.
constexpr uint64_t kEmptyWord = 0x7FF4DEADBEEF0001ull;

// The most keys a set holds: its table, twice their number, stays within 2^31 slots.
constexpr size_t kMostKeys = size_t(1) << 30;

}  // namespace

bool TFDistinctKeySet::insert(std::string_view key) {
    if (size() + 1 > kMostKeys) throw std::length_error("too many distinct keys");
    if ((size() + 1) * 2 > slots_.size()) grow();
    const uint32_t tag = tagOf(hashOf(key));
    const size_t mask = slots_.size() - 1;
    for (size_t i = homeOf(tag, shift_);; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.tag == 0) {
            slot = Slot{tag, uint32_t(starts_.size() - 1)};
            bytes_.append(key);
            starts_.push_back(bytes_.size());
            return true;
        }
        if (slot.tag == tag && keyAt(slot.key) == key) return false;
    }
}

void TFDistinctKeySet::grow() {
    std::vector<Slot> old(slots_.empty() ? kFirstSize : slots_.size() * 2);
    shift_ = slots_.empty() ? kFirstShift : shift_ - 1;
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.tag == 0) continue;
        size_t i = homeOf(slot.tag, shift_);
        while (slots_[i].tag != 0) i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

bool TFDistinctKeySet::insertNumber(double number) {
    uint64_t word;
    std::memcpy(&word, &number, sizeof word);
    if (word == kEmptyWord) {
        if (hasEmptyWord_) return false;
        hasEmptyWord_ = true;
        ++words_;
        return true;
    }
    if (size() + 1 > kMostKeys) throw std::length_error("too many distinct keys");
    if ((words_ + 1) * 2 > wordSlots_.size()) growWords();
    const size_t mask = wordSlots_.size() - 1;
    for (size_t i = size_t(mixWord(word) >> wordShift_);; i = (i + 1) & mask) {
        uint64_t& slot = wordSlots_[i];
        if (slot == word) return false;
        if (slot == kEmptyWord) {
            slot = word;
            ++words_;
            return true;
        }
    }
}

void TFDistinctKeySet::growWords() {
    std::vector<uint64_t> old(wordSlots_.empty() ? kFirstSize : wordSlots_.size() * 2, kEmptyWord);
    wordShift_ = wordSlots_.empty() ? kFirstShift : wordShift_ - 1;
    old.swap(wordSlots_);
    const size_t mask = wordSlots_.size() - 1;
    for (uint64_t word : old) {
        if (word == kEmptyWord) continue;
        size_t i = size_t(mixWord(word) >> wordShift_);
        while (wordSlots_[i] != kEmptyWord) i = (i + 1) & mask;
        wordSlots_[i] = word;
    }
}
