/*
 * The retrieval object of a report: the transaction the host gave (tfSetTrans), the
 * one a retrieve runs on (the host's, or its own connected from the stored settings
 * and kept while its statement is open), the statement of a retrieve that is running
 * or pending, and its state bits. It is made on first use and freed with the report.
 */
#pragma once
#include <cstdint>

#include "db/transaction.h"

struct TFReportRecord;

struct TFRetrieval {
    ZVDbiTransaction* transaction = nullptr;   // the host's; never freed here
    TFTransHolder holder;                      // the running retrieve's: the host's or its own
    ZVDbiTransaction* statement = nullptr;     // the open retrieve statement, or null
    bool running = false;                      // a fetch loop runs
    bool pending = false;                      // retrieve-as-needed: more rows may follow
    bool interactive = false;                  // the current retrieve redraws
    bool cancel = false;                       // tfDBCancel asked to stop
    bool cancelled = false;                    // the last retrieve stopped at a cancel
};

// The report's retrieval object, made when missing.
TFRetrieval* tfRetrievalOf(TFReportRecord* record);
// Closes an open statement and frees the object.
void tfReleaseRetrieval(TFReportRecord* record);
// Closes and frees the open statement, if any, and releases the transaction the
// retrieve connected by itself.
void tfCloseRetrieveStatement(TFRetrieval* retrieval);
