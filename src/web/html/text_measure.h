/*
 * Measuring a cell's text the way the report's painter shows it, through the
 * platform's device context: a font made from the cell's font text, the extent of
 * one line, and the extent of the text wrapped at the cell's width; and the count of
 * lines a text wraps to at a width in characters. Any HTML-like page writer calls
 * these; lengths are converted at this edge between the measuring context's pixels
 * and the page's lengths, so callers see only their own lengths.
 */
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/win32_types.h"

struct TFCellStyle;

// The lengths of a page: `perInch` page lengths to the inch (96 on a pixel page at
// the screen's resolution, 1000 on a page in thousandths of an inch), and the
// resolution per inch the cell's font height was computed at.
struct TFMeasureGrid {
    int32_t perInch = 96;
    int32_t fontResolution = 96;
};

// The extent of a measured text, in page lengths.
struct TFMeasuredText {
    int32_t width = 0;
    int32_t height = 0;
    int32_t lines = 0;       // the wrapped text's lines
    int32_t lineHeight = 0;  // one line's height
};

// A platform font for the cell on `dc`: the face between the first two double quotes
// of the cell's font text, at the cell's size in points, italic, underline and
// strike-out as the cell says; null when the font text names no quoted face.
HFONT tfCreateMeasureFont(HDC dc, const TFCellStyle& cell, int32_t fontResolution);

// The extent of `text` on one line (an empty text measures 0 by 0). False when no
// device context or font could be made.
bool tfMeasureText(const TFCellStyle& cell, std::u16string_view text, const TFMeasureGrid& grid,
                   TFMeasuredText* out);

// The extent of `text` wrapped at the cell's width at word breaks, with its line
// count and line height (all 0 for an empty text). False as above.
bool tfMeasureWrappedText(const TFCellStyle& cell, std::u16string_view text, const TFMeasureGrid& grid,
                          TFMeasuredText* out);

// The lines `text` takes at `width` characters: line feeds end lines (a carriage
// return before one is not counted); with `wordWrap` a longer line breaks at its last
// blank within the width (a line without one is not broken), without it every
// `width` characters. An empty text or a width below 1 counts 1. Counting stops once
// it passes `limit` (-1 none) and answers that count.
int32_t tfCountWrappedLines(std::u16string_view text, int32_t width, bool wordWrap, int32_t limit);
