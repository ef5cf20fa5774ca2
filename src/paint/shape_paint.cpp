/*
 * The painters of the drawn objects (shape_paint.h).
 */
#include "paint/shape_paint.h"

// Each painter here answers 0 and touches neither the service nor its object, so a call leaves the
// paint context unchanged.
int tfPaintRect(TFPaintService&, TFRectGob&) { return 0; }
int tfPaintRoundRect(TFPaintService&, TFRoundRectGob&) { return 0; }
int tfPaintEllipse(TFPaintService&, TFEllipseGob&) { return 0; }
int tfPaintLine(TFPaintService&, TFLineGob&) { return 0; }
int tfPaintGroupBox(TFPaintService&, TFGroupBoxGob&) { return 0; }
int tfPaintBitmap(TFPaintService&, TFBitmapGob&) { return 0; }
