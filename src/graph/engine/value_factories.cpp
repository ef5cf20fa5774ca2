/*
 * Values made from a text, from a host value and from a report item (value.h).
 */
#include <new>

#include "graph/engine/report_item_calls.h"
#include "graph/engine/text_object.h"
#include "graph/engine/value.h"
#include "host/shr/decimal.h"
#include "host/vm/host_types.h"

namespace {

// A null text has no colon, so it answers false like an empty one.
bool hasColon(const char16_t* text) {
    for (; text && *text; ++text)
        if (*text == ':') return true;
    return false;
}

}  // namespace

// With hint 0 the readings go from narrow to wide: date-time, number, then string, which takes
// what is left. A hint of 2 or more allows only its own reading and answers -1 if that fails, with
// *out null. A hint of 1 skips both tests and makes a string at once, so "12" stays a text.
int32_t BGRValue::FromText(const BGRObject& owner, BGRText* text, const char16_t* source, BGRValue** out,
                           int32_t hint) {
    *out = nullptr;
    try {
        if (hint == 0 || hint >= kBGRDateTime) {
            // A time of day alone counts only when written with a colon.
            TFDateTime parsed = tfNullDateTime();
            // Digits alone that the parser accepts as a time have a null date and no colon, so
            // with hint 0 they go on to the number test, while "14:30" becomes a date-time value.
            const bool isDateTime = BGRDateTimeValue::ParseText(source, &parsed) &&
                                    (!tfDateIsNull(parsed) || hasColon(source));
            if (isDateTime) {
                *out = owner.Make<BGRDateTimeValue>(text, &parsed);
                return 0;
            }
            if (hint != 0) return -1;
        }
        if (hint == 0 || hint == kBGRNumber) {
            // The probe lives only for this test and has no text object. It lends its SetText, so
            // that the same rules decide here and when a number value is later set from a text.
            BGRNumberValue probe(owner.Place(), nullptr, 0);
            if (probe.SetText(source) == 0) {
                double number = 0;
                probe.GetDouble(&number);
                *out = owner.Make<BGRNumberValue>(text, number);
                return 0;
            }
            if (hint != 0) return -1;
        }
        *out = owner.Make<BGRStringValue>(text, source);
        return 0;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

int32_t BGRValue::FromHostValue(const BGRObject* owner, BGRText* text, const BGRHostValue* value, BGRValue** out) {
    // The null flag is tested before the arguments, so -4 wins over -1 and -3. These early answers
    // leave *out as it was; the later ones leave it null.
    if (value && (value->flags & ZVVM_FLAG_NULL)) return -4;
    if (!owner) return -1;
    if (!value) return -2;
    if (!out) return -3;
    *out = nullptr;
    // Depending on the type, the value field holds either the number itself in its low bits or the
    // address of the data.
    const void* pointed = reinterpret_cast<const void*>(value->value);
    double number = 0;
    switch (value->type) {
    // The cast restores the sign: low bits 0xFFFF give -1 here and 65535 under ZVVM_UINT16.
    case ZVVM_INT16: number = int16_t(value->value & 0xFFFF); break;
    case ZVVM_LONG: number = int32_t(value->value & 0xFFFFFFFF); break;
    case ZVVM_REAL: {
        // The low 32 bits are the float's own bit pattern, copied and not converted: 0x3F800000
        // gives 1.0.
        const uint32_t bits = uint32_t(value->value & 0xFFFFFFFF);
        float f;
        static_assert(sizeof f == sizeof bits);
        __builtin_memcpy(&f, &bits, sizeof f);
        number = f;
        break;
    }
    case ZVVM_NUMBER:
        if (!pointed) return -5;
        number = *static_cast<const double*>(pointed);
        break;
    case ZVVM_DECIMAL:
        if (!pointed) return -15;
        number = zvshrDecimalToDouble(static_cast<const TFDecimal*>(pointed));
        break;
    case ZVVM_UINT16: number = uint16_t(value->value & 0xFFFF); break;
    case ZVVM_ULONG: number = uint32_t(value->value & 0xFFFFFFFF); break;
    case ZVVM_TEXT:
        if (!pointed) return -7;
        try {
            *out = owner->Make<BGRStringValue>(text, static_cast<const char16_t*>(pointed));
            return 0;
        } catch (const std::bad_alloc&) {
            return -8;
        }
    case ZVVM_DATE:
    case ZVVM_TIME:
    case ZVVM_DATETIME: {
        if (!pointed) return value->type == ZVVM_DATE ? -9 : value->type == ZVVM_TIME ? -10 : -11;
        // Works on a copy, since the next lines blank the half that the type does not carry and
        // the host's record must stay as it is.
        TFDateTime record = *static_cast<const TFDateTime*>(pointed);
        if (value->type == ZVVM_DATE) record.hour = TF_TIME_NULL_HOUR;
        if (value->type == ZVVM_TIME) record.year = TF_DATE_NULL_YEAR;
        try {
            *out = owner->Make<BGRDateTimeValue>(text, &record);
            return 0;
        } catch (const std::bad_alloc&) {
            return -13;
        }
    }
    default: return -14;
    }
    try {
        *out = owner->Make<BGRNumberValue>(text, number);
        return 0;
    } catch (const std::bad_alloc&) {
        return -6;
    }
}

int32_t BGRValue::FromReportItem(const BGRObject* owner, BGRText* text, HWND__* window, int32_t itemRow,
                                 int32_t itemColumn, BGRValue** out) {
    if (!owner) return -1;
    if (!window) return -2;
    if (!out) return -3;
    *out = nullptr;
    // The column's type only picks the class; types 3, 4 and 5 share the date-time one. The value
    // starts empty and fills itself through ReadItem.
    const int16_t type = tfGraphColumnType(window, itemColumn);
    BGRValue* made = nullptr;
    try {
        switch (type) {
        case 1: made = owner->Make<BGRStringValue>(text, u""); break;
        case 2: made = owner->Make<BGRNumberValue>(text, 0.0); break;
        case 3: case 4: case 5: made = owner->Make<BGRDateTimeValue>(text, nullptr); break;
        // Here -4 means an unknown column type, while in FromHostValue it means a null value.
        default: return -4;
        }
    } catch (const std::bad_alloc&) {
        return type == 1 ? -8 : type == 2 ? -6 : -10;
    }
    made->ReadItem(window, itemRow, itemColumn);
    *out = made;
    return 0;
}
