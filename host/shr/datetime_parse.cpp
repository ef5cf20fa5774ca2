/*
 * The date-time text parsers of the host. One grammar serves all of them; what differs
 * is which of its forms are open:
 *   canonical (always): yyyy-mm-dd (or "/" or "." between, the same twice), a time
 *     h:mm, h:mm:ss, h:mm:ss.f..ffffff or h:mm:ss:ffffff (the data-block form), a date
 *     and a time separated by blanks or "T";
 *   regional order: a numeric date in the order of a short-date pattern, one- to
 *     four-digit years (two digits pivot at 50: 00-49 are 2000-2049);
 *   free forms: month names (full or three letters, any case) in "Jan 5, 2024",
 *     "5 Jan 2024" and "5-Jan-2024", a leading day name that must agree with the date,
 *     two-digit years, and 12-hour times with AM/PM (or A/P).
 * Every date is checked against the calendar (2023-02-29 is refused); a refused text
 * leaves the caller's record untouched.
 */
#include "host/shr/datetime.h"

#include <memory>
#include <string>

#include "host/shr/datetime_calendar.h"
#include "host/shr/regional.h"
#include "host/shr/wstr.h"

namespace {

enum : unsigned { kRegionalOrder = 1, kFreeForms = 2 };
enum class Order { MDY, DMY, YMD };

struct Date {
    int year = 0, month = 0, day = 0;
};
struct Time {
    int hour = 0, minute = 0, second = 0, micro = 0;
};

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool isLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

void skipBlanks(const char16_t*& p) {
    while (isBlank(*p)) ++p;
}

// Reads up to maxDigits decimal digits; answers how many were read (0: none, p kept).
int readNumber(const char16_t*& p, int maxDigits, int* value) {
    int n = 0, v = 0;
    while (n < maxDigits && isDigit(p[n])) v = v * 10 + (p[n++] - u'0');
    if (n == 0 || isDigit(p[n])) return 0;   // more digits than the field allows
    p += n;
    *value = v;
    return n;
}

// A year field: two written digits pivot into 1950..2049 where the form allows it.
int fullYear(int value, int digits, bool pivotTwoDigits) {
    if (digits == 2 && pivotTwoDigits) return value < 50 ? 2000 + value : 1900 + value;
    return value;
}

// Reads a word of letters and answers it lower-cased (empty when none).
std::u16string readWord(const char16_t*& p) {
    std::u16string word;
    while (isLetter(*p)) word += lower(*p++);
    return word;
}

bool matchesName(const std::u16string& word, const char16_t* name) {
    size_t i = 0;
    for (; name[i] != 0; ++i)
        if (i >= word.size() || word[i] != lower(name[i])) return false;
    return i == word.size();
}

// 1..12 for a full or three-letter month name, else 0.
int monthOfWord(const std::u16string& word) {
    for (int m = 1; m <= 12; ++m)
        if (matchesName(word, zvshrMonthNameText(m, false)) || matchesName(word, zvshrMonthNameText(m, true)))
            return m;
    return 0;
}

int dayOfWord(const std::u16string& word) {
    for (int d = 0; d < 7; ++d)
        if (matchesName(word, zvshrDayNameText(d, false)) || matchesName(word, zvshrDayNameText(d, true)))
            return d;
    return -1;
}

Order orderOfPattern(const char16_t* pattern) {
    int y = -1, m = -1, d = -1;
    for (int i = 0; pattern != nullptr && pattern[i] != 0; ++i) {
        char16_t c = lower(pattern[i]);
        if (c == u'y' && y < 0) y = i;
        if (c == u'm' && m < 0) m = i;
        if (c == u'd' && d < 0) d = i;
    }
    if (y < 0 || m < 0 || d < 0) return Order::MDY;
    if (y < m && m < d) return Order::YMD;
    if (d < m) return Order::DMY;
    return Order::MDY;
}

bool isDateSeparator(char16_t c) { return c == u'-' || c == u'/' || c == u'.'; }

// N sep N sep N; year first when the first field has three or four digits, otherwise
// (with the regional order open) in the pattern's order.
bool readNumericDate(const char16_t*& p, unsigned forms, Order order, Date* out) {
    const char16_t* q = p;
    int v[3], n[3];
    char16_t separator = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (!isDateSeparator(*q) || (i == 2 && *q != separator)) return false;
            separator = *q++;
        }
        n[i] = readNumber(q, 4, &v[i]);
        if (n[i] == 0) return false;
    }
    Date date;
    if (n[0] >= 3) {
        if (n[1] > 2 || n[2] > 2) return false;
        date = Date{v[0], v[1], v[2]};
    } else {
        if (!(forms & kRegionalOrder)) return false;
        int yi = order == Order::YMD ? 0 : 2;
        int mi = order == Order::DMY ? 1 : (order == Order::MDY ? 0 : 1);
        int di = order == Order::DMY ? 0 : (order == Order::MDY ? 1 : 2);
        if (n[mi] > 2 || n[di] > 2) return false;
        date = Date{fullYear(v[yi], n[yi], true), v[mi], v[di]};
    }
    *out = date;
    p = q;
    return true;
}

