/*
 * The texts of saved values (see export_text.h).
 */
#include "host/shr/export_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "host/shr/data_writer.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/display_format.h"

namespace {

std::u16string ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

// The decimal digits of a value, zeros in front up to `width` (a year 0900 keeps
// them), written at `out`; answers the end.
char16_t* putDigits(char16_t* out, int value, int width) {
    char digits[12];
    const char* end = std::to_chars(digits, digits + sizeof digits, value < 0 ? -value : value).ptr;
    if (value < 0) *out++ = u'-';
    for (int n = int(end - digits); n < width; ++n) *out++ = u'0';
    for (const char* d = digits; d < end; ++d) *out++ = char16_t(*d);
    return out;
}

}  // namespace

void zvshrExportNumberInto(double value, std::u16string& out) {
    // Numbers a reader takes as they are written out (3000000000, 0.5) are saved in
    // plain digits; very large and very small ones with an exponent.
    const double magnitude = std::fabs(value);
    // A whole number (the common long column) by its integer digits, which read the
    // same as the fixed form and come much faster; -0 keeps its sign below.
    if (magnitude >= 1 && magnitude < 1e15 && value == std::trunc(value)) {
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, int64_t(value)).ptr;
        for (const char* d = digits; d < end; ++d) out += char16_t(*d);
        return;
    }
    if (std::isfinite(value) && (magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e16))) {
        char digits[64];
        const char* end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed).ptr;
        for (const char* d = digits; d < end; ++d) out += char16_t(*d);
        return;
    }
    char16_t text[64];
    if (zvshrDoubleToRoundTripText(value, text, 63) >= 0) out += text;
}

std::u16string zvshrExportNumberText(double value) {
    std::u16string text;
    zvshrExportNumberInto(value, text);
    return text;
}

std::u16string zvshrExportDecimalText(const TFDecimal* value) {
    char16_t text[80];
    if (zvshrDecimalToText(text, 80, value) < 0) return u"";
    return text;
}

std::u16string zvshrExportFractionText(uint32_t microseconds) {
    if (microseconds == 0 || microseconds > 999999) return u"";
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06u", unsigned(microseconds));
    int end = 6;
    while (end > 1 && digits[end - 1] == '0') --end;
    digits[end] = '\0';
    return u"." + ascii(digits);
}

void zvshrExportDateTimeInto(const TFDateTime* value, int32_t kind, std::u16string& out) {
    const bool date = kind != ZV_DATA_KIND_TIME && !tfDateIsNull(*value);
    const bool time = kind != ZV_DATA_KIND_DATE && !tfTimeIsNull(*value);
    char16_t text[64];
    char16_t* end = text;
    if (date) {
        end = putDigits(end, value->year + 1900, 4);
        *end++ = u'-';
        end = putDigits(end, value->month + 1, 2);
        *end++ = u'-';
        end = putDigits(end, value->day, 2);
    }
    if (time) {
        if (date) *end++ = u' ';
        end = putDigits(end, value->hour, 2);
        *end++ = u':';
        end = putDigits(end, value->minute, 2);
        *end++ = u':';
        end = putDigits(end, value->second, 2);
    }
    out.append(text, size_t(end - text));
    if (time && value->microseconds) out += zvshrExportFractionText(value->microseconds);
}

std::u16string zvshrExportDateTimeText(const TFDateTime* value, int32_t kind) {
    std::u16string text;
    zvshrExportDateTimeInto(value, kind, text);
    return text;
}
