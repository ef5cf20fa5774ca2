/*
 * The band fills of the band visits and the print-cancel check between objects.
 */
#pragma once
#include <cstdint>

class TFPaintService;
struct TFBandRecord;
struct TFReportRecord;

// Paints the context's band clip region in the band's colour for the current row
// (the system highlight with highlight); nothing while printing or previewing, for a
// band without colour or for a transparent colour.
void tfFillBandBackground(TFPaintService& service, TFBandRecord* band, bool highlight);
// While printing: pumps the thread's waiting messages; 1 when printing must stop
// (cancelled, or a WM_QUIT came, which is posted again), else 0.
int tfPrintCancelCheck(TFReportRecord* record);
