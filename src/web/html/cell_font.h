/*
 * The font and colours of an object's cell on an HTML page: the object's font,
 * colour, background and alignment attributes evaluated for the row become the
 * cell's CSS font shorthand ("10pt \"Arial\", sans-serif"), its font height in
 * pixels, an estimated character width, its weight and styles, and its text and
 * background colours. The face may come from an expression, so it is written as a
 * CSS string that no value can end early.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct TFAttrReport;
struct TFAttrValue;
struct TFBackgroundRun;
struct TFCellStyle;
struct TFFontRecord;
struct TFObjectRecord;
struct TFReportRecord;

// What a cell's font is built from: the object's attributes (any of them null when
// the object has none) and its own background colour.
struct TFCellFontSource {
    TFFontRecord* font = nullptr;
    const TFBackgroundRun* background = nullptr;
    TFAttrValue* alignment = nullptr;
    TFAttrValue* textColor = nullptr;
    int32_t objectBackground = 0;
};

// The font source of a text, computed field, column, group box or button (its own
// background no colour); false for the kinds without a font.
bool tfObjectFontSource(TFObjectRecord* object, TFCellFontSource* source);

// The colours and border of a line's or rectangle's cell from its pen and brush
// for the row `attrs` is at: a shape shows no text, its colour is the pen's.
void tfBuildShapeCell(TFAttrReport* attrs, TFObjectRecord* object, TFCellStyle* cell);

// Fills the font and colour fields of the cell for the row `attrs` is at; `netscape`
// pages take the size and face as Netscape reads them. An object without a face or
// a size leaves the font text empty and marks the cell as giving its colour only.
void tfBuildCellFont(TFCellStyle* cell, TFReportRecord* record, TFAttrReport* attrs, const TFCellFontSource& source,
                     bool netscape);

// A font face for a CSS font declaration: as it is on Netscape pages when it holds
// only letters, digits, blanks and hyphens; otherwise (and always for other
// browsers) a double-quoted CSS string, its quote and backslash escaped and "<", ">",
// "&", ";", "{", "}" and every control character written as CSS escapes.
std::u16string tfCssFontFace(std::u16string_view face, bool netscape);
