/*
 * Text forms of item values (see value_text.h).
 */
#include "rows/value_text.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <type_traits>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/shortest_double.h"
#include "rows/column_datetime.h"

namespace {

// Writes the ASCII text into out as value_text.h says: cut at capacity, terminated.
int32_t fromAscii(const char* text, size_t length, char16_t* out, uint32_t capacity) {
    // The answer is the length after the cut, so 12345 at capacity 3 becomes "123" and answers 3;
    // the terminator then lands at out[capacity] at the furthest.
    if (length > capacity) length = capacity;
    for (size_t i = 0; i < length; ++i) out[i] = char16_t(static_cast<unsigned char>(text[i]));
    out[length] = 0;
    return int32_t(length);
}

// The digits go into a local buffer without a terminator; the end pointer of the result gives the
// length that fromAscii widens.
template <typename T>
int32_t numberText(T value, char16_t* out, uint32_t capacity) {
    char buffer[64];
    std::to_chars_result result;
    if constexpr (std::is_same_v<T, double>) result = zvshrShortestDouble(buffer, buffer + sizeof(buffer), value);
    else result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return fromAscii(buffer, size_t(result.ptr - buffer), out, capacity);
}

// The longest text of a value that is not a text (a decimal with all its places).
constexpr uint32_t kLongestValueText = 79;

}  // namespace

char16_t* tfValueToText(ZVHeap* heap, ZVGroup group, uint8_t type, const void* value) {
    // Texts have no length bound here, so they are duplicated directly; the stack buffer below
    // would cut them at 79 characters.
    if (type == 1 || type == 6) return zvshrPoolStrDup(heap, static_cast<const char16_t*>(value), group);
    char16_t text[kLongestValueText + 1];
    if (tfValueTextInto(type, value, text, kLongestValueText) < 0) return nullptr;
    return zvshrPoolStrDup(heap, text, group);
}

int32_t tfValueTextInto(uint8_t type, const void* value, char16_t* out, uint32_t capacity) {
    // Emptied before the type is looked at, so the default case answers -1 with out already
    // terminated.
    out[0] = 0;
    switch (type) {
    case 1: case 6: {
        auto* text = static_cast<const char16_t*>(value);
        uint32_t n = 0;
        for (; n < capacity && text[n]; ++n) out[n] = text[n];
        out[n] = 0;
        return int32_t(n);
    }
    case 2: return numberText(*static_cast<const double*>(value), out, capacity);
    // Formatted as a float, not widened first: 0.1f gives "0.1", where the double would give
    // "0.10000000149011612".
    case 11: return numberText(*static_cast<const float*>(value), out, capacity);
    case 12: return numberText(*static_cast<const int32_t*>(value), out, capacity);
    case 9: case 13: return numberText(*static_cast<const uint32_t*>(value), out, capacity);
    case 10: {
        char16_t text[ZV_DECIMAL_TEXT_CAPACITY];
        zvshrDecimalToText(text, ZV_DECIMAL_TEXT_CAPACITY, static_cast<const TFDecimal*>(value));
        return tfValueTextInto(1, text, out, capacity);
    }
    case 3: case 4: case 5: {
        // The three column types differ only in this call; the text is then made from the copy d
        // alone.
        TFDateTime d = tfDateTimeOfColumnType(*static_cast<const TFDateTime*>(value), uint8_t(type));
        // The longest text, every field out of range, has fewer than 40 characters.
        constexpr uint32_t kLongestDateTimeText = 39;
        // A smaller capacity goes through the local buffer and is cut as type 1: the date
        // 2024-03-05 at capacity 5 becomes "2024-".
        if (capacity >= kLongestDateTimeText) {
            const int n = zvshrDateTimeToText(&d, out, size_t(capacity) + 1);
            // A failed conversion answers 0 with an empty text; -1 stays reserved for types
            // without a text form, which tfValueToText turns into null.
            if (n < 0) out[0] = 0;
            return n < 0 ? 0 : n;
        }
        char16_t text[kLongestDateTimeText + 1];
        if (zvshrDateTimeToText(&d, text, std::size(text)) < 0) text[0] = 0;
        return tfValueTextInto(1, text, out, capacity);
    }
    default: return -1;
    }
}
