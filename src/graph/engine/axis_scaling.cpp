/*
 * Automatic range and step of numeric and date-time axes, and their tick sequences
 * (axis.h). A tick sequence never passes 1,000 major ticks: a step that would give
 * more is widened by the smallest whole factor that brings them to that.
 */
#include <cmath>
#include <cstdlib>

#include "graph/engine/axis.h"
#include "graph/engine/fixed_digits.h"
#include "graph/engine/graph.h"

namespace {

// Rounds to seven decimals, so a step below 0.00000005 becomes 0.
double roundSeven(double x) { return std::floor(x * 1e7 + 0.5) * 1e-7; }

// The count of step units of the years rule for a count `y` of units.
int64_t yearsRule(int64_t y) {
    if (y <= 0) return 1;
    const int e = int(std::trunc(std::log10(double(y))));
    const double q = double(y) / std::pow(10.0, e);
    // The factor depends on the leading part q: 30 units give q = 3 and a step of 5, 100 give q =
    // 1 and a step of 20. Small counts can give 0 (3 units: 0.5 cut to 0), which ScaleDateTimes
    // raises to 1.
    const double f = q > 8 ? 2 : q > 4 ? 1 : q > 1.6 ? 0.5 : 0.2;
    return int64_t(std::trunc(f * std::pow(10.0, e)));
}

// The smallest whole factor that brings `ticks` to kBGRMaxMajorTicks or fewer.
int64_t widening(double ticks) {
    // Written as a negation so that a NaN also gives factor 1.
    if (!(ticks > double(kBGRMaxMajorTicks))) return 1;
    return int64_t(std::ceil(ticks / double(kBGRMaxMajorTicks)));
}

// Relies on the date-time types having consecutive numbers from kBGRDateTime to kBGRTime.
bool isDateTimeType(int32_t t) { return t >= kBGRDateTime && t <= kBGRTime; }

int64_t daysBetween(const TFDateTime& later, const TFDateTime& earlier) {
    // A pure time has no date, so it counts as zero days and only the times of day differ.
    if (tfDateIsNull(later) || tfDateIsNull(earlier)) return 0;
    return zvshrDaysAfter(&later, &earlier);
}

// Seconds between two records: whole days unless one is a pure time, plus the seconds
// between the times of day.
double secondsBetween(const TFDateTime& later, const TFDateTime& earlier) {
    return double(daysBetween(later, earlier)) * 86400 + zvshrSecondsAfter(&later, &earlier);
}

// A pure date is left as it is. The type is a parameter so that a caller can force the clearing,
// as ScaleDateTimes does by passing kBGRDateTime for a time axis.
void clearTime(TFDateTime& d, int32_t type) {
    if (type == kBGRDate) return;
    d.hour = d.minute = d.second = 0;
    d.microseconds = 0;
}

}  // namespace

double BGRAxis::Transform(double v) const {
    // Zero and negative values map to 0, the logarithm of 1, so they never produce an infinity or
    // NaN.
    if (scaleType == 1) return v > 0 ? std::log10(v) : 0;
    if (scaleType == 2) return v > 0 ? std::log(v) : 0;
    return v;
}

double BGRAxis::Inverse(double v) const {
    if (scaleType == 1) return std::pow(10.0, v);
    if (scaleType == 2) return std::exp(v);
    return v;
}

// Sets the range and step that TickValues and the position methods read, so it has to run before
// them. Returns 0 when done, 1 when the data ends are missing, and a negative number when the axis
// cannot be scaled.
int32_t BGRAxis::Scale(BGRValue* dataMinimum, BGRValue* dataMaximum) {
    if (autoscale && (!dataMinimum || !dataMaximum)) return 1;
    if (kind == 0) {
        if (autoscale) DropRangeValues();
        BGRSeries* first = graph->SeriesAt(1);
        if (!first) return -2;
        minValue = first->Label()->CloneOnto(*this);
        return 0;
    }
    // On a scatter graph this axis carries values, so it goes on to the numeric or date-time
    // scaling below.
    if (kind == 1 && graph->baseType != kBGRScatter) {
        if (autoscale) DropRangeValues();
        if (!graph->categories) return -3;
        BGRValue* first = graph->categories->At(1);
        if (!first) return -4;
        minValue = first->CloneOnto(*this);
        return 0;
    }
    if (dataType == kBGRNumber) {
        if (autoscale) DropRangeValues();
        return ScaleNumbers(dataMinimum, dataMaximum);
    }
    // Old range values are not dropped here: ScaleDateTimes does that itself, after checking that
    // there is data to replace them.
    if (isDateTimeType(dataType)) return ScaleDateTimes(dataMinimum, dataMaximum);
    return -1;
}

