/*
 * The Modify side of attribute values: the reader of one value (a number, a quoted
 * string or a yes/no word, compiled for the attribute kind in the report's expression
 * context) and the one step that puts a new value in place of an old one.
 */
#pragma once
#include <cstdint>

#include "host/shr/heap.h"

struct TFModifyContext;
struct TFAttrValue;

// Reads and compiles one value of the kind. Kind 36 takes a whole number (an
// optional "-" before it), kind 35 any number, every kind a quoted string; without
// a string, kind 37 takes "yes" and "no", kinds 34 to 36 "TRUE", "FALSE", "yes" and
// "no" (35 and 36 as 1 and 0). Answers the value, or null with *err set to 1 when
// nothing fits or the text does not compile.
TFAttrValue* tfModifyAttrValue(TFModifyContext* ctx, int* err, int kind);

// Puts the value in the slot and releases the value it replaces, with its text, its
// expression and its cached compiled format; a value shared with other holders stays
// with them. Every Modify that replaces an attribute value stores through here.
void tfReplaceAttrValue(ZVHeap* heap, TFAttrValue** slot, TFAttrValue* value);

// Reads a value of the kind (tfModifyAttrValue), gives it the unit kind when `unit`
// is nonzero and stores it with tfReplaceAttrValue, flagging the report for a repaint
// when the request ends: 0, or 1 when the text does not fit the kind (the slot keeps
// its value, nothing is flagged).
int tfModifyReplaceAttrValue(TFModifyContext* ctx, int kind, uint16_t unit, TFAttrValue** slot);
