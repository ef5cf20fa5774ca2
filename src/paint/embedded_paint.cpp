/*
 * The painters of nested reports, graphs, OLE objects, blobs, ink pictures and the
 * crosstab placeholder (embedded_paint.h). Each places its object and draws its
 * border; what the object shows belongs to its owner: an ink picture's row ink is
 * drawn by the column's ink container, a nested report its child bound to the row,
 * a graph object its engine graph prepared from the rows, an OLE object its
 * server's picture and a table-blob object its item's server.
 */
#include "paint/embedded_paint.h"

#include "base/coordinates.h"
#include "expr/attr_eval.h"
#include "model/graph_hooks.h"
#include "model/graph_record.h"
#include "model/ink_site_hooks.h"
#include "model/blob_site_hooks.h"
#include "model/ole_hooks.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/crosstab_object.h"
#include "objects/graph_object.h"
#include "objects/inkpic_object.h"
#include "objects/nested_report_object.h"
#include "objects/ole_object.h"
#include "objects/tableblob_object.h"
#include "paint/object_paint_support.h"
#include "paint/nested_report_painter.h"
#include "paint/object_place.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"

namespace {

// Border and culling of an embedded object: false when nothing more is to be drawn
// (its border rectangle or its own rectangle lies outside the update region).
// height >= 0: the object is that tall on this row whatever its declared height;
// `area` (an object that sizes to its display) replaces its rectangle.
bool placeWithBorder(TFPaintService& service, TFObjectRecord* object, TFAttrValue* borderValue, RECT* rc,
                     int32_t height = -1, const RECT* area = nullptr) {
    if (!tfObjectClientRect(service, object, rc)) return false;
    if (area) *rc = *area;
    if (height >= 0) rc->bottom = tfClampCoordinate(int64_t(rc->top) + height);
    const int32_t border = borderValue ? tfEvalAttrLong(service.Attributes(), borderValue) : 0;
    RECT bordered;
    service.InflateByBorder(border, *rc, &bordered);
    if (tfPaintMisses(service, bordered)) return false;
    if (!(object->flags & TF_OBJF_SIZETODISPLAY)) service.DrawBorder(service.context(), object, *rc, border, nullptr);
    return !tfPaintMisses(service, *rc);
}

// Where a graph that sizes to its display draws: in print preview the printable area
// of the page, otherwise the client area.
RECT displayArea(const TFReportRecord* record) {
    if (record->state1 & TF_STATE1_PRINT_PREVIEW)
        return RECT{record->deviceMargins[0], record->deviceMargins[1],
                    record->previewExtentWidth - record->deviceMargins[2],
                    record->previewExtentHeight - record->deviceMargins[3]};
    return RECT{0, 0, record->clientWidth, record->clientHeight};
}

} // namespace

int tfPaintNestedReport(TFPaintService& service, TFReportGob& gob) {
    auto* nested = reinterpret_cast<TFNestedReportRecord*>(gob.record());
    if (!service.context() || !service.context()->dc) return 0;
    // The child bound to the row shows inside the border, without one only the border
    // shows; an object that autosizes its height is as tall as its child laid out for
    // the row.
    const int32_t row = service.record()->currentRow;
    const int32_t height = (nested->header.flags & TF_OBJF_HEIGHT_AUTOSIZE)
                               ? TFNestedReportPainter::LaidOutHeight(service.record(), &nested->header, row)
                               : -1;
    RECT rc;
    if (placeWithBorder(service, &nested->header, nested->border, &rc, height)) {
        TFNestedReportPainter painter;
        painter.Paint(service, &nested->header, row, rc);
    }
    return 1;
}

int tfPaintGraph(TFPaintService& service, TFGraphGob& gob) {
    TFGraphRecord* graph = tfGraphRecordOf(gob.record());
    TFPaintContext* context = service.context();
    if (!graph || !context || !context->dc) return 0;
    TFReportRecord* record = service.record();
    // A graph that sizes to its display is placed, culled and drawn over the display.
    const RECT display = displayArea(record);
    const bool toDisplay = graph->header.flags & TF_OBJF_SIZETODISPLAY;
    RECT rc;
    if (!placeWithBorder(service, &graph->header, graph->border, &rc, -1, toDisplay ? &display : nullptr)) return 0;
    if (graph->header.flags & TF_OBJF_DRAWING) return 1;
    // A nested child's rows each have a graph of their own.
    if (record->state2 & TF_STATE2_NESTED_CHILD) tfReleaseObjectGraph(record, &graph->header);
    graph->header.flags |= TF_OBJF_DRAWING;
    BGRGraph* prepared =
        tfPrepareGraphObject(record, &graph->header, rc.right - rc.left, rc.bottom - rc.top, context->dc);
    // The preparation may have painted (an event handler): this pass's context again.
    if (service.context() != context) service.SetPaintContext(context);
    // The screen goes through the graph's cached picture; a printer, a metafile (whose
    // reference is the printer's context) and a nested child's pass take the drawing
    // itself. A graph that cannot be prepared shows its border only.
    if (prepared) {
        const bool metafile = tfPaintMetafile(record);
        const bool direct = (record->state1 & TF_STATE1_PRINTING) || metafile || context->nestedArea;
        HDC reference = metafile && context->referenceDc ? context->referenceDc : context->dc;
        tfShowGraph(prepared, reference, context->dc, rc, direct);
        tfForgetPaintSelections(*context);
    }
    graph->header.flags &= ~TF_OBJF_DRAWING;
    tfEndGraphPaint(record, &graph->header);
    return 1;
}

int tfPaintOle(TFPaintService& service, TFOleGob& gob) {
    auto* ole = reinterpret_cast<TFOleRecord*>(gob.record());
    if (!ole || !service.context() || !service.context()->dc) return 0;
    RECT rc;
    if (!placeWithBorder(service, &ole->header, ole->border, &rc)) return 0;
    if (ole->header.flags & TF_OBJF_SIZETODISPLAY) rc = displayArea(service.record());
    // A repaint the object's own drawing caused leaves the drawing alone.
    if (ole->oleFlags & TF_OLEF_PAINTING) return 1;
    tfOlePaintObject(service.record(), ole, service.context()->dc, &rc, service.record()->currentRow);
    return 1;
}

int tfPaintTableBlob(TFPaintService& service, TFTableBlobGob& gob) {
    auto* blob = reinterpret_cast<TFTableBlobRecord*>(gob.record());
    if (!service.context() || !service.context()->dc) return 0;
    RECT rc;
    if (!placeWithBorder(service, &blob->header, blob->border, &rc)) return 1;
    // Culled above: the object draws unclipped.
    TFReportRecord* record = service.record();
    tfBlobPaintObject(record, blob, service.context()->dc, &rc, nullptr, record->currentRow);
    return 1;
}

int tfPaintInkPic(TFPaintService& service, TFInkPicGob& gob) {
    auto* ink = reinterpret_cast<TFInkPicRecord*>(gob.record());
    if (!service.context() || !service.context()->dc) return 0;
    RECT rc;
    if (!placeWithBorder(service, &ink->header, ink->border, &rc)) return 1;
    // Culled above: the row's ink draws unclipped.
    TFReportRecord* record = service.record();
    tfInkPaintObject(record, ink, service.context()->dc, &rc, nullptr, record->currentRow);
    return 1;
}

int tfPaintCrosstab(TFPaintService&, TFCrosstabGob&) {
    // The crosstab's cells are ordinary objects of the crosstab report.
    return 1;
}
