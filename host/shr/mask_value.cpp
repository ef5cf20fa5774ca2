/*
 * Values of edit masks (see mask_value.h): formatting goes through the
 * display formats in edit mode, reading through the regional number and date
 * readers, so that a value shown reads back as the same value.
 */
#include "shr/mask_value.h"

#include <vector>

#include "shr/display_format.h"
#include "shr/mask_state.h"
#include "shr/number_text.h"

namespace {

int dateKind(int maskKind) {
    switch (maskKind) {
    case ZV_MASK_DATE: return ZV_DATETIME_KIND_DATE;
    case ZV_MASK_TIME: return ZV_DATETIME_KIND_TIME;
    default: return ZV_DATETIME_KIND_DATETIME;
    }
}

} // namespace

std::u16string zvMaskValueText(const ZVMaskState* state, const ZVMaskValue& v) {
    int kind = zvshrMaskKind(state);
    if (kind == ZV_MASK_STRING) return v.text ? v.text : u"";
    char16_t plain[64] = {};
    if (kind == ZV_MASK_NUMBER) {
        TFDecimal d{};
        if (zvshrDecimalFromDouble(&d, v.number) == ZV_DECIMAL_OK) zvshrDecimalToText(plain, 64, &d);
    } else if (kind == ZV_MASK_DECIMAL) {
        zvshrDecimalToText(plain, 64, &v.decimal);
    } else {
        zvshrDateTimeToText(&v.dateTime, plain, 64);
    }
    const char16_t* mask = zvshrMaskPattern(state);
    if (!mask[0]) return plain;
    std::vector<char16_t> format(256);
    for (;;) {
        int rc = zvshrFormatCompile(format.data(), mask, uint32_t(format.size()), zvshrMaskFormatKind(kind),
                                    ZV_FORMAT_MODE_EDIT, nullptr, 0);
        if (rc == ZV_FORMAT_OK) break;
        if (rc != ZV_FORMAT_TOO_SMALL) return plain;
        format.resize(format.size() * 2);
    }
    char16_t out[256] = {};
    if (kind == ZV_MASK_NUMBER) zvshrFormatNumber(out, 255, format.data(), v.number, 0, nullptr);
    else if (kind == ZV_MASK_DECIMAL) zvshrFormatDecimal(out, 255, format.data(), &v.decimal, 0, nullptr);
    else zvshrFormatDateTime(out, 255, format.data(), &v.dateTime, 0, nullptr);
    return out;
}

bool zvMaskReadValue(const ZVMaskState* state, const char16_t* text, ZVMaskValue* out) {
    if (!text || !out) return false;
    ZVMaskValue v{};
    v.text = text;
    v.isNull = text[0] ? 0 : 1;
    int kind = zvshrMaskKind(state);
    if (!v.isNull && (kind == ZV_MASK_NUMBER || kind == ZV_MASK_DECIMAL)) {
        char16_t cform[64];
        if (zvshrNumberTextToC(cform, 64, text) != ZV_NUMBER_TEXT_OK) return false;
        if (zvshrDecimalFromText(&v.decimal, cform) != ZV_DECIMAL_OK) return false;
        v.number = zvshrDecimalToDouble(&v.decimal);
    } else if (!v.isNull && kind != ZV_MASK_STRING) {
        // The order the mask shows first (a day-first mask reads back whatever
        // the regional order), then the regional order.
        const char16_t* mask = zvshrMaskPattern(state);
        bool read = mask[0] && std::u16string(mask).find(u'[') == std::u16string::npos &&
                    zvshrParseDateTimeShortDate(&v.dateTime, text, dateKind(kind), mask) == ZV_DATETIME_OK;
        if (!read && zvshrParseDateTimeLocal(&v.dateTime, text, dateKind(kind)) != ZV_DATETIME_OK) return false;
    }
    *out = v;
    return true;
}
