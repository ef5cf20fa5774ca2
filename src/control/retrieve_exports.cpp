/*
 * The exported retrieve operations (tf_retrieve.h): each checks the record and calls
 * one operation of the retrieve road.
 */
#include "tf_retrieve.h"

#include "db/retrieval.h"
#include "db/retrieve_road.h"
#include "definition/report_record.h"
#include "rows/table_block.h"
#include "shr/live_registry.h"

namespace {

bool isReport(const TFReportRecord* record) { return record != nullptr && zvshrLiveContains(record); }

} // namespace

TF_EXPORT int32_t tfSetTrans(TFReportRecord* record, ZVDbiTransaction* transaction) {
    if (!isReport(record)) return -5;
    tfRetrievalOf(record)->transaction = transaction;
    return 1;
}

TF_EXPORT int32_t tfDoRetrieve(TFReportRecord* record, int32_t redraw, const TFRetrieveArgBlock* arguments) {
    if (!isReport(record)) return -5;
    return tfDoRetrieveBody(record, redraw != 0, arguments);
}

TF_EXPORT int32_t tfFinishPendingRetrieve(TFReportRecord* record, int32_t all) {
    if (!isReport(record)) return -5;
    return tfFinishPendingRetrieveBody(record, all != 0);
}

TF_EXPORT int32_t tfDBCancel(TFReportRecord* record) {
    if (!isReport(record)) return -5;
    TFRetrieval* r = tfRetrievalOf(record);
    if (r->running) {
        r->cancel = true;
        return 0;
    }
    tfEndRetrieve(record);
    return 0;
}

TF_EXPORT int32_t tfGetDBError(TFReportRecord* record, char16_t* text, uint32_t capacity) {
    if (!isReport(record) || record->table == nullptr) return 0;
    const TFTableBlock* table = record->table;
    if (text != nullptr && capacity > 0) {
        const char16_t* from = table->lastErrorText != nullptr ? table->lastErrorText : u"";
        uint32_t i = 0;
        for (; i + 1 < capacity && from[i] != 0; ++i) text[i] = from[i];
        text[i] = 0;
    }
    return table->lastErrorCode;
}

TF_EXPORT int32_t tfGetArgumentCount(TFReportRecord* record) {
    if (!isReport(record) || record->table == nullptr) return 0;
    return record->table->argumentCount;
}

TF_EXPORT int32_t tfGetArgumentType(TFReportRecord* record, int32_t argument) {
    if (!isReport(record) || record->table == nullptr) return -2;
    if (argument < 1 || argument > record->table->argumentCount) return -2;
    return record->table->arguments[argument - 1].type;
}
