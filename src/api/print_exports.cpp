/*
 * The exported print entries (include/tf_print.h) over the print job.
 */
#include "control/export_guard.h"
#include "model/report_record.h"
#include "paint/print/metafile_output.h"
#include "paint/print/print_job.h"
#include "tf_print.h"

TF_EXPORT int32_t tfPrintObject(TFReportRecord* record, int32_t showAbortDialog, HDC__* dc) {
    if (!record) return 0;
    return tfReportExport(record, int32_t(-1),
                          [&](TFReportRecord* live) { return tfPrint(live, showAbortDialog != 0, dc); });
}

TF_EXPORT int32_t tfCancelPrintObject(TFReportRecord* record) {
    return tfReportExport(record, int32_t(-1), [](TFReportRecord* live) { return tfCancelPrint(live); });
}

TF_EXPORT void* tfMetaFile(HWND__* window, intptr_t, int32_t width, int32_t height) {
    return tfWindowExport(window, static_cast<void*>(nullptr),
                          [&](TFReportRecord* live) -> void* { return tfMetafilePicture(live, width, height); });
}

TF_EXPORT HENHMETAFILE__* tfDrawReportMetafile(HWND__* window, intptr_t, int32_t width, int32_t height) {
    return tfWindowExport(window, static_cast<HENHMETAFILE__*>(nullptr), [&](TFReportRecord* live) {
        return tfReportEnhancedMetafile(live, width, height);
    });
}
