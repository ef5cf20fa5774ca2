/*
 * The record entries of sorting and filtering of the window-less report
 * (report_entries.h): each checks the record and calls one operation; one that
 * cannot finish answers -1.
 */
#include "control/report_entries.h"

#include "control/export_guard.h"
#include "rows/row_filter.h"
#include "rows/row_sort.h"
#include "rows/sort_spec.h"

int32_t DS_SetSort(TFReportRecord* record, const char16_t* spec) {
    return tfReportExport(record, -5, -1, [&](TFReportRecord* report) {
        return int32_t(tfParseSortSpec(report, spec));
    });
}

int32_t DS_Sort(TFReportRecord* record) { return tfReportExport(record, -5, -1, tfSortPrimary); }

int32_t DS_SetFilter(TFReportRecord* record, const char16_t* expression) {
    return tfReportExport(record, -5, -1, [&](TFReportRecord* report) {
        return tfCompileFilter(report, expression);
    });
}

int32_t DS_Filter(TFReportRecord* record) { return tfReportExport(record, -5, -1, tfApplyFilter); }

int32_t DS_FilteredCount(TFReportRecord* record) { return tfReportExport(record, -5, tfFilteredCount); }
