/*
 * The paint walk over a report's bands and the visits of the bands that do not
 * repeat with the rows (headers, footer, background, foreground): each makes its
 * band current, clips to the band's pane region, sets the row its attributes are
 * evaluated for and paints the band's objects. The end of every walk starts the
 * animation timers whose entries ask for it.
 */
#include <algorithm>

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
#include "paint/paint_context.h"
#include "paint/paint_service.h"
#include "paint/band_regions.h"
#include "platform/gdi.h"
#include "platform/message_loop.h"
#include "platform/paint.h"
#include "platform/region.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"

namespace {

constexpr uint16_t kCrosstabStyle = 4;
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
    for (const TFObjectRecord* object = band ? band->firstObject : nullptr; object; object = object->next)
        if ((object->flags & TF_OBJF_SIZETODISPLAY) && (object->flags & TF_OBJF_DRAWING) &&
            (object->kind == TF_OBJ_GRAPH || object->kind == TF_OBJ_OLE))
            return true;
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

}  // namespace

int TFPaintService::VisitTabulaform(TFTabulaform& report) {
    TFReportRecord* rec = report.record();
    TFPaintContext* ctx = context_;
    const bool skip = aborted(rec) || !ctx ||
                      (rec->processing == kCrosstabStyle && primaryRowCount(rec) == 0 &&
                       !bandHolds(rec->foregroundBand, TF_OBJ_CROSSTAB)) ||
                      (!nestedChild(rec) && embeddedDrawing(rec));
    if (!skip) {
        const bool preview = (rec->state1 & TF_STATE1_PRINT_PREVIEW) != 0;
        if (!preview && !nestedChild(rec)) {
            FreeBandGdiObjects();
            tfBuildBandClipRegions(rec);
        }
        if (ctx->paint) ctx->paintRect = ctx->paint->rcPaint;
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
            // The grid runs through every band: no band's clip holds it.
            context_->clipRegion = nullptr;
            if (!metafile(rec)) SelectClipRgn(context_->dc, context_->updateRegion);
            grid.PaintGrid(context_->dc);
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
    if (!metafile(rec)) SelectClipRgn(ctx->dc, ctx->clipRegion);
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
    if (!metafile(rec) && rec->processing != kCrosstabStyle && ctx->updateRegion &&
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
