/*
 * The cell record that the regions of the text renderers fill for each object they
 * write: position and size, colours, font, border, alignment and the flags of the
 * text, as the page writers turn them into attributes.
 */
#pragma once
#include <cstdint>

// Lengths in the renderer's units (thousandths of an inch for the XSL-FO output);
// -1 unset.
struct TFTextCell {
    int32_t textColor;
    int32_t backgroundColor;
    int32_t left, top, width, height;
    int32_t fontPixelHeight;
    int32_t averageCharWidth;
    int32_t codePage;
    uint16_t alignment;     // 0 left, 1 right, 2 center, 3 justify
    uint16_t fontWeight;
    int16_t borderKind;     // -1 unset
    uint16_t lineCount;
    int32_t italic, underline, strikeThrough, transparent, absolute, multiLine;
    char16_t fontText[64];  // a size, one blank and a family ("10pt Helvetica")
};

// Resets the cell before a band's objects: lengths and border kind -1, code page
// 1252, the absolute flag 1, everything else 0 and the font text empty.
void tfResetTextCell(TFTextCell* cell);
