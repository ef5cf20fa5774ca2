/*
 * Aggregate values for the evaluators (eval_aggregate.h). A value is looked up (or
 * computed) once per read; cumulative sums answer the entry of the context's row.
 */
#include "expr/eval_aggregate.h"

#include "expr/aggregate_bind.h"
#include "expr/aggregate_compute.h"
#include "expr/aggregate_store.h"
#include "expr/eval_items.h"

namespace {

// Both kinds of aggregate node reach this code, and this test decides which struct the node may be
// cast to, so it must come before either cast.
bool isResult(const TFExprNode* n) { return tfExprFamily(n->opcode) == TF_FAMILY_AGGREGATE_RESULT; }

// The value the node reads, computed into `scratch` for a call still in its tree.
class Reading {
public:
    // The value stays null when a result node has no stores to read or when the stores know no
    // range for a call. The evaluators below turn that null into the null of their own type.
    Reading(const TFExprNode* node, const TFEvalContext* ctx) : ctx_(ctx) {
        TFAggregateStores* stores = ctx->report != nullptr ? ctx->report->aggregates : nullptr;
        if (isResult(node)) {
            auto* r = static_cast<const TFExprAggregateResult*>(node);
            if (stores != nullptr) value_ = stores->Value(ctx, r->range, r->slot);
            return;
        }
        auto* call = static_cast<const TFExprAggregate*>(node);
        int32_t first = 0, end = ctx->items != nullptr ? ctx->items->rowCount() : 0;
        // With stores, the range comes from them for the context's position. Without stores the
        // call runs over all rows, from 0 to rowCount, and only a page range is narrowed to the
        // shown rows.
        if (stores != nullptr && !stores->RangeOf(ctx, call->range, &first, &end)) return;
        if (stores == nullptr && call->range == TF_RANGE_PAGE) tfShownRows(ctx, &first, &end);
        // The computation takes a context it may change, so it gets a copy and the caller's row
        // stays where it was.
        TFEvalContext visit = *ctx;
        tfComputeAggregate(call, &visit, first, end, &scratch_);
        value_ = &scratch_;
    }
    // The computed value lives only as long as this object. An evaluator must therefore copy what
    // it returns, or take its own count of a text, before its Reading goes out of scope.
    ~Reading() { tfAggregateValueClear(ctx_->report->heap, &scratch_); }
    // A copy's value_ would still point into the first object's scratch_, and both destructors
    // would clear the same contents.
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    const TFAggregateValue* value() const { return value_; }
    // The cumulative entry of the context's row, or null outside the range.
    template <class T>
    const T* rowEntry(const std::vector<T>& entries) const {
        // Entries are numbered from the first row of the range: with firstRow 10, row 12 reads
        // entry 2, while row 9 gives -1 and so null.
        int32_t i = ctx_->row - value_->firstRow;
        return i >= 0 && size_t(i) < entries.size() ? &entries[size_t(i)] : nullptr;
    }

private:
    const TFEvalContext* ctx_;
    TFAggregateValue scratch_;
    const TFAggregateValue* value_ = nullptr;
};

bool perRow(const TFExprNode* n) {
    int op = n->opcode;
    return op == 170 || op == 323 || op == TF_OP_CUMSUM || op == TF_OP_DECIMAL_CUMSUM;
}

}  // namespace

bool tfEvalIsAggregate(const TFExprNode* node) {
    int family = tfExprFamily(node->opcode);
    return family == TF_FAMILY_AGGREGATE || family == TF_FAMILY_RANKED || family == TF_FAMILY_AGGREGATE_RESULT;
}

double tfEvalAggregateDouble(const TFExprNode* node, const TFEvalContext* ctx) {
    Reading r(node, ctx);
    const TFAggregateValue* v = r.value();
    if (v == nullptr) return TF_NUMBER_NULL;
    if (perRow(node)) {
        if (v->type == TF_TYPE_DECIMAL) {
            const TFDecimal* d = r.rowEntry(v->decimalRows);
            return d != nullptr ? zvshrDecimalToDouble(d) : TF_NUMBER_NULL;
        }
        const double* d = r.rowEntry(v->rows);
        return d != nullptr ? *d : TF_NUMBER_NULL;
    }
    // The null decimal is tested first, so that it becomes the number null and is never converted
    // as if it were a value.
    if (v->type == TF_TYPE_DECIMAL) return tfDecimalIsNull(v->decimal) ? TF_NUMBER_NULL : zvshrDecimalToDouble(&v->decimal);
    return v->type == TF_TYPE_NUMBER ? v->number : TF_NUMBER_NULL;
}

TFDecimal tfEvalAggregateDecimal(const TFExprNode* node, const TFEvalContext* ctx) {
    Reading r(node, ctx);
    const TFAggregateValue* v = r.value();
    TFDecimal out = tfDecimalNullValue();
    if (v == nullptr) return out;
    if (perRow(node)) {
        const TFDecimal* d = r.rowEntry(v->decimalRows);
        return d != nullptr ? *d : out;
    }
    if (v->type == TF_TYPE_DECIMAL) return v->decimal;
    // A null number is not converted, which leaves `out` as the null decimal it was set to.
    if (v->type == TF_TYPE_NUMBER && !tfNumberIsNull(v->number)) zvshrDecimalFromDouble(&out, v->number);
    return out;
}

TFDateTime tfEvalAggregateDateTime(const TFExprNode* node, const TFEvalContext* ctx) {
    Reading r(node, ctx);
    const TFAggregateValue* v = r.value();
    // Date and time values share the one datetime field, so either type is accepted here and the
    // caller picks the half it needs.
    if (v == nullptr || (v->type != TF_TYPE_DATE && v->type != TF_TYPE_TIME)) return tfNullDateTime();
    return v->datetime;
}

ZVRefString* tfEvalAggregateString(const TFExprNode* node, const TFEvalContext* ctx) {
    Reading r(node, ctx);
    const TFAggregateValue* v = r.value();
    if (v == nullptr || v->type != TF_TYPE_TEXT || v->text == nullptr) return nullptr;
    // The count is taken while `r` is still alive. For a computed value the destructor clears
    // scratch_ on return, and the caller's own count keeps the block from going with it.
    zvshrRefStringAddRef(v->text);
    return v->text;
}

uint16_t tfEvalAggregateType(const TFExprNode* node, const TFEvalContext* ctx) {
    if (!isResult(node)) return tfExprResultType(node);
    auto* r = static_cast<const TFExprAggregateResult*>(node);
    TFAggregateStores* stores = ctx->report != nullptr ? ctx->report->aggregates : nullptr;
    // A result node carries only a range and a slot, so its type is that of the call registered
    // there. The node's own type is the fallback when no call is found.
    const TFExprAggregate* call = stores != nullptr ? stores->Call(r->range, r->slot) : nullptr;
    return call != nullptr ? tfExprResultType(call) : tfExprResultType(node);
}
