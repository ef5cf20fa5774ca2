/*
 * The exported crosstab generators (tf_crosstab.h) at the boundary of a live report.
 */
#include "tf_crosstab.h"

#include "control/export_guard.h"
#include "crosstab/crosstab_change.h"
#include "crosstab/crosstab_generate.h"
#include "crosstab/crosstab_source.h"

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

TF_EXPORT TFCrosstabChange* tfCrosstabBuildModel(TFReportRecord* source, const char16_t* columns,
                                                 const char16_t* rows, const char16_t* values, TFTableBlock* table,
                                                 TFReportRecord* crosstab) {
    return tfReportExport(source, static_cast<TFCrosstabChange*>(nullptr), [&](TFReportRecord* report) {
        if (crosstab != nullptr && !zvshrLiveContains(crosstab)) return static_cast<TFCrosstabChange*>(nullptr);
        return tfCrosstabCompareLists(report, columns, rows, values, table, crosstab);
    });
}

TF_EXPORT HWND__* tfCrosstabModifyDynamic(TFReportRecord* record, TFReportRecord** newRecord,
                                          TFCrosstabChange* change, TFTableBlock* table) {
    return tfReportExport(record, static_cast<HWND__*>(nullptr), [&](TFReportRecord* report) {
        if (change == nullptr) return static_cast<HWND__*>(nullptr);
        return tfCrosstabGenerate(report, TFCrosstabGenerateKind::Dynamic, newRecord, change, table);
    });
}

TF_EXPORT HWND__* tfCrosstabModifyStatic(TFReportRecord* record, TFReportRecord** newRecord,
                                         TFCrosstabChange* change, TFTableBlock* table) {
    return tfReportExport(record, static_cast<HWND__*>(nullptr), [&](TFReportRecord* report) {
        if (change == nullptr) return static_cast<HWND__*>(nullptr);
        return tfCrosstabGenerate(report, TFCrosstabGenerateKind::Static, newRecord, change, table);
    });
}

TF_EXPORT void tfDeleteCrosstabSourceList(TFReportRecord* record, ZVList* list) {
    tfReportExport(record, [&](TFReportRecord* report) { tfCrosstabFreeSourceList(report, list); });
}
