/*
 * The retrieval object of a report: the transaction the host gave (tfSetTrans), the
 * statement of a retrieve that is running or pending, its state bits, and the
 * message pump that runs between fetched rows. It is made on first use and freed
 * with the report.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;
struct ZVDbiTransaction;

// The message pump run between the rows of an interactive retrieve: dispatches what
// waits in the thread's queue and answers true when a quit message was met. None is
// set until the platform's queue is wired in.
using TFMessagePump = bool (*)();
void tfSetMessagePump(TFMessagePump pump);
TFMessagePump tfMessagePump();

struct TFRetrieval {
    ZVDbiTransaction* transaction = nullptr;   // the host's; never freed here
    ZVDbiTransaction* statement = nullptr;     // the open retrieve statement, or null
    bool running = false;                      // a fetch loop runs
    bool pending = false;                      // retrieve-as-needed: more rows may follow
    bool interactive = false;                  // the current retrieve redraws
    bool cancel = false;                       // tfDBCancel asked to stop
};

// The report's retrieval object, made when missing.
TFRetrieval* tfRetrievalOf(TFReportRecord* record);
// Closes an open statement and frees the object.
void tfReleaseRetrieval(TFReportRecord* record);
// Closes and frees the open statement, if any.
void tfCloseRetrieveStatement(TFRetrieval* retrieval);
