/*
 * The values expressions compute, as the evaluators and the built-in functions pass
 * them. There is no separate null flag: each representation carries its own null.
 *
 *   number   double; null is the largest finite double (TF_NUMBER_NULL)
 *   decimal  TFDecimal (host/shr/decimal.h); null is its null flag
 *   date     TFDateTime (host/shr/datetime.h); a date has a null time part, a time a null
 *            date part, a datetime neither; the null value has both parts null
 *   text     arguments are TFText, a view of UTF-16 code units that the caller keeps
 *            alive for the call (std::nullopt is the null text); results are
 *            TFTextResult, a string the caller owns (std::nullopt is null). The
 *            evaluators copy a result into a reference-counted block of the report
 *            heap; the functions themselves never touch a heap of the report.
 *   boolean  int16_t, 0 or 1; conditions have no null (a null operand is false)
 *
 * Whole-number arguments (positions, counts, lengths, digits, codes) are the number
 * truncated toward zero into 32 bits (tfWholeNumber).
 */
#pragma once
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/refstring.h"

constexpr double TF_NUMBER_NULL = DBL_MAX;

// The longest text a text operation builds; a longer result is null.
constexpr size_t TF_TEXT_MAX_LENGTH = 32000;

using TFText = std::optional<std::u16string_view>;
using TFTextResult = std::optional<std::u16string>;

inline bool tfNumberIsNull(double v) { return v == TF_NUMBER_NULL; }

// The null decimal (every byte clear but the null flag).
inline TFDecimal tfDecimalNullValue() {
    TFDecimal d{};
    d.bytes[14] = 0x02;
    return d;
}

// A text argument viewing a reference-counted block (null block: null text).
inline TFText tfTextOf(const ZVRefString* s) {
    if (!s) return std::nullopt;
    return std::u16string_view(s->text);
}

// A whole-number argument: truncated toward zero; values beyond 32 bits saturate and
// not-a-number gives 0, so an absurd count never wraps to its opposite. The caller
// has tested the null marker first.
inline int32_t tfWholeNumber(double v) {
    if (v != v) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return int32_t(v);
}
