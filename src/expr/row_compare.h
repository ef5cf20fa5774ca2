/*
 * Comparing two rows of the primary buffer by one sort key's expression, as sorting
 * and grouping by expression do. The expression is evaluated for each row through
 * the context's row; the buffer's rows are never moved or touched.
 */
#pragma once
#include <cstdint>

#include "expr/eval.h"

struct TFAttrValue;

// The attribute kind a key compares as: its own, or for a key of any type the kind of
// its expression's result type; -1 for a result that does not compare.
int tfCompareKindOf(const TFAttrValue* key);

// Negative, 0 or positive as row A sorts before, with or after row B by the key's
// value. Texts compare by code units when `exact` is set, else by collation. A null
// sorts before every value; `*hadNull` (when given) is set when a null took part.
// A key of another kind compares equal.
int16_t tfCompareRowsByExpr(const TFEvalContext* ctx, const TFAttrValue* key, int32_t rowA, int32_t rowB,
                            bool exact, bool* hadNull);
