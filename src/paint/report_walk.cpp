/*
 * The paint walk over a report's bands and the visits of the bands that do not
 * repeat with the rows (headers, footer, background, foreground): each makes its
 * band current, clips to the band's pane region, sets the row its attributes are
 * evaluated for and paints the band's objects. The end of every walk starts the
 * animation timers whose entries ask for it.
 */
#include <algorithm>
#include <optional>

#include "expr/attr_eval.h"
#include "model/band.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/gob.h"
#include "paint/band_fill.h"
#include "paint/grid_style.h"
#include "paint/logical_clip.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"
#include "paint/band_regions.h"
#include "paint/print/preview_page.h"
#include "paint/print/preview_view.h"
#include "paint/layout/page_table.h"
#include "platform/gdi.h"
#include "platform/message_loop.h"
#include "platform/paint.h"
#include "platform/region.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"

namespace {

// Characters of the pass's item-text buffer.
constexpr size_t kItemTextCapacity = 512;

bool aborted(const TFReportRecord* record) { return (record->paintState & TF_PAINT_ABORT) != 0; }
bool nestedChild(const TFReportRecord* record) { return (record->state2 & TF_STATE2_NESTED_CHILD) != 0; }
bool metafile(const TFReportRecord* record) { return (record->paintState & TF_PAINT_METAFILE) != 0; }

int32_t primaryRowCount(const TFReportRecord* record) {
    const TFDataBuffer* rows = record->table ? tfBufferByKind(record->table, TF_BUFFER_PRIMARY) : nullptr;
    return rows ? int32_t(rows->rowCount()) : 0;
}

bool bandHolds(const TFBandRecord* band, uint16_t kind) {
    for (const TFObjectRecord* object = band ? band->firstObject : nullptr; object; object = object->next)
        if (object->kind == kind) return true;
    return false;
}

// A graph or OLE object of the foreground that sizes to its display is drawing
// itself: a repaint it caused must not paint over it.
bool embeddedDrawing(const TFReportRecord* record) {
    const TFBandRecord* band = record->foregroundBand;
    for (const TFObjectRecord* object = band ? band->firstObject : nullptr; object; object = object->next) {
        if (!(object->flags & TF_OBJF_SIZETODISPLAY)) continue;
        if (object->kind == TF_OBJ_GRAPH && (object->flags & TF_OBJF_DRAWING)) return true;
        if (object->kind == TF_OBJ_OLE && (reinterpret_cast<const TFOleRecord*>(object)->oleFlags & TF_OLEF_PAINTING))
            return true;
    }
    return false;
}

void startFlaggedTimers(TFReportRecord* record) {
    for (int32_t i = 0; i < record->animationCount; ++i) {
        TFAnimationEntry& entry = record->animations[i];
        if (!entry.restart) continue;
        entry.restart = 0;
        if (record->window) SetTimer(record->window, uintptr_t(100 + i), UINT(std::max(entry.period, 1)), nullptr);
    }
}

// For one walk in preview, the bands lie on the shown page's printable area: the
// view is the area's size placed at the page's top-left margin corner, the report
// shown from the left edge of the page across shown, and the rows are those of the
// shown page-table entry from its top. All is put back after.
class PreviewPlacement {
public:
    PreviewPlacement(TFPaintService& paint, TFReportRecord* r)
        : paint_(paint), r_(r), clientWidth_(r->clientWidth), clientHeight_(r->clientHeight),
          viewWidth_(r->viewWidth), viewHeight_(r->viewHeight), lineScrollStep_(r->lineScrollStep),
          detailViewHeight_(r->detailViewHeight), scrollTop_(r->scrollTop), scrollLeft_(r->scrollLeft),
          firstVisible_(r->table ? r->table->firstVisibleRow : -1),
          lastVisible_(r->table ? r->table->lastVisibleRow : -1) {
        const int32_t lm = r->deviceMargins[0], tm = r->deviceMargins[1], rm = r->deviceMargins[2],
                      bm = r->deviceMargins[3];
        const int32_t width = std::clamp(r->previewExtentWidth - lm - rm, 0, 32767);
        const int32_t height = std::clamp(r->previewExtentHeight - tm - bm, 0, 32767);
        paint_.SetViewSize(int16_t(width), int16_t(height));
        const int32_t dx = lm - r->scrollLeft, dy = tm - r->previewOffsetY;
        tfOffsetBandRects(r, dx, dy);
        // A report wider than the page shows the page across at its offset.
        r->scrollLeft = r->previewAcrossOffset - dx;
        const TFPageEntry* entry = tfPreviewCurrentEntry(r);
        r->scrollTop = (entry ? tfPreviewY(r, entry->top) + r->previewContinuationOffset : 0) - dy;
        if (entry) tfPreviewVisibleRows(r);
    }
    ~PreviewPlacement() {
        paint_.SetViewSize(clientWidth_, clientHeight_);
        r_->viewWidth = viewWidth_;
        r_->viewHeight = viewHeight_;
        r_->lineScrollStep = lineScrollStep_;
        r_->detailViewHeight = detailViewHeight_;
        r_->scrollTop = scrollTop_;
        r_->scrollLeft = scrollLeft_;
        if (r_->table) {
            r_->table->firstVisibleRow = firstVisible_;
            r_->table->lastVisibleRow = lastVisible_;
        }
    }
    PreviewPlacement(const PreviewPlacement&) = delete;
    PreviewPlacement& operator=(const PreviewPlacement&) = delete;

private:
    TFPaintService& paint_;
    TFReportRecord* r_;
    int16_t clientWidth_, clientHeight_;
    int32_t viewWidth_, viewHeight_, lineScrollStep_, detailViewHeight_, scrollTop_, scrollLeft_;
    int32_t firstVisible_, lastVisible_;
};

}  // namespace

