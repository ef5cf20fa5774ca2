/*
 * Numbers into 32-bit integers (see integer_from_number.h).
 */
#include "base/integer_from_number.h"

#include <cmath>

bool tfNumberToLong(double value, int32_t* out) {
    const double whole = std::trunc(value);
    // The comparisons are false for NaN, so it is refused with the numbers out of range.
    if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) return false;
    *out = int32_t(whole);
    return true;
}

bool tfNumberToULong(double value, uint32_t* out) {
    const double whole = std::trunc(value);
    if (!(whole >= 0.0 && whole <= 4294967295.0)) return false;
    *out = uint32_t(whole);
    return true;
}
