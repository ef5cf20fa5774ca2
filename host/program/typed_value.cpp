/*
 * Command-line values by column type (see typed_value.h).
 */
#include "program/typed_value.h"

#include <charconv>
#include <cmath>

#include "shr/wstr.h"

namespace tabulaform {
namespace {

bool isNullWord(const std::string& text) {
    if (text.size() != 5) return false;
    std::string lower;
    for (char c : text) lower.push_back(char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    return lower == "null!";
}

template <typename T>
bool readWhole(std::string_view text, T& out) {
    if (text.empty() || text[0] == '+') return false;
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Fixed-width digits at a position.
bool digits(std::string_view text, size_t at, size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

bool readDate(std::string_view text, int& y, int& m, int& d) {
    return text.size() == 10 && text[4] == '-' && text[7] == '-' && digits(text, 0, 4, y) && digits(text, 5, 2, m) &&
           digits(text, 8, 2, d);
}

bool readTime(std::string_view text, int& h, int& mi, int& s) {
    return text.size() == 8 && text[2] == ':' && text[5] == ':' && digits(text, 0, 2, h) && digits(text, 3, 2, mi) &&
           digits(text, 6, 2, s);
}

bool readDateTime(std::string_view text, int type, TFDateTime& out) {
    int y = 2000, m = 1, d = 1, h = 0, mi = 0, s = 0;
    bool ok = false;
    if (type == 4) ok = readDate(text, y, m, d);
    if (type == 5) ok = readTime(text, h, mi, s);
    if (type == 3)
        ok = text.size() == 19 && text[10] == ' ' && readDate(text.substr(0, 10), y, m, d) &&
             readTime(text.substr(11), h, mi, s);
    if (!ok || zvshrDateTimeMake(&out, y, m, d, h, mi, s, 0) != 0) return false;
    if (type == 4) out.hour = TF_TIME_NULL_HOUR;
    if (type == 5) out.year = TF_DATE_NULL_YEAR;
    return true;
}

} // namespace

const void* TypedValue::data() const {
    switch (kind) {
    case 1: return text.c_str();
    case 2: return &number;
    case 3: case 4: case 5: return &dateTime;
    case 10: return &decimal;
    case 12: return &longValue;
    case 13: return &ulongValue;
    default: return nullptr;
    }
}

bool readTypedValue(const std::string& text, int32_t columnType, TypedValue& out) {
    out = TypedValue{};
    out.kind = columnType == 6 ? 1 : columnType == 11 ? 2 : columnType;
    if (isNullWord(text)) {
        out.isNull = true;
        return true;
    }
    switch (columnType) {
    case 1: case 6: out.text = zvshrUtf8ToUtf16(text); return true;
    case 2: case 11: {
        double v = 0;
        if (!readWhole(text, v) || !std::isfinite(v)) return false;
        if (columnType == 11 && std::fabs(v) > 3.4028234663852886e+38) return false;
        out.number = v;
        return true;
    }
    case 12: return readWhole(text, out.longValue);
    case 13: return text[0] != '-' && readWhole(text, out.ulongValue);
    case 10: {
        // Only plain digits with an optional sign and "." make a decimal here.
        double check = 0;
        if (!readWhole(text, check) || text.find_first_of("eE") != std::string::npos) return false;
        return zvshrDecimalFromText(&out.decimal, zvshrUtf8ToUtf16(text).c_str()) == ZV_DECIMAL_OK;
    }
    case 3: case 4: case 5: return readDateTime(text, columnType, out.dateTime);
    default: return false;
    }
}

} // namespace tabulaform
