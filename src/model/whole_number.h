/*
 * Conversion of the digits of an integer token (or of a quoted Modify value) to a
 * 32-bit whole number. Definition values are 32-bit signed; a number that does not fit
 * is refused rather than wrapped, so "4294967297" never reads as 1.
 */
#pragma once
#include <cstdint>

// The value of a non-empty run of ASCII digits, negated when asked, in out; false
// (out untouched) when the text is empty, holds anything but digits or does not fit
// a signed 32-bit number.
bool tfWholeNumberFromDigits(const char16_t* digits, bool negative, int32_t* out);
