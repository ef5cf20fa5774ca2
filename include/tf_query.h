/*
 * Query mode at the exported interface.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct HWND__;
struct TFReportRecord;

// 1 when query criteria can be applied to the report's select: the report (or, with a
// null record, the report of the window) retrieves by a select without a union or a
// nested select, shows its own rows, runs no fetch and is not of the styles 4 to 7;
// 0 when not; -5 without a record and a window that holds no report.
TF_EXPORT int32_t tfCanChangeQryMode(HWND__* window, TFReportRecord* record);

// 1 when the criteria dialog's criteria can be applied to the report's select: as
// tfCanChangeQryMode (a running fetch aside: the dialog asks inside a retrieve), and
// the rows come from a select (no stored procedure) and the report is no nested
// child; 0 when not; -5 without a record and a window that holds
// no report.
TF_EXPORT int32_t tfCanApplyCriteria(HWND__* window, TFReportRecord* record);
