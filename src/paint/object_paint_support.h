/*
 * What the object painters of the drawn and embedded kinds share: the pass's
 * modes read from the report record, the update-region test that metafile
 * output skips, and the release of an object's own pen, brush and font when the
 * report's GDI release setting is on (tfGDICacheControl), so that no drawing
 * object of the object stays selected or made after it is drawn.
 */
#pragma once

#include "platform/win32_types.h"

class TFPaintService;
struct TFFontRecord;
struct TFBrushRun;
struct TFPenRun;
struct TFReportRecord;

bool tfPaintPrinting(const TFReportRecord* record);
bool tfPaintPreview(const TFReportRecord* record);
bool tfPaintMetafile(const TFReportRecord* record);
// The GDI release setting is on: objects take pens, brushes and fonts of their own
// and give them back after drawing.
bool tfPaintReleasesGdi(const TFReportRecord* record);
// The rectangle lies outside the pass's update region (never during metafile output).
bool tfPaintMisses(TFPaintService& service, const RECT& rect);
// The pen's and brush's handles deleted after the stock black pen and brush are
// selected, and the context's selections of them forgotten.
void tfPaintReleasePen(TFPaintService& service, TFPenRun& pen);
void tfPaintReleaseBrush(TFPaintService& service, TFBrushRun& brush);
// The font's handles likewise, the stock system font selected first.
void tfPaintReleaseFont(TFPaintService& service, TFFontRecord* font);
