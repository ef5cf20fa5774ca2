/*
 * The report's metafile output (see metafile_output.h): the view reset to the
 * whole report, the size measured from the layout and the bands, one paint pass
 * into the metafile's context, and the view put back.
 */
#include "paint/print/metafile_output.h"

#include <algorithm>
#include <cstring>

#include "expr/attr_eval.h"
#include "model/band_record.h"
#include "model/graph_record.h"
#include "model/group_record.h"
#include "model/paint_service_face.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/common_attrs.h"
#include "paint/layout/layout_scale.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"
#include "paint/view_geometry.h"
#include "platform/gdi.h"
#include "platform/paint.h"
#include "platform/region.h"
#include "platform/window.h"
#include "rows/data_buffer.h"
#include "rows/report_eval.h"
#include "rows/table_rows.h"

namespace {

constexpr int64_t kLargest = 32767;
constexpr UINT kPictureFlags = GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE;

// The view the output changes, put back afterwards.
struct SavedView {
    explicit SavedView(const TFReportRecord* r)
        : scrollTop(r->scrollTop), scrollLeft(r->scrollLeft), rightPaneScrollLeft(r->rightPaneScrollLeft),
          clientWidth(r->clientWidth), clientHeight(r->clientHeight), reportWidth(r->reportWidth),
          firstVisible(r->table ? r->table->firstVisibleRow : -1), lastVisible(r->table ? r->table->lastVisibleRow : -1),
          currentRow(r->currentRow), pageHeight(r->pageHeight) {}
    void Restore(TFReportRecord* r) const {
        r->scrollTop = scrollTop;
        r->scrollLeft = scrollLeft;
        r->rightPaneScrollLeft = rightPaneScrollLeft;
        r->reportWidth = reportWidth;
        if (r->table) {
            r->table->firstVisibleRow = firstVisible;
            r->table->lastVisibleRow = lastVisible;
        }
        r->currentRow = currentRow;
        r->pageHeight = pageHeight;
    }
    int32_t scrollTop, scrollLeft, rightPaneScrollLeft;
    int16_t clientWidth, clientHeight;
    int32_t reportWidth, firstVisible, lastVisible, currentRow, pageHeight;
};

int32_t rowCount(const TFReportRecord* r) {
    const TFDataBuffer* rows = r->table ? tfBufferByKind(r->table, TF_BUFFER_PRIMARY) : nullptr;
    return rows ? int32_t(rows->rowCount()) : 0;
}

// The graph object whose height gives the output's height, the first one marked, or null.
TFGraphRecord* outputHeightGraph(const TFReportRecord* r) {
    TFGraphRecord* found = nullptr;
    tfForEachObject(
        r,
        [](TFObjectRecord* object, void* arg) {
            auto** first = static_cast<TFGraphRecord**>(arg);
            TFGraphRecord* graph = tfGraphRecordOf(object);
            if (!*first && graph && (graph->outputFlags & TF_GRAPH_GIVES_OUTPUT_HEIGHT)) *first = graph;
        },
        &found);
    return found;
}

// The output's height in pixels: a marked graph object's height for the current row,
// else what the layout laid out and the bands around it.
int64_t outputHeight(TFReportRecord* r, int64_t laidOut, const TFUnitScale& scale) {
    if (TFGraphRecord* graph = outputHeightGraph(r)) {
        TFRecordAttrReport attrs(r, std::max(r->currentRow, 0));
        return graph->height ? std::max(tfUnitsToPixelsY(scale, tfEvalAttrLong(attrs.get(), graph->height)), 0) : 0;
    }
    auto bandPixels = [&](const TFBandRecord* band) -> int64_t { return tfUnitsToPixelsY(scale, tfGetBandHeight(band)); };
    int64_t total = laidOut;
    for (const TFBandRecord* header = r->headerBands; header; header = header->next) total += bandPixels(header);
    total += bandPixels(r->footerBand) + bandPixels(r->summaryBand);
    for (const TFGroupRecord* g = r->groups; g; g = g->next) total += bandPixels(g->trailer);
    return total;
}

// Draws the report into `dc` (a metafile context); answers false, with nothing drawn
// and the view as it was, when the size is refused. `size` receives the pixels drawn.
bool drawWhole(TFReportRecord* r, HDC dc, bool picture, int32_t width, int32_t height, SIZE* size) {
    if (width < 0 || height < 0) return false;
    SavedView saved(r);
    const uint32_t outputBits = r->state2 & TF_STATE2_OUTPUT_LAYOUT;
    r->state2 |= TF_STATE2_OUTPUT_LAYOUT;
    r->paintState |= TF_PAINT_METAFILE;
    TFPaintService* service = tfPaintService(r->reportObject);
    service->ReleaseGdiCache(true);

    r->scrollTop = r->scrollLeft = r->rightPaneScrollLeft = 0;
    const int32_t rows = rowCount(r);
    if (r->table) {
        r->table->firstVisibleRow = rows ? 0 : -1;
        r->table->lastVisibleRow = rows - 1;
    }
    // The layout lays every row out on one page, as for output.
    const uint32_t printing = r->state1 & TF_STATE1_PRINTING;
    r->state1 |= TF_STATE1_PRINTING;
    const int64_t laidOut = std::max(r->reportObject->RunLayout(nullptr, true), 0);
    r->state1 = (r->state1 & ~TF_STATE1_PRINTING) | printing;
    const TFUnitScale scale = tfPaintScale(r);
    int64_t total = outputHeight(r, laidOut, scale);
    int64_t across = int64_t(tfUnitsToPixelsX(scale, r->reportWidth)) + 8;
    total = std::min<int64_t>(total, INT32_MAX);
    across = std::min<int64_t>(across, INT32_MAX);
    if (width > 0 && height > 0) {
        across = width;
        total = height;
    }
    bool drawn = false;
    if (std::max(across, total) <= kLargest) {
        service->SetViewSize(int16_t(across), int16_t(total));
        if (picture) {
            SetMapMode(dc, MM_ANISOTROPIC);
            SetWindowExtEx(dc, int(across), int(total), nullptr);
        }
        HRGN region = CreateRectRgn(0, 0, INT32_MAX, INT32_MAX);
        PAINTSTRUCT ps{};
        ps.hdc = dc;
        ps.rcPaint = {0, 0, LONG(across), LONG(total)};
        TFPaintContext context;
        context.dc = dc;
        context.paint = &ps;
        context.updateRegion = region;
        tfPaintWithContext(r->reportObject, &context);
        DeleteObject(region);
        *size = SIZE{LONG(across), LONG(total)};
        drawn = true;
    }

    r->state2 = (r->state2 & ~TF_STATE2_OUTPUT_LAYOUT) | outputBits;
    r->paintState &= ~TF_PAINT_METAFILE;
    service->ReleaseGdiCache(true);
    saved.Restore(r);
    if (r->state1 & TF_STATE1_PRINT_PREVIEW) r->reportObject->ComputePrintMetrics();
    service->SetViewSize(saved.clientWidth, saved.clientHeight);
    r->reportObject->RunLayout(nullptr, false);
    tfComputeVisibleRows(r);
    if (r->window) {
        InvalidateRect(r->window, nullptr, TRUE);
        UpdateWindow(r->window);
    }
    return drawn;
}

} // namespace

