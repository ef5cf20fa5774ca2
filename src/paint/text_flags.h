/*
 * The text drawing flags of the objects that show text: the alignment of a text,
 * computed field or column, the single-line rule of a box lower than one and a half
 * lines, and the caption flags of a button. The painters add their own flags
 * (clipping, ellipsis, reading order) to these.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

// The kind of text object the flags are for: a computed field and a column never
// read their "&" as a mnemonic prefix.
enum class TFTextSource { Text, Compute, Column };

struct TFTextFlagInput {
    TFTextSource source = TFTextSource::Text;
    int32_t alignment = 0;        // 0 left, 1 right, 2 centred, 3 justified
    int32_t boxHeight = 0;        // the rectangle's height in pixels
    int32_t lineHeight = 0;       // the font's line height
    bool printing = false;
    bool definitionDisplay = false;   // computed fields and columns show their definition
    UINT baseFlags = 0;           // a column's base flags (word breaks, leading)
};

// The flags for the alignment and the single-line rule: below h + h / 2 a text is one
// line (centred vertically while printing); a justified text carries the host
// drawer's justify flag.
UINT tfTextDrawFlags(const TFTextFlagInput& in);

// The base flags of a column: no prefix, and word breaks unless its edit style
// scrolls horizontally (a right-to-left column always breaks words); internal
// leading kept with "USEINTERNALLEADING".
UINT tfColumnBaseFlags(uint32_t editStyle, bool rightToLeft, bool useInternalLeading);

// The flags of a button caption from "htextalign" (0 centred, 1 left, 2 right) and
// "vtextalign" (0 one line centred, 1 one line at the top, 2 one line at the bottom,
// 3 word-wrapped); other values take the defaults.
UINT tfButtonCaptionFlags(int32_t hTextAlign, int32_t vTextAlign);
