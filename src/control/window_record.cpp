/*
 * Window-to-record lookup. The control window layer fills this in when its windows
 * exist; no handle names a control window before that.
 */
#include "control/window_record.h"

TFReportRecord* tfRecordOfWindow(HWND__*) { return nullptr; }
