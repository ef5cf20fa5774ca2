/*
 * The host's reference-counted value objects (see value_objects.h).
 */
#include "host/shr/value_objects.h"

#include <atomic>
#include <new>

namespace {

// Holds a date-time or decimal in a heap object with an atomic reference count, tagged with the
// kind it was created as. The create functions go through make, which copies the value and blanks
// the half that a date or time does not carry. The getters compare the tag first, so a date asked
// for as a date-time fails and leaves the output untouched. A new object starts with one
// reference, which belongs to the caller, and the release that brings the count to zero deletes
// it.
enum class Kind { DateTime, Date, Time, Decimal };

}  // namespace

struct ZVShrValue {
    std::atomic<uint32_t> references{1};
    Kind kind;
    TFDateTime dateTime{};
    TFDecimal decimal{};
};

namespace {

int make(Kind kind, const TFDateTime* dateTime, const TFDecimal* decimal, ZVShrValue** out) {
    if (!out) return ZV_VALUE_FAILED;
    *out = nullptr;
    // *out is already null here, so a missing value or a failed allocation leaves the caller no
    // stale pointer.
    if (!dateTime && !decimal) return ZV_VALUE_FAILED;
    auto* object = new (std::nothrow) ZVShrValue;
    if (!object) return ZV_VALUE_FAILED;
    object->kind = kind;
    if (dateTime) {
        object->dateTime = *dateTime;
        // Supplies the hour or year for the blanked half, so dates made from different times of
        // one day agree in these fields.
        const TFDateTime null = tfNullDateTime();
        if (kind == Kind::Date) {
            object->dateTime.microseconds = 0;
            object->dateTime.hour = null.hour;
            object->dateTime.minute = object->dateTime.second = 0;
        } else if (kind == Kind::Time) {
            object->dateTime.year = null.year;
            object->dateTime.month = object->dateTime.day = 0;
        }
    }
    if (decimal) object->decimal = *decimal;
    *out = object;
    return ZV_VALUE_OK;
}

int getDateTime(Kind kind, const ZVShrValue* object, TFDateTime* out) {
    if (!object || !out || object->kind != kind) return ZV_VALUE_FAILED;
    *out = object->dateTime;
    return ZV_VALUE_OK;
}

}  // namespace

int zvshrDateTimeValueCreate(const TFDateTime* value, ZVShrValue** out) {
    return make(Kind::DateTime, value, nullptr, out);
}
int zvshrDateValueCreate(const TFDateTime* value, ZVShrValue** out) { return make(Kind::Date, value, nullptr, out); }
int zvshrTimeValueCreate(const TFDateTime* value, ZVShrValue** out) { return make(Kind::Time, value, nullptr, out); }
int zvshrDecimalValueCreate(const TFDecimal* value, ZVShrValue** out) {
    return make(Kind::Decimal, nullptr, value, out);
}

int zvshrDateTimeValueGet(const ZVShrValue* object, TFDateTime* out) { return getDateTime(Kind::DateTime, object, out); }
int zvshrDateValueGet(const ZVShrValue* object, TFDateTime* out) { return getDateTime(Kind::Date, object, out); }
int zvshrTimeValueGet(const ZVShrValue* object, TFDateTime* out) { return getDateTime(Kind::Time, object, out); }
int zvshrDecimalValueGet(const ZVShrValue* object, TFDecimal* out) {
    if (!object || !out || object->kind != Kind::Decimal) return ZV_VALUE_FAILED;
    *out = object->decimal;
    return ZV_VALUE_OK;
}

uint32_t zvshrValueAddRef(ZVShrValue* object) { return object ? ++object->references : 0; }

uint32_t zvshrValueRelease(ZVShrValue* object) {
    if (!object) return 0;
    // The decrement's own result is kept, because after it another thread may already have deleted
    // the object.
    const uint32_t left = --object->references;
    if (left == 0) delete object;
    return left;
}
