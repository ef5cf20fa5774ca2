/*
 * The exports that start from a control window: the report object of a window and
 * the release of a text block the engine handed out for it.
 */
#include "control/window_record.h"
#include "definition/report_record.h"
#include "shr/heap.h"
#include "tabulaform.h"

TF_EXPORT int tfReportObjectFromWindow(HWND__* window, TFTabulaform** reportObject) {
    TFReportRecord* record = tfRecordOfWindow(window);
    *reportObject = record ? record->reportObject : nullptr;
    return record ? 1 : 0;
}

TF_EXPORT void tfStgFree(HWND__* window, void* block) {
    TFReportRecord* record = tfRecordOfWindow(window);
    if (!record || !block) return;
    zvshrPoolFree(record->heap, block);
}