int TFPaintService::VisitTabulaform(TFTabulaform& report) {
    TFReportRecord* rec = report.record();
    TFPaintContext* ctx = context_;
    const bool skip = aborted(rec) || !ctx ||
                      (tfIsCrosstabStyle(rec->processing) && primaryRowCount(rec) == 0 &&
                       !bandHolds(rec->foregroundBand, TF_OBJ_CROSSTAB)) ||
                      (!nestedChild(rec) && embeddedDrawing(rec));
    if (!skip) {
        const bool preview = (rec->state1 & TF_STATE1_PRINT_PREVIEW) != 0;
        if (ctx->paint) ctx->paintRect = ctx->paint->rcPaint;
        // The previewed page lies under the bands, drawn once per sheet.
        const bool previewPage = preview && !nestedChild(rec) && rec->pageColumn <= 1;
        if (previewPage) tfDrawPreviewPage(rec, ctx);
        // The bands are placed on the page once the page is laid out; a report that
        // holds nested reports is in preview from its start and keeps its view until then.
        const bool placed = previewPage && rec->previewExtentWidth > 0 && rec->previewExtentHeight > 0;
        std::optional<PreviewPlacement> placement;
        if (placed) placement.emplace(*this, rec);
        if (!nestedChild(rec) && (!preview || placed)) {
            FreeBandGdiObjects();
            tfBuildBandClipRegions(rec);
        }
        ctx->textBuffer = static_cast<char16_t*>(
            zvshrPoolAlloc(rec->heap, kItemTextCapacity * sizeof(char16_t), rec->groupTag));
        WalkBands(report);
        zvshrPoolFree(rec->heap, ctx->textBuffer);
        ctx->textBuffer = nullptr;
        if (!nestedChild(rec)) FreeBandGdiObjects();
    }
    startFlaggedTimers(rec);
    return 1;
}

