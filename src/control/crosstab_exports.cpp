/*
 * The exported crosstab generators (tf_crosstab.h) at the boundary of a live report.
 */
#include "tf_crosstab.h"

#include "control/export_guard.h"
#include "crosstab/crosstab_generate.h"

TF_EXPORT HWND__* tfCrosstabDef(TFReportRecord* record, TFReportRecord** newRecord) {
    return tfReportExport(record, static_cast<HWND__*>(nullptr), [&](TFReportRecord* report) {
        return tfCrosstabGenerate(report, TFCrosstabGenerateKind::Static, newRecord);
    });
}

TF_EXPORT HWND__* tfCrosstabDefDynamic(TFReportRecord* record, TFReportRecord** newRecord) {
    return tfReportExport(record, static_cast<HWND__*>(nullptr), [&](TFReportRecord* report) {
        return tfCrosstabGenerate(report, TFCrosstabGenerateKind::Dynamic, newRecord);
    });
}
