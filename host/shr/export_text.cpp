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

}  // namespace

std::u16string zvshrExportNumberText(double value) {
    // Numbers a reader takes as they are written out (3000000000, 0.5) are saved in
    // plain digits; very large and very small ones with an exponent.
    const double magnitude = std::fabs(value);
    if (std::isfinite(value) && (magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e16))) {
        char digits[64];
        const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed).ptr;
        return std::u16string(digits, end);
    }
    char16_t text[64];
    if (zvshrDoubleToRoundTripText(value, text, 63) < 0) return u"";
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

std::u16string zvshrExportDateTimeText(const TFDateTime* value, int32_t kind) {
    char text[40];
    std::u16string out;
    const bool date = kind != ZV_DATA_KIND_TIME && !tfDateIsNull(*value);
    const bool time = kind != ZV_DATA_KIND_DATE && !tfTimeIsNull(*value);
    if (date) {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", value->year + 1900, value->month + 1, value->day);
        out = ascii(text);
    }
    if (time) {
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", value->hour, value->minute, value->second);
        if (!out.empty()) out += u' ';
        out += ascii(text) + zvshrExportFractionText(value->microseconds);
    }
    return out;
}
