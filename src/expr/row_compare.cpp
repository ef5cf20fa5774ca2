/*
 * Row comparison by a sort key's expression (row_compare.h), dispatched on the key's
 * attribute kind: boolean, number, text, date, time, datetime, decimal.
 */
#include "expr/row_compare.h"

#include "expr/attr_value.h"
#include "expr/value_compare.h"
#include "expr/values.h"

namespace {

// Null first; otherwise the order of the two values.
template <class T, class IsNull, class Order>
int16_t compareValues(const T& a, const T& b, IsNull isNull, Order order, bool* hadNull) {
    // Nulls are settled before order runs: for a null it would return TF_ORDER_NONE, which is 2,
    // and the sign test below would read that as "after".
    bool na = isNull(a), nb = isNull(b);
    if (na || nb) {
        // The flag is set but never cleared here, so one flag can gather nulls over many
        // comparisons if the caller clears it first.
        if (hadNull != nullptr) *hadNull = true;
        return int16_t(na == nb ? 0 : (na ? -1 : 1));
    }
    int o = order(a, b);
    return int16_t(o < 0 ? -1 : (o > 0 ? 1 : 0));
}

// The collating branch gets a three-way order from two yes-or-no comparisons. These drop trailing
// white space, so "ab" and "ab " tie, while the exact branch puts "ab" first.
int textOrder(TFText a, TFText b, bool exact) {
    if (exact) return tfExactOrderTexts(a, b);
    if (tfCompareTexts(TF_COMPARE_LT, a, b, false)) return -1;
    return tfCompareTexts(TF_COMPARE_GT, a, b, false) ? 1 : 0;
}

}  // namespace

int tfCompareKindOf(const TFAttrValue* key) {
    // A key with a definite kind keeps it, whatever its expression yields; the result type is
    // consulted just for TF_OP_ATTR_ANY.
    if (key->opcode != TF_OP_ATTR_ANY) return key->opcode;
    switch (tfExprResultType(key->expr)) {
    case TF_TYPE_BOOLEAN: return TF_OP_ATTR_BOOLEAN;
    case TF_TYPE_NUMBER: return TF_OP_ATTR_NUMBER;
    case TF_TYPE_TEXT: return TF_OP_ATTR_TEXT;
    case TF_TYPE_TIME: return TF_OP_ATTR_TIME;
    // A date result compares as a datetime, so its time of day takes part in the order.
    case TF_TYPE_DATE: return TF_OP_ATTR_DATETIME;
    case TF_TYPE_DECIMAL: return TF_OP_ATTR_DECIMAL;
    default: return -1;
    }
}

int16_t tfCompareRowsByExpr(const TFEvalContext* ctx, const TFAttrValue* key, int32_t rowA, int32_t rowB,
                            bool exact, bool* hadNull) {
    if (key == nullptr) return 0;
    // Each row gets its own copy of the context, which leaves the caller's row number unchanged.
    TFEvalContext a = *ctx, b = *ctx;
    a.row = rowA;
    b.row = rowB;
    int kind = tfCompareKindOf(key);
    // The key's expression itself: an attribute would turn a null into its constant.
    const TFExprNode* e = key->expr != nullptr ? key->expr : key;
    switch (kind) {
    case TF_OP_ATTR_BOOLEAN: {
        // Booleans have no null case here, so hadNull stays as it was.
        int16_t x = tfEvalBoolean(e, &a), y = tfEvalBoolean(e, &b);
        return int16_t(x < y ? -1 : (x > y ? 1 : 0));
    }
    case TF_OP_ATTR_NUMBER:
        return compareValues(tfEvalDouble(e, &a), tfEvalDouble(e, &b), tfNumberIsNull, tfExactOrderNumbers,
                             hadNull);
    case TF_OP_ATTR_TEXT:
    case TF_OP_ATTR_FORMAT: {
        ZVRefString* x = tfEvalString(e, &a);
        ZVRefString* y = tfEvalString(e, &b);
        // The result is taken before the strings are released, because the compared texts come
        // from them. Both references belong to this function, so an early return added in between
        // would leak them.
        int16_t r = compareValues(
            tfTextOf(x), tfTextOf(y), [](const TFText& t) { return !t; },
            [&](const TFText& p, const TFText& q) { return textOrder(p, q, exact); }, hadNull);
        if (x != nullptr) zvshrRefStringRelease(ctx->report->heap, x);
        if (y != nullptr) zvshrRefStringRelease(ctx->report->heap, y);
        return r;
    }
    case TF_OP_ATTR_DATE:
    case TF_OP_ATTR_TIME:
    case TF_OP_ATTR_DATETIME: {
        TFDateTime x, y;
        tfEvalDateTime(&x, e, &a);
        tfEvalDateTime(&y, e, &b);
        // The kind decides which part makes a value null: a time key looks at the time part, a
        // date or datetime key at the date part.
        if (kind == TF_OP_ATTR_TIME)
            return compareValues(x, y, tfTimeIsNull, tfExactOrderTimes, hadNull);
        if (kind == TF_OP_ATTR_DATE) {
            // Giving both sides the null hour marks their times as missing, so that the day
            // decides. The change touches these local copies alone.
            x.hour = y.hour = TF_TIME_NULL_HOUR;
        }
        return compareValues(x, y, tfDateIsNull, tfExactOrderDates, hadNull);
    }
    case TF_OP_ATTR_DECIMAL: {
        TFDecimal x, y;
        tfEvalDecimal(e, &a, &x);
        tfEvalDecimal(e, &b, &y);
        return compareValues(x, y, tfDecimalIsNull, tfExactOrderDecimals, hadNull);
    }
    // Also reached for the -1 of a result type that does not compare; such rows tie.
    default: return 0;
    }
}
