/*
 * Conversion of the literals of expression text. Numbers are read with "." as the
 * decimal point in every locale, so a definition compiles the same everywhere.
 */
#include "expr/expr_literals.h"

#include <charconv>
#include <cfloat>
#include <cstring>
#include <string>

namespace {

// The ASCII form of a number text, or empty when it holds anything else.
std::string asciiNumber(const char16_t* text) {
    std::string s;
    for (const char16_t* c = text; *c != 0; ++c) {
        if (*c > 0x7F)
            return {};
        s.push_back(char(*c));
    }
    return s;
}

}  // namespace

double tfExprNumberFromText(const char16_t* text) {
    std::string s = asciiNumber(text);
    double value = 0;
    const char* first = s.c_str();
    if (!s.empty() && *first == '+')
        ++first;
    auto [end, ec] = std::from_chars(first, s.c_str() + s.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Too small rounds to zero; too large is the largest finite double.
        bool tiny = false;
        for (const char* c = first; *c != 0; ++c)
            if ((*c == 'e' || *c == 'E') && c[1] == '-')
                tiny = true;
        value = tiny ? 0.0 : (s[0] == '-' ? -DBL_MAX : DBL_MAX);
    } else if (ec != std::errc()) {
        value = 0;
    }
    return value;
}

bool tfExprDecimalFromText(const char16_t* text, TFDecimal* out) {
    const char16_t* c = text;
    bool negative = false;
    if (*c == u'+' || *c == u'-')
        negative = *c++ == u'-';
    unsigned __int128 mantissa = 0;
    const unsigned __int128 limit = (unsigned __int128)1 << 96;
    int digits = 0;
    int scale = 0;
    bool point = false;
    bool any = false;
    for (; *c != 0; ++c) {
        if (*c == u'.' && !point) {
            point = true;
            continue;
        }
        if (*c < u'0' || *c > u'9')
            return false;
        any = true;
        if (mantissa == 0 && *c == u'0' && !point)
            continue;
        if (digits == 28 || scale == 28) {
            // Digits past what a decimal holds: those after the point are dropped,
            // those before it do not fit.
            if (!point)
                return false;
            continue;
        }
        mantissa = mantissa * 10 + unsigned(*c - u'0');
        if (mantissa >= limit)
            return false;
        if (mantissa != 0)
            ++digits;
        if (point)
            ++scale;
    }
    if (!any)
        return false;
    std::memset(out, 0, sizeof *out);
    for (int i = 0; i < 12; ++i)
        out->bytes[i] = uint8_t(mantissa >> (8 * i));
    out->bytes[14] = negative && mantissa != 0 ? 0x01 : 0x00;
    out->bytes[15] = uint8_t(scale);
    return true;
}

void tfExprDateTimeFromText(const char16_t* text, TFExprDateKind kind, TFDateTime* out) {
    if (zvshrParseDateTime(out, text, kind) == ZV_DATETIME_OK)
        return;
    if (zvshrParseDateTimeEx(out, text, kind, 1) == ZV_DATETIME_OK)
        return;
    // A literal no parser accepts is a null value, never a made-up date.
    std::memset(out, 0, sizeof *out);
    out->year = TF_DATE_NULL_YEAR;
    out->hour = TF_TIME_NULL_HOUR;
}
