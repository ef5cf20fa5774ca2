/*
 * Binding the aggregate calls of a tree to the aggregate stores of their ranges: each
 * call moves into the list of its range (an equal call already there is reused and
 * the new one released) and an aggregate result node naming the range and slot takes
 * its place in the tree. The evaluators read result nodes from the stores.
 */
#pragma once
#include <cstdint>

#include "expr/expr_node.h"

class TFAggregateStores;

// An aggregate result: 91 (one value), 170 (cumulative sum of numbers, one value per
// row), 323 (cumulative sum of decimals), 336 (a decimal aggregate).
struct TFExprAggregateResult : TFExprNode {
    int16_t range;                  // TF_RANGE_* or a group level from 0
    uint16_t slot;                  // in the store of that range
};
static_assert(sizeof(TFExprAggregateResult) <= sizeof(TFExprBinary));

// Rewrites the aggregate calls of the tree bottom-up into result nodes registered in
// `stores`, and answers the rewritten tree (the node itself when it was an aggregate
// call is replaced, so always use the answer). The stores own the calls from here on.
TFExprNode* tfCollectExprRefs(TFAggregateStores* stores, TFExprNode* node);
