/*
 * Decimal-point conversion of number texts (see decimal_point.h). Only the first
 * occurrence changes: a text such as "1,5,6" is a number followed by something
 * else, and only the number's point belongs to it.
 */
#include "base/decimal_point.h"

#include "host/shr/regional.h"
#include "host/shr/wstr.h"

namespace {

char16_t regionalDecimalPoint() { return zvshrRegionalSettings()->decimalChar(); }

void replaceFirst(char16_t* text, char16_t from, char16_t to) {
    if (!text || from == to) return;
    if (char16_t* at = wcschr(text, from)) *at = to;
}

}  // namespace

void tfNormalizeDecimalPoint(char16_t* text) { replaceFirst(text, regionalDecimalPoint(), u'.'); }

void tfLocalizeDecimalPoint(char16_t* text) { replaceFirst(text, u'.', regionalDecimalPoint()); }
