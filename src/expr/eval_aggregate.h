/*
 * Reading aggregate values in the typed evaluators: result nodes read the stores of
 * the report (aggregate_store.h); an aggregate call still in its tree (no stores, or
 * not bound) is computed over its range on each read. Internal to the evaluators.
 */
#pragma once
#include "expr/eval.h"

// Whether the node is an aggregate call or an aggregate result.
bool tfEvalIsAggregate(const TFExprNode* node);

// The value of an aggregate node in each representation; the null of the type when
// the value is missing or of another type (numbers and decimals convert).
double tfEvalAggregateDouble(const TFExprNode* node, const TFEvalContext* ctx);
TFDecimal tfEvalAggregateDecimal(const TFExprNode* node, const TFEvalContext* ctx);
TFDateTime tfEvalAggregateDateTime(const TFExprNode* node, const TFEvalContext* ctx);
ZVRefString* tfEvalAggregateString(const TFExprNode* node, const TFEvalContext* ctx);
// The result type of the value an aggregate node reads (result nodes are typed by
// the call in their slot).
uint16_t tfEvalAggregateType(const TFExprNode* node, const TFEvalContext* ctx);
