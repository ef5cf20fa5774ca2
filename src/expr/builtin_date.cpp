/*
 * The built-in functions of dates and times; see builtin_date.h. The calendar is the
 * host's (host/shr/datetime.h); this file applies the null rules and the argument checks.
 */
#include "expr/builtin_date.h"
#include "host/shr/datetime_readers.h"

namespace {

// The minute, second and microseconds are zeroed along with the null hour, so nothing of the
// former time of day is left in the result.
TFDateTime withoutTime(TFDateTime d) {
    d.hour = TF_TIME_NULL_HOUR;
    d.minute = d.second = 0;
    d.microseconds = 0;
    return d;
}

// The time part stays as it was; tfFnNow, tfFnTimeOf and tfFnRelativeTime depend on that.
TFDateTime withoutDate(TFDateTime d) {
    d.year = TF_DATE_NULL_YEAR;
    d.month = 0;
    d.day = 0;
    return d;
}

// The first or else the second parser with the kind; false (out untouched) when
// neither accepts the text.
bool parse(TFText s, int kind, TFDateTime* out) {
    if (!s) return false;
    std::u16string text(*s);
    // The host reads into a local, so a refused text leaves *out as the caller set it. parsed()
    // relies on this to answer its null date-time.
    TFDateTime value = tfNullDateTime();
    if (zvshrReadExpressionDateTime(&value, text.c_str(), kind) != ZV_DATETIME_OK) return false;
    *out = value;
    return true;
}

TFDateTime parsed(TFText s, int kind) {
    TFDateTime value = tfNullDateTime();
    parse(s, kind, &value);
    return value;
}

}  // namespace

// The year is stored as an offset from 1900 and the month from 0: March 2024 is held as 124 and 2,
// and answers 2024 and 3.
double tfFnYear(const TFDateTime& d) { return tfDateIsNull(d) ? TF_NUMBER_NULL : d.year + 1900; }
double tfFnMonth(const TFDateTime& d) { return tfDateIsNull(d) ? TF_NUMBER_NULL : d.month + 1; }
double tfFnDay(const TFDateTime& d) { return tfDateIsNull(d) ? TF_NUMBER_NULL : d.day; }
double tfFnHour(const TFDateTime& d) { return tfTimeIsNull(d) ? TF_NUMBER_NULL : d.hour; }
// The null test must come before the read: withoutTime() leaves 0 in minute and second, so a
// missing time would otherwise look like a full hour.
double tfFnMinute(const TFDateTime& d) { return tfTimeIsNull(d) ? TF_NUMBER_NULL : d.minute; }
double tfFnSecond(const TFDateTime& d) { return tfTimeIsNull(d) ? TF_NUMBER_NULL : d.second; }

double tfFnDayNumber(const TFDateTime& d) {
    // The host counts days from 0 for Sunday. A negative answer means there is no day, which takes
    // the place of a separate null test here.
    int day = zvshrDayOfWeek(&d);
    return day < 0 ? TF_NUMBER_NULL : day + 1;
}

TFTextResult tfFnDayName(const TFDateTime& d) {
    char16_t name[32];
    if (zvshrDayName(zvshrDayOfWeek(&d), name, sizeof name / sizeof name[0]) != 0) return std::nullopt;
    return std::u16string(name);
}

double tfFnDaysAfter(const TFDateTime& d1, const TFDateTime& d2) {
    if (tfDateIsNull(d1) || tfDateIsNull(d2)) return TF_NUMBER_NULL;
    // The arguments are swapped for the host, which keeps the result positive when d2 is the later
    // date. tfFnSecondsAfter does the same.
    return zvshrDaysAfter(&d2, &d1);
}

double tfFnSecondsAfter(const TFDateTime& t1, const TFDateTime& t2) {
    if (tfTimeIsNull(t1) || tfTimeIsNull(t2)) return TF_NUMBER_NULL;
    return zvshrSecondsAfter(&t2, &t1);
}

TFDateTime tfFnRelativeDate(const TFDateTime& d, double n) {
    TFDateTime out = tfNullDateTime();
    if (tfDateIsNull(d) || tfNumberIsNull(n)) return out;
    if (zvshrAddDays(&out, &d, tfWholeNumber(n)) != ZV_DATETIME_OK) return tfNullDateTime();
    return out;
}

