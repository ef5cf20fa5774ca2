/*
 * Small text services: a database name made into a heading, and the trims of trailing
 * blanks.
 */
#pragma once
#include <cstddef>
#include <cstdint>

// Writes `name` as a heading into `out` (room for capacity + 1 units, always
// terminated; `out` may be `name` itself): "_" becomes a blank and each word starts
// with a capital, the rest of it in small letters ("order_date" gives "Order Date").
// Answers the length, or -1 when the heading was cut to the capacity.
int zvshrNameToHeading(const char16_t* name, char16_t* out, uint32_t capacity);

// Removes trailing blanks in place and answers the new length (0 for a null text).
// Mode 0 removes spaces (U+0020); mode 1 removes every white-space character (tabs,
// line ends, no-break spaces ...).
size_t zvshrTrimRight(char16_t* text, int mode);
// The same trim under the name of its other callers.
size_t zvshrTrimTrailing(char16_t* text, int mode);
