/*
 * The message of an operation failure caught at an export's boundary (export_guard.h).
 */
#include "control/export_guard.h"

#include "base/format_message.h"
#include "model/report_record.h"
#include "platform/prompt.h"

namespace {

constexpr int16_t kMsgErrorTitle = 158;

// The box of the failure; the texts are copied into it and freed here.
PFPrompt failureBox(TFReportRecord* record, const TFOperationFailure& failure) {
    ZVHeap* heap = record->heap;
    PFPrompt box;
    box.style = MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL;
    char16_t* text = tfFormatMessage(heap, 0, failure.messageId());
    box.text = text != nullptr ? text : u"";
    zvshrPoolFree(heap, text);
    if (record->messageTitle != nullptr && record->messageTitle[0] != 0) {
        box.title = record->messageTitle;
    } else {
        char16_t* title = tfFormatMessage(heap, 0, kMsgErrorTitle);
        box.title = title != nullptr ? title : u"";
        zvshrPoolFree(heap, title);
    }
    return box;
}

}  // namespace

void tfShowOperationFailure(TFReportRecord* record, const TFOperationFailure& failure) noexcept {
    if (!zvshrLiveContains(record) || (record->state2 & TF_STATE2_NO_USER_PROMPTS) != 0) return;
    try {
        pfPrompt(failureBox(record, failure));
    } catch (...) {
        // Without memory for the message only the failure value is left to say it.
    }
}
