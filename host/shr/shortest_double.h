/*
 * The shortest text of a double: what std::to_chars(first, last, value) writes (the
 * shortest digits that read back as the value, fixed or scientific, whichever is
 * shorter), written without the general digit search for the values rows hold most:
 * whole numbers and numbers with up to four decimals between 1 and 10^11 in size.
 */
#pragma once
#include <charconv>

// Writes value into [first, last) exactly as std::to_chars(first, last, value) does
// and answers as it answers: the end of the text, or last with value_too_large when
// the room is too small (what stands in the room then is unspecified).
std::to_chars_result zvshrShortestDouble(char* first, char* last, double value);
