/*
 * The one conversion of a number into a 32-bit integer column's value (long or
 * unsigned long): truncated toward zero, and refused, never wrapped or clamped, when
 * it is not a number or lies beyond the integer's range. Every road that puts a
 * number into such a column (typed text, initial values, the setters, the host's
 * data arrays and assignments) converts through it.
 */
#pragma once
#include <cstdint>

// The number truncated toward zero into a signed 32-bit integer; false (out
// untouched) for NaN or a number outside -2147483648 to 2147483647 once truncated.
bool tfNumberToLong(double value, int32_t* out);
// The same into an unsigned 32-bit integer: 0 to 4294967295 once truncated.
bool tfNumberToULong(double value, uint32_t* out);