void TFPaintService::WalkBands(TFTabulaform& report) {
    TFReportRecord* rec = report.record();
    if (report.backgroundBand() && report.backgroundBand()->Accept(*this) == 0) return;
    for (TFBand* header : report.headerBands())
        if (header->Accept(*this) == 0) return;
    if (aborted(rec)) return;
    if (report.detailBand() && report.detailBand()->Accept(*this) == 0) return;
    if (aborted(rec)) return;
    if (report.footerBand() && report.footerBand()->Accept(*this) == 0) return;
    if (aborted(rec)) return;
    if (tfIsGridLikeStyle(rec)) {
        TFGridStyleService grid(rec);
        if (grid.ShowsGridLines()) {
            // The grid runs through every band: no band's clip holds it, the grid
            // brings its own within the update region.
            context_->clipRegion = nullptr;
            if (!metafile(rec)) tfSelectLogicalClip(context_->dc, context_->updateRegion);
            grid.PaintGrid(context_->dc, context_->rightPane, context_->nestedArea);
            // The focus rectangle goes over the lines (the detail band left it out).
            if (rec->focusMode == 1 && !(rec->state1 & TF_STATE1_QUERYMODE)) PaintRowFocusIndicator();
        }
    }
    if (!aborted(rec) && report.foregroundBand()) report.foregroundBand()->Accept(*this);
}

int TFPaintService::PaintLayerBand(TFBandRecord* band, bool firstRow) {
    TFReportRecord* rec = record();
    TFPaintContext* ctx = context_;
    if (!band || !ctx) return 1;
    ctx->band = band;
    ctx->clipRegion = static_cast<HRGN>(band->clipRegions[ctx->rightPane ? 1 : 0]);
    if (!metafile(rec)) tfSelectLogicalClip(ctx->dc, ctx->clipRegion);
    const TFTableBlock* table = rec->table;
    rec->currentRow = table ? (firstRow ? table->firstVisibleRow : table->lastVisibleRow) : 0;
    if (rec->currentRow < 0) rec->currentRow = 0;
    ctx->rowTop = 0;
    return PaintBandObjects(band);
}

int TFPaintService::VisitHeaderBand(TFBand& band) {
    PaintLayerBand(band.record(), true);
    return 1;
}

int TFPaintService::VisitFooterBand(TFBand&) {
    PaintLayerBand(record()->footerBand, false);
    return 1;
}

int TFPaintService::VisitForegroundBand(TFBand&) {
    if (!record()->foregroundBand) return 1;
    PaintLayerBand(record()->foregroundBand, false);
    return aborted(record()) ? 0 : 1;
}

int TFPaintService::VisitBackgroundBand(TFBand&) {
    if (!record()->backgroundBand) return 1;
    PaintLayerBand(record()->backgroundBand, false);
    return aborted(record()) ? 0 : 1;
}

int TFPaintService::PaintBandObjects(TFBandRecord* band) {
    TFReportRecord* rec = record();
    TFPaintContext* ctx = context_;
    RECT area{band->rect[0], band->rect[1], band->rect[2], band->rect[3]};
    if (!metafile(rec) && !tfIsCrosstabStyle(rec->processing) && ctx->updateRegion &&
        !RectInRegion(ctx->updateRegion, &area))
        return 1;
    if (band->color) tfFillBandBackground(*this, band, false);
    if (!band->firstObject) return 1;
    // A state left from an earlier pass starts afresh.
    sliding_.PrepareBand(band, false);
    sliding_.PrepareBand(band, true);
    for (TFObjectRecord* object = band->firstObject; object; object = object->next) {
        if (object->visible && (tfEvalAttrLong(Attributes(), object->visible) & 0xFFFF) == 0) continue;
        if ((rec->state1 & TF_STATE1_PRINTING) && tfPrintCancelCheck(rec)) break;
        if (rec->pageColumn > 1 && (object->flags & TF_OBJF_HIDESNAKED)) continue;
        AcceptObject(object);
    }
    sliding_.PrepareBand(band, false);
    return 1;
}

void TFPaintService::AcceptObject(TFObjectRecord* object) {
    TFGob* gob = tfCreateGob(record(), object);
    if (!gob) return;
    gob->Accept(*this);
    delete gob;
}
