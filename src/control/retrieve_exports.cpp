/*
 * The exported retrieve operations (tf_retrieve.h): each checks the record and calls
 * one operation of the retrieve road.
 */
#include "tf_retrieve.h"

#include "control/export_guard.h"
#include "db/retrieval.h"
#include "db/retrieve_road.h"
#include "model/report_record.h"
#include "model/table_block.h"

TF_EXPORT int32_t tfSetTrans(TFReportRecord* record, ZVDbiTransaction* transaction) {
    return tfReportExport(record, -5, [&](TFReportRecord* report) {
        tfRetrievalOf(report)->transaction = transaction;
        return 1;
    });
}

TF_EXPORT int32_t tfDoRetrieve(TFReportRecord* record, int32_t redraw, const TFRetrieveArgBlock* arguments) {
    return tfReportExport(record, -5, -1, [&](TFReportRecord* report) {
        return tfDoRetrieveBody(report, redraw != 0, arguments);
    });
}

TF_EXPORT int32_t tfFinishPendingRetrieve(TFReportRecord* record, int32_t all) {
    return tfReportExport(record, -5, -1, [&](TFReportRecord* report) {
        return tfFinishPendingRetrieveBody(report, all != 0);
    });
}

TF_EXPORT int32_t tfDBCancel(TFReportRecord* record) {
    return tfReportExport(record, -5, [](TFReportRecord* report) {
        TFRetrieval* r = tfRetrievalOf(report);
        if (r->running)
            r->cancel = true;
        else
            tfEndRetrieve(report);
        return 0;
    });
}

TF_EXPORT int32_t tfGetDBError(TFReportRecord* record, char16_t* text, uint32_t capacity) {
    return tfReportExport(record, 0, [&](TFReportRecord* report) {
        const TFTableBlock* table = report->table;
        if (table == nullptr) return 0;
        if (text != nullptr && capacity > 0) {
            const char16_t* from = table->lastErrorText != nullptr ? table->lastErrorText : u"";
            uint32_t i = 0;
            for (; i + 1 < capacity && from[i] != 0; ++i) text[i] = from[i];
            text[i] = 0;
        }
        return table->lastErrorCode;
    });
}

TF_EXPORT int32_t tfGetArgumentCount(TFReportRecord* record) {
    return tfReportExport(record, 0, [](TFReportRecord* report) {
        return report->table != nullptr ? int32_t(report->table->argumentCount) : 0;
    });
}

TF_EXPORT int32_t tfGetArgumentType(TFReportRecord* record, int32_t argument) {
    return tfReportExport(record, -2, [&](TFReportRecord* report) {
        const TFTableBlock* table = report->table;
        if (table == nullptr || argument < 1 || argument > table->argumentCount) return -2;
        return int32_t(table->arguments[argument - 1].type);
    });
}
