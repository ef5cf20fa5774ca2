/*
 * The typed comparisons of typed_compare.h. Every form first settles the nulls (a
 * null before a value, two nulls equal, the flag reporting it), then compares the
 * values; texts compare by an ICU collator of the root order, so the answer does not
 * depend on the process's locale.
 */
#include "base/typed_compare.h"

#include <unicode/coll.h>

#include <cfloat>
#include <memory>

#include "host/shr/wstr.h"

namespace {

// Orders two values of one type as -1, 0 or 1. A comparison first passes its null tests to one
// shared helper, which either decides the result or lets the values be compared by fields, by
// operator, by decimal comparison or by collator. The OrNull forms test the pointers and then hand
// over to the plain date and time forms, which dereference their arguments and so need valid
// pointers. The collator is the one piece of state, built at the first text comparison and shared
// by later ones.
int16_t setFlag(int32_t* isNull, bool value) {
    if (isNull != nullptr) *isNull = value ? 1 : 0;
    return 0;
}

// Settles two null markers: true when one of them is null, with the answer in *result.
bool nullsFirst(bool aNull, bool bNull, int32_t* isNull, int16_t* result) {
    // Written before the early return, so the flag is also cleared to 0 when both values are
    // present.
    setFlag(isNull, aNull || bNull);
    // A false answer leaves *result unset, and the caller must go on to compare the values.
    if (!aNull && !bNull) return false;
    *result = aNull == bNull ? 0 : (aNull ? -1 : 1);
    return true;
}

template <typename T>
int16_t threeWay(const T& a, const T& b) {
    // Only < is used, so two values of which neither is less, a NaN with any number for instance,
    // come out as 0.
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Brings a comparison answer of any magnitude to -1, 0 or 1, so 7 becomes 1.
int16_t sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

template <typename T>
int16_t comparePointed(const T* a, const T* b, int32_t* isNull) {
    int16_t result;
    if (nullsFirst(a == nullptr, b == nullptr, isNull, &result)) return result;
    return threeWay(*a, *b);
}

icu::Collator* collator() {
    // Initialised once, on first use; a null result is kept too, and texts then compare by wcscmp
    // for the life of the process.
    static std::unique_ptr<icu::Collator> instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        // Tertiary strength tells case and accents apart, so "a" and "A" are not equal.
        if (U_SUCCESS(status)) c->setStrength(icu::Collator::TERTIARY);
        return c;
    }();
    return instance.get();
}

int16_t collate(const char16_t* a, const char16_t* b) {
    icu::Collator* c = collator();
    if (c == nullptr) return sign(wcscmp(a, b));
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult r = c->compare(a, int32_t(wcslen(a)), b, int32_t(wcslen(b)), status);
    // A failed comparison falls back to wcscmp for this pair alone.
    if (U_FAILURE(status)) return sign(wcscmp(a, b));
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

const char16_t* textOf(const ZVRefString* s) { return s != nullptr ? s->text : nullptr; }

} // namespace

int16_t tfCompareDate(const TFDateTime* a, const TFDateTime* b, int32_t* isNull) {
    int16_t result;
    if (nullsFirst(tfDateIsNull(*a), tfDateIsNull(*b), isNull, &result)) return result;
    // The first differing field decides: 2023-12-31 against 2024-01-01 gives -1 on the year, and
    // the month and day are not looked at.
    if (a->year != b->year) return threeWay(a->year, b->year);
    if (a->month != b->month) return threeWay(a->month, b->month);
    return threeWay(a->day, b->day);
}

int16_t tfCompareTime(const TFDateTime* a, const TFDateTime* b, int32_t* isNull) {
    int16_t result;
    // An hour above 254 marks a null time, whatever the other fields hold.
    if (nullsFirst(a->hour > 254, b->hour > 254, isNull, &result)) return result;
    if (a->hour != b->hour) return threeWay(a->hour, b->hour);
    if (a->minute != b->minute) return threeWay(a->minute, b->minute);
    if (a->second != b->second) return threeWay(a->second, b->second);
    return threeWay(int32_t(a->microseconds), int32_t(b->microseconds));
}

int16_t tfCompareDateTime(const TFDateTime* a, const TFDateTime* b, int32_t* isNull) {
    int32_t dateNull = 0, timeNull = 0;
    int16_t result = tfCompareDate(a, b, &dateNull);
    // The time counts only when the dates tie, and two null dates tie as well.
    if (result == 0) result = tfCompareTime(a, b, &timeNull);
    setFlag(isNull, dateNull != 0 || timeNull != 0);
    return result;
}

int16_t tfCompareDateOrNull(const TFDateTime* a, const TFDateTime* b, int32_t* isNull) {
    int16_t result;
    if (nullsFirst(a == nullptr, b == nullptr, isNull, &result)) return result;
    // Both pointers are valid here; the inner call writes the flag again, now for a null held in
    // the dates themselves.
    return tfCompareDate(a, b, isNull);
}

int16_t tfCompareTimeOrNull(const TFDateTime* a, const TFDateTime* b, int32_t* isNull) {
    int16_t result;
    if (nullsFirst(a == nullptr, b == nullptr, isNull, &result)) return result;
    return tfCompareTime(a, b, isNull);
}

int16_t tfCompareDateTimeOrNull(const TFDateTime* a, const TFDateTime* b, int32_t* isNull) {
    int16_t result;
    if (nullsFirst(a == nullptr, b == nullptr, isNull, &result)) return result;
    return tfCompareDateTime(a, b, isNull);
}

int16_t tfCompareDoubleValue(double a, double b, int32_t* isNull) {
    int16_t result;
    // A plain double has no pointer to be null, so DBL_MAX stands for null and sorts before every
    // number instead of after them.
    if (nullsFirst(a == DBL_MAX, b == DBL_MAX, isNull, &result)) return result;
    return threeWay(a, b);
}

int16_t tfCompareDouble(const double* a, const double* b, int32_t* isNull) { return comparePointed(a, b, isNull); }
int16_t tfCompareReal(const float* a, const float* b, int32_t* isNull) { return comparePointed(a, b, isNull); }
int16_t tfCompareLong(const int32_t* a, const int32_t* b, int32_t* isNull) { return comparePointed(a, b, isNull); }
int16_t tfCompareULong(const uint32_t* a, const uint32_t* b, int32_t* isNull) { return comparePointed(a, b, isNull); }

int16_t tfCompareDecimal(const TFDecimal* a, const TFDecimal* b, int32_t* isNull) {
    int16_t result;
    if (nullsFirst(a == nullptr, b == nullptr, isNull, &result)) return result;
    bool aNull = tfDecimalIsNull(*a), bNull = tfDecimalIsNull(*b);
    if (aNull || bNull) return aNull == bNull ? 0 : (aNull ? -1 : 1);
    return sign(zvshrDecimalCompare(a, b));
}

int16_t tfCompareDecimalValue(TFDecimal a, TFDecimal b, int32_t* isNull) {
    int16_t result;
    // Passed by value, so null can only be a state of the decimal itself.
    if (nullsFirst(tfDecimalIsNull(a), tfDecimalIsNull(b), isNull, &result)) return result;
    return sign(zvshrDecimalCompare(&a, &b));
}

int16_t tfCompareString(const char16_t* a, const char16_t* b, int32_t* isNull) {
    int16_t result;
    if (nullsFirst(a == nullptr, b == nullptr, isNull, &result)) return result;
    return collate(a, b);
}

int16_t tfCompareCountedString(const ZVRefString* a, const ZVRefString* b, int32_t* isNull) {
    // A null reference becomes a null text and sorts first, while an empty text is still a value.
    return tfCompareString(textOf(a), textOf(b), isNull);
}