// "Jan 5, 2024", "January 5 2024", "5 Jan 2024", "5-Jan-2024", "5 January, 2024".
bool readNamedDate(const char16_t*& p, Date* out) {
    const char16_t* q = p;
    int day = 0, year = 0, digits = 0, month = 0;
    if (isLetter(*q)) {
        month = monthOfWord(readWord(q));
        if (month == 0) return false;
        if (*q == u'.') ++q;
        skipBlanks(q);
        if (readNumber(q, 2, &day) == 0) return false;
        if (*q == u',') ++q;
        skipBlanks(q);
    } else {
        if (readNumber(q, 2, &day) == 0) return false;
        bool dashed = *q == u'-';
        if (dashed) ++q; else skipBlanks(q);
        month = monthOfWord(readWord(q));
        if (month == 0) return false;
        if (dashed) {
            if (*q++ != u'-') return false;
        } else {
            if (*q == u'.') ++q;
            if (*q == u',') ++q;
            skipBlanks(q);
        }
    }
    digits = readNumber(q, 4, &year);
    if (digits == 0) return false;
    *out = Date{fullYear(year, digits, true), month, day};
    p = q;
    return true;
}

bool readDate(const char16_t*& p, unsigned forms, Order order, Date* out) {
    const char16_t* q = p;
    int namedDay = -1;
    if ((forms & kFreeForms) && isLetter(*q)) {
        const char16_t* w = q;
        namedDay = dayOfWord(readWord(w));
        if (namedDay >= 0) {
            q = w;
            if (*q == u',') ++q;
            skipBlanks(q);
        }
    }
    Date date;
    bool read = readNumericDate(q, forms, order, &date) ||
                ((forms & kFreeForms) && readNamedDate(q, &date));
    if (!read || !zvDateIsValid(date.year, date.month, date.day)) return false;
    if (namedDay >= 0 && zvDayOfWeek(zvDayNumber(date.year, date.month, date.day)) != namedDay)
        return false;
    *out = date;
    p = q;
    return true;
}

// h:mm[:ss[(.|:)f..ffffff]], and with the free forms a trailing AM/PM (then "h AM" too).
bool readTime(const char16_t*& p, unsigned forms, Time* out) {
    const char16_t* q = p;
    Time t;
    if (readNumber(q, 2, &t.hour) == 0) return false;
    bool hasMinutes = false;
    if (*q == u':' && isDigit(q[1])) {
        ++q;
        if (readNumber(q, 2, &t.minute) != 2) return false;
        hasMinutes = true;
        if (*q == u':' && isDigit(q[1])) {
            ++q;
            if (readNumber(q, 2, &t.second) != 2) return false;
            if ((*q == u'.' || *q == u':') && isDigit(q[1])) {
                ++q;
                int fraction = 0, digits = readNumber(q, 6, &fraction);
                if (digits == 0) return false;
                for (int i = digits; i < 6; ++i) fraction *= 10;
                t.micro = fraction;
            }
        }
    }
    bool meridiem = false;
    if (forms & kFreeForms) {
        const char16_t* w = q;
        skipBlanks(w);
        std::u16string word = readWord(w);
        bool am = word == u"am" || word == u"a", pm = word == u"pm" || word == u"p";
        if (am || pm) {
            if (t.hour < 1 || t.hour > 12) return false;
            t.hour = t.hour % 12 + (pm ? 12 : 0);
            meridiem = true;
            q = w;
        }
    }
    if (!hasMinutes && !meridiem) return false;
    if (t.hour > 23 || t.minute > 59 || t.second > 59) return false;
    *out = t;
    p = q;
    return true;
}

