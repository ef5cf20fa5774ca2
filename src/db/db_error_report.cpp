/*
 * The database-failure road of a report (see db_error_report.h).
 */
#include "db/db_error_report.h"

#include "base/format_message.h"
#include "db/transaction.h"
#include "platform/prompt.h"

namespace {

constexpr int kEventDbError = 1536;

}  // namespace

void tfReportDbError(TFDbSite* site, const TFDbError& error) {
    const char16_t* message = error.message ? error.message : u"";
    site->setLastError(error.code, message);
    int answer = 0;
    const bool raised = site->dbError(error.code, message, error.statement, error.buffer, error.row, &answer);
    if ((!raised || answer == 0) && site->promptsAllowed()) {
        ZVHeap* heap = site->heap();
        const char16_t* title = site->title();
        char16_t* fallback = nullptr;
        if (title == nullptr || *title == 0) title = fallback = tfFormatMessage(heap, 0, error.titleId);
        PFPrompt box;
        box.title = title;
        box.text = message;
        box.style = MB_TASKMODAL | MB_ICONEXCLAMATION | MB_OK;
        // The box keeps copies: the title goes back before it shows, because the report
        // (with its heap) may be gone when it closes.
        if (fallback) zvshrPoolFree(heap, fallback);
        pfPrompt(box);
    }
    site->checkAlive(kEventDbError);
}
