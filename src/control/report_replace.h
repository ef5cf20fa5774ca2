/*
 * A control window that takes another report in place of its own, as when a
 * report's definition is made anew: the window, its place and its owner stay, the
 * old report is taken down as at the window's destruction and the new one is set up
 * for the window as at its creation. What the host gave the old report for the
 * window (its transaction, the events it wants and how they reach it) carries over.
 */
#pragma once

struct HWND__;
struct TFReportRecord;

// Whether the report's window can take another report: not when another report
// holds this one (a nested or drop-down child), nor without a window.
bool tfWindowReportReplaceable(const TFReportRecord* record);

// Puts `replacement` (a compiled report without a window) in the window in place of
// the report it shows: true when the window shows it. A replacement the window could
// not take is freed; the old report is gone unless it was not replaceable.
bool tfReplaceWindowReport(HWND__* window, TFReportRecord* replacement);
