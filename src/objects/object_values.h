/*
 * Reading one attribute value of a layout object in definition text; Modify text goes
 * through tfModifyReplaceAttrValue (model/modify_attr.h). A value is written as a
 * quoted string (a constant, or a constant, a tab and an expression); a bare whole
 * number is taken as its text too. Values without a unit are shared with equal values
 * of the report; lengths are kept private because the same text is converted across
 * for one attribute and down for another.
 */
#pragma once
#include <cstdint>

struct TFParseContext;
struct TFAttrValue;

// Reads the value for the kind into *slot (replacing what was there): 0, or 1 when
// no value follows (nothing changes).
int tfObjReadValue(TFParseContext* ctx, int kind, uint16_t unit, TFAttrValue** slot);

// Compiles a text for the kind as a definition value (unit set, shared when it has
// none); never null.
TFAttrValue* tfObjCompileText(TFParseContext* ctx, const char16_t* text, int kind, uint16_t unit);
