/*
 * The exported Describe and Modify of a control window's report, and their forms
 * for a host that holds the report record itself (the host program). Each finds the
 * report and hands the request to its engine. Every answer or error text is handed
 * out (handed_out.h), so that a text given back twice is not freed again.
 */
#include "control/editor_windows.h"
#include "control/export_guard.h"
#include "control/report_entries.h"
#include "control/window_record.h"
#include "definition/request_engine.h"
#include "graph/engine/report_item_calls.h"
#include "model/handed_out.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "tabulaform.h"
#include "tf_requests.h"

namespace {

// The answer of a Modify that could not finish (out of memory): a constant, which the
// release of texts leaves alone since it was never handed out.
char16_t* unfinishedModify() {
    static char16_t text[] = u"The request could not be finished.";
    return text;
}

char16_t* modify(TFReportRecord* record, const char16_t* request) {
    if (!record->reportObject) return nullptr;
    char16_t* answer = tfHandOutText(record, tfModifyInternal(record->reportObject, request));
    if (zvshrLiveContains(record)) tfRebindChangedEditors(record);
    return answer;
}

char16_t* describe(TFReportRecord* record, const char16_t* request) {
    if (!record->reportObject) return nullptr;
    return tfHandOutText(record, record->reportObject->DescribeRequest(request));
}

}  // namespace

TF_EXPORT char16_t* tfModify(HWND__* window, const char16_t* request) {
    return tfReportExport(tfRecordOfWindow(window), static_cast<char16_t*>(nullptr), unfinishedModify(),
                          [&](TFReportRecord* report) { return modify(report, request); });
}

TF_EXPORT char16_t* tfDescribe(HWND__* window, const char16_t* request) {
    return tfReportExport(tfRecordOfWindow(window), static_cast<char16_t*>(nullptr),
                          [&](TFReportRecord* report) { return describe(report, request); });
}

char16_t* tfModifyReport(TFReportRecord* record, const char16_t* request) {
    return tfReportExport(record, static_cast<char16_t*>(nullptr), unfinishedModify(),
                          [&](TFReportRecord* report) { return modify(report, request); });
}

char16_t* tfDescribeReport(TFReportRecord* record, const char16_t* request) {
    return tfReportExport(record, static_cast<char16_t*>(nullptr),
                          [&](TFReportRecord* report) { return describe(report, request); });
}

namespace {

// Placed for the graph engine, which sets the expressions of its expression reports
// by Modify as a host does (graph/engine/report_item_calls.h).
const bool modifyPlaced = [] {
    tfPlacedReportItemCalls().modify = tfModify;
    tfPlacedReportItemCalls().freeBlock = tfStgFree;
    return true;
}();

}  // namespace

void tfReportTextFree(TFReportRecord* record, char16_t* text) {
    tfReportExport(record, [&](TFReportRecord* report) { tfGiveBackText(report, text); });
}
