/*
 * The exported answer channel of events (tf_events.h): the owner's notify function,
 * the event masks, the return code of the event being handled and its argument words,
 * which the event sender (event_sender.h) uses.
 */
#include "tf_events.h"

#include "control/export_guard.h"
#include "control/window_record.h"
#include "model/report_record.h"

namespace {

// The report handle of an export given a window and a record: the record when given,
// else the window's.
TFReportRecord* recordFirst(HWND__* window, TFReportRecord* record) {
    return record != nullptr ? record : tfRecordOfWindow(window);
}

// The same where the window, when given, names the report.
TFReportRecord* windowFirst(HWND__* window, TFReportRecord* record) {
    return window != nullptr ? tfRecordOfWindow(window) : record;
}

} // namespace

TF_EXPORT int32_t DS_SetNotifyFunc(TFReportRecord* record, TFNotifyFunc function) {
    tfReportExport(record, [&](TFReportRecord* report) { report->notifyFunc = reinterpret_cast<void*>(function); });
    return 0;
}

TF_EXPORT int16_t tfSetEventFlags(HWND__* window, uint32_t mask1, uint32_t mask2, TFReportRecord* record) {
    return tfReportExport(recordFirst(window, record), int16_t(-5), [&](TFReportRecord* report) {
        report->eventMask[0] = mask1;
        report->eventMask[1] = mask2;
        return int16_t(0);
    });
}

TF_EXPORT int16_t tfSetRC(HWND__* window, int32_t code, TFReportRecord* record) {
    return tfReportExport(recordFirst(window, record), int16_t(-5), [&](TFReportRecord* report) {
        report->returnCode = code;
        return int16_t(0);
    });
}

TF_EXPORT TFEventArgs* tfGetNotifyArgs(HWND__* window, TFReportRecord* record) {
    return tfReportExport(windowFirst(window, record), static_cast<TFEventArgs*>(nullptr),
                          [](TFReportRecord* report) { return reinterpret_cast<TFEventArgs*>(report->eventArgs); });
}
