/*
 * Comparisons of values for conditions. A null operand makes every comparison
 * false, "<>" included.
 *
 * The six comparison operators keep the order of their opcodes within each family.
 * Numbers compare with a tolerance: two values less than 1e-15 apart are "=", "<="
 * and ">=". The other three are derived so that the answers stay consistent: "<>" is
 * not "=", "<" is not ">=", ">" is not "<=". Texts compare without trailing white
 * space, by collation (or by code units when the filter asks for it); times by time
 * of day; dates and datetimes by day, then time of day (a missing time is midnight).
 *
 * between, in and case compare exactly: numbers without tolerance, texts by code
 * units without trimming, dates, times and decimals by the typed comparisons.
 */
#pragma once
#include <cstdint>

#include "expr/values.h"

enum TFCompareOp : uint8_t {
    TF_COMPARE_LT = 0,
    TF_COMPARE_LE = 1,
    TF_COMPARE_NE = 2,
    TF_COMPARE_EQ = 3,
    TF_COMPARE_GT = 4,
    TF_COMPARE_GE = 5,
};

// The comparison operators (0 or 1).
int16_t tfCompareNumbers(TFCompareOp op, double a, double b);
// `codeUnits` set compares by UTF-16 code units instead of collation (the filter's
// exact-comparison flag); both sides lose trailing white space either way.
int16_t tfCompareTexts(TFCompareOp op, TFText a, TFText b, bool codeUnits);
int16_t tfCompareTimes(TFCompareOp op, const TFDateTime& a, const TFDateTime& b);
int16_t tfCompareDates(TFCompareOp op, const TFDateTime& a, const TFDateTime& b);
int16_t tfCompareDecimals(TFCompareOp op, const TFDecimal& a, const TFDecimal& b);

// A text column's item against a text constant for equality, in place: code units,
// trailing spaces (U+0020) on either side ignored. A null item is false.
int16_t tfTextItemEqualsConstant(TFText item, std::u16string_view constant);

// The exact order of between, in and case: -1, 0 or 1, or TF_ORDER_NONE when either
// side is null (or a number is not-a-number). Date values order by their date and
// time parts; they are null when the date part is, times when the time part is.
constexpr int TF_ORDER_NONE = 2;
int tfExactOrderNumbers(double a, double b);
int tfExactOrderTexts(TFText a, TFText b);
int tfExactOrderDates(const TFDateTime& a, const TFDateTime& b);
int tfExactOrderTimes(const TFDateTime& a, const TFDateTime& b);
int tfExactOrderDecimals(const TFDecimal& a, const TFDecimal& b);

// Whether an exact order satisfies the operator; false for TF_ORDER_NONE.
int16_t tfOrderSatisfies(TFCompareOp op, int order);