TFDateTime tfFnRelativeTime(const TFDateTime& t, double n) {
    if (tfTimeIsNull(t) || tfNumberIsNull(n)) return tfNullDateTime();
    // The hour is widened first, so the whole sum runs in 64 bits and a huge n cannot wrap back
    // into the valid range. For 10:20:30 and n = -31 the sum is 37230 - 31 = 37199, which splits
    // into 10:19:59.
    int64_t second = int64_t(t.hour) * 3600 + t.minute * 60 + t.second + tfWholeNumber(n);
    if (second < 0 || second > 86399) return tfNullDateTime();
    TFDateTime out = withoutDate(t);
    out.hour = uint8_t(second / 3600);
    out.minute = uint8_t(second / 60 % 60);
    out.second = uint8_t(second % 60);
    return out;
}

TFDateTime tfFnToday(const TFDateTime* printJobTime) {
    // The recorded moment is answered whole, time of day included; tfFnNow takes its time from
    // here, so both agree within a print job.
    if (printJobTime) return *printJobTime;
    TFDateTime now;
    zvshrCurrentDateTime(&now);
    return now;
}

TFDateTime tfFnNow(const TFDateTime* printJobTime) { return withoutDate(tfFnToday(printJobTime)); }

TFDateTime tfFnDateOfText(TFText s) { return parsed(s, ZV_DATETIME_KIND_DATE); }
TFDateTime tfFnDateTimeOfText(TFText s) { return parsed(s, ZV_DATETIME_KIND_DATETIME); }
TFDateTime tfFnTimeOfText(TFText s) { return parsed(s, ZV_DATETIME_KIND_TIME); }

TFDateTime tfFnDateOf(const TFDateTime& d) {
    if (tfDateIsNull(d)) return tfNullDateTime();
    return withoutTime(d);
}

TFDateTime tfFnTimeOf(const TFDateTime& d) {
    if (tfTimeIsNull(d)) return tfNullDateTime();
    return withoutDate(d);
}

TFDateTime tfFnDateOfParts(double year, double month, double day) {
    if (tfNumberIsNull(year) || tfNumberIsNull(month) || tfNumberIsNull(day)) return tfNullDateTime();
    int32_t y = tfWholeNumber(year), m = tfWholeNumber(month), d = tfWholeNumber(day);
    // Day 31 passes here for every month; days that a given month lacks are left to
    // zvshrDateTimeMake. Year and month are handed over as written, not in the stored form.
    if (y < 1 || y > 32000 || m < 1 || m > 12 || d < 1 || d > 31) return tfNullDateTime();
    TFDateTime out;
    if (zvshrDateTimeMake(&out, y, m, d, 0, 0, 0, 0) != ZV_DATETIME_OK) return tfNullDateTime();
    // The call above made a midnight datetime; a pure date has a null time instead.
    return withoutTime(out);
}

TFDateTime tfFnDateTimeOf(const TFDateTime& d) {
    if (tfDateIsNull(d)) return tfNullDateTime();
    TFDateTime out = d;
    // Midnight is a real time of day, unlike the null time that tfFnDateOf leaves.
    out.hour = out.minute = out.second = 0;
    out.microseconds = 0;
    return out;
}

TFDateTime tfFnDateTimeOf(const TFDateTime& d, const TFDateTime& t) {
    if (tfDateIsNull(d) || tfTimeIsNull(t)) return tfNullDateTime();
    // Only the date of d and the time of t count; a time in d or a date in t is ignored.
    TFDateTime out = d;
    out.hour = t.hour;
    out.minute = t.minute;
    out.second = t.second;
    out.microseconds = t.microseconds;
    return out;
}

int16_t tfFnIsDate(TFText s) {
    TFDateTime ignored;
    return parse(s, ZV_DATETIME_KIND_DATE, &ignored);
}

int16_t tfFnIsTime(TFText s) {
    TFDateTime ignored;
    return parse(s, ZV_DATETIME_KIND_TIME, &ignored);
}
