/*
 * Validation rules and messages (see validation_rule.h). Both evaluate over the
 * primary buffer with the report's services, so that the rule sees the row's other
 * items and the text being accepted.
 */
#include "rows/validation_rule.h"

#include "expr/attr_value.h"
#include "expr/eval.h"
#include "host/shr/refstring.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/buffer_items.h"
#include "rows/report_eval.h"
#include "rows/table_rows.h"

namespace {

// Sets the pending text for the lifetime of the evaluation, then restores it.
class PendingText {
public:
    PendingText(TFReportRecord* record, const char16_t* text) : record_(record), saved_(record->pendingText) {
        record->pendingText = text;
    }
    ~PendingText() { record_->pendingText = saved_; }
    PendingText(const PendingText&) = delete;
    PendingText& operator=(const PendingText&) = delete;

private:
    TFReportRecord* record_;
    const char16_t* saved_;
};

const TFAttrValue* attrOf(const TFReportRecord* record, uint32_t column, bool message) {
    const TFTableBlock* table = record->table;
    if (table == nullptr || column < 1 || column >= table->descriptorCount) return nullptr;
    return message ? table->columns[column].validationMsg : table->columns[column].validation;
}

}  // namespace

bool tfValidationPasses(TFReportRecord* record, uint32_t column, uint32_t row, const char16_t* text) {
    const TFAttrValue* rule = attrOf(record, column, false);
    if (rule == nullptr || rule->expr == nullptr) return true;
    PendingText pending(record, text);
    TFEvalReport frame = tfReportEvalFrame(record);
    TFRecordServices services(record);
    frame.services = &services;
    TFReportRows items(tfBufferByKind(record->table, 0));
    TFEvalContext ctx{&frame, &items, int32_t(row)};
    return tfEvalBoolean(rule->expr, &ctx) == 1;
}

char16_t* tfValidationMessage(TFReportRecord* record, uint32_t column, uint32_t row, const char16_t* text) {
    const TFAttrValue* message = attrOf(record, column, true);
    if (message == nullptr) return nullptr;
    if (message->expr == nullptr) {
        const char16_t* written = record->table->columns[column].validationMsgText;
        return written != nullptr && *written != 0 ? zvshrPoolStrDup(record->heap, written, 0) : nullptr;
    }
    PendingText pending(record, text);
    TFEvalReport frame = tfReportEvalFrame(record);
    TFRecordServices services(record);
    frame.services = &services;
    TFReportRows items(tfBufferByKind(record->table, 0));
    TFEvalContext ctx{&frame, &items, int32_t(row)};
    ZVRefString* value = tfValueToText(message->expr, &ctx);
    if (value == nullptr) return nullptr;
    char16_t* copy = value->text[0] != 0 ? zvshrPoolStrDup(record->heap, value->text, 0) : nullptr;
    zvshrRefStringRelease(frame.heap, value);
    return copy;
}
