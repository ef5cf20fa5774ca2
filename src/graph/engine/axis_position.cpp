/*
 * Values to positions along an axis, log minor ticks and tick extents (axis.h).
 */
#include <cmath>

#include "graph/engine/axis.h"
#include "graph/engine/value.h"

namespace {

// Common logarithms indexed by their argument; entries 0 and 1 are fillers, as LogMinorPosition
// reads only 2 to 9.
constexpr double kLog10[10] = {0, 0, 0.301029995, 0.477121254, 0.602059991, 0.698970004,
                               0.77815125, 0.84509804, 0.903089987, 0.95424509};

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Months count from 0 and years from 1900, so month 1 is February.
int monthLength(const TFDateTime& d) {
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return d.month == 1 && leap(d.year + 1900) ? 29 : lengths[d.month % 12];
}

double daysApart(const TFDateTime& a, const TFDateTime& b) {
    if (tfDateIsNull(a) || tfDateIsNull(b)) return 0;
    return zvshrDaysAfter(&a, &b);
}

// The offset of `a` after `b` in the step unit.
double unitsApart(const TFDateTime& a, const TFDateTime& b, int32_t unit) {
    switch (unit) {
    case 1: return daysApart(a, b);
    case 2: {
        // Whole months plus the elapsed part of each month: 16 April after 1 January is 3 + 15/30
        // = 3.5.
        double months = 12.0 * (a.year - b.year) + (a.month - b.month);
        months += (a.day - 1) / double(monthLength(a)) - (b.day - 1) / double(monthLength(b));
        return months;
    }
    // Counted in seconds although the step is in days; only the ratio of two such offsets is used,
    // so the scale cancels out.
    case 3: {
        double s = daysApart(a, b) * 86400;
        if (!tfTimeIsNull(a) && !tfTimeIsNull(b)) s += zvshrSecondsAfter(&a, &b);
        return s;
    }
    default:
        return daysApart(a, b) * 86400 + zvshrSecondsAfter(&a, &b) +
               (double(a.microseconds) - double(b.microseconds)) * 1e-6;
    }
}

}  // namespace

double BGRAxis::ValueToPositionExact(int32_t p1, int32_t p2, double v) const {
    if (scaleType != 0 && v <= 0) {
        // A logarithm has no place for zero or less: such a value goes to where 1 lies if the
        // range covers 1, else to p1.
        if (Transform(minimum) <= 0 && Transform(maximum) >= 0) v = 1;
        else return p1;
    }
    double t = Transform(v);
    const double tmin = Transform(minimum), tmax = Transform(maximum);
    if (tmax - tmin == 0) return p1;
    // Values outside the range are pinned to its ends, so nothing is placed beyond p1 or p2.
    t = std::min(std::max(t, tmin), tmax);
    return p1 + (t - tmin) / (tmax - tmin) * (p2 - p1);
}

int32_t BGRAxis::ValueToPosition(int32_t p1, int32_t p2, double v) const {
    const double exact = ValueToPositionExact(p1, p2, v);
    if (exact == p1) return p1;
    // The cast cuts toward zero, so the half takes the sign of the direction: from 200 down to 0,
    // an exact 149.6 gives -50.9, cut to -50, hence 150.
    return p1 + int32_t(exact - p1 + (p1 > p2 ? -0.5 : 0.5));
}

int32_t BGRAxis::DateTimeToPosition(int32_t p1, int32_t p2, BGRValue* value) const {
    double number = 0;
    if (value->GetDouble(&number) == 0) return ValueToPosition(p1, p2, number);
    if (!minValue || !maxValue) return p1;
    if (value->Compare(minValue) < 0) return p1;
    if (value->Compare(maxValue) > 0) return p2;
    TFDateTime v{}, lo{}, hi{};
    value->GetDateTime(&v);
    minValue->GetDateTime(&lo);
    maxValue->GetDateTime(&hi);
    // Span and offset use the unit ScaleDateTimes chose, so months are equally wide whatever their
    // length: 16 April on January to July over 0 to 600 lands at 350.
    const double span = unitsApart(hi, lo, stepUnit);
    if (span < 1e-7) return p1;
    const double offset = unitsApart(v, lo, stepUnit);
    return p1 + int32_t(offset / span * (p2 - p1) + (p1 > p2 ? -0.5 : 0.5));
}

int32_t BGRAxis::LogMinorPosition(int32_t p1, int32_t p2, int32_t k) {
    if (k < 2) return p1;
    if (k > 9) return p2;
    // On a decade from 0 to 100, k = 2 falls at 30.
    return p1 + int32_t(std::round((p2 - p1) * kLog10[k]));
}

void BGRAxis::TicExtent(int32_t tic, int32_t length, int32_t p, int32_t direction, int32_t* from, int32_t* to) {
    switch (tic) {
    // With p 100, length 10 and direction 1, inside runs from 90 to 100 and outside from 100 to
    // 110.
    case 1:
        *from = direction == 1 ? p - length : p;
        *to = direction == 1 ? p : p + length;
        break;
    case 2:
        *from = direction == -1 ? p - length : p;
        *to = direction == -1 ? p : p + length;
        break;
    case 3:
        *from = p - length;
        *to = p + length;
        break;
    default:
        *from = *to = p;
    }
}
