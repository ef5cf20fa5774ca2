/*
 * The record kept in a control window's first extra word. Until control windows
 * exist no handle is a control window, so every lookup answers null.
 */
#pragma once

struct HWND__;
struct TFReportRecord;

// The report record of a control window, or null when the handle is not a window or
// holds no record.
TFReportRecord* tfRecordOfWindow(HWND__* window);
