/*
 * The typed evaluators of expression trees. The parser has typed every node, so each
 * evaluator dispatches on the opcode alone; an opcode outside an evaluator's set
 * answers that evaluator's null. Evaluation never fails loudly: every unusable input
 * (a null operand, a row outside the buffer, an unknown opcode, a division by zero)
 * gives the null of the result type, and conditions turn null into false.
 *
 * Aggregates read the report's stores (or are computed over their range when they
 * were not bound to one); the functions bound to the report ask its rows and
 * services; the page functions answer from the report's last layout.
 */
#pragma once
#include <cstdint>

#include "expr/eval_context.h"
#include "expr/expr_node.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/refstring.h"

// A number; TF_NUMBER_NULL (expr/values.h) for null.
double tfEvalDouble(const TFExprNode* node, const TFEvalContext* ctx);
// A decimal into `result` (null flag set for null).
void tfEvalDecimal(const TFExprNode* node, const TFEvalContext* ctx, TFDecimal* result);
// A date, time or datetime into `result`, which it answers.
TFDateTime* tfEvalDateTime(TFDateTime* result, const TFExprNode* node, const TFEvalContext* ctx);
// A text block on the report heap the caller owns one count of, or null.
ZVRefString* tfEvalString(const TFExprNode* node, const TFEvalContext* ctx);
// A condition: 0 or 1.
int16_t tfEvalBoolean(const TFExprNode* node, const TFEvalContext* ctx);
// The 0-based branch a case node selects, or TF_CASE_ELSE.
constexpr uint16_t TF_CASE_ELSE = 0xFFFF;
uint16_t tfEvalCaseBranch(const TFExprCase* node, const TFEvalContext* ctx);
// The text of any node by its result type, with the report's display formats (text
// concatenation renders its operands this way); null for a null value.
ZVRefString* tfValueToText(const TFExprNode* node, const TFEvalContext* ctx);
