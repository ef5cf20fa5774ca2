/*
 * Attribute values read from definition text: a text compiled for its attribute kind
 * in the report's expression context, shared when an equal value was compiled
 * before, or kept as a constant of its kind to be compiled again at the end of the
 * definition when it names something defined later.
 */
#pragma once

struct TFParseContext;
struct TFAttrValue;

// Compiles `text` for the kind (split into constant and expression unless the kind
// is 35 or 175). A text that does not compile becomes a constant of the kind,
// listed for the deferred pass. Sets the record's attribute-expression flag when the
// value of a splitting kind carries an expression. Never null.
TFAttrValue* tfCompileAttrText(TFParseContext* ctx, const char16_t* text, int kind);

// Reads a quoted string and compiles it as tfCompileAttrText does; null with *err
// set to 1 when no quoted string follows.
TFAttrValue* tfParseAttrExpr(TFParseContext* ctx, int* err, int kind);

// Enters a compiled value into the sharing table, or answers an equal value already
// there (the new one is freed). Values compiled later pass unchanged.
TFAttrValue* tfParseRegisterExpr(TFParseContext* ctx, TFAttrValue* value);
