/*
 * What lies under a point of the control window: the object of a band, the band and
 * row, the editable column and the pointed row and object. Points are client pixels;
 * rows are 0-based unless said otherwise.
 */
#pragma once
#include <cstdint>

struct TFBandRecord;
struct TFObjectRecord;
struct TFReportRecord;

// Whether a point is near the stroke of a line from (x1, y1) to (x2, y2): inside its
// box, widened to 8 pixels where narrower, and less than 9 pixels across from it. A
// horizontal or vertical line measures only the coordinate it defines; a line of no
// length is hit anywhere in its widened box.
bool tfLineHit(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x, int32_t y);

// The first object of the list under the point for the row (group boxes only where
// no other object is), or null. Hidden objects, crosstabs and objects of no box are
// passed; a resizable object is hit on its resize border too.
TFObjectRecord* tfGobAtPointInBand(TFReportRecord* record, TFObjectRecord* first, int32_t x, int32_t y,
                                   bool rightPane, int32_t row);

// The band, row and object at a point: 1 with an object, -1 without one on a row's
// resize border (row.resize on), 0 otherwise. The row is -1 when none; the band top is
// the band's client top, 0 for the layer bands.
int tfFindBandAtPoint(TFReportRecord* record, int32_t x, int32_t y, TFObjectRecord** object, int32_t* row,
                      TFBandRecord** band, int32_t* bandTop);

// 1 with the row and tab index of the editable column under the point; 0 when none
// (a protected column only when it is the current item).
int tfGetObjectUnderPoint(TFReportRecord* record, int32_t x, int32_t y, int32_t* row, int32_t* tabIndex);

// Sets the record's pointed row (from 1, 0 none) and pointed object for the point.
void tfFindObjectAtPoint(TFReportRecord* record, int32_t x, int32_t y);
