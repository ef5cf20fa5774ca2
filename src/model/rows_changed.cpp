/*
 * The layout pass and the rows list's repaint after rows changed, once per batch
 * (see rows_changed.h).
 */
#include "model/rows_changed.h"

#include <exception>

#include "model/dependency_lists.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "platform/message_loop.h"

void tfRowsChanged(TFReportRecord* record) {
    if (!record) return;
    if (record->rowsChangeDepth > 0) {
        record->layoutState |= TF_LAYOUT_ROWS_CHANGED;
        return;
    }
    const bool resized = (record->layoutState & TF_LAYOUT_ROWS_RESIZED) != 0;
    record->layoutState &= ~(TF_LAYOUT_ROWS_CHANGED | TF_LAYOUT_ROWS_RESIZED);
    // A window-less report is laid out when it prints.
    if (!record->window || !record->reportObject) return;
    record->reportObject->RunLayout(nullptr, false);
    if (resized) tfShowResizedRows(record);
    if (const TFDependencyLists* lists = tfDependencyListsOf(record, false))
        tfInvalidateDependents(record, lists->rows, -1);
}

void tfRichTextRowsChanged(TFReportRecord* record) {
    constexpr uint16_t kRichTextProcessing = 7;
    constexpr UINT kRichTextRowsChanged = 0x0BEB;
    if (record && record->processing == kRichTextProcessing && record->window)
        SendMessageW(record->window, kRichTextRowsChanged, 0, 0);
}

TFRowsChangeBatch::TFRowsChangeBatch(TFReportRecord* record)
    : record_(record), exceptionsAtStart_(std::uncaught_exceptions()) {
    if (record_) ++record_->rowsChangeDepth;
}

TFRowsChangeBatch::~TFRowsChangeBatch() {
    if (!record_ || --record_->rowsChangeDepth > 0) return;
    if (!(record_->layoutState & TF_LAYOUT_ROWS_CHANGED)) return;
    // Unwinding: the operation did not finish, and a pass now could throw again.
    if (std::uncaught_exceptions() > exceptionsAtStart_) {
        record_->layoutState &= ~(TF_LAYOUT_ROWS_CHANGED | TF_LAYOUT_ROWS_RESIZED);
        return;
    }
    tfRowsChanged(record_);
}
