/*
 * The record entries of the update (report_entries.h).
 */
#include "control/report_entries.h"

#include "control/database_operations.h"
#include "control/export_guard.h"
#include "db/clear_originals.h"
#include "db/report_update_site.h"
#include "db/update_rows.h"
#include "model/jump_frame.h"
#include "model/report_record.h"
#include "rows/row_sharing.h"

int32_t tfDoUpdate(TFReportRecord* record, int32_t skipAccept, int32_t keepStatuses) {
    return tfReportExport(record, -5, -1, [&](TFReportRecord* shown) {
        // The rows belong to the report that owns them, and so does their update.
        TFReportRecord* report = tfRowsOwner(shown);
        try {
            TFJumpFrameGuard frame(report);
            TFReportUpdateSite site(report);
            return tfUpdateRows(&site, report, keepStatuses != 0, skipAccept != 0);
        } catch (const TFJump&) {
            return int32_t(-1);   // the report is gone: nothing of it may be touched
        }
    });
}

int16_t DS_SQLSetSyntax(TFReportRecord* record, const char16_t* text) {
    if (text == nullptr) return -5;
    return tfReportExport(record, int16_t(-5), [&](TFReportRecord* report) { return tfSetSQLSyntax(report, text); });
}

int32_t DS_UpdateSQLGetRow(TFReportRecord* record) {
    return tfReportExport(record, -5, tfGetUpdateSQLRow);
}

int16_t DS_UpdateSQLGetQ(TFReportRecord* record) {
    return tfReportExport(record, int16_t(-5), tfGetUpdateSQLBuffer);
}
