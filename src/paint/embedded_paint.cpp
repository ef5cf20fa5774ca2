/*
 * The painters of nested reports, graphs, OLE objects, blobs, ink pictures and the
 * crosstab placeholder (embedded_paint.h). Each places its object and draws its
 * border; what the object shows belongs to its owner: an ink picture's live ink
 * control paints its strokes, a nested report its child bound to the row and an OLE
 * object its server's picture, while blob sites and graph engines have no owner in
 * this build, so those objects show their border only.
 */
#include "paint/embedded_paint.h"

#include "base/coordinates.h"
#include "expr/attr_eval.h"
#include "host/vm/ole.h"
#include "model/ink_sites.h"
#include "model/ole_hooks.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/crosstab_object.h"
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
// height >= 0: the object is that tall on this row whatever its declared height.
bool placeWithBorder(TFPaintService& service, TFObjectRecord* object, TFAttrValue* borderValue, RECT* rc,
                     int32_t height = -1) {
    if (!tfObjectClientRect(service, object, rc)) return false;
    if (height >= 0) rc->bottom = tfClampCoordinate(int64_t(rc->top) + height);
    const int32_t border = borderValue ? tfEvalAttrLong(service.Attributes(), borderValue) : 0;
    RECT bordered;
    service.InflateByBorder(border, *rc, &bordered);
    if (tfPaintMisses(service, bordered)) return false;
    if (!(object->flags & TF_OBJF_SIZETODISPLAY)) service.DrawBorder(service.context(), object, *rc, border, nullptr);
    return !tfPaintMisses(service, *rc);
}

// The live ink control of the object's column on the current row paints its ink.
void paintInkObject(TFPaintService& service, TFInkPicRecord* ink, const RECT& rc) {
    TFReportRecord* record = service.record();
    TFInkSites* sites = record->table ? record->table->inkSites : nullptr;
    const int32_t row = record->currentRow;
    if (!sites || row < 0 || size_t(row) >= sites->rows.size()) return;
    for (const TFInkSite& site : sites->rows[size_t(row)]) {
        if (site.column != ink->columnId || !site.site) continue;
        const ZVVMInkPaint paint{service.context()->dc, rc, COLORREF(ink->inkColor), ink->inkWidth};
        zvvmInkSitePaint(sites->vm, site.site, &paint);
        return;
    }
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

int tfPaintGraph(TFPaintService&, TFGraphGob&) {
    // No graph object is ever made in this build (the graph objects come with the
    // graph engine), so the visit is never reached.
    return 0;
}

int tfPaintOle(TFPaintService& service, TFOleGob& gob) {
    auto* ole = reinterpret_cast<TFOleRecord*>(gob.record());
    if (!ole || !service.context() || !service.context()->dc) return 0;
    RECT rc;
    if (!placeWithBorder(service, &ole->header, ole->border, &rc)) return 0;
    // A repaint the object's own drawing caused leaves the drawing alone.
    if (ole->oleFlags & TF_OLEF_PAINTING) return 1;
    tfOlePaintObject(service.record(), ole, service.context()->dc, &rc, service.record()->currentRow);
    return 1;
}

int tfPaintTableBlob(TFPaintService& service, TFTableBlobGob& gob) {
    auto* blob = reinterpret_cast<TFTableBlobRecord*>(gob.record());
    if (!service.context() || !service.context()->dc) return 0;
    RECT rc;
    placeWithBorder(service, &blob->header, blob->border, &rc);
    return 1;
}

int tfPaintInkPic(TFPaintService& service, TFInkPicGob& gob) {
    auto* ink = reinterpret_cast<TFInkPicRecord*>(gob.record());
    if (!service.context() || !service.context()->dc) return 0;
    RECT rc;
    if (placeWithBorder(service, &ink->header, ink->border, &rc)) paintInkObject(service, ink, rc);
    return 1;
}

int tfPaintCrosstab(TFPaintService&, TFCrosstabGob&) {
    // The crosstab's cells are ordinary objects of the crosstab report.
    return 1;
}
