/*
 * The exported Describe and Modify of a control window's report, and their forms
 * for a host that holds the report record itself (the host program). Each finds the
 * report and hands the request to its engine.
 */
#include "control/window_record.h"
#include "definition/report_object.h"
#include "definition/report_record.h"
#include "definition/request_engine.h"
#include "shr/heap.h"
#include "tf_requests.h"

TF_EXPORT char16_t* tfModify(HWND__* window, const char16_t* request) {
    TFReportRecord* record = tfRecordOfWindow(window);
    if (!record || !record->reportObject) return nullptr;
    return tfModifyInternal(record->reportObject, request);
}

TF_EXPORT char16_t* tfDescribe(HWND__* window, const char16_t* request) {
    TFReportRecord* record = tfRecordOfWindow(window);
    if (!record || !record->reportObject) return nullptr;
    return record->reportObject->DescribeRequest(request);
}

TF_EXPORT char16_t* tfModifyReport(TFReportRecord* record, const char16_t* request) {
    if (!record || !record->reportObject) return nullptr;
    return tfModifyInternal(record->reportObject, request);
}

TF_EXPORT char16_t* tfDescribeReport(TFReportRecord* record, const char16_t* request) {
    if (!record || !record->reportObject) return nullptr;
    return record->reportObject->DescribeRequest(request);
}

TF_EXPORT void tfReportTextFree(TFReportRecord* record, char16_t* text) {
    if (!record || !text) return;
    zvshrPoolFree(record->heap, text);
}
