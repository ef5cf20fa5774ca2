// The digit writers of the host library: an unsigned whole number in its digits and
// a field of at least a width, both two digits at a time from one table, against
// the plain forms of the standard library at every count of digits.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/shr/digit_fields.h"

namespace {

TEST(DigitFields, UnsignedNumbersOfEveryLengthAreWrittenWholeAndNoFurther) {
    // Either side of every power of ten, so that each count of digits, odd and
    // even, ends its pairs both ways.
    std::vector<uint64_t> values{0, UINT64_MAX};
    for (uint64_t p : zvshr_digits::kTens) {
        values.push_back(p - 1);
        values.push_back(p);
        values.push_back(p + 1);
    }
    for (uint64_t v : values) {
        char expected[24];
        const size_t length = size_t(std::to_chars(expected, expected + sizeof expected, v).ptr - expected);
        char buf[24];
        std::memset(buf, '#', sizeof buf);
        char* end = zvshrPutUnsigned(buf, v);
        EXPECT_EQ(std::string(buf, end), std::string(expected, length)) << v;
        EXPECT_EQ(*end, '#') << v;
    }
}

TEST(DigitFields, FieldsHaveAtLeastTheirWidthInDigits) {
    struct Case {
        int64_t value;
        int width;
    };
    // The two- and four-digit fields that fill their width, the values that
    // overflow them, and the general road's widths and signs.
    const Case cases[] = {{0, 2},  {7, 2},     {42, 2},   {99, 2}, {100, 2},  {-5, 2},   {0, 4},  {5, 4},
                          {59, 4}, {2026, 4},  {9999, 4}, {10000, 4}, {-12, 4}, {3, 3},   {123, 1}, {0, 1},
                          {7, 6},  {-7, 6},    {INT64_MIN, 2}};
    for (const Case& c : cases) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%.*lld", c.width, static_cast<long long>(c.value));
        char buf[32];
        std::memset(buf, '#', sizeof buf);
        char* end = zvshrPutDigits(buf, c.value, c.width);
        EXPECT_EQ(std::string(buf, end), expected) << c.value << " width " << c.width;
        EXPECT_EQ(*end, '#') << c.value << " width " << c.width;
    }
}

}  // namespace
