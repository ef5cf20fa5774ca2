/*
 * The retrieval object of a report and the message-pump hook (retrieval.h).
 */
#include "db/retrieval.h"

#include "db/dbi.h"
#include "definition/report_record.h"

namespace {

TFMessagePump& pumpSlot() {
    static TFMessagePump pump = nullptr;
    return pump;
}

} // namespace

void tfSetMessagePump(TFMessagePump pump) { pumpSlot() = pump; }
TFMessagePump tfMessagePump() { return pumpSlot(); }

TFRetrieval* tfRetrievalOf(TFReportRecord* record) {
    if (record->retrieval == nullptr) record->retrieval = new TFRetrieval;
    return static_cast<TFRetrieval*>(record->retrieval);
}

void tfCloseRetrieveStatement(TFRetrieval* retrieval) {
    if (retrieval->statement == nullptr) return;
    zvshrDbiCloseCursor(retrieval->statement);
    zvshrDbiFreeStatement(retrieval->statement);
    retrieval->statement = nullptr;
    retrieval->pending = false;
}

void tfReleaseRetrieval(TFReportRecord* record) {
    if (record == nullptr || record->retrieval == nullptr) return;
    auto* retrieval = static_cast<TFRetrieval*>(record->retrieval);
    tfCloseRetrieveStatement(retrieval);
    delete retrieval;
    record->retrieval = nullptr;
}
