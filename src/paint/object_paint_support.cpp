/*
 * Modes, culling and GDI release of the object painters (object_paint_support.h).
 */
#include "paint/object_paint_support.h"

#include "model/object_record.h"
#include "model/report_record.h"
#include "paint/gdi_cache.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"
#include "platform/gdi.h"
#include "platform/region.h"

// Reads the modes of a paint pass from flag bits of the report record, tests rectangles against
// the update region and gives back GDI handles held in cache entries. The three releases keep one
// order: select a stock object, delete the handle and clear it in the entry, then drop the
// context's pointer to that entry. The entry itself stays allocated.
bool tfPaintPrinting(const TFReportRecord* record) { return (record->state1 & TF_STATE1_PRINTING) != 0; }
bool tfPaintPreview(const TFReportRecord* record) { return (record->state1 & TF_STATE1_PRINT_PREVIEW) != 0; }
bool tfPaintMetafile(const TFReportRecord* record) { return (record->paintState & TF_PAINT_METAFILE) != 0; }
bool tfPaintReleasesGdi(const TFReportRecord* record) { return (record->flags & TF_RECORD_GDI_CACHE) != 0; }

bool tfPaintMisses(TFPaintService& service, const RECT& rect) {
    const TFPaintContext* ctx = service.context();
    // Without a context or an update region nothing counts as missed, so the object is drawn.
    if (!ctx || tfPaintMetafile(service.record()) || !ctx->updateRegion) return false;
    return !RectInRegion(ctx->updateRegion, &rect);
}

void tfPaintReleasePen(TFPaintService& service, TFPenRun& pen) {
    TFPaintContext* ctx = service.context();
    auto* entry = static_cast<TFPenCacheEntry*>(pen.cachedPen);
    if (!ctx || !entry) return;
    // GDI does not delete a pen that is still selected, so the stock pen takes its place first.
    SelectObject(ctx->dc, GetStockObject(BLACK_PEN));
    if (entry->pen) DeleteObject(entry->pen);
    entry->pen = nullptr;
    // Otherwise the context would go on naming an entry that has no pen.
    if (ctx->pen == entry) ctx->pen = nullptr;
}

void tfPaintReleaseBrush(TFPaintService& service, TFBrushRun& brush) {
    TFPaintContext* ctx = service.context();
    auto* entry = static_cast<TFBrushCacheEntry*>(brush.cachedBrush);
    if (!ctx || !entry) return;
    SelectObject(ctx->dc, GetStockObject(BLACK_BRUSH));
    if (entry->brush) DeleteObject(entry->brush);
    entry->brush = nullptr;
    if (ctx->brush == entry) ctx->brush = nullptr;
}

void tfPaintReleaseFont(TFPaintService& service, TFFontRecord* font) {
    TFPaintContext* ctx = service.context();
    auto* entry = font ? static_cast<TFFontCacheEntry*>(font->cachedFont) : nullptr;
    if (!ctx || !entry) return;
    SelectObject(ctx->dc, GetStockObject(SYSTEM_FONT));
    // A font entry can hold up to three handles, and those not made are skipped.
    for (HFONT* handle : {&entry->screenFont, &entry->printerFont, &entry->measureFont}) {
        if (*handle) DeleteObject(*handle);
        *handle = nullptr;
    }
    if (ctx->font == entry) ctx->font = nullptr;
}
