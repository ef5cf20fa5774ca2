/*
 * Case-insensitive lookup in sorted word tables (see word_search.h).
 */
#include "base/word_search.h"

#include "host/shr/wstr.h"

// Narrows an inclusive index range around its middle entry until the word matches or the range is
// empty.
int16_t tfBinarySearchWords(const char16_t* word, const TFWordEntry* table, int32_t count) {
    if (!word || !table || count <= 0) return -1;
    // Signed bounds let `high` reach -1 when the word sorts before entry 0, which ends the loop.
    int32_t low = 0, high = count - 1;
    while (low <= high) {
        const int32_t middle = low + (high - low) / 2;
        const int order = _wcsicmp(word, table[middle].word);
        if (order == 0) return table[middle].value;
        if (order < 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return -1;
}
