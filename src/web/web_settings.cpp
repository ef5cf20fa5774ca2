/*
 * A web settings block as one rendering sees it (see web_settings.h).
 */
#include "web/web_settings.h"

#include "expr/attr_eval.h"
#include "model/report_record.h"

// Evaluates a report's web settings for the row that is current at construction, and answers the
// caller's default or an empty text where the block, the attribute or its value is null.
TFWebSettings::TFWebSettings(TFReportRecord* record, TFWebBlockKind kind)
    : evaluation_(record, record->currentRow), block_(tfWebBlockRecord(record, kind)) {}

int32_t TFWebSettings::number(int slot, int32_t unset) {
    return block_ && block_->values[slot] ? tfEvalAttrLong(evaluation_.get(), block_->values[slot]) : unset;
}

std::u16string TFWebSettings::text(int slot) {
    if (!block_ || !block_->values[slot]) return {};
    const char16_t* t = tfEvalAttrString(evaluation_.get(), block_->values[slot]);
    // A null answer is replaced because a string cannot be built from a null pointer.
    return t ? t : u"";
}

std::u16string TFWebSettings::runTimeText(int slot, const char16_t* unset) const {
    const char16_t* t = runtime() ? runtime()->texts[slot] : nullptr;
    return t ? t : unset;
}
