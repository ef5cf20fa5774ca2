/*
 * Binary search over the sorted property keyword tables (see keyword_table.h). No
 * hashing and no allocation: the tables are small and static.
 */
#include "model/keyword_table.h"

#include "host/shr/wstr.h"

// The index of the entry matching the word, or -1. Signed 16-bit bounds, as the
// tables' counts are 16-bit words.
static int32_t findEntry(const char16_t* word, const TFKeyword* table, uint16_t count) {
    if (!word || count == 0) return -1;
    int16_t low = 0;
    int16_t high = int16_t(count - 1);
    while (low <= high) {
        int16_t middle = int16_t((low + high) >> 1);
        int order = _wcsicmp(word, table[middle].name);
        if (order == 0) return middle;
        if (order > 0) low = int16_t(middle + 1);
        else high = int16_t(middle - 1);
    }
    return -1;
}

uint16_t tfLookupKeyword(const char16_t* word, const TFKeyword* table, uint16_t count) {
    int32_t at = findEntry(word, table, count);
    return at < 0 ? TF_KEYWORD_UNKNOWN : uint16_t(table[at].id & 0xFFFF);
}