HGLOBAL tfMetafilePicture(TFReportRecord* record, int32_t width, int32_t height) {
    HDC dc = CreateMetaFileW(nullptr);
    if (!dc) return nullptr;
    SIZE size{};
    const bool drawn = drawWhole(record, dc, true, width, height, &size);
    HMETAFILE metafile = CloseMetaFile(dc);
    if (!drawn || !metafile) {
        if (metafile) DeleteMetaFile(metafile);
        return nullptr;
    }
    // Tenths of a millimetre at the screen's resolution, as the low-metric mode gives.
    HDC screen = GetDC(nullptr);
    const int dpiX = std::max(GetDeviceCaps(screen, LOGPIXELSX), 1), dpiY = std::max(GetDeviceCaps(screen, LOGPIXELSY), 1);
    ReleaseDC(nullptr, screen);
    HGLOBAL block = GlobalAlloc(kPictureFlags, sizeof(METAFILEPICT));
    auto* picture = static_cast<METAFILEPICT*>(GlobalLock(block));
    if (!picture) {
        DeleteMetaFile(metafile);
        if (block) GlobalFree(block);
        return nullptr;
    }
    picture->mm = MM_ANISOTROPIC;
    picture->xExt = MulDiv(size.cx, 254, dpiX);
    picture->yExt = MulDiv(size.cy, 254, dpiY);
    picture->hMF = metafile;
    GlobalUnlock(block);
    return block;
}

HENHMETAFILE tfReportEnhancedMetafile(TFReportRecord* record, int32_t width, int32_t height) {
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, kTFMetafileDescription);
    if (!dc) return nullptr;
    // The report is as wide as its client area when it has one.
    if (record->clientWidth > 0) record->reportWidth = tfPixelsToUnitsX(tfPaintScale(record), record->clientWidth);
    SIZE size{};
    const int32_t reportWidth = record->reportWidth;
    const bool drawn = drawWhole(record, dc, false, width, height, &size);
    record->reportWidth = reportWidth;
    HENHMETAFILE metafile = CloseEnhMetaFile(dc);
    if (!drawn && metafile) {
        DeleteEnhMetaFile(metafile);
        return nullptr;
    }
    return metafile;
}
