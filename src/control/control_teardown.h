/*
 * Taking a report down with its control: what a control window's destruction (and
 * DS_Destroy for a window-less report) runs, and the release every report's record
 * ends with, shared with tfFree.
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
// The release that ends every report: the record leaves the registry, the retrieve,
// the rows and the aggregate stores go, then the report object, then the heap.
void tfReleaseReport(TFReportRecord* record);
