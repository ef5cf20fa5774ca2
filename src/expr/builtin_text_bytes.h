/*
 * The byte variants of the text functions (names ending in A): the text is taken in
 * the process's multibyte form, UTF-8 on this system, positions and counts are
 * bytes, and a text result is converted back. When a conversion fails (a lone
 * surrogate, or a cut that splits a character) a text result is the empty text and
 * a number result is -1. A null argument gives null.
 */
#pragma once
#include "expr/values.h"

// The first byte 0..255 (0 for the empty text).
double tfFnAscA(TFText s);
// The byte n (low 8 bits) as a character.
TFTextResult tfFnCharA(double n);
// Exactly n bytes repeating s; null unless 0 <= n < 64000.
TFTextResult tfFnFillA(TFText s, double n);
TFTextResult tfFnLeftA(TFText s, double n);
double tfFnLenA(TFText s);
TFTextResult tfFnMidA(TFText s, double start);
TFTextResult tfFnMidA(TFText s, double start, double n);
double tfFnPosA(TFText s, TFText t);
double tfFnPosA(TFText s, TFText t, double start);
TFTextResult tfFnReplaceA(TFText s, double start, double n, TFText t);
TFTextResult tfFnRightA(TFText s, double n);
