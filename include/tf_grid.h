/*
 * The comparisons a host's sort orders a grid report's columns with, the report
 * record being the sort's context: tfSpreadSheetInitSort compares two entries of an
 * array of the detail band's column objects (each item points to an object pointer)
 * by x, the columns hidden by a constant 0 after every shown one;
 * tfSpreadSheetModifyXSort compares two entries of the report's column sheet by the
 * x of their columns in the same way. Negative, zero or positive; 0 for a record
 * that is no live report or a null item.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct TFReportRecord;

TF_EXPORT int32_t tfSpreadSheetInitSort(TFReportRecord* record, const void* first, const void* second);
TF_EXPORT int32_t tfSpreadSheetModifyXSort(TFReportRecord* record, const void* first, const void* second);
