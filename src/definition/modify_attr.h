/*
 * The Modify-side reader of one attribute value: a number, a quoted string or a
 * yes/no word, compiled for the attribute kind in the report's expression context.
 */
#pragma once

struct TFModifyContext;
struct TFAttrValue;

// Reads and compiles one value of the kind. Kind 36 takes a whole number (an
// optional "-" before it), kind 35 any number, every kind a quoted string; without
// a string, kind 37 takes "yes" and "no", kinds 34 to 36 "TRUE", "FALSE", "yes" and
// "no" (35 and 36 as 1 and 0). Answers the value, or null with *err set to 1 when
// nothing fits or the text does not compile.
TFAttrValue* tfModifyAttrValue(TFModifyContext* ctx, int* err, int kind);
