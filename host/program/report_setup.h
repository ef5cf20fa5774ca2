/*
 * The host program's set-up of a report: a window-less control made for it, the
 * program's notify function (which answers 0 to every event) and every event asked
 * for. Every report the program works on gets it: the compiled one and one loaded
 * from a library.
 */
#pragma once

struct TFReportRecord;

namespace tabulaform {

// Sets the report up; false when it cannot be.
bool setUpReport(TFReportRecord* record);

} // namespace tabulaform
