/*
 * The page ranges of a print job, read from the report's page range text
 * ("2,5,8-10", "3 5"): single pages and from-to pairs separated by commas or by
 * nothing. A range must be followed by a comma or the end; a page number is read
 * from its leading digits (0 when it has none).
 */
#pragma once
#include <cstdint>
#include <vector>

struct ZVHeap;

struct TFPageRange {
    int32_t from, to;
};

// Reads `text` (null or empty: no ranges, all pages) into `ranges`. Answers 1 when
// the text is valid, 0 on a syntax error; the ranges read before it are kept.
int tfParsePageRanges(ZVHeap* heap, const char16_t* text, std::vector<TFPageRange>* ranges);

// True when page `n` is printed: it lies in a range (or there are none) and the
// odd-or-even selection (0 all, 1 even pages, 2 odd pages) takes it.
bool tfPageSelected(const std::vector<TFPageRange>& ranges, uint16_t include, int32_t n);
