/*
 * The painters of text objects, computed fields, columns and buttons (text_paint.h).
 */
#include "paint/text_paint.h"

int tfPaintText(TFPaintService&, TFTextGob&) { return 0; }
int tfPaintCompute(TFPaintService&, TFComputeGob&) { return 0; }
int tfPaintColumn(TFPaintService&, TFColumnGob&) { return 0; }
int tfPaintButton(TFPaintService&, TFButtonGob&) { return 0; }
