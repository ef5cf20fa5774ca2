// The hash sizes of the engine's keyed tables.
#include <gtest/gtest.h>

#include "base/hash_size.h"

namespace {

TEST(HashSize, FirstListedPrimeAboveTheCount) {
    struct { int32_t count, size; } cases[] = {
        {-5, 7}, {0, 7}, {6, 7}, {7, 13}, {8, 13}, {509, 761}, {12280, 12281}, {16380, 16381}, {16381, 16381}, {100000, 16381},
    };
    for (const auto& c : cases) EXPECT_EQ(tfNextHashSize(c.count), c.size) << c.count;
}

}  // namespace
