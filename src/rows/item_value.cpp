/*
 * Memory forms of item values: sizes, new blocks and the equality that text conversion
 * uses to tell an unchanged value.
 */
#include "rows/item_value.h"

#include <cstring>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/wstr.h"

size_t tfItemValueFixedSize(uint8_t type) {
    switch (type) {
    case 2: return 8;
    case 3: case 4: case 5: return sizeof(TFDateTime);
    case 10: return sizeof(TFDecimal);
    case 9: case 11: case 12: case 13: return 4;
    default: return 0;
    }
}

void* tfItemValueNew(ZVHeap* heap, const void* bytes, size_t size) {
    void* block = zvshrPoolAlloc(heap, size, 0);
    std::memcpy(block, bytes, size);
    return block;
}

bool tfItemValueEquals(uint8_t type, const void* a, const void* b) {
    switch (type) {
    case 1: case 6:
        return wcscmp(static_cast<const char16_t*>(a), static_cast<const char16_t*>(b)) == 0;
    case 2: return *static_cast<const double*>(a) == *static_cast<const double*>(b);
    case 11: return *static_cast<const float*>(a) == *static_cast<const float*>(b);
    case 9: case 12: case 13: return std::memcmp(a, b, 4) == 0;
    case 10:
        return zvshrDecimalCompare(static_cast<const TFDecimal*>(a), static_cast<const TFDecimal*>(b)) == 0;
    case 3: case 4: case 5: {
        const auto& x = *static_cast<const TFDateTime*>(a);
        const auto& y = *static_cast<const TFDateTime*>(b);
        bool sameDate = x.year == y.year && x.month == y.month && x.day == y.day;
        bool sameTime = x.microseconds == y.microseconds && x.hour == y.hour && x.minute == y.minute &&
                        x.second == y.second;
        if (type == 4) return sameDate;
        if (type == 5) return sameTime;
        return sameDate && sameTime;
    }
    default: return false;
    }
}
