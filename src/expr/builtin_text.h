/*
 * The built-in functions of texts. Positions are 1-based and count UTF-16 code
 * units; whole-number arguments are truncated (tfWholeNumber). A null argument gives
 * a null result (numbers: the null number). Results are new strings the caller owns.
 */
#pragma once
#include "expr/values.h"

// The code of the first unit; 0 for the empty text.
double tfFnAsc(TFText s);
// A one-unit text of code n (its low 16 bits); code 0 gives the empty text.
TFTextResult tfFnChar(double n);
// Exactly n units repeating s from its start; null unless 0 <= n < 32000; an empty s
// gives the empty text.
TFTextResult tfFnFill(TFText s, double n);
// The first n units (all of s when n reaches its length); empty for n < 1.
TFTextResult tfFnLeft(TFText s, double n);
// s without its leading spaces (U+0020).
TFTextResult tfFnLeftTrim(TFText s);
double tfFnLen(TFText s);
// Upper and lower case, one code unit at a time (the length never changes).
TFTextResult tfFnLower(TFText s);
TFTextResult tfFnUpper(TFText s);
// Each run of non-spaces (only U+0020 separates words) gets its first unit in upper
// case and the others in lower case.
TFTextResult tfFnWordCap(TFText s);
// At most n units from position start (start < 1 counts as 1); without n the rest of
// s. n <= 0 or a start past the end gives the empty text.
TFTextResult tfFnMid(TFText s, double start);
TFTextResult tfFnMid(TFText s, double start, double n);
// The position of the first t in s at or after position start (start <= 1: from the
// beginning; above 32767: from 32767); 0 when not found, when s or t is empty, or
// when start lies past the end.
double tfFnPos(TFText s, TFText t);
double tfFnPos(TFText s, TFText t, double start);
// The position of the last t lying entirely within the first n units of s (without n
// the whole text; n <= 0 gives 0; above 32767 counts as 32767); 0 when not found or
// when s or t is empty.
double tfFnLastPos(TFText s, TFText t);
double tfFnLastPos(TFText s, TFText t, double n);
// s with n units from position start replaced by t (start < 1 counts as 1, n < 0 as
// 0; a start past the end appends t). Null when the result would exceed
// TF_TEXT_MAX_LENGTH.
TFTextResult tfFnReplace(TFText s, double start, double n, TFText t);
// The last n units; n = 0 gives the empty text, a negative n the whole text.
TFTextResult tfFnRight(TFText s, double n);
// s without trailing white space of any kind.
TFTextResult tfFnRightTrim(TFText s);
// s without leading and trailing spaces (U+0020).
TFTextResult tfFnTrim(TFText s);
// n spaces; n < 1 gives one space; more than TF_TEXT_MAX_LENGTH gives null.
TFTextResult tfFnSpace(double n);
// match(s, pattern): whether the host's pattern matcher finds the pattern in s; false
// for a null argument or a pattern that does not compile.
int16_t tfFnMatch(TFText s, TFText pattern);
// The text operator "+": a followed by b; null when either is null or the result
// would exceed TF_TEXT_MAX_LENGTH.
TFTextResult tfTextConcat(TFText a, TFText b);
