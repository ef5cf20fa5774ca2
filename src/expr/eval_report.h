/*
 * The built-in functions bound to the report, for the typed evaluators: row numbers,
 * the text being edited, row status, the current row, crosstab values of the row, Describe, display texts,
 * settings files and the host's global functions. Each answers whether it took the
 * opcode; an opcode it does not know is left to the caller. Internal to the
 * evaluators.
 */
#pragma once
#include "expr/eval.h"

bool tfEvalReportNumber(const TFExprNode* node, const TFEvalContext* ctx, double* out);
bool tfEvalReportBoolean(const TFExprNode* node, const TFEvalContext* ctx, int16_t* out);
bool tfEvalReportString(const TFExprNode* node, const TFEvalContext* ctx, ZVRefString** out);
bool tfEvalReportDecimal(const TFExprNode* node, const TFEvalContext* ctx, TFDecimal* out);
bool tfEvalReportDateTime(const TFExprNode* node, const TFEvalContext* ctx, TFDateTime* out);
// While the report renders XSL-FO: "<fo:page-number/>" for page() and pageabs(),
// "<fo:page-count/>" for pagecount(); null for any other node or at any other time.
const char16_t* tfEvalPageElement(const TFExprNode* node, const TFEvalContext* ctx);
