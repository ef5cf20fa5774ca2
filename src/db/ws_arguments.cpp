/*
 * Report values made into web-service arguments.
 */
#include "db/ws_arguments.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "db/ws_binding.h"
#include "db/ws_types.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/wstr.h"

namespace {

// The value truncated toward zero when it lies within T's range.
template <class T>
bool truncated(double value, T* out) {
    // A NaN makes both range comparisons below false, so without this test it would reach the
    // integer conversion, which is undefined for it.
    if (std::isnan(value)) return false;
    const double whole = std::trunc(value);
    // The fraction is dropped before the range test: for a uint8_t 255.9 becomes 255 and passes,
    // -0.9 becomes zero and passes, and 256.0 is refused with out left unset.
    if (whole < double(std::numeric_limits<T>::lowest()) || whole > double(std::numeric_limits<T>::max()))
        return false;
    *out = T(whole);
    return true;
}

}  // namespace

std::u16string tfWSDateTimeText(const TFDateTime& value) {
    char16_t text[40] = {};
    if (zvshrDateTimeToText(&value, text, 40) <= 0) return {};
    std::u16string out = text;
    // "yyyy-mm-dd hh:mm:ss:ffffff" to "yyyy-mm-ddThh:mm:ss.ffffff"; a date alone is midnight.
    if (out.size() == 10) return out + u"T00:00:00";
    // Index 10 is the character after the ten of the date and index 19 the one after the seconds;
    // the size tests let a text without a fraction, 19 characters long, through with only the T
    // put in.
    if (out.size() > 10 && out[10] == u' ') out[10] = u'T';
    if (out.size() > 19 && out[19] == u':') out[19] = u'.';
    return out;
}

std::u16string tfWSDecimalText(const TFDecimal& value) {
    char16_t text[ZV_DECIMAL_TEXT_CAPACITY] = {};
    zvshrDecimalToText(text, ZV_DECIMAL_TEXT_CAPACITY, &value);
    return text;
}

// Gives back the setter's own result, kWSArgumentRefused when the value does not fit the
// parameter's type, or 1 when the code is none of those listed and nothing was set.
int32_t tfWSSetNumberArg(TFWSMethodCall* call, int32_t position, int32_t code, double value) {
    switch (code) {
    case TF_WS_BYTE: {
        uint8_t v;
        return truncated(value, &v) ? call->SetArgByte(position, v) : kWSArgumentRefused;
    }
    case TF_WS_SBYTE: {
        int8_t v;
        return truncated(value, &v) ? call->SetArgSByte(position, v) : kWSArgumentRefused;
    }
    case TF_WS_INT16: {
        int16_t v;
        return truncated(value, &v) ? call->SetArgInt16(position, v) : kWSArgumentRefused;
    }
    case TF_WS_UINT16: {
        uint16_t v;
        return truncated(value, &v) ? call->SetArgUInt16(position, v) : kWSArgumentRefused;
    }
    case TF_WS_INT32: {
        int32_t v;
        return truncated(value, &v) ? call->SetArgInt32(position, v) : kWSArgumentRefused;
    }
    case TF_WS_UINT32: {
        uint32_t v;
        return truncated(value, &v) ? call->SetArgUInt32(position, v) : kWSArgumentRefused;
    }
    case TF_WS_INT64: {
        int64_t v;
        return truncated(value, &v) ? call->SetArgInt64(position, v) : kWSArgumentRefused;
    }
    case TF_WS_UINT64: {
        uint64_t v;
        return truncated(value, &v) ? call->SetArgUInt64(position, v) : kWSArgumentRefused;
    }
    case TF_WS_SINGLE:
        // Only finite values beyond float's range are refused; infinities and NaN have a float
        // form and are passed on.
        if (std::isfinite(value) && std::fabs(value) > double(std::numeric_limits<float>::max()))
            return kWSArgumentRefused;
        return call->SetArgSingle(position, float(value));
    case TF_WS_DOUBLE:
        return call->SetArgDouble(position, value);
    case TF_WS_BOOLEAN:
        // Only exactly 1 counts as true: 0.5, 2 and -1 all give false.
        return call->SetArgBoolean(position, value == 1.0);
    default:
        return 1;
    }
}

int32_t tfWSSetDecimalArg(TFWSMethodCall* call, int32_t position, int32_t code, const TFDecimal& value) {
    const std::u16string text = tfWSDecimalText(value);
    if (code == TF_WS_DECIMAL) return call->SetArgDecimal(position, text.c_str());
    if (code != TF_WS_INT64 && code != TF_WS_UINT64) return 1;
    // The whole part is parsed from the text and not through a double, which would turn
    // 9007199254740993 into 9007199254740992. "12.75" gives "12"; without a point, find returns
    // npos and the whole text is kept.
    const std::string digits = zvshrUtf16ToUtf8(text.substr(0, text.find(u'.')));
    const char* end = digits.data() + digits.size();
    if (code == TF_WS_INT64) {
        int64_t v = 0;
        auto [ptr, ec] = std::from_chars(digits.data(), end, v);
        // Digits beyond the type's range set ec, and any character left unread makes ptr differ
        // from end.
        if (ec != std::errc() || ptr != end) return kWSArgumentRefused;
        return call->SetArgInt64(position, v);
    }
    uint64_t v = 0;
    // For an unsigned type from_chars accepts no minus sign, so "-5" is refused, not wrapped
    // round.
    auto [ptr, ec] = std::from_chars(digits.data(), end, v);
    if (ec != std::errc() || ptr != end) return kWSArgumentRefused;
    return call->SetArgUInt64(position, v);
}

// No type code is tested here, so the caller must choose this for a date-time parameter itself.
int32_t tfWSSetDateTimeArg(TFWSMethodCall* call, int32_t position, const TFDateTime& value) {
    const std::u16string text = tfWSDateTimeText(value);
    return call->SetArgDateTime(position, text.c_str());
}
