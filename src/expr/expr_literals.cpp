/*
 * Conversion of the literals of expression text. Numbers are read with "." as the
 * decimal point in every locale, so a definition compiles the same everywhere.
 */
#include "expr/expr_literals.h"
#include "host/shr/datetime_readers.h"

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
    return zvshrDecimalFromText(out, text) == ZV_DECIMAL_OK;
}

void tfExprDateTimeFromText(const char16_t* text, TFExprDateKind kind, TFDateTime* out) {
    if (zvshrReadExpressionDateTime(out, text, kind) == ZV_DATETIME_OK) return;
    // A literal no parser accepts is a null value, never a made-up date.
    std::memset(out, 0, sizeof *out);
    out->year = TF_DATE_NULL_YEAR;
    out->hour = TF_TIME_NULL_HOUR;
}