int32_t BGRAxis::ScaleNumbers(BGRValue* dataMinimum, BGRValue* dataMaximum) {
    double lo = 0, hi = 0;
    if (autoscale) {
        if (dataMinimum && dataMinimum->GetDouble(&lo) == 0) lo = Transform(lo);
        if (dataMaximum && dataMaximum->GetDouble(&hi) == 0) hi = Transform(hi);
        // The automatic range takes in zero, which on a logarithmic axis stands for the value 1.
        lo = std::min(lo, 0.0);
        hi = std::max(hi, 0.0);
        if (lo == hi) {
            lo *= 0.5;
            hi *= 2;
        }
        if (lo == 0 && hi == 0) hi = scaleType == 0 ? 10 : 1;
    } else {
        // A fixed range is only divided: minimum and maximum stay as set, and just the step and
        // division count are worked out.
        lo = Transform(minimum);
        hi = Transform(maximum);
    }
    double u = 1;
    // A base 10 axis keeps u = 1, so its ends round out to whole decades: data from 5 to 300
    // becomes 1 to 1000.
    if (scaleType != 1) {
        const BGRFixedDigits digits = BGRFixedPointDigits(hi - lo);
        const int32_t p = digits.pointPosition, d = digits.firstDigit;
        // u is the unit to which the ends are rounded and from which the divisions are counted. A
        // linear axis with p = 3 and d = 2 gets 100, halved to 50 below.
        u = p > 1 ? std::pow(10.0, p - 1) : p < -1 ? std::pow(10.0, p + 1) : 1;
        if (scaleType == 0) {
            if (p >= 1 && d < 4) u *= 0.5;
            if (p < 1) u *= d == 1 ? 0.1 : d == 2 ? 0.2 : d == 3 ? 0.5 : 1;
        }
    }
    if (autoscale && roundTo > 0) {
        const double t = Transform(roundTo);
        // A round-to value of 1 has logarithm 0, which would divide by zero below, so the value
        // itself is used then.
        u = t != 0 ? t : roundTo;
    }
    if (autoscale) {
        // Rounds outward to whole units. Adding 0.99999 instead of 1 keeps an end already on a
        // unit: with u = 50, 250 stays 250 while 251 becomes 300.
        hi = std::trunc(hi / u + 0.99999) * u;
        lo = std::trunc(lo / u - 0.99999) * u;
        if (lo == 0 && hi == 0) hi = Transform(100);
    }
    const double r = hi - lo;
    int64_t n = majorDivisions;
    if (n <= 0) {
        // Worked out in 64 bits: a round-to value tiny against the range gives a count
        // far beyond 32 bits.
        const double exact = r / u + 0.5;
        n = exact < 9e18 ? int64_t(exact) : int64_t(9e18);
        if (n == 1) n = 4;
        // Dividing by a factor keeps the ticks on multiples of u: 12 units become 6 divisions, 10
        // become 5. A count with no factor up to 7, such as 11, falls back to 5.
        while (n > 7) {
            if (n % 2 == 0) n /= 2;
            else if (n % 3 == 0) n /= 3;
            else if (n % 5 == 0) n /= 5;
            else if (n % 7 == 0) n /= 7;
            else n = 5;
        }
        while (n > 0 && n < 2.5) n *= 2;
    }
    double step;
    if (!autoscale) {
        // The count can be 0 when the range is small against u; 5 divisions are used then.
        step = roundSeven(r / double(n ? n : 5) + 1e-12);
    } else if (lo < 0 && 0 < hi) {
        // With zero inside the range, zero must fall on a tick. That needs at least one division
        // on each side, and n - 1 as a divisor must not be 0.
        if (n < 2) n = 2;
        // k is the share of the divisions above zero, kr its rounded value. The side that was
        // given too few divisions for its length sets the step and the other end moves outward, so
        // no data is cut off: -50 to 100 in 4 gives k = 2.67, kr = 3, step 50 and a range of -50
        // to 150.
        const double k = double(n) * hi / r;
        const int64_t kr = int64_t(k + 0.5);
        if (kr == n) {
            step = hi / double(n - 1);
            lo = -step;
        } else if (kr == 0) {
            step = -lo / double(n - 1);
            hi = step;
        } else if (double(kr) < k) {
            step = hi / double(kr);
            lo = -double(n - kr) * step;
        } else {
            step = -lo / double(n - kr);
            hi = double(kr) * step;
        }
    } else {
        step = n ? roundSeven(r / double(n) + 1e-12) : 0;
    }
    // At most the ceiling of major ticks: a requested count beyond it widens the step.
    if (step > 0) {
        const int64_t factor = widening((hi - lo) / step);
        if (factor > 1) {
            step *= double(factor);
            n = int64_t(std::ceil((hi - lo) / step));
        }
    }
    effectiveDivisions = int16_t(std::min<int64_t>(n, 32767));
    // On a logarithmic axis the step is in exponents, so TickValues has to add it between
    // Transform and Inverse.
    majorStep = step;
    if (autoscale) {
        // Adding 0.0 turns a rounded -0 into 0, which is what the range shows.
        maximum = Inverse(hi) + 0.0;
        minimum = Inverse(lo) + 0.0;
    }
    minorStep = minorDivisions > 0 ? roundSeven(majorStep / minorDivisions + 1e-12) : 0;
    return 0;
}

