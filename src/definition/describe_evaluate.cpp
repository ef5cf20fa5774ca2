/*
 * The Describe function "evaluate": one expression compiled for the occasion and
 * evaluated for one row of the primary buffer, its value answered as display text.
 * The report's current row is moved to that row for the evaluation (functions bound
 * to the report such as getrow() read it) and put back afterwards; the compiled
 * expression is released before answering. A null value has no text and fails the
 * item, so that a host can tell it from an empty text.
 */
#include <cfloat>

#include "definition/request_engine.h"
#include "expr/attr_value.h"
#include "expr/eval.h"
#include "expr/expr_node.h"
#include "host/shr/heap.h"
#include "host/shr/refstring.h"
#include "model/describe_append.h"
#include "model/describe_context.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/report_eval.h"
#include "rows/table_rows.h"

namespace {

// Keeps the table's current row and puts it back however the evaluation ends.
class CurrentRowGuard {
public:
    CurrentRowGuard(TFTableBlock* table, int32_t row) : table_(table), saved_(table->currentRow) {
        table_->currentRow = row;
    }
    ~CurrentRowGuard() { table_->currentRow = saved_; }
    CurrentRowGuard(const CurrentRowGuard&) = delete;
    CurrentRowGuard& operator=(const CurrentRowGuard&) = delete;

private:
    TFTableBlock* table_;
    int32_t saved_;
};

// The 0-based row for the 1-based request number: 0 and below the first row,
// beyond the last the last.
int32_t limitRow(long row, uint32_t rowCount) {
    if (row < 1) return 0;
    if (rowCount == 0) return 0;
    if (uint64_t(row) > rowCount) return int32_t(rowCount - 1);
    return int32_t(row - 1);
}

} // namespace

int tfEvaluateForDescribe(TFDescribeContext& ctx, const char16_t* expression, long row) {
    TFReportRecord* record = ctx.record;
    TFReportRecord* compiler = ctx.original ? ctx.original : record;
    if (!record || !record->table || !expression) return 1;
    TFTableRows* store = tfTableRowsOf(record);
    if (!store || !store->primary) return 1;

    TFAttrValue* value = tfCompileReportExpr(compiler, expression, TF_ATTR_ANY, true);
    if (!value) return 1;
    // A number not yet evaluated carries the largest double as its mark.
    if (value->opcode == TF_OP_ATTR_NUMBER) value->cached.number = DBL_MAX;

    TFDataBuffer* primary = store->primary;
    int32_t target = limitRow(row, primary->rowCount());
    ZVRefString* text = nullptr;
    {
        CurrentRowGuard current(record->table, target);
        TFReportRows rows(primary);
        TFRecordServices services(record);
        TFEvalReport frame = tfReportEvalFrame(record);
        frame.services = &services;
        TFEvalContext eval{&frame, &rows, target};
        // The expression itself, not its attribute node: the node would stand a
        // null number in with its constant 0.
        text = tfValueToText(value->expr ? value->expr : value, &eval);
    }
    tfFreeExpr(compiler->heap, value);
    // A null value has no text: the answer fails.
    if (!text) return 1;
    tfDescribeAppendText(&ctx.answer, text->text);
    zvshrRefStringRelease(record->heap, text);
    return 0;
}
