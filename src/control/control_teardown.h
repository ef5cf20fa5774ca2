/*
 * Taking a report down with its control: what a control window's destruction (and
 * DS_Destroy for a window-less report) runs; it ends with the release of
 * definition/report_release.h, which tfFree runs for a report without a control.
 */
#pragma once

class TFTabulaform;
struct TFReportRecord;

// Tears the report of the object down: its timers, an open retrieve, its rows, its
// child windows, cursors and bitmaps, then the record leaves the registry (every
// later look at it sees a dead record), the report object and the control object
// go, the window forgets the record and its control property, and the report heap is
// destroyed with the record. Nothing is released twice.
void tfDestroyControl(TFTabulaform* reportObject);
