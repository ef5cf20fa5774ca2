/*
 * Double quotes of a text escaped for the graph's definition text, into a
 * buffer of the caller's.
 */
#pragma once
#include <cstdint>

// Copies `text` into `buffer` with "~" before every double quote, while fewer than
// `capacity` characters are written; the result is always terminated. Answers 0,
// -1 without text or buffer, -2 for a capacity below 1, -3 when the result was cut.
int32_t BGRQuoteEscape(const char16_t* text, char16_t* buffer, int32_t capacity);
