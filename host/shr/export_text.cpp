/*
 * The texts of saved values (see export_text.h).
 */
#include "host/shr/export_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/shr/data_writer.h"
#include "host/shr/digit_fields.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/display_format.h"

namespace {

// The microseconds of a fraction without trailing zeros, after the point.
char* putFraction(char* out, uint32_t microseconds) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06u", unsigned(microseconds));
    int end = 6;
    while (end > 1 && digits[end - 1] == '0') --end;
    *out++ = '.';
    for (int i = 0; i < end; ++i) *out++ = digits[i];
    return out;
}

}  // namespace

char* zvshrExportNumberChars(double value, char* out) {
    char* const limit = out + ZV_EXPORT_TEXT_CHARS;
    // Numbers a reader takes as they are written out (3000000000, 0.5) are saved in
    // plain digits; very large and very small ones with an exponent.
    const double magnitude = std::fabs(value);
    // A whole number (the common long column) by its integer digits, which read the
    // same as the fixed form and come much faster; -0 keeps its sign below.
    if (magnitude >= 1 && magnitude < 1e15 && value == std::trunc(value)) {
        if (value < 0) *out++ = '-';
        return zvshrPutUnsigned(out, uint64_t(magnitude));
    }
    if (std::isfinite(value) && (magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e16)))
        return std::to_chars(out, limit, value, std::chars_format::fixed).ptr;
    char16_t text[ZV_EXPORT_TEXT_CHARS];
    const int length = zvshrDoubleToRoundTripText(value, text, ZV_EXPORT_TEXT_CHARS - 1);
    for (int i = 0; i < length; ++i) *out++ = char(text[i]);
    return out;
}

char* zvshrExportDecimalChars(const TFDecimal* value, char* out) {
    // Written in place: the room holds the longest text and its terminator.
    static_assert(ZV_EXPORT_TEXT_CHARS >= ZV_DECIMAL_TEXT_CAPACITY);
    return tfDecimalIsNull(*value) ? out : zvshrDecimalChars(value, out);
}

char* zvshrExportDateTimeChars(const TFDateTime* value, int32_t kind, char* out) {
    const bool date = kind != ZV_DATA_KIND_TIME && !tfDateIsNull(*value);
    const bool time = kind != ZV_DATA_KIND_DATE && !tfTimeIsNull(*value);
    if (date) {
        out = zvshrPutDigits(out, value->year + 1900, 4);
        *out++ = '-';
        out = zvshrPutDigits(out, value->month + 1, 2);
        *out++ = '-';
        out = zvshrPutDigits(out, value->day, 2);
    }
    if (time) {
        if (date) *out++ = ' ';
        out = zvshrPutDigits(out, value->hour, 2);
        *out++ = ':';
        out = zvshrPutDigits(out, value->minute, 2);
        *out++ = ':';
        out = zvshrPutDigits(out, value->second, 2);
        if (value->microseconds && value->microseconds <= 999999) out = putFraction(out, value->microseconds);
    }
    return out;
}
