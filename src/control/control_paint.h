/*
 * The control's painting: the report painted off screen into one bitmap of the
 * client size and copied to the window (or into a caller's device context) in one
 * operation, the background fill, the repaint of the current row's focus frame and
 * the palette messages.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

struct TFReportRecord;
class TFTabulaformCtrl;

// Fills the rectangle with the report's background: nothing for a transparent
// report colour, the button face in print preview. Answers 1.
int tfFillBackground(TFReportRecord* record, HDC dc, const RECT* rect);
// Palettes change nothing here: 0.
int tfPaletteChanged(TFTabulaformCtrl* control, UINT message);
// Paints the report into a caller's device context as its view would show in a
// client area the size of the rectangle (placed at the rectangle's corner): through
// the control when the report has a window, else straight through the paint
// service. The scroll events stay quiet and the client size is restored afterwards;
// the engine graphs the paint made for the report's graph objects are let go.
void tfPaintReportInto(TFReportRecord* record, HDC dc, const RECT& rectangle);
