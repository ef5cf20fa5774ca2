/*
 * Bucket counts (see hash_size.h). The primes lie roughly midway between powers
 * of two, which spreads keys that differ only in their high bits.
 */
#include "base/hash_size.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int32_t kPrimes[] = {7,   13,   23,   31,   47,   61,   89,   127,  191,  251,   383,
                               509, 761,  1021, 1531, 2039, 3067, 4093, 6143, 8191, 12281, 16381};

}  // namespace

int32_t tfNextHashSize(int32_t count) {
    const int32_t* at = std::upper_bound(std::begin(kPrimes), std::end(kPrimes), count);
    return at == std::end(kPrimes) ? kPrimes[std::size(kPrimes) - 1] : *at;
}
