/*
 * The set of distinct keys an aggregate has met over its range (see
 * tfDistinctRowKey): keys are byte strings laid one after another in one block, and
 * an open-addressed table of 8-byte slots (part of each key's hash and the key's
 * number) finds them, so that testing a row costs a hash, a probe or two and, for a
 * key met before, one comparison, with no allocation per row. A slot's home is taken
 * from its hash part, so the table doubles without hashing any key again. A range
 * whose key is one number keeps the numbers' 8-byte patterns in a table of their own
 * instead, with no key built. The tables start small and double, so that a range of
 * few distinct keys is looked up within the cache.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TFDistinctKeySet {
public:
    // Adds the key; true when it was not there before.
    bool insert(std::string_view key);
    // Adds a number by its exact bit pattern (as the key of its bytes would compare);
    // true when it was not there before. A set takes numbers or byte keys, not both.
    bool insertNumber(double number);
    size_t size() const { return starts_.size() - 1 + words_; }

private:
    struct Slot {
        uint32_t tag = 0;      // high bits of the key's hash, never 0; 0: empty
        uint32_t key = 0;      // the key's number
    };
    void grow();
    void growWords();
    std::string_view keyAt(uint32_t key) const {
        return std::string_view(bytes_.data() + starts_[key], starts_[key + 1] - starts_[key]);
    }

    std::vector<Slot> slots_;
    std::string bytes_;                      // the keys in the order they came
    std::vector<uint64_t> starts_ = {0};     // where key i starts; the last one ends bytes_
    unsigned shift_ = 64;                    // a hash's top bits, hash >> shift_, are its home

    std::vector<uint64_t> wordSlots_;        // the numbers' patterns; kEmptyWord: empty
    bool hasEmptyWord_ = false;              // whether the pattern kEmptyWord itself was added
    size_t words_ = 0;
    unsigned wordShift_ = 64;
};
