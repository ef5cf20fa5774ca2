/*
 * Attribute values: the top node of every compiled attribute of a definition (a
 * colour, a position, a visibility, a format, a text ...). A value holds the text as
 * written (constant, a tab, the expression), the compiled expression or null, the
 * constant of its kind and the cache that per-row evaluation fills.
 *
 * All kinds share one record type, so that a value compiled later can overwrite a
 * stand-in constant in place and every holder sees the compiled form. The list kind
 * (182) is the same record with its items. The stored sizes per opcode are those of
 * tfExprNodeSize (expr_node.h).
 */
#pragma once
#include <cstdint>

#include "expr/expr_node.h"

// Attribute kinds asked of tfCompileExpr: the expected type of the value.
enum TFAttrKind : int16_t {
    TF_ATTR_BOOLEAN = 34,
    TF_ATTR_NUMBER = 35,
    TF_ATTR_WHOLE = 36,      // whole number, possibly a length in report units
    TF_ATTR_TEXT = 37,
    TF_ATTR_FORMAT = 38,     // display format
    TF_ATTR_DATE = 39,
    TF_ATTR_TIME = 40,
    TF_ATTR_DATETIME = 41,   // date or datetime
    TF_ATTR_PICTURE = 42,
    TF_ATTR_POINTER = 43,    // a mouse cursor name
    TF_ATTR_ANY = 175,       // any type: the expression decides
    TF_ATTR_LIST = 182,      // a list of expressions
    TF_ATTR_DECIMAL = 299,
};

// Unit kinds of a whole-number value.
enum TFAttrUnit : uint16_t {
    TF_UNIT_NONE = 0,
    TF_UNIT_HORIZONTAL = 1,
    TF_UNIT_VERTICAL = 2,
};

// The constant or cached value of one kind; which member is live follows the opcode.
union TFAttrScalar {
    uint16_t boolean;        // 34
    double number;           // 35
    int32_t whole;           // 36
    char16_t* text;          // 37, 43 (owned, report heap); 38 constant; 42 cached name
    void* format;            // 38 cached compiled format (owned)
    TFDateTime datetime;     // 39, 40, 41
    TFDecimal decimal;       // 299
};

struct TFAttrValue : TFExprNode {
    char16_t* text;          // full text as written, tab included; owned
    TFExprNode* expr;        // compiled expression, or null for a constant
    uint16_t stale;          // 1: evaluate again for each row
    uint16_t shared;         // 36, 37, 38, 43: one value serves several objects
    uint16_t unit;           // 36: TFAttrUnit
    uint16_t formatKind;     // 38: stored value kind the format applies to
    TFAttrScalar cached;
    TFAttrScalar constant;
    void* cursorEntry;       // 43: cursor cache entry in use
    uint16_t itemCount;      // 182
    TFAttrValue** items;     // 182: itemCount values of kind 37, 35, 34, 40, 41 or 299
};

// The kind (opcode) of a value: 34-43, 299, 247 or 182.
inline int tfAttrKind(const TFAttrValue* value) { return value->opcode; }
// The text as written: the constant, a tab and the expression (or either alone).
inline const char16_t* tfAttrText(const TFAttrValue* value) { return value->text; }
inline bool tfAttrHasExpr(const TFAttrValue* value) { return value->expr != nullptr; }
inline bool tfAttrIsCompileLater(const TFAttrValue* value) {
    return (value->flags & TF_NODE_COMPILE_LATER) != 0;
}
// Nonzero for the kinds Describe answers with their text (34-43, 182, 299).
inline bool tfAttrIsDescribable(const TFAttrValue* value) {
    int k = value->opcode;
    return (k >= 34 && k <= 43) || k == 182 || k == 299;
}
