/*
 * The exported update operations (tf_update.h).
 */
#include "tf_update.h"

#include "control/export_guard.h"
#include "db/clear_originals.h"
#include "db/report_update_site.h"
#include "db/running_update.h"
#include "db/update_context.h"
#include "db/update_rows.h"
#include "model/jump_frame.h"
#include "model/report_record.h"

namespace {

// The running update the host may ask about, or null; *refused is set for a nested
// child, whose updates its parent makes.
const TFUpdateContext* askedUpdate(const TFReportRecord* record, bool* refused) {
    *refused = (record->state2 & TF_STATE2_NESTED_CHILD) != 0;
    return *refused ? nullptr : tfRunningUpdateOf(record);
}

}  // namespace

TF_EXPORT int32_t tfDoUpdate(TFReportRecord* record, int32_t skipAccept, int32_t keepStatuses) {
    return tfReportExport(record, -5, -1, [&](TFReportRecord* report) {
        try {
            TFJumpFrameGuard frame(report);
            TFReportUpdateSite site(report);
            return tfUpdateRows(&site, report, keepStatuses != 0, skipAccept != 0);
        } catch (const TFJump&) {
            return int32_t(-1);   // the report is gone: nothing of it may be touched
        }
    });
}

TF_EXPORT int16_t tfSQLSetSyntax(TFReportRecord* record, const char16_t* text) {
    if (text == nullptr) return -5;
    return tfReportExport(record, int16_t(-5), [&](TFReportRecord* report) {
        return int16_t(tfReplaceStatement(report, text) ? 1 : -5);
    });
}

TF_EXPORT int32_t tfUpdateSQLGetRow(TFReportRecord* record) {
    return tfReportExport(record, -5, [](TFReportRecord* report) {
        bool refused = false;
        const TFUpdateContext* ctx = askedUpdate(report, &refused);
        if (refused) return -5;
        return ctx ? int32_t(ctx->updateRow) : 0;
    });
}

TF_EXPORT int16_t tfUpdateSQLGetQ(TFReportRecord* record) {
    return tfReportExport(record, int16_t(-5), [](TFReportRecord* report) {
        bool refused = false;
        const TFUpdateContext* ctx = askedUpdate(report, &refused);
        if (refused) return int16_t(-5);
        return ctx ? int16_t(ctx->updateBuffer) : int16_t(0);
    });
}

TF_EXPORT int32_t tfResetUpdate(TFReportRecord* record) {
    return tfReportExport(record, -5, [](TFReportRecord* report) {
        tfClearOriginalValuesBody(report);
        return 1;
    });
}
