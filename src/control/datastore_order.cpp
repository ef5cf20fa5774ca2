/*
 * The exported sort and filter operations of the window-less report
 * (tf_datastore_order.h): each checks the record and calls one operation.
 */
#include "tf_datastore_order.h"

#include "rows/row_filter.h"
#include "rows/row_sort.h"
#include "rows/sort_spec.h"

TF_EXPORT int32_t DS_SetSort(TFReportRecord* record, const char16_t* spec) {
    if (record == nullptr) return 0;
    return tfParseSortSpec(record, spec);
}

TF_EXPORT int32_t DS_Sort(TFReportRecord* record) { return record == nullptr ? 0 : tfSortPrimary(record); }

TF_EXPORT int32_t DS_SetFilter(TFReportRecord* record, const char16_t* expression) {
    if (record == nullptr) return 0;
    return tfCompileFilter(record, expression);
}

TF_EXPORT int32_t DS_Filter(TFReportRecord* record) { return record == nullptr ? 0 : tfApplyFilter(record); }

TF_EXPORT int32_t DS_FilteredCount(TFReportRecord* record) { return tfFilteredCount(record); }
