/*
 * The texts of saved values (see export_text.h).
 */
#include "host/shr/export_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/shr/data_writer.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/display_format.h"

namespace {

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The digits of a value that does not fill its width from pairs (see putDigits).
char* putOtherDigits(char* out, int value, int width) {
    char digits[12];
    const char* end = std::to_chars(digits, digits + sizeof digits, value < 0 ? -value : value).ptr;
    if (value < 0) *out++ = '-';
    for (int n = int(end - digits); n < width; ++n) *out++ = '0';
    for (const char* d = digits; d < end; ++d) *out++ = *d;
    return out;
}

// The decimal digits of a value, zeros in front up to `width` (a year 0900 keeps
// them), written at `out`; answers the end. A value that fills its width (a day, a
// year of four digits) goes two digits at a time, inline: a date has three of them.
inline char* putDigits(char* out, int value, int width) {
    if (width == 2 && value >= 0 && value < 100) {
        std::memcpy(out, kPairs + 2 * value, 2);
        return out + 2;
    }
    if (width == 4 && value >= 0 && value < 10000) {
        std::memcpy(out, kPairs + 2 * (value / 100), 2);
        std::memcpy(out + 2, kPairs + 2 * (value % 100), 2);
        return out + 4;
    }
    return putOtherDigits(out, value, width);
}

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
    if (magnitude >= 1 && magnitude < 1e15 && value == std::trunc(value))
        return std::to_chars(out, limit, int64_t(value)).ptr;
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
    if (zvshrDecimalToAscii(out, ZV_DECIMAL_TEXT_CAPACITY, value) < 0) return out;
    return out + std::strlen(out);
}

char* zvshrExportDateTimeChars(const TFDateTime* value, int32_t kind, char* out) {
    const bool date = kind != ZV_DATA_KIND_TIME && !tfDateIsNull(*value);
    const bool time = kind != ZV_DATA_KIND_DATE && !tfTimeIsNull(*value);
    if (date) {
        out = putDigits(out, value->year + 1900, 4);
        *out++ = '-';
        out = putDigits(out, value->month + 1, 2);
        *out++ = '-';
        out = putDigits(out, value->day, 2);
    }
    if (time) {
        if (date) *out++ = ' ';
        out = putDigits(out, value->hour, 2);
        *out++ = ':';
        out = putDigits(out, value->minute, 2);
        *out++ = ':';
        out = putDigits(out, value->second, 2);
        if (value->microseconds && value->microseconds <= 999999) out = putFraction(out, value->microseconds);
    }
    return out;
}
