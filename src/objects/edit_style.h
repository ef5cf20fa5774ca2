/*
 * The seven edit styles of a column object: the style word (style bit and option
 * bits), the record of each style, the reader of the style keywords inside a
 * "column(" block, the choice of the style once the block is read, Describe of the
 * style keywords and the writer of the column's style attributes.
 */
#pragma once
#include <cstdint>

#include "base/text_buffer.h"

struct TFParseContext;
struct TFDescribeContext;
struct TFModifyContext;
struct TFAttrValue;
struct TFColumnRecord;
struct ZVHeap;
struct TFTableColumn;

enum : uint32_t {
    TF_STYLE_EDIT = 0x01,
    TF_STYLE_DDLB = 0x02,
    TF_STYLE_CHECKBOX = 0x04,
    TF_STYLE_RADIO = 0x08,
    TF_STYLE_DDTF = 0x10,
    TF_STYLE_EDITMASK = 0x20,
    TF_STYLE_INKEDIT = 0x40,
    TF_STYLE_MASK = 0x7F,
};

// A drop-down list (bit 26) or drop-down child report (bit 21) drawn with its
// drop-down look as its border ("useasborder").
inline bool tfDropDownUsesBorder(uint32_t style) {
    if (style & TF_STYLE_DDLB) return (style & (1u << 26)) != 0;
    if (style & TF_STYLE_DDTF) return (style & (1u << 21)) != 0;
    return false;
}

struct TFEditRecord {
    TFAttrValue* format;          // kind 38
    uint16_t focusRectangle;      // default 1
};

struct TFInkEditRecord {
    char16_t* factoid;
    uint32_t recognitionTimer;
    uint16_t inkMode;
    uint16_t unused;
    uint16_t zoomFactor;          // default 1
    uint8_t flags;                // TF_INKEDIT_*
};
enum : uint8_t {
    TF_INKEDIT_EDITBAR = 0x01,
    TF_INKEDIT_INSERTASTEXT = 0x02,
    TF_INKEDIT_MOUSEINPUT = 0x04,
    TF_INKEDIT_FOCUSRECT = 0x08,
    TF_INKEDIT_STROKE = 0x10,     // run time: ink is being written, its recognition awaited
};

struct TFDdtfRecord {
    char16_t* name;
    char16_t* displayColumn;
    char16_t* dataColumn;
    uint16_t percentWidth;        // default 100
    int16_t lines;
    uint16_t runtime[2];
};

struct TFCheckboxRecord {
    char16_t* text;
    char16_t* on;
    char16_t* off;
    char16_t* other;
};

struct TFEditMaskRecord {
    TFAttrValue* mask;            // kind 37
    char16_t* spinRange;
    uint16_t focusRectangle;      // default 1
    uint16_t spinIncrement;
    int32_t calendarColors[5];    // text, title text, trailing text, background, title background
    uint8_t flags;                // 0x01 calendar aligned right
};

// The values of the style keywords of one block while it is read.
struct TFEditStyleParse {
    uint32_t seen;                // style bits named so far
    uint32_t options[7];          // option bits per style, from their defaults
    uint16_t limit;
    uint16_t limitGiven;
    uint16_t imeMode;
    uint16_t radioColumns;
    uint32_t noFamilyBits;        // edit.useellipsis
    uint32_t maskBits;            // editmask.useformat, editmask.useellipsis
    TFEditRecord edit;
    TFInkEditRecord ink;
    TFDdtfRecord ddtf;
    TFCheckboxRecord checkbox;
    TFEditMaskRecord editMask;
};

// The parse state with every default in place.
void tfInitEditStyleParse(TFEditStyleParse* p);

// Reads the value of a style keyword (column keyword id) after its "=": 0, 1 on a
// syntax error or a keyword of a second style, -1 for an id that is no style keyword.
int tfReadEditStyleAttr(TFParseContext* ctx, uint16_t id, TFEditStyleParse* p);

// Chooses the style and makes its record in the column: 0, or 1 when a setting the
// style requires is missing. The check box replaces the table column's code table.
int tfFinishEditStyle(TFParseContext* ctx, TFEditStyleParse* p, TFColumnRecord* column, TFTableColumn* table);

// Describe of a style keyword: 0 answered, -1 no style keyword.
int tfDescribeEditStyleAttr(TFDescribeContext& ctx, uint16_t id, const TFColumnRecord* column);

// Modify of a style keyword: the column is switched to the keyword's style first
// (the old style record is dropped, a zeroed one of the new style made) unless the
// keyword is a limit or belongs to no style. 0 done, 1 not parsed (unchanged), -1
// no style keyword.
int tfModifyEditStyleAttr(TFModifyContext& ctx, uint16_t id, TFColumnRecord* column);

// The style's attributes in their written order.
void tfWriteEditStyle(TFTextBuffer* out, const TFColumnRecord* column);

// Makes an ink edit column a plain edit column (the system has no ink edit
// control): its style record becomes a plain edit's with the defaults, on the heap.
void tfMakeInkColumnPlainEdit(ZVHeap* heap, TFColumnRecord* column);
