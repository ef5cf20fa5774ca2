/*
 * The painters of nested reports, graphs, OLE objects, blobs, ink pictures and the
 * crosstab placeholder (embedded_paint.h).
 */
#include "paint/embedded_paint.h"

int tfPaintNestedReport(TFPaintService&, TFReportGob&) { return 0; }
int tfPaintGraph(TFPaintService&, TFGraphGob&) { return 0; }
int tfPaintOle(TFPaintService&, TFOleGob&) { return 0; }
int tfPaintTableBlob(TFPaintService&, TFTableBlobGob&) { return 0; }
int tfPaintInkPic(TFPaintService&, TFInkPicGob&) { return 0; }
int tfPaintCrosstab(TFPaintService&, TFCrosstabGob&) { return 1; }
