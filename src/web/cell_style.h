/*
 * The attribute record of one object cell of a web page: what the renderers fill
 * from an object for a row (colours, position and size, font, border, alignment,
 * the display flags) and the tag writers turn into attributes and styles, with the
 * style key and system colour names every page writer's style sheet shares.
 */
#pragma once
#include <cstdint>
#include <string>

// Lengths are in the report's units (thousandths of an inch or pixels); -1 unset.
struct TFCellFields {
    int32_t rightToLeft;
    int32_t textColor;
    int32_t backgroundColor;      // 0 is written as transparent
    int32_t classNumber;          // names the element's style class
    int32_t left, top, width, height;
    int32_t zOrder;               // 0 none
    int32_t reserved1;
    int32_t fontHeight;           // thousandths of an inch
    int32_t averageCharWidth;
    int32_t borderPixels;         // negative: the keyword below
    int32_t borderKeyword;        // 0 medium, 1 thin, 2 thick, 3 none
    int32_t borderColor;          // negative: none
    int32_t codePage;
    uint16_t alignment;           // 0 left, 1 right, 2 centre
    uint16_t fontWeight;
    uint16_t tabIndex;            // 0x7FFE not in the tab order, 0xFFFF none
    uint16_t borderStyle;         // 0xFFFF unset
    uint16_t lineCount;           // 0xFFFF unset
    int32_t italic, underline, strikeOut, transparent;
    int32_t reserved2;
    int32_t absolute, enabled, readOnly, multiLine, borderCollapse, widthIsPercent, hidden;
    int32_t cursor;               // 0 none, 1 to 24
    int32_t overflow;             // 1 scroll, 2 hidden, 3 auto, 4 unset
    int32_t wordBreak;            // 1 break-all, 2 keep-all, 3 unset
    int32_t verticalAlignment;    // 0 baseline, 1 bottom, 3 top, 4 unset
    char16_t className[256];
    int32_t widthGiven, colorOnly, alwaysBackground, ownClass, noRule, groupName1, groupName2;
    int32_t heading;              // a text written in a header cell
};

struct TFCellStyle : TFCellFields {
    // A style font shorthand: size, blank, family (whole, however long the face).
    std::u16string fontText;
};

// Resets the record before a cell is built: everything 0 or empty except a fresh
// class number, the lengths, font sizes, border width and colour -1, border keyword
// 3 (none), code page 1252, tab index, border style and line count 0xFFFF, the
// absolute and enabled flags 1, overflow 4, word break 3 and vertical alignment 4
// (all unset). Answers the record.
TFCellStyle* tfInitCellRecord(TFCellStyle* cell);

// Appends the value in upper-case hexadecimal, at least `width` digits, padded with
// `pad` ("%08X", "%8X", "%X"): the numbers of style keys and class names.
void tfAppendHex(std::u16string& out, uint32_t value, int width = 1, char16_t pad = u'0');

// The key under which cells of equal style share one class or rule: every field a
// style rule is written from, the font text first.
std::u16string tfCellStyleKey(const TFCellStyle* cell);

// The name Internet Explorer's style sheets know a system colour by, by the colour
// value that names it; null for any other value.
const char16_t* tfSystemColourName(uint32_t colour);
