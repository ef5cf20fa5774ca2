/*
 * Reading edit-mask texts back as values (see mask_value.h): through the
 * regional number and date readers, so that a value shown reads back as the
 * same value. Showing a value is the mask formatter's (mask_format.cpp).
 */
#include "host/shr/mask_value.h"

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/mask_state.h"
#include "host/shr/number_text.h"

namespace {

int dateKind(int maskKind) {
    switch (maskKind) {
    case ZV_MASK_DATE: return ZV_DATETIME_KIND_DATE;
    case ZV_MASK_TIME: return ZV_DATETIME_KIND_TIME;
    default: return ZV_DATETIME_KIND_DATETIME;
    }
}

} // namespace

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
