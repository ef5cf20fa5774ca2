/*
 * The host program's set-up of a report: its control window (see window_action.h),
 * the program's notify function (which answers 0 to every event) and every event
 * asked for. Every report the program works on gets it: the compiled one and one
 * loaded from a library.
 */
#pragma once

struct HWND__;
struct TFReportRecord;

namespace tabulaform {

// Sets the report up, its control window a child of `frame` or, without one, the
// hidden window of a DataStore; answers the control window, null when the report
// cannot be set up (it is then still the caller's to free).
HWND__* setUpReport(TFReportRecord* record, HWND__* frame);

} // namespace tabulaform
