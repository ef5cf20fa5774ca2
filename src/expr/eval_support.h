/*
 * Pieces the typed evaluators share: reading column items, text operands held for
 * the length of one operation, new text results on the report heap, the default
 * display formats, computed fields and retrieval arguments. Internal to the
 * evaluators (eval_*.cpp).
 */
#pragma once
#include <cstdint>
#include <string>

#include "base/narrow_text.h"
#include "expr/eval.h"
#include "expr/expr_context.h"
#include "expr/values.h"

struct TFAttrValue;

// The stored item a column reference reads for the context's row, or null (row
// outside the buffer, no rows, a null item). `kind` receives the column's stored kind.
const void* tfEvalColumnItem(const TFExprColumnRef* ref, const TFEvalContext* ctx, uint8_t* kind);

// The text a text column reference reads for the context's row, in the form the
// source keeps it; null units where tfEvalColumnItem answers null or another kind.
TFTextUnits tfEvalColumnText(const TFExprColumnRef* ref, const TFEvalContext* ctx);

// A stored item of a numeric kind as a double; null for a null item or another kind.
double tfEvalItemToDouble(const void* item, uint8_t kind);

// A text operand: a column item or a text constant is viewed in place, anything else
// is evaluated and its block dropped when the operand goes out of scope.
class TFTextOperand {
public:
    TFTextOperand(const TFExprNode* node, const TFEvalContext* ctx);
    ~TFTextOperand();
    TFTextOperand(const TFTextOperand&) = delete;
    TFTextOperand& operator=(const TFTextOperand&) = delete;

    const TFText& view() const { return view_; }

private:
    const TFEvalContext* ctx_;
    ZVRefString* held_ = nullptr;
    TFText view_;
    // A column text kept one byte a unit, widened: short ones in place.
    char16_t shortWide_[32];
    std::u16string longWide_;
};

// A new block with count 1 holding the text; null for a null text.
ZVRefString* tfEvalNewText(const TFEvalContext* ctx, TFText text);
inline ZVRefString* tfEvalNewText(const TFEvalContext* ctx, const TFTextResult& text) {
    if (!text) return nullptr;
    return tfEvalNewText(ctx, TFText(std::u16string_view(*text)));
}
// Drops the caller's count of a block the evaluators handed out.
void tfEvalDropText(const TFEvalContext* ctx, ZVRefString* text);

// The report's default compiled display formats, "[GENERAL]" and the date forms when
// the report has none.
const char16_t* tfEvalNumberFormat(const TFEvalContext* ctx);
const char16_t* tfEvalDateTimeFormat(const TFEvalContext* ctx);
const char16_t* tfEvalDateFormat(const TFEvalContext* ctx);
const char16_t* tfEvalTimeFormat(const TFEvalContext* ctx);

// The compiled value of the named computed field, or null when there is none (or it
// has not been compiled yet).
const TFAttrValue* tfEvalFindComputedField(const TFEvalContext* ctx, const char16_t* name);

// What a computed field evaluates: its expression, or its constant when it has none.
const TFExprNode* tfEvalComputedExpr(const TFAttrValue* field);

// Guards the evaluation of a computed field against fields that name themselves: a
// chain deeper than the bound evaluates to null.
class TFComputedFieldDepth {
public:
    TFComputedFieldDepth();
    ~TFComputedFieldDepth();
    TFComputedFieldDepth(const TFComputedFieldDepth&) = delete;
    TFComputedFieldDepth& operator=(const TFComputedFieldDepth&) = delete;
    bool exceeded() const;
};

// The retrieval argument of the index, or null beyond the count.
const TFEvalArgument* tfEvalFindArgument(const TFEvalContext* ctx, uint16_t index);

// Any number-typed or decimal-typed node as a decimal (numbers convert).
TFDecimal tfEvalAsDecimal(const TFExprNode* node, const TFEvalContext* ctx);
