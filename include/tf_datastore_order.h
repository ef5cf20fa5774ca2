/*
 * Sorting and filtering of a window-less report at the exported interface. Texts are
 * UTF-16; each function answers the report operation's result, or -5 when the
 * record is not a live report (null, or destroyed).
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct TFReportRecord;

// Replaces the sort keys from a sort specification ("1A,3D", "name d", or
// expressions with order words): 1, or -1 when the text does not read.
TF_EXPORT int32_t DS_SetSort(TFReportRecord* record, const char16_t* spec);
// Sorts the primary rows by the sort keys: 1 sorted, 0 nothing to sort, -1 when the
// sort could not be made (the rows keep their order).
TF_EXPORT int32_t DS_Sort(TFReportRecord* record);
// Sets the filter expression (empty: none): 0, or -1 when it does not compile.
TF_EXPORT int32_t DS_SetFilter(TFReportRecord* record, const char16_t* expression);
// Applies the filter: the number of rows it hides, or -1 when it could not be applied.
TF_EXPORT int32_t DS_Filter(TFReportRecord* record);
// Rows the filter hides.
TF_EXPORT int32_t DS_FilteredCount(TFReportRecord* record);
