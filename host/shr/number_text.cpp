/*
 * Number texts; see number_text.h. One scanner serves both forms: it checks the
 * text and, when asked, writes the C form as it goes.
 */
#include "host/shr/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "host/shr/regional.h"

namespace {

// Checks number texts and turns them into the C form or into values. The yes-or-no functions run
// scan without an output, while the rewriting ones go through rewrite, which tries two separator
// pairs in turn; their order is what tells those functions apart. regionalSeparators fills in from
// the settings what a caller leaves at 0. The two readers at the end, for a 32-bit value and a
// double, share only the blank and digit tests with the scanner and accept no thousands
// separators.
bool isBlank(char16_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char16_t c) { return c >= '0' && c <= '9'; }

struct Separators {
    char16_t decimal;
    char16_t thousands;  // 0: no grouping
};

Separators plainSeparators() { return {u'.', u','}; }

Separators regionalSeparators(char16_t decimal, char16_t thousands) {
    if (decimal == 0 || thousands == 0) {
        auto r = zvshrRegionalSettings();
        if (decimal == 0) decimal = r->decimalChar();
        if (thousands == 0) thousands = r->thousandChar();
    }
    // The decimal reading wins when both are the same. scan tests for the thousands separator
    // first, so without this "1,234" with two commas would read as 1234 instead of 1.234.
    if (thousands == decimal) thousands = 0;
    return {decimal, thousands};
}

// Scans a number text; appends its C form to out when out is given.
bool scan(const char16_t* s, Separators sep, std::u16string* out) {
    if (s == nullptr) return false;
    auto emit = [&](char16_t c) {
        if (out) out->push_back(c);
    };
    while (isBlank(*s)) ++s;
    // A plus sign is accepted but not written, since the C form has only "-".
    if (*s == '+' || *s == '-') {
        if (*s == '-') emit(u'-');
        ++s;
    }
    int groupDigits = 0;   // digits since the start or the last separator
    bool grouped = false;  // a thousands separator was seen
    bool anyDigit = false;
    while (true) {
        if (isDigit(*s)) {
            emit(*s++);
            ++groupDigits;
            anyDigit = true;
            if (grouped && groupDigits > 3) return false;
            continue;
        }
        // A separator counts only between digits. In "1," the comma stays unread and the test for
        // the end of the text refuses it.
        if (sep.thousands != 0 && *s == sep.thousands && anyDigit && isDigit(s[1])) {
            // The group just ended is checked here: "1234,567" fails because its first group has 4
            // digits, "1,23,456" because its second has 2.
            if ((grouped && groupDigits != 3) || (!grouped && groupDigits > 3)) return false;
            grouped = true;
            groupDigits = 0;
            ++s;
            continue;
        }
        break;
    }
    // The last group has no separator after it, so it is checked here: "1,23" is refused.
    if (grouped && groupDigits != 3) return false;
    if (*s == sep.decimal) {
        ++s;
        // The point is written only when digits follow, with a 0 before it if none came earlier:
        // "5." gives "5" and ".5" gives "0.5".
        if (isDigit(*s)) {
            if (!anyDigit) emit(u'0');
            emit(u'.');
        }
        while (isDigit(*s)) {
            emit(*s++);
            anyDigit = true;
        }
    }
    if (!anyDigit) return false;
    if (*s == 'e' || *s == 'E') {
        ++s;
        emit(u'e');
        if (*s == '+' || *s == '-') {
            if (*s == '-') emit(u'-');
            ++s;
        }
        // By now out may hold a partial text such as "12e", so its content counts only when scan
        // answers true.
        if (!isDigit(*s)) return false;
        while (isDigit(*s)) emit(*s++);
    }
    while (isBlank(*s)) ++s;
    return *s == 0;
}

// Writes the C form of the first of the forms that reads the text.
int rewrite(char16_t* out, size_t capacity, const char16_t* text, Separators first, Separators second) {
    // Emptying out first covers each failure below. It also means that text must not lie in the
    // same buffer, as it would be gone before scan reads it.
    if (capacity > 0) out[0] = 0;
    std::u16string c;
    if (!scan(text, first, &c)) {
        // Drops what the refused first attempt already wrote.
        c.clear();
        if (!scan(text, second, &c)) return ZV_NUMBER_TEXT_NOT_NUMBER;
    }
    if (c.size() + 1 > capacity) return ZV_NUMBER_TEXT_BUFFER_TOO_SMALL;
    c.copy(out, c.size());
    out[c.size()] = 0;
    return ZV_NUMBER_TEXT_OK;
}

}  // namespace

bool zvshrIsNumberText(const char16_t* text) {
    return scan(text, plainSeparators(), nullptr) || scan(text, regionalSeparators(0, 0), nullptr);
}

bool zvshrIsPlainNumberText(const char16_t* text) { return scan(text, plainSeparators(), nullptr); }