int32_t BGRAxis::ScaleDateTimes(BGRValue* dataMinimum, BGRValue* dataMaximum) {
    // A fixed range needs both ends; if either is missing, both are taken from the data.
    if (autoscale || !minValue || !maxValue) {
        if (!dataMinimum || !dataMaximum) return 1;
        DropRangeValues();
        minValue = dataMinimum->CloneOnto(*this);
        maxValue = dataMaximum->CloneOnto(*this);
    }
    TFDateTime lo{}, hi{};
    minValue->GetDateTime(&lo);
    maxValue->GetDateTime(&hi);
    const int32_t type = dataType;
    // A span of a day or more starts at midnight; a shorter one keeps its minimum, so
    // that a few minutes are stepped in seconds.
    if ((type == kBGRDateTime || type == kBGRTime) && std::fabs(secondsBetween(hi, lo)) >= 86400) clearTime(lo, kBGRDateTime);
    // The casts are unchecked: both ends must be date-time values.
    auto* low = static_cast<BGRDateTimeValue*>(minValue);
    auto* high = static_cast<BGRDateTimeValue*>(maxValue);
    // Equal ends would leave no span to divide, so the maximum moves on by 12 hours or 6 months.
    if (secondsBetween(hi, lo) == 0 && hi.microseconds == lo.microseconds) {
        high->SetDateTime(&hi);
        if (type == kBGRTime)
            high->AddHours(12);
        else
            high->AddMonths(6);
        hi = high->Record();
    }
    int32_t unit;
    int64_t n;
    const int64_t d = daysBetween(hi, lo);
    if (roundTo > 0 && roundToUnit >= 1 && roundToUnit <= 7) {
        unit = roundToUnit;
        n = int64_t(std::trunc(roundTo));
    } else if (type != kBGRTime && d >= 1462) {
        unit = 1;
        // The years are rounded up after allowing for leap days: 3650 days give 10 years, and
        // yearsRule makes that a step of 2.
        const int64_t y = (d - ((d / 365) % 4) - 1) / 365 + 1;
        n = yearsRule(y);
    } else if (type != kBGRTime && d >= 123) {
        unit = 2;
        const int64_t m = 1 + int64_t((d - 1) / 30.5);
        // The steps 1, 2, 4 and 6 divide 12, so aligned months fall on the same months every year.
        n = m > 32 ? 6 : m > 16 ? 4 : m > 8 ? 2 : 1;
    } else if (type == kBGRDate || (type == kBGRDateTime && d > 4)) {
        unit = 3;
        n = d > 56 ? 14 : d > 28 ? 7 : d > 16 ? 4 : d > 8 ? 2 : 1;
    } else {
        // The spans are tested from hours down to microseconds, and the counts are rounded up: 10
        // hours give h = 10 and a step of 2 hours.
        const int64_t s = int64_t(secondsBetween(hi, lo));
        if (s > 14400) {
            unit = 4;
            const int64_t h = (s - 1) / 3600 + 1;
            n = h > 48 ? 12 : h > 32 ? 6 : h > 16 ? 4 : h > 8 ? 2 : 1;
        } else if (s > 240) {
            unit = 5;
            const int64_t mi = (s - 1) / 60 + 1;
            n = mi > 160 ? 30 : mi > 40 ? 10 : mi > 16 ? 5 : mi > 8 ? 2 : 1;
        } else if (s > 4) {
            unit = 6;
            n = s > 160 ? 30 : s > 40 ? 10 : s > 16 ? 5 : s > 8 ? 2 : 1;
        } else {
            unit = 7;
            const int64_t micro = s * 1000000 + int64_t(hi.microseconds) - int64_t(lo.microseconds);
            n = yearsRule(micro);
        }
    }
    // A step is at least one unit: a span of a few microseconds gives 0 otherwise.
    if (n < 1) n = 1;
    // TickValues steps in this unit and DateTimeToPosition measures in it, so it must match the
    // majorStep stored below.
    stepUnit = unit;
    // Alignment of the ends to the unit.
    switch (unit) {
    case 1:
        lo.month = 0;
        lo.day = 1;
        clearTime(lo, type);
        clearTime(hi, type);
        // The maximum goes to the next 1 January unless it is on one, then on until the span is a
        // multiple of the step: 2001 to March 2011 in steps of 2 gives 2012, then 2013.
        if (!(hi.month == 0 && hi.day == 1)) {
            hi.year = int16_t(hi.year + 1);
            hi.month = 0;
            hi.day = 1;
        }
        while ((hi.year - lo.year) % n) ++hi.year;
        break;
    case 2:
        lo.day = 1;
        // Months count from 0, so with a step of 4 July (6) goes back to May (4).
        lo.month = uint8_t(lo.month - lo.month % n);
        clearTime(lo, type);
        clearTime(hi, type);
        if (hi.day != 1) {
            hi.day = 1;
            if (++hi.month == 12) {
                hi.month = 0;
                ++hi.year;
            }
        }
        while (hi.month % n) {
            if (++hi.month == 12) {
                hi.month = 0;
                ++hi.year;
            }
        }
        break;
    case 3: {
        clearTime(lo, type);
        clearTime(hi, type);
        const int64_t span = daysBetween(hi, lo);
        // Only the maximum moves: 30 days in steps of 7 leave 2 over, so 5 days are added.
        if (span % n) zvshrAddDays(&hi, &hi, int32_t(n - span % n));
        break;
    }
    default:
        break;
    }
    low->SetDateTime(&lo);
    high->SetDateTime(&hi);
    if (unit == 4 || unit == 5 || unit == 6) {
        TFDateTime& h = high->Record();
        if (unit <= 5) h.second = 0;
        if (unit == 4) h.minute = 0;
        h.microseconds = 0;
        // Points into the live record, so the loop sees each AddUnits carry into the larger
        // fields. It ends at the latest when the field wraps to 0.
        uint8_t* field = unit == 4 ? &h.hour : unit == 5 ? &h.minute : &h.second;
        while (*field % n) high->AddUnits(unit, 1);
    } else if (unit == 7) {
        TFDateTime& h = high->Record();
        while (h.microseconds % n) high->AddMicroseconds(1);
    }
    // Read again because the rounding above changed the stored maximum.
    lo = low->Record();
    hi = high->Record();
    int64_t units;
    switch (unit) {
    case 1: units = hi.year - lo.year; break;
    case 2: units = 12 * (hi.year - lo.year) - lo.month + hi.month; break;
    case 3: units = daysBetween(hi, lo); break;
    case 4: units = int64_t(secondsBetween(hi, lo)) / 3600; break;
    case 5: units = int64_t(secondsBetween(hi, lo)) / 60; break;
    case 6: units = int64_t(secondsBetween(hi, lo)); break;
    default:
        units = int64_t(secondsBetween(hi, lo)) * 1000000 + int64_t(hi.microseconds) - int64_t(lo.microseconds);
    }
    // Seconds over decades would give millions of ticks: widen the step.
    n *= widening(double(units) / double(n));
    // A requested division count is reported as it is but does not change the date-time step.
    effectiveDivisions = int16_t(majorDivisions ? majorDivisions : std::min<int64_t>(units / n, 32767));
    majorStep = double(n);
    minorStep = minorDivisions > 0 ? double(n) / minorDivisions : 0;
    return 0;
}

