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

}  // namespace
