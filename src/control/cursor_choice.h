/*
 * The mouse cursor over the control: while a drag runs it shows the drag (the
 * border being dragged, a moved object's pointer, the row-resize cursor); otherwise
 * the point decides — a grid column's border, a margin marker on the print
 * preview's rulers (actions 11 to 14; the class cursor elsewhere outside the page's
 * margins), the split box, an object's resize border (which arms the resize as the
 * record's mouse action), a movable object (action 9), a row's bottom border in a
 * report with row.resize (action 10), or the pointer attributes of the object, its
 * band and the report, in that order.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// Chooses and sets the cursor for the client point; the window class's cursor when
// nothing names one.
void tfSetCursorForPoint(TFReportRecord* record, int32_t x, int32_t y);
