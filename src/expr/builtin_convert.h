/*
 * The built-in conversions: numbers from texts (number, real, long, integer, dec),
 * the tests isnumber, and string() of every value type with an optional display
 * format. Number texts follow the host's rules (host/shr/number_text.h): program text
 * "." and ",", or the regional separators.
 */
#pragma once
#include "expr/values.h"

// The number a text holds, rewritten into the C form; a text that is not a number
// gives 0 (no validity test). Null for null.
double tfFnNumber(TFText s);
// 0 for a text that is not a number; otherwise as number().
double tfFnReal(TFText s);
// A whole number: 0 for a text that is not a number or one beyond the signed 32-bit
// range; null for a text with a point or an exponent ("12.0").
double tfFnLong(TFText s);
// long(s), 0 outside -32768..32767.
double tfFnInteger(TFText s);
int16_t tfFnIsNumber(TFText s);
// A number text as a decimal, the regional separators mapped to "." and ","; null for
// a text that is not a number.
TFDecimal tfFnDecOfText(TFText s);

// string(x) and string(x, format). Without a format: numbers and decimals
// "[GENERAL]", a date or datetime "[GENERAL]" when it has no time or exactly
// midnight and "[shortdate] [time]" otherwise, a time "[time]", a text itself; a null
// value is null. With a format a null value is formatted as null (the format decides
// what it shows) except a null date or time, which stays null; a null format or one
// that does not compile gives null.
TFTextResult tfFnStringOfNumber(double x);
TFTextResult tfFnStringOfNumber(double x, TFText format);
TFTextResult tfFnStringOfDecimal(const TFDecimal& x);
TFTextResult tfFnStringOfDecimal(const TFDecimal& x, TFText format);
TFTextResult tfFnStringOfDate(const TFDateTime& d);
TFTextResult tfFnStringOfDate(const TFDateTime& d, TFText format);
TFTextResult tfFnStringOfTime(const TFDateTime& t);
TFTextResult tfFnStringOfTime(const TFDateTime& t, TFText format);
TFTextResult tfFnStringOfText(TFText s);
TFTextResult tfFnStringOfText(TFText s, TFText format);
