/*
 * Three-way comparison of typed values with their null rules, used by sorting,
 * grouping, filtering, aggregates and sparse columns. Each answers -1, 0 or 1 and,
 * when `isNull` is not null, stores 1 in it when a null took part and 0 otherwise.
 * A null is smaller than every value and two nulls are equal, so ascending orders put
 * nulls first.
 */
#pragma once
#include <cstdint>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/refstring.h"

// Date parts (year, month, day); a null date part (year word 0x8001) first. Times are
// ignored.
int16_t tfCompareDate(const TFDateTime* a, const TFDateTime* b, int32_t* isNull);
// Time parts (hour, minute, second, microseconds); a null time part (hour above 254) first.
int16_t tfCompareTime(const TFDateTime* a, const TFDateTime* b, int32_t* isNull);
// The date parts, and when they are equal the time parts.
int16_t tfCompareDateTime(const TFDateTime* a, const TFDateTime* b, int32_t* isNull);
// As above, a null pointer being a null value.
int16_t tfCompareDateOrNull(const TFDateTime* a, const TFDateTime* b, int32_t* isNull);
int16_t tfCompareTimeOrNull(const TFDateTime* a, const TFDateTime* b, int32_t* isNull);
int16_t tfCompareDateTimeOrNull(const TFDateTime* a, const TFDateTime* b, int32_t* isNull);

// Doubles by value: the largest finite double marks null.
int16_t tfCompareDoubleValue(double a, double b, int32_t* isNull);
// Doubles and single-precision values by pointer: a null pointer is null; the values
// themselves are ordinary (the largest double included).
int16_t tfCompareDouble(const double* a, const double* b, int32_t* isNull);
int16_t tfCompareReal(const float* a, const float* b, int32_t* isNull);
// 32-bit values by pointer, signed and unsigned; a null pointer is null.
int16_t tfCompareLong(const int32_t* a, const int32_t* b, int32_t* isNull);
int16_t tfCompareULong(const uint32_t* a, const uint32_t* b, int32_t* isNull);

// Decimals by pointer: null pointers first (flag set). With both present the flag is
// 0 and a null decimal sorts before a value (two null decimals are equal).
int16_t tfCompareDecimal(const TFDecimal* a, const TFDecimal* b, int32_t* isNull);
// Decimals by value: null decimals first (flag set).
int16_t tfCompareDecimalValue(TFDecimal a, TFDecimal b, int32_t* isNull);

// Texts by collation (case-sensitive, locale-independent root order); null pointers first.
int16_t tfCompareString(const char16_t* a, const char16_t* b, int32_t* isNull);
int16_t tfCompareCountedString(const ZVRefString* a, const ZVRefString* b, int32_t* isNull);
