/*
 * Text forms of item values (see value_text.h).
 */
#include "rows/value_text.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"

namespace {

char16_t* fromAscii(ZVHeap* heap, ZVGroup group, const char* text, size_t length) {
    auto* out = static_cast<char16_t*>(zvshrPoolAlloc(heap, (length + 1) * sizeof(char16_t), group));
    for (size_t i = 0; i < length; ++i) out[i] = char16_t(text[i]);
    return out;
}

template <typename T>
char16_t* numberText(ZVHeap* heap, ZVGroup group, T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return fromAscii(heap, group, buffer, size_t(result.ptr - buffer));
}

}  // namespace

char16_t* tfValueToText(ZVHeap* heap, ZVGroup group, uint8_t type, const void* value) {
    switch (type) {
    case 1: case 6: return zvshrPoolStrDup(heap, static_cast<const char16_t*>(value), group);
    case 2: return numberText(heap, group, *static_cast<const double*>(value));
    case 11: return numberText(heap, group, *static_cast<const float*>(value));
    case 12: return numberText(heap, group, *static_cast<const int32_t*>(value));
    case 9: case 13: return numberText(heap, group, *static_cast<const uint32_t*>(value));
    case 10: {
        char16_t text[ZV_DECIMAL_TEXT_CAPACITY];
        zvshrDecimalToText(text, ZV_DECIMAL_TEXT_CAPACITY, static_cast<const TFDecimal*>(value));
        return zvshrPoolStrDup(heap, text, group);
    }
    case 3: case 4: case 5: {
        TFDateTime d = *static_cast<const TFDateTime*>(value);
        if (type == 4) d.hour = TF_TIME_NULL_HOUR;
        if (type == 5) d.year = TF_DATE_NULL_YEAR;
        char16_t text[40];
        if (zvshrDateTimeToText(&d, text, 40) < 0) text[0] = 0;
        return zvshrPoolStrDup(heap, text, group);
    }
    default: return nullptr;
    }
}
