/*
 * The shared value rules: whole-number arguments that never wrap, and the null
 * values.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "expr/values.h"

namespace {

// 1e10 does not fit into 32 bits, and a plain cast of it or of a NaN would be undefined; the
// function returns the nearest limit, or 0 for a NaN.
TEST(Values, WholeNumbersTruncateAndSaturate) {
    const struct {
        double in;
        int32_t out;
    } cases[] = {
        {2.9, 2}, {-2.9, -2}, {0.0, 0}, {1e10, INT32_MAX}, {-1e10, INT32_MIN}, {std::nan(""), 0},
        {HUGE_VAL, INT32_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(tfWholeNumber(c.in), c.out) << c.in;
}

// Each kind marks null with a value of its own.
TEST(Values, NullValues) {
    EXPECT_TRUE(tfNumberIsNull(1.7976931348623157e308));
    EXPECT_TRUE(tfDecimalIsNull(tfDecimalNullValue()));
    TFDateTime d = tfNullDateTime();
    EXPECT_TRUE(tfDateIsNull(d) && tfTimeIsNull(d));
    EXPECT_EQ(tfTextOf(nullptr), std::nullopt);
}

}  // namespace
