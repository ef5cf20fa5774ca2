/*
 * Command-line values by column type (see typed_value.h).
 */
#include "host/program/typed_value.h"

#include <charconv>
#include <cmath>

#include "host/shr/datetime_readers.h"
#include "host/shr/wstr.h"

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

// A date, time or datetime as program text (the canonical forms the database gives
// back, fractions of seconds included, then the free forms year first), as the
// column's type holds it.
bool readDateTime(const std::string& text, int type, TFDateTime& out) {
    const int kind = type == 4 ? ZV_DATETIME_KIND_DATE : type == 5 ? ZV_DATETIME_KIND_TIME : ZV_DATETIME_KIND_DATETIME;
    return zvshrReadHostProgramDateTime(&out, zvshrUtf8ToUtf16(text).c_str(), kind) == ZV_DATETIME_OK;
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
