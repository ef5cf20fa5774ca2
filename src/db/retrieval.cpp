/*
 * The retrieval object of a report (retrieval.h).
 */
#include "db/retrieval.h"

#include "host/db/dbi.h"
#include "model/report_record.h"

TFRetrieval* tfRetrievalOf(TFReportRecord* record) {
    if (record->retrieval == nullptr) record->retrieval = new TFRetrieval;
    return static_cast<TFRetrieval*>(record->retrieval);
}

void tfCloseRetrieveStatement(TFRetrieval* retrieval) {
    if (retrieval->statement != nullptr) {
        zvshrDbiCloseCursor(retrieval->statement);
        zvshrDbiFreeStatement(retrieval->statement);
        retrieval->statement = nullptr;
    }
    retrieval->pending = false;
    tfReleaseTransaction(&retrieval->holder);   // frees only a transaction of its own
}

void tfReleaseRetrieval(TFReportRecord* record) {
    if (record == nullptr || record->retrieval == nullptr) return;
    auto* retrieval = static_cast<TFRetrieval*>(record->retrieval);
    tfCloseRetrieveStatement(retrieval);
    delete retrieval;
    record->retrieval = nullptr;
}
