/*
 * The tree outline (tree_paint.h).
 */
#include "paint/tree_paint.h"

bool tfHasTreeOutline(const TFReportRecord*) { return false; }
void tfTreeExtent(TFPaintService&, int32_t* top, int32_t* bottom) { *top = *bottom = 0; }
void tfPaintTreeLines(TFPaintService&, int32_t, int32_t) {}
int tfTreeCurrentNodeIs(const TFReportRecord*, int32_t, int32_t) { return 0; }
