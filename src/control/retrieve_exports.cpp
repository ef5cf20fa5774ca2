/*
 * The record entries of the retrieve (report_entries.h): each checks the record and
 * calls one operation of the retrieve road.
 */
#include "control/report_entries.h"

#include "control/database_operations.h"
#include "control/drop_down_child.h"
#include "control/export_guard.h"
#include "db/retrieval.h"
#include "db/retrieve_road.h"
#include "model/report_record.h"
#include "model/table_block.h"

int32_t DS_SetTrans(TFReportRecord* record, ZVDbiTransaction* transaction) {
    return tfReportExport(record, -5, [&](TFReportRecord* report) {
        return tfSetTransaction(report, transaction) == 0 ? 1 : -5;
    });
}

int32_t tfDoRetrieve(TFReportRecord* record, int32_t redraw, const TFRetrieveArgBlock* arguments) {
    return tfReportExport(record, -5, -1, [&](TFReportRecord* report) {
        // The drop-down children retrieve first, on the same transaction.
        tfShareChildTransactions(report, nullptr);
        return tfDoRetrieveBody(report, redraw != 0, arguments);
    });
}

int32_t tfFinishPendingRetrieve(TFReportRecord* record, int32_t all) {
    return tfReportExport(record, -5, -1, [&](TFReportRecord* report) {
        return tfFinishPendingRetrieveBody(report, all != 0);
    });
}

int32_t DS_DBCancel(TFReportRecord* record) {
    return tfReportExport(record, -5, [](TFReportRecord* report) { return int32_t(tfCancelDatabase(report)); });
}

int32_t DS_GetDBError(TFReportRecord* record, char16_t* text, uint32_t capacity) {
    return tfReportExport(record, 0, [&](TFReportRecord* report) {
        const bool room = text != nullptr && capacity > 0;
        int32_t code = tfGetDBErrorText(report, room ? text : nullptr, room ? int32_t(capacity) : 0);
        if (room) text[capacity - 1] = 0;
        return code;
    });
}
