// The set distinct aggregates keep their keys in: every key is new once and only
// once, through the table's growth, for keys that are prefixes of each other, empty,
// or differ in one bit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "expr/distinct_key_set.h"

namespace {

TEST(DistinctKeySet, EachKeyIsNewExactlyOnce) {
    std::vector<std::string> keys = {"", std::string(1, '\0'), std::string(2, '\0'), "a", "ab", "abc",
                                     std::string(8, 'x'), std::string(9, 'x'), std::string(17, 'x')};
    // Numbers close together, as a column of whole numbers gives them.
    for (int i = 0; i < 50000; ++i) {
        const double v = i;
        std::string key(1, char(2));
        key.append(reinterpret_cast<const char*>(&v), sizeof v);
        keys.push_back(key);
    }
    // Keys one bit apart.
    for (int bit = 0; bit < 64; ++bit) {
        uint64_t word = uint64_t(1) << bit;
        keys.push_back(std::string(reinterpret_cast<const char*>(&word), sizeof word));
    }
    TFDistinctKeySet set;
    for (const std::string& key : keys) EXPECT_TRUE(set.insert(key)) << key.size();
    for (const std::string& key : keys) EXPECT_FALSE(set.insert(key)) << key.size();
    EXPECT_EQ(set.size(), keys.size());
}

TEST(DistinctKeySet, NumbersAreNewOnceByTheirExactPattern) {
    // Whole numbers close together through the table's growth, the two zeros, NaNs of
    // two patterns, and the pattern the table marks its empty slots with.
    std::vector<double> numbers;
    for (int i = 0; i < 50000; ++i) numbers.push_back(i * 0.5);
    numbers.push_back(-0.0);
    const uint64_t patterns[] = {0x7FF8000000000000ull, 0x7FF8000000000001ull, 0x7FF4DEADBEEF0001ull};
    for (uint64_t pattern : patterns) {
        double v;
        std::memcpy(&v, &pattern, sizeof v);
        numbers.push_back(v);
    }
    TFDistinctKeySet set;
    for (double v : numbers) EXPECT_TRUE(set.insertNumber(v)) << v;
    for (double v : numbers) EXPECT_FALSE(set.insertNumber(v)) << v;
    EXPECT_EQ(set.size(), numbers.size());
}

}  // namespace
