/*
 * Canonical forms of the date-format element codes that the host's display-format
 * parser produces, so that formats that differ only in how an element is spelt
 * compare equal.
 */
#pragma once
#include <cstdint>

// Rewrites, in place, the zero-terminated `codes` to canonical codes and answers
// true when it changed one: 1, 3, 4 -> 2; 5, 7, 8 -> 6; 9 -> 10; 11, 13, 14 -> 12;
// 15 -> 16; 17 -> 18; 19..22 -> 32. A 23 starts a run kept unchanged up to and
// including the next 24 (or the end of the list). The code after a 26 becomes 6,
// which alone is not counted as a change; a 26 at the end changes nothing.
bool tfNormalizeDateFormatCodes(uint16_t* codes);
