/*
 * The calls a report made from a result set is compiled, set up and shown through
 * (db/result_report_calls.h), placed for the database road when the engine is
 * loaded.
 */
#include "control/control_teardown.h"
#include "control/report_replace.h"
#include "control/windowless_report.h"
#include "db/result_report_calls.h"
#include "definition/compile.h"
#include "model/report_record.h"
#include "tabulaform.h"

namespace {

// A definition generated here that does not compile is told by the answer alone:
// the error goes into a buffer, never into a message box.
TFReportRecord* compileQuietly(const char16_t* text) {
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    return tfCompileReport(text, error, nullptr);
}

void destroyReport(TFReportRecord* record) {
    if (record && record->reportObject) tfDestroyControl(record->reportObject);
}

const bool resultReportCallsPlaced = [] {
    TFResultReportCalls& calls = tfPlacedResultReportCalls();
    calls.compile = compileQuietly;
    calls.setUpWindowless = tfSetUpWindowless;
    calls.replaceWindowReport = tfReplaceWindowReport;
    calls.destroy = destroyReport;
    return true;
}();

}  // namespace