int32_t BGRAxis::TickValues(std::vector<double>* numbers, std::vector<TFDateTime>* dateTimes) {
    if (primaryLine == 5) return 1;
    if (IsNumberAxis()) {
        // Without a positive step the loops below would not advance.
        if (majorStep <= 0 || !(maximum > minimum)) return -1;
        // Starting at zero when it is in the range makes zero an exact tick: -50 to 150 by 50
        // walks up to 150, then down to -50. A wholly negative range starts at its maximum.
        const double first = minimum <= 0 && 0 <= maximum ? 0 : minimum > 0 ? minimum : maximum;
        // Removes the drift of repeated addition by pulling a value very close to a whole
        // thousandth onto it: 0.29999999 becomes 0.3. The empty branch keeps the whole part that
        // modf stored in i.
        auto snap = [](double v) {
            const double w = std::floor(v * 1e7) * 1e-4;
            double i;
            const double f = std::modf(w, &i);
            if (std::fabs(f) > 0.9985) i += w < 0 ? -1 : 1;
            else if (std::fabs(f) > 0 && std::fabs(f) < 0.0015) {
            } else i = w;
            return i * 0.001;
        };
        std::vector<double> up{first};
        for (double v = first;;) {
            v = Inverse(snap(Transform(v) + majorStep));
            // The relative tolerance keeps an end tick that rounding pushed slightly past the
            // maximum; the size test bounds the loop.
            if (v - maximum > 1e-5 * std::fabs(maximum) || int64_t(up.size()) > kBGRMaxMajorTicks) break;
            up.push_back(v);
        }
        std::vector<double> down;
        if (minimum != 0)
            for (double v = first;;) {
                v = Inverse(snap(Transform(v) - majorStep));
                if (minimum - v > 1e-5 * std::fabs(minimum) || int64_t(up.size() + down.size()) > kBGRMaxMajorTicks)
                    break;
                down.push_back(v);
            }
        // The downward ticks were collected from high to low, so they are reversed to give one
        // rising sequence.
        numbers->assign(down.rbegin(), down.rend());
        numbers->insert(numbers->end(), up.begin(), up.end());
        return 0;
    }
    // A step below 1 would be cut to 0 in the loop below and never reach the maximum.
    if (!isDateTimeType(dataType) || !minValue || !maxValue || majorStep < 1) return -1;
    BGRDateTimeValue generator(Place(), nullptr, nullptr);
    generator.SetValue(minValue);
    dateTimes->clear();
    // The comparison includes the maximum, so an end aligned to the step gets its own tick.
    while (generator.Compare(maxValue) <= 0 && int64_t(dateTimes->size()) <= kBGRMaxMajorTicks) {
        dateTimes->push_back(generator.Record());
        // If the date cannot be advanced, the ticks gathered so far stand and the result is still
        // 0.
        if (generator.AddUnits(stepUnit, int64_t(majorStep)) != 0) break;
    }
    return 0;
}
