/*
 * The renderer front end's load of a host data array (include/tf_save_rows.h): the
 * column count and each column's host type checked against the report, then every
 * value converted by its host type and column type and appended as a new primary
 * row.
 */
#pragma once
#include <cstdint>

struct TFHostDataArray;
struct TFReportRecord;

// 0, or TF_DATA_ARRAY_*; the rows stored before a failing row stay, the failing row
// is removed.
int32_t tfRendererSetDataArray(TFReportRecord* record, const TFHostDataArray& array);
