/*
 * Comparisons of values for conditions; see value_compare.h.
 */
#include "expr/value_compare.h"

#include <cmath>

#include "base/typed_compare.h"
#include "host/shr/name_text.h"

namespace {

// Answers conditions in two ways. The operator functions return 0 or 1 directly: a null operand
// gives 0, and apart from numbers, which apply a tolerance, they reduce the operands to a sign
// that signSatisfies tests against the operator. The exact functions return a three-way order or
// TF_ORDER_NONE, which tfOrderSatisfies turns into 0 or 1. No state is kept between calls.
constexpr double kNumberTolerance = 1e-15;

// Whether a three-way sign satisfies the operator.
int16_t signSatisfies(TFCompareOp op, int sign) {
    switch (op) {
        case TF_COMPARE_LT: return sign < 0;
        case TF_COMPARE_LE: return sign <= 0;
        case TF_COMPARE_NE: return sign != 0;
        case TF_COMPARE_EQ: return sign == 0;
        case TF_COMPARE_GT: return sign > 0;
        case TF_COMPARE_GE: return sign >= 0;
    }
    return 0;
}

// Takes 64 bits so that a difference of two fields can be formed without overflow before it is
// reduced to -1, 0 or 1.
int sign(int64_t v) { return (v > 0) - (v < 0); }

std::u16string trimmedCopy(std::u16string_view s) {
    std::u16string copy(s);
    // The trim works on a private copy because the view's text must not change; the copy also
    // supplies the terminating zero that the collating comparison needs.
    copy.resize(zvshrTrimRight(copy.data(), 1));
    return copy;
}

// The record with a missing time of day read as midnight.
TFDateTime timeOrMidnight(const TFDateTime& d) {
    TFDateTime out = d;
    if (tfTimeIsNull(out)) {
        out.hour = out.minute = out.second = 0;
        out.microseconds = 0;
    }
    return out;
}

// Microseconds count only within the same second: 10:00:00.5 is before 10:00:01.2 although 500000
// exceeds 200000.
int timeOfDaySign(const TFDateTime& a, const TFDateTime& b) {
    int seconds = sign(zvshrSecondsAfter(&a, &b));
    if (seconds != 0) return seconds;
    return sign(int64_t(a.microseconds) - int64_t(b.microseconds));
}

}  // namespace

int16_t tfCompareNumbers(TFCompareOp op, double a, double b) {
    if (tfNumberIsNull(a) || tfNumberIsNull(b)) return 0;
    // Not-a-number would fail every test below and so come out as "<" and ">" at once, since those
    // two are negations.
    if (std::isnan(a) || std::isnan(b)) return op == TF_COMPARE_NE;
    // The a == b test is needed for equal infinities, whose difference is not a number. The
    // tolerance is absolute: 0.1 + 0.2 equals 0.3, but from 8 upward neighbouring doubles are
    // already more than 1e-15 apart, so just identical values are close.
    const bool close = a == b || std::fabs(a - b) < kNumberTolerance;
    switch (op) {
        case TF_COMPARE_EQ: return close;
        case TF_COMPARE_NE: return !close;
        case TF_COMPARE_LE: return close || a < b;
        case TF_COMPARE_GE: return close || a > b;
        case TF_COMPARE_LT: return !(close || a > b);
        case TF_COMPARE_GT: return !(close || a < b);
    }
    return 0;
}

int16_t tfCompareTexts(TFCompareOp op, TFText a, TFText b, bool codeUnits) {
    if (!a || !b) return 0;
    std::u16string left = trimmedCopy(*a);
    std::u16string right = trimmedCopy(*b);
    int order = codeUnits ? left.compare(right) : tfCompareString(left.c_str(), right.c_str(), nullptr);
    return signSatisfies(op, sign(order));
}

int16_t tfCompareTimes(TFCompareOp op, const TFDateTime& a, const TFDateTime& b) {
    if (tfTimeIsNull(a) || tfTimeIsNull(b)) return 0;
    return signSatisfies(op, timeOfDaySign(a, b));
}

int16_t tfCompareDates(TFCompareOp op, const TFDateTime& a, const TFDateTime& b) {
    if (tfDateIsNull(a) || tfDateIsNull(b)) return 0;
    int days = sign(zvshrDaysAfter(&a, &b));
    if (days != 0) return signSatisfies(op, days);
    // Reached for equal days: a date without a time equals the same day at 00:00:00 and is before
    // that day at 00:00:01.
    return signSatisfies(op, timeOfDaySign(timeOrMidnight(a), timeOrMidnight(b)));
}

int16_t tfCompareDecimals(TFCompareOp op, const TFDecimal& a, const TFDecimal& b) {
    if (tfDecimalIsNull(a) || tfDecimalIsNull(b)) return 0;
    return signSatisfies(op, zvshrDecimalCompare(&a, &b));
}

// Shortens the two views, not the texts, so nothing is copied. A tab at the end still counts, and
// an item of spaces equals an empty constant.
int16_t tfTextItemEqualsConstant(TFText item, std::u16string_view constant) {
    if (!item) return 0;
    std::u16string_view left = *item;
    while (!left.empty() && left.back() == u' ') left.remove_suffix(1);
    while (!constant.empty() && constant.back() == u' ') constant.remove_suffix(1);
    return left == constant;
}

int tfExactOrderNumbers(double a, double b) {
    // Without the not-a-number tests the subtraction below would give 0, making such a value equal
    // to every number.
    if (tfNumberIsNull(a) || tfNumberIsNull(b) || std::isnan(a) || std::isnan(b)) return TF_ORDER_NONE;
    return (a > b) - (a < b);
}

int tfExactOrderTexts(TFText a, TFText b) {
    if (!a || !b) return TF_ORDER_NONE;
    // Trailing spaces count here: "a " against "a" gives 1, where tfCompareTexts finds them equal.
    return sign(a->compare(*b));
}

int tfExactOrderDates(const TFDateTime& a, const TFDateTime& b) {
    if (tfDateIsNull(a) || tfDateIsNull(b)) return TF_ORDER_NONE;
    return tfCompareDateTime(&a, &b, nullptr);
}

int tfExactOrderTimes(const TFDateTime& a, const TFDateTime& b) {
    if (tfTimeIsNull(a) || tfTimeIsNull(b)) return TF_ORDER_NONE;
    return tfCompareTime(&a, &b, nullptr);
}

int tfExactOrderDecimals(const TFDecimal& a, const TFDecimal& b) {
    if (tfDecimalIsNull(a) || tfDecimalIsNull(b)) return TF_ORDER_NONE;
    return tfCompareDecimal(&a, &b, nullptr);
}

int16_t tfOrderSatisfies(TFCompareOp op, int order) {
    // Must come first: as a sign, the value 2 would satisfy ">", ">=" and "<>".
    if (order == TF_ORDER_NONE) return 0;
    return signSatisfies(op, order);
}
