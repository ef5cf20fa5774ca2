/*
 * The message box of a report (report_message.h).
 */
#include "model/report_message.h"

#include "model/report_record.h"
#include "platform/prompt.h"

namespace {

// Formats the text from the string table, picks the title, shows the box and then releases what
// was formatted, all on the report's heap.
constexpr int16_t kMsgErrorTitle = 158;

}  // namespace

void tfShowReportMessage(TFReportRecord* record, int16_t id, std::initializer_list<TFMessageArg> values) {
    if (record->state2 & TF_STATE2_NO_USER_PROMPTS) return;
    char16_t* text = tfFormatMessage(record->heap, 0, id, values);
    char16_t* fallback = nullptr;
    const char16_t* title = record->messageTitle;
    // An empty title counts as none. Only a title formatted here goes into fallback, so the
    // record's own title is not freed below.
    if (!title || !*title) title = fallback = tfFormatMessage(record->heap, 0, kMsgErrorTitle);
    PFPrompt box;
    box.owner = record->window;
    box.title = title;
    box.text = text ? text : u"";
    box.style = MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL;
    pfPrompt(box);
    zvshrPoolFree(record->heap, text);
    if (fallback) zvshrPoolFree(record->heap, fallback);
}