// The whole text by kind; true and the record filled, or false with *out untouched.
bool parse(TFDateTime* out, const char16_t* text, int kind, unsigned forms, Order order) {
    if (text == nullptr || kind < ZV_DATETIME_KIND_DATETIME || kind > ZV_DATETIME_KIND_TIME) return false;
    const char16_t* p = text;
    skipBlanks(p);
    Date date;
    Time time;
    bool hasDate = readDate(p, forms, order, &date);
    bool hasTime = false;
    if (hasDate) {
        const char16_t* q = p;
        if (*q == u'T' && isDigit(q[1])) {
            ++q;
        } else {
            skipBlanks(q);
            if (q == p) q = nullptr;   // a time must be set apart from the date
        }
        if (q != nullptr && readTime(q, forms, &time)) {
            hasTime = true;
            p = q;
        }
    } else {
        hasTime = readTime(p, forms, &time);
    }
    skipBlanks(p);
    if (*p != 0) return false;
    if (kind == ZV_DATETIME_KIND_TIME ? !hasTime : !hasDate) return false;

    TFDateTime result{};
    if (kind == ZV_DATETIME_KIND_TIME) {
        result.year = TF_DATE_NULL_YEAR;
    } else {
        result.year = int16_t(date.year - 1900);
        result.month = uint8_t(date.month - 1);
        result.day = uint8_t(date.day);
    }
    if (kind == ZV_DATETIME_KIND_DATE) {
        result.hour = TF_TIME_NULL_HOUR;
    } else {
        result.hour = uint8_t(time.hour);
        result.minute = uint8_t(time.minute);
        result.second = uint8_t(time.second);
        result.microseconds = uint32_t(time.micro);
    }
    *out = result;
    return true;
}

int answer(bool ok) { return ok ? ZV_DATETIME_OK : ZV_DATETIME_REFUSED; }

} // namespace

int zvshrParseDateTime(TFDateTime* out, const char16_t* text, int kind) {
    return answer(parse(out, text, kind, 0, Order::YMD));
}

int zvshrParseDateTimeEx(TFDateTime* out, const char16_t* text, int kind, int mode) {
    unsigned forms = mode != 0 ? kRegionalOrder | kFreeForms : kFreeForms;
    Order order = orderOfPattern(zvshrRegionalSettings()->shortDate.c_str());
    return answer(parse(out, text, kind, forms, order));
}

int zvshrParseDateTimeShortDate(TFDateTime* out, const char16_t* text, int kind,
                                const char16_t* shortDatePattern) {
    Order order = orderOfPattern(shortDatePattern != nullptr ? shortDatePattern : u"m/d/yyyy");
    return answer(parse(out, text, kind, kRegionalOrder, order));
}

int zvshrParseDateTimeRegional(TFDateTime* out, const char16_t* text, int kind,
                               const ZVRegionalSettings* regional) {
    if (regional != nullptr) return zvshrParseDateTimeShortDate(out, text, kind, regional->shortDate.c_str());
    return zvshrParseDateTimeLocal(out, text, kind);
}

int zvshrParseDateTimeLocal(TFDateTime* out, const char16_t* text, int kind) {
    std::shared_ptr<const ZVRegionalSettings> current = zvshrRegionalSettings();
    return zvshrParseDateTimeShortDate(out, text, kind, current->shortDate.c_str());
}
