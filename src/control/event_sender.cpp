/*
 * The event sender and the exported answer channel of events (event_sender.h,
 * tf_events.h). A window-less report's events go to the notify function with the
 * control id 1; the owner window's command message joins once windows exist.
 */
#include "control/event_sender.h"

#include <cstring>

#include "definition/jump_frame.h"
#include "definition/report_record.h"
#include "shr/live_registry.h"
#include "tf_events.h"

namespace {

constexpr uintptr_t kWindowlessControlId = 1;

void clearArgs(TFReportRecord* record) { std::memset(record->eventArgs, 0, sizeof record->eventArgs); }

// The report a window-or-record export works on: the record when given, else none
// (a window reaches its report once windows exist).
TFReportRecord* reportOf(HWND__*, TFReportRecord* record) {
    return record != nullptr && zvshrLiveContains(record) ? record : nullptr;
}

} // namespace

bool tfEventWanted(const TFReportRecord* record, int word, uint32_t bit) {
    return record != nullptr && (record->eventMask[word & 1] & bit) != 0;
}

void tfSetEventArg(TFReportRecord* record, int index, uintptr_t value) { record->eventArgs[index & 7] = value; }

int32_t tfNotifyOwner(TFReportRecord* record, uint16_t code) {
    auto notify = reinterpret_cast<TFNotifyFunc>(record->notifyFunc);
    if (notify == nullptr) {
        clearArgs(record);
        return 0;
    }
    // Everything needed after the call is read before it: the record may be gone.
    bool armed = tfJumpFrameArmed(record);
    HWND__* window = record->window;
    uintptr_t first = (uintptr_t(code) << 16) | kWindowlessControlId;
    record->returnCode = 0;
    notify(window, TF_EVENT_MESSAGE, first, reinterpret_cast<uintptr_t>(window), record->hostContext);
    if (!zvshrLiveContains(record)) {
        if (armed) throw TFJump(int16_t(code));
        return -1;
    }
    int32_t answer = record->returnCode;
    record->returnCode = 0;
    clearArgs(record);
    return answer;
}

TF_EXPORT int32_t DS_SetNotifyFunc(TFReportRecord* record, TFNotifyFunc function) {
    if (record != nullptr) record->notifyFunc = reinterpret_cast<void*>(function);
    return 0;
}

TF_EXPORT int16_t tfSetEventFlags(HWND__* window, uint32_t mask1, uint32_t mask2, TFReportRecord* record) {
    TFReportRecord* report = reportOf(window, record);
    if (report == nullptr) return -5;
    report->eventMask[0] = mask1;
    report->eventMask[1] = mask2;
    return 0;
}

TF_EXPORT int16_t tfSetRC(HWND__* window, int32_t code, TFReportRecord* record) {
    TFReportRecord* report = reportOf(window, record);
    if (report == nullptr) return -5;
    report->returnCode = code;
    return 0;
}

TF_EXPORT TFEventArgs* tfGetNotifyArgs(HWND__* window, TFReportRecord* record) {
    TFReportRecord* report = reportOf(window, record);
    return report == nullptr ? nullptr : reinterpret_cast<TFEventArgs*>(report->eventArgs);
}
