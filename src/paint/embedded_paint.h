/*
 * The painters of the objects that show something other than the report draws
 * itself: nested reports, graphs, OLE objects, table blobs, ink pictures and the
 * crosstab placeholder. Each paints its object for the report's current row into the
 * service's context and answers the visit's answer.
 */
#pragma once

class TFCrosstabGob;
class TFGraphGob;
class TFInkPicGob;
class TFOleGob;
class TFPaintService;
class TFReportGob;
class TFTableBlobGob;

int tfPaintNestedReport(TFPaintService& service, TFReportGob& gob);
int tfPaintGraph(TFPaintService& service, TFGraphGob& gob);
int tfPaintOle(TFPaintService& service, TFOleGob& gob);
int tfPaintTableBlob(TFPaintService& service, TFTableBlobGob& gob);
int tfPaintInkPic(TFPaintService& service, TFInkPicGob& gob);
int tfPaintCrosstab(TFPaintService& service, TFCrosstabGob& gob);
