/*
 * The record a control window shows: its first extra word (the creation handler
 * puts it there, the teardown takes it away).
 */
#pragma once

struct HWND__;
struct TFReportRecord;

// The report record of a control window, or null when the handle is not a window or
// holds no record. The record may be dead: the registry of live records decides.
TFReportRecord* tfRecordOfWindow(HWND__* window);
