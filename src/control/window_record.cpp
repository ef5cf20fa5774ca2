/*
 * The record of a control window (window_record.h).
 */
#include "control/window_record.h"

#include "platform/window.h"

TFReportRecord* tfRecordOfWindow(HWND__* window) {
    if (!window || !IsWindow(window)) return nullptr;
    return reinterpret_cast<TFReportRecord*>(GetWindowLongPtrW(window, 0));
}