bool zvshrIsRegionalNumberText(const char16_t* text, char16_t decimalSeparator, char16_t thousandsSeparator) {
    return scan(text, regionalSeparators(decimalSeparator, thousandsSeparator), nullptr);
}

int zvshrNumberTextNormalize(char16_t* out, size_t capacity, const char16_t* text) {
    return rewrite(out, capacity, text, plainSeparators(), regionalSeparators(0, 0));
}

int zvshrNormalizeRegionalNumber(char16_t* out, size_t capacity, const char16_t* text, char16_t decimalSeparator,
                                 char16_t thousandsSeparator) {
    Separators sep = regionalSeparators(decimalSeparator, thousandsSeparator);
    // Passing one pair twice leaves no other form to fall back on; the second attempt just repeats
    // the refusal.
    return rewrite(out, capacity, text, sep, sep);
}

int zvshrNumberTextToC(char16_t* out, size_t capacity, const char16_t* text) {
    // With a decimal comma and a thousands point in the settings, "1,234" becomes "1.234" here,
    // but "1234" in zvshrNumberTextNormalize.
    return rewrite(out, capacity, text, regionalSeparators(0, 0), plainSeparators());
}

int zvshrTextToULong(const char16_t* text, uint32_t* out) {
    if (text == nullptr) return ZV_NUMBER_TEXT_NOT_NUMBER;
    const char16_t* s = text;
    while (isBlank(*s)) ++s;
    if (*s == '+') ++s;
    if (!isDigit(*s)) return ZV_NUMBER_TEXT_NOT_NUMBER;
    uint64_t value = 0;
    bool overflow = false;
    for (; isDigit(*s); ++s) {
        value = value * 10 + uint64_t(*s - '0');
        // Holding the value at the limit keeps the next step far inside 64 bits however long the
        // text is. The loop reads on so that "4294967296x" answers not a number rather than
        // overflow.
        if (value > 0xFFFFFFFFu) {
            overflow = true;
            value = 0xFFFFFFFFu;
        }
    }
    while (isBlank(*s)) ++s;
    if (*s != 0) return ZV_NUMBER_TEXT_NOT_NUMBER;
    if (overflow) return ZV_NUMBER_TEXT_OVERFLOW;
    *out = uint32_t(value);
    return ZV_NUMBER_TEXT_OK;
}

double zvshrStrToDouble(const char16_t* text, const char16_t** end, bool* overflow) {
    if (overflow) *overflow = false;
    // Set before any early return, so a text without a number reports its own start.
    if (end) *end = text;
    if (!text) return 0;
    const char16_t* p = text;
    while (isBlank(*p)) ++p;
    std::string narrow;
    const char16_t* q = p;
    if (*q == '+' || *q == '-') narrow += char(*q++);
    const size_t signLength = narrow.size();
    while (isDigit(*q)) narrow += char(*q++);
    if (*q == '.') {
        narrow += '.';
        ++q;
        while (isDigit(*q)) narrow += char(*q++);
    }
    const size_t mantissa = narrow.size() - signLength;
    // A lone "." is no mantissa; *end then still points at the text's start.
    if (mantissa == 0 || (mantissa == 1 && narrow.back() == '.')) return 0;
    if (*q == 'e' || *q == 'E') {
        const char16_t* e = q + 1;
        std::string exponent = "e";
        if (*e == '+' || *e == '-') exponent += char(*e++);
        // The exponent is taken only if it has a digit: "12e+" reads as 12 and *end points at the
        // "e".
        if (isDigit(*e)) {
            while (isDigit(*e)) exponent += char(*e++);
            narrow += exponent;
            q = e;
        }
    }
    const char* first = narrow.c_str();
    // std::from_chars accepts a leading "-" but no "+".
    if (*first == '+') ++first;
    double value = 0;
    const auto result = std::from_chars(first, narrow.c_str() + narrow.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond the range: too large is an overflow (the infinity of its sign), too
        // small becomes 0. The size is the count of integer digits plus the exponent.
        long magnitude = 0;
        size_t i = signLength;
        while (i < narrow.size() && narrow[i] == '0') ++i;
        for (; i < narrow.size() && isDigit(char16_t(narrow[i])); ++i) ++magnitude;
        const size_t e = narrow.find('e');
        if (e != std::string::npos) magnitude += std::strtol(narrow.c_str() + e + 1, nullptr, 10);
        // For "1e400" the magnitude is 1 + 400 = 401, an overflow; for "1e-400" it is 1 - 400 =
        // -399, so the value becomes 0.
        if (magnitude > 0) {
            if (overflow) *overflow = true;
            value = narrow[0] == '-' ? -HUGE_VAL : HUGE_VAL;
        } else {
            value = 0;
        }
    }
    if (end) *end = q;
    return value;
}
