/*
 * The exported update operations (tf_update.h).
 */
#include "tf_update.h"

#include "definition/jump_frame.h"
#include "definition/report_record.h"
#include "shr/live_registry.h"
#include "db/clear_originals.h"
#include "db/report_update_site.h"
#include "db/running_update.h"
#include "db/update_context.h"
#include "db/update_rows.h"

namespace {

bool isReport(const TFReportRecord* record) { return record != nullptr && zvshrLiveContains(record); }

// The running update the host may ask about, or null; *refused is set when the
// question has no answer (no report, or a nested child).
const TFUpdateContext* askedUpdate(const TFReportRecord* record, bool* refused) {
    *refused = !isReport(record) || (record->state2 & TF_STATE2_NESTED_CHILD) != 0;
    return *refused ? nullptr : tfRunningUpdateOf(record);
}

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

TF_EXPORT int32_t tfUpdateSQLGetRow(TFReportRecord* record) {
    bool refused = false;
    const TFUpdateContext* ctx = askedUpdate(record, &refused);
    if (refused) return -5;
    return ctx ? int32_t(ctx->updateRow) : 0;
}

TF_EXPORT int16_t tfUpdateSQLGetQ(TFReportRecord* record) {
    bool refused = false;
    const TFUpdateContext* ctx = askedUpdate(record, &refused);
    if (refused) return -5;
    return ctx ? int16_t(ctx->updateBuffer) : 0;
}

TF_EXPORT int32_t tfResetUpdate(TFReportRecord* record) {
    if (!isReport(record)) return -5;
    tfClearOriginalValuesBody(record);
    return 1;
}
