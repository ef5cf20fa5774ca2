/*
 * The control's window painted again for the layers below painting: an area (or all
 * of it) invalidated and the window updated through the report's screen renderer,
 * which leaves a report without a window of its own alone. The paint layer, which
 * keeps the renderer, defines the two calls.
 */
#pragma once

#include "platform/win32_types.h"

struct TFReportRecord;

// Invalidates the client rectangle (null: the whole client area) of the report's
// window with erasing; nothing while the report's drawing is suspended (redraw off).
void tfInvalidateReportWindow(TFReportRecord* record, const RECT* rect);
// Paints what waits to be painted in the report's window now.
void tfUpdateReportWindow(TFReportRecord* record);
