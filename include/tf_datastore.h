/*
 * The DataStore exports: a report the host keeps without showing it.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct TFReportRecord;

// Takes the report of the record down with its control (the teardown a control
// window's destruction runs): 1, or 0 for a record that is not a live report or has
// no report object. A window the report had stays the host's to destroy.
TF_EXPORT int DS_Destroy(TFReportRecord* record);
