/*
 * The focus rectangle of the current item: where the in-place editor stands (or, for
 * a check box, radio buttons or a drop-down, the part of the item that shows the
 * focus), and its dotted frame drawn by the band walk after the rows.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

struct TFReportRecord;

// The in-place editor's rectangle for the current item: 0 while printing, in print
// preview, without the focus, a current column or column objects, for an edit column
// of a grid-like style, for an item that takes no typing where it stands, or while
// the view keeps no measure of the item; else 1 with the rectangle grown by one
// pixel on each side.
int32_t tfGetEditorRect(TFReportRecord* record, RECT* out);
// DrawFocusRect in black on white, the context's colours, mode, brush and pen given
// back; nothing while printing, in print preview, with metafile output or in a
// read-only report.
void tfDrawFocusRect(TFReportRecord* record, HDC dc, const RECT& rect);
// The current item's focus rectangle, when it has one.
void tfDrawEditorFocusRect(TFReportRecord* record, HDC dc);
