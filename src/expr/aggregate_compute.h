/*
 * Computing one aggregate call over a range of rows of the primary buffer: sum, avg,
 * count, first, last, max, min, stdev, stdevp, var, varp, median, mode, large, small
 * and cumulativesum, in their number, text, date, time and decimal forms.
 *
 * Rows being deleted take no part; with a distinct list (or the distinct form of the
 * argument) a row whose key was met before in the range takes no part, while a row
 * whose key holds a null always does; a null value takes no part.
 */
#pragma once
#include <cstdint>
#include <string>

#include "expr/aggregate_value.h"
#include "expr/eval.h"

// Computes the aggregate over rows [first, end) into `out` (its old text released
// first). The context's row is moved over the range and left unspecified. An opcode
// that is not an aggregate leaves `out` null.
void tfComputeAggregate(const TFExprAggregate* node, TFEvalContext* ctx, int32_t first, int32_t end,
                        TFAggregateValue* out);

// The key of a row for distinct counting, in bytes: each distinct value's type and
// typed value in turn (a text with its length), so that (1, 23) and (12, 3) and
// ("a", "bc") and ("ab", "c") stay different keys; false (no key) when a value is
// null.
bool tfDistinctRowKey(const TFExprAggregate* node, const TFEvalContext* ctx, std::string* key);
