/*
 * The item-error procedure (see item_error.h).
 */
#include "rows/item_error.h"

#include <string>

#include "base/format_message.h"
#include "host/shr/live_registry.h"
#include "model/event_sender.h"
#include "model/jump_frame.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/prompt.h"
#include "rows/validation_rule.h"
#include "tf_accept.h"

namespace {

constexpr int16_t kMsgCriterionRequired = 33;
constexpr int16_t kMsgValueRequired = 34;
constexpr int16_t kMsgFailsValidation = 62;
constexpr int16_t kMsgBadCriterion = 101;
constexpr int16_t kMsgErrorTitle = 158;
constexpr size_t kShownCharacters = 80;
constexpr int32_t kControlGone = 0x600;

// The text of the message box.
char16_t* messageText(TFReportRecord* record, const char16_t* text, const TFColumnRecord* object, uint32_t row,
                      uint32_t column, int required) {
    ZVHeap* heap = record->heap;
    if (record->state1 & TF_STATE1_QUERYMODE) {
        if (required != 1) return tfFormatMessage(heap, 0, kMsgBadCriterion);
        const std::u16string name = tfEditObjectName(record, object, column);
        return tfFormatMessage(heap, 0, kMsgCriterionRequired, {name});
    }
    if (char16_t* own = tfValidationMessage(record, column, row, text)) return own;
    if (required == 1) return tfFormatMessage(heap, 0, kMsgValueRequired);
    std::u16string shown = text != nullptr ? std::u16string(text).substr(0, kShownCharacters) : u"null!";
    return tfFormatMessage(heap, 0, kMsgFailsValidation, {shown});
}

}  // namespace

const char16_t* tfEditObjectName(const TFReportRecord* record, const TFColumnRecord* columnObject, uint32_t column) {
    if (columnObject != nullptr && columnObject->header.name != nullptr) return columnObject->header.name;
    const TFTableBlock* table = record->table;
    if (table != nullptr && column >= 1 && column < table->descriptorCount && table->columns[column].name != nullptr)
        return table->columns[column].name;
    return u"";
}

int tfReportItemError(TFReportRecord* record, const char16_t* text, const TFColumnRecord* columnObject, uint32_t row,
                      uint32_t column, int required) {
    int answer = TF_ITEM_ERROR_MESSAGE;
    if (tfEventWanted(record, 0, TF_EVMASK1_ITEMERROR)) {
        record->pendingText = text;
        tfSetEventArg(record, 0, uintptr_t(row) + 1);
        tfSetEventArg(record, 1, reinterpret_cast<uintptr_t>(tfEditObjectName(record, columnObject, column)));
        tfSetEventArg(record, 2, reinterpret_cast<uintptr_t>(text));
        // An armed frame is landed on by the sender when the owner destroys the report.
        answer = tfNotifyOwner(record, TFN_ITEMERROR);
        if (!zvshrLiveContains(record)) return TF_ITEM_ERROR_MESSAGE;
        record->pendingText = nullptr;
    }
    if (answer == TF_ITEM_ERROR_REFUSE || answer == TF_ITEM_ERROR_LEAVE || answer == TF_ITEM_ERROR_TAKE) return answer;
    if (record->state2 & TF_STATE2_NO_USER_PROMPTS) return TF_ITEM_ERROR_MESSAGE;

    char16_t* message = messageText(record, text, columnObject, row, column, required);
    char16_t* fallbackTitle = nullptr;
    const char16_t* title = record->messageTitle;
    if (title == nullptr || *title == 0) title = fallbackTitle = tfFormatMessage(record->heap, 0, kMsgErrorTitle);
    PFPrompt box;
    box.title = title;
    box.text = message;
    box.style = MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL;
    ZVHeap* heap = record->heap;
    zvshrPoolFree(heap, message);
    if (fallbackTitle != nullptr) zvshrPoolFree(heap, fallbackTitle);
    const bool armed = tfJumpFrameArmed(record);
    pfPrompt(box);
    // A handler of the box may have destroyed the report: nothing of it is touched then.
    if (!zvshrLiveContains(record) && armed) throw TFJump(kControlGone);
    return TF_ITEM_ERROR_MESSAGE;
}

int tfItemChangedEvent(TFReportRecord* record, const TFColumnRecord* columnObject, uint32_t row, uint32_t column,
                       const char16_t* text, bool* gone) {
    *gone = false;
    if (!tfEventWanted(record, 0, TF_EVMASK1_ITEMCHANGED) || (record->editFlags & TF_EDIT_IN_ITEM_CHANGED)) return 0;
    record->editFlags |= TF_EDIT_IN_ITEM_CHANGED;
    record->pendingText = text;
    tfSetEventArg(record, 0, uintptr_t(row) + 1);
    tfSetEventArg(record, 1, reinterpret_cast<uintptr_t>(tfEditObjectName(record, columnObject, column)));
    tfSetEventArg(record, 2, reinterpret_cast<uintptr_t>(text));
    tfSetEventArg(record, 3, column);
    const int answer = tfNotifyOwner(record, TFN_ITEMCHANGED);
    if (!zvshrLiveContains(record)) {
        *gone = true;
        return 0;
    }
    record->pendingText = nullptr;
    record->editFlags &= ~TF_EDIT_IN_ITEM_CHANGED;
    return answer;
}
