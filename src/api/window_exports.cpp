/*
 * The exports that start from a control window: the report object of a window and
 * the release of a text block the engine handed out for it.
 */
#include "control/export_guard.h"
#include "control/report_entries.h"
#include "control/window_record.h"
#include "model/handed_out.h"
#include "model/report_record.h"
#include "tabulaform.h"

int tfReportObjectFromWindow(HWND__* window, TFTabulaform** reportObject) {
    *reportObject = nullptr;
    return tfReportExport(tfRecordOfWindow(window), 0, [&](TFReportRecord* report) {
        *reportObject = report->reportObject;
        return 1;
    });
}

TF_EXPORT void tfStgFree(HWND__* window, void* block) {
    tfReportExport(tfRecordOfWindow(window), [&](TFReportRecord* report) { tfGiveBackText(report, block); });
}
