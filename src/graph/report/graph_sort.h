/*
 * The order in which a graph object takes its rows: by the series expression of the
 * series being filled, then by its category expression. Each key is evaluated once
 * per row of the view and kept as a rank (equal values one rank, ranks in the order
 * the report sorts such values by, a null first), so that the comparison of two rows
 * compares two ranks. In a scatter graph rows equal in both keys keep their row
 * order, each a point of its own.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "expr/eval_context.h"

struct TFAttrValue;

// The ranks of the key's values over the view's rows 0 to count - 1, evaluated
// through the context (its row is moved).
std::vector<int32_t> tfGraphKeyRanks(const TFAttrValue* key, TFEvalContext ctx, int32_t count);

struct TFGraphSortContext {
    // The ranks of the series key and of the category key by row of the view in its
    // original order; an empty series key: the object has no series expression for
    // the series being filled.
    std::vector<int32_t> seriesKeys;
    std::vector<int32_t> categoryKeys;
    bool scatter = false;
    // Set by each comparison: the two rows differ in their series key.
    bool seriesDiffers = false;
};

// Negative, 0 or positive as row a of the view (by its original position) sorts
// before, with or after row b.
int32_t tfGraphSortCmp(TFGraphSortContext* context, int32_t a, int32_t b);

// Orders the positions (of the view's rows, in its original numbering, ascending) by
// the comparison: a stable sort when `sorted`, else a grouping that makes equal rows
// adjacent and keeps the groups in the order of their first rows.
void tfGraphOrderRows(TFGraphSortContext* context, std::vector<int32_t>& positions, bool sorted);
