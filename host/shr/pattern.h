/*
 * The pattern matcher of match(): regular expressions (ICU's syntax) over UTF-16 text.
 * A pattern is checked and compiled into a block the caller owns; matching searches
 * the text for the pattern anywhere ("^" and "$" anchor it).
 */
#pragma once
#include <cstdint>

// Checks `pattern` and compiles it into `buffer` (capacity in code units). Answers 0
// (done), 1 (buffer too small: grow it and compile again) or 2 (not a valid pattern,
// or a null one).
int zvshrPatternCompile(char16_t* buffer, const char16_t* pattern, uint32_t capacity);
// The same compiler under the name of its other callers.
int zvshrCompilePattern(char16_t* buffer, const char16_t* pattern, uint32_t capacity);

// Answers 1 when `text` holds a match of the compiled pattern, 0 when not, -1 when
// `compiled` is not a compiled pattern or `text` is null.
int zvshrPatternMatch(const char16_t* compiled, const char16_t* text);
