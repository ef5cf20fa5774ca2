/*
 * Digits to a 32-bit whole number with the overflow refused (see whole_number.h).
 */
#include "model/whole_number.h"

bool tfWholeNumberFromDigits(const char16_t* digits, bool negative, int32_t* out) {
    if (!digits || !*digits) return false;
    const uint64_t limit = negative ? uint64_t(INT32_MAX) + 1 : uint64_t(INT32_MAX);
    uint64_t value = 0;
    for (const char16_t* p = digits; *p; ++p) {
        if (*p < u'0' || *p > u'9') return false;
        value = value * 10 + uint64_t(*p - u'0');
        if (value > limit) return false;
    }
    *out = negative ? int32_t(-int64_t(value)) : int32_t(value);
    return true;
}
