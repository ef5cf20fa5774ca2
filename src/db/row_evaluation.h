/*
 * Evaluation of the report's expressions for one row of a buffer being sent by an
 * update: the texts stored-procedure arguments take and the typed values web-service
 * arguments take.
 */
#pragma once
#include <cstdint>
#include <string>

#include "expr/attr_eval.h"
#include "expr/eval.h"
#include "host/shr/refstring.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/report_eval.h"

class TFDataBuffer;

// Evaluates texts of the report for one row of the buffer being sent: the table's
// current row is that row while it lives and what it was afterwards, also when an
// evaluation leaves through the report's error frame.
class RowEvaluation {
public:
    RowEvaluation(TFReportRecord* record, TFDataBuffer* buffer, uint32_t row)
        : record_(record), rows_(buffer), services_(record), saved_(record->table->currentRow) {
        record->table->currentRow = int32_t(row);
        report_.eval = tfReportEvalFrame(record);
        report_.eval.services = &services_;
        report_.items = &rows_;
        report_.currentRow = int32_t(row);
    }
    ~RowEvaluation() {
        tfFreeCursorCache(&report_);
        record_->table->currentRow = saved_;
    }
    RowEvaluation(const RowEvaluation&) = delete;
    RowEvaluation& operator=(const RowEvaluation&) = delete;

    // The display text of the computed field (null-free: a null shows as its format
    // makes it).
    std::u16string computeText(TFComputeRecord* field) {
        int status = 0;
        char16_t* text = tfEvalComputeText(&report_, field->expression, field->format, &status);
        std::u16string out = text ? text : u"";
        if (text) zvshrPoolFree(report_.eval.heap, text);
        return out;
    }
    // The expression's display text; false for null. The compiled expression is asked
    // itself: the value's constant stands in for a null only where attributes paint.
    bool expressionText(TFAttrValue* value, std::u16string& out) {
        TFEvalContext ctx{&report_.eval, report_.items, report_.currentRow};
        ZVRefString* s = tfValueToText(value->expr ? value->expr : value, &ctx);
        if (s == nullptr) return false;
        out = s->text;
        zvshrRefStringRelease(report_.eval.heap, s);
        return true;
    }

    // The context typed evaluations of the row run in.
    TFEvalContext context() { return TFEvalContext{&report_.eval, report_.items, report_.currentRow}; }
    // The node that computes the value (a constant value stands for itself).
    static const TFExprNode* nodeOf(const TFAttrValue* value) { return value->expr ? value->expr : value; }

private:
    TFReportRecord* record_;
    TFReportRows rows_;
    TFRecordServices services_;
    TFAttrReport report_;
    int32_t saved_;
};

