/*
 * Lookup in small tables of words, sorted without regard to case, that map a
 * word to a 16-bit value (keyword spellings, option names).
 */
#pragma once
#include <cstdint>

struct TFWordEntry {
    const char16_t* word;
    int16_t value;
};

// Binary search of `table` (`count` entries sorted by _wcsicmp) for `word`,
// ignoring case; answers the entry's value, -1 when the word is absent, the
// word is null or the count is 0 or less.
int16_t tfBinarySearchWords(const char16_t* word, const TFWordEntry* table, int32_t count);
