/*
 * Printing a report: the report printed on its printer (its print settings, the
 * default printer, or the print file), or into a device context the caller gives.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct TFReportRecord;
struct HDC__;

// Prints the report of the record: 0 printed, -1 not printed (no printer, cancelled,
// failed, a nested child report, or another print job running); 0 for no record.
// `showAbortDialog` nonzero shows the dialog that cancels the job; `dc`, when given,
// is printed into instead of the report's printer.
TF_EXPORT int32_t tfPrintObject(TFReportRecord* record, int32_t showAbortDialog, HDC__* dc);

// Asks the report's running print job to stop: 1 when one runs, -1 otherwise.
TF_EXPORT int32_t tfCancelPrintObject(TFReportRecord* record);
