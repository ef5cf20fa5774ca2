/*
 * The exported update operations (tf_update.h).
 */
#include "tf_update.h"

#include "definition/jump_frame.h"
#include "definition/report_record.h"
#include "shr/live_registry.h"
#include "db/clear_originals.h"
#include "db/report_update_site.h"
#include "db/update_rows.h"

namespace {

bool isReport(const TFReportRecord* record) { return record != nullptr && zvshrLiveContains(record); }

}  // namespace

TF_EXPORT int32_t tfDoUpdate(TFReportRecord* record, int32_t skipAccept, int32_t keepStatuses) {
    if (!isReport(record)) return -5;
    try {
        TFJumpFrameGuard frame(record);
        TFReportUpdateSite site(record);
        return tfUpdateRows(&site, record, keepStatuses != 0, skipAccept != 0);
    } catch (const TFJump&) {
        return -1;   // the report is gone: nothing of it may be touched
    }
}

TF_EXPORT int16_t tfSQLSetSyntax(TFReportRecord* record, const char16_t* text) {
    if (!isReport(record) || text == nullptr) return -5;
    return tfReplaceStatement(record, text) ? 1 : -5;
}

TF_EXPORT int32_t tfResetUpdate(TFReportRecord* record) {
    if (!isReport(record)) return -5;
    tfClearOriginalValuesBody(record);
    return 1;
}
