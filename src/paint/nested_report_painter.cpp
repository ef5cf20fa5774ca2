/*
 * The painter of a nested report object (see nested_report_painter.h).
 */
#include "paint/nested_report_painter.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "nested/nested_entries.h"
#include "paint/band_regions.h"
#include "paint/layout/layout_scale.h"
#include "paint/logical_clip.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"
#include "platform/gdi.h"
#include "platform/region.h"
#include "rows/data_buffer.h"
#include "rows/row_display.h"
#include "rows/table_rows.h"

namespace {

constexpr int32_t kMaxCoordinate = 32767;

// The child's view for one paint: its size, scroll position and visible rows, and
// its band rectangles, put back when the paint is over.
class BorrowedView {
public:
    explicit BorrowedView(TFReportRecord* child)
        : child_(child), width_(child->clientWidth), height_(child->clientHeight), viewWidth_(child->viewWidth),
          viewHeight_(child->viewHeight), scrollTop_(child->scrollTop), scrollLeft_(child->scrollLeft),
          first_(child->table ? child->table->firstVisibleRow : -1),
          last_(child->table ? child->table->lastVisibleRow : -1) {}
    ~BorrowedView() {
        tfFreeBandClipRegions(child_);
        child_->clientWidth = width_;
        child_->clientHeight = height_;
        child_->viewWidth = viewWidth_;
        child_->viewHeight = viewHeight_;
        child_->scrollTop = scrollTop_;
        child_->scrollLeft = scrollLeft_;
        if (child_->table) {
            child_->table->firstVisibleRow = first_;
            child_->table->lastVisibleRow = last_;
        }
    }
    BorrowedView(const BorrowedView&) = delete;
    BorrowedView& operator=(const BorrowedView&) = delete;

private:
    TFReportRecord* child_;
    int16_t width_, height_;
    int32_t viewWidth_, viewHeight_, scrollTop_, scrollLeft_;
    int32_t first_, last_;
};

// The child draws for its parent's device: while the parent prints, the child takes
// the printer's resolution its x positions, fonts and pens are scaled to, and the
// fonts and pens it cached for another device are made again; all is put back after.
class BorrowedDevice {
public:
    BorrowedDevice(TFReportRecord* parent, TFReportRecord* child)
        : child_(child), x_(child->resolutionX[1]), y_(child->resolutionY[1]), state_(child->state1) {
        constexpr uint32_t printBits = TF_STATE1_PRINT_PREVIEW | TF_STATE1_PRINTING;
        changed_ = x_ != parent->resolutionX[1] || y_ != parent->resolutionY[1] ||
                   (state_ & printBits) != (parent->state1 & printBits);
        child->state1 = (child->state1 & ~printBits) | (parent->state1 & printBits);
        child->resolutionX[1] = parent->resolutionX[1];
        child->resolutionY[1] = parent->resolutionY[1];
        if (changed_) releaseCache();
    }
    ~BorrowedDevice() {
        child_->state1 = state_;
        child_->resolutionX[1] = x_;
        child_->resolutionY[1] = y_;
        if (changed_) releaseCache();
    }
    BorrowedDevice(const BorrowedDevice&) = delete;
    BorrowedDevice& operator=(const BorrowedDevice&) = delete;

private:
    void releaseCache() {
        if (ITFPaintService* paint = child_->reportObject->paintService()) paint->ReleaseGdiCache(true);
    }
    TFReportRecord* child_;
    uint16_t x_, y_;
    uint32_t state_;
    bool changed_ = false;
};

// The child's rows that start above the height of its area.
void setVisibleRows(TFReportRecord* child, int32_t height) {
    const TFDataBuffer* rows = tfBufferByKind(child->table, TF_BUFFER_PRIMARY);
    const int32_t count = rows ? int32_t(rows->rowCount()) : 0;
    int32_t last = 0;
    while (last + 1 < count && tfRowTop(child, rows, uint32_t(last + 1)) < height) ++last;
    child->table->firstVisibleRow = count ? 0 : -1;
    child->table->lastVisibleRow = count ? last : -1;
}

// Every band's rectangle narrowed to the area, so that no band of the child paints
// outside its part of the parent.
void clipBandsTo(TFReportRecord* child, const RECT& area) {
    auto clip = [&](TFBandRecord* band) {
        if (!band) return;
        band->rect[0] = std::max<int32_t>(band->rect[0], area.left);
        band->rect[1] = std::max<int32_t>(band->rect[1], area.top);
        band->rect[2] = std::min<int32_t>(band->rect[2], area.right);
        band->rect[3] = std::min<int32_t>(band->rect[3], area.bottom);
        if (band->rect[3] < band->rect[1]) band->rect[3] = band->rect[1];
    };
    for (TFBandRecord* band = child->headerBands; band; band = band->next) clip(band);
    for (TFBandRecord* band : {child->footerBand, child->detailBand, child->backgroundBand, child->foregroundBand})
        clip(band);
}

// The bands of the child whose rectangles the painter moves.
std::vector<TFBandRecord*> paintedBands(TFReportRecord* child) {
    std::vector<TFBandRecord*> bands;
    for (TFBandRecord* band = child->headerBands; band; band = band->next) bands.push_back(band);
    for (TFBandRecord* band : {child->footerBand, child->detailBand, child->backgroundBand, child->foregroundBand})
        if (band) bands.push_back(band);
    return bands;
}

// One part of the child to paint: its rows from first to last, moved right by dx.
struct ColumnRun {
    int32_t first, last, dx;
};

// The runs of rows the child's pass laid out in its print columns, each moved right
// by its column's width, within the rows that show; the shown rows in one run when
// the child lays out in one column (or holds nested reports of its own).
std::vector<ColumnRun> columnRuns(TFReportRecord* child) {
    const int32_t first = child->table->firstVisibleRow, last = child->table->lastVisibleRow;
    const std::vector<int32_t>* runs = tfNestedLinkOf(child)->extents;
    const int32_t width = tfUnitsToPixelsX(tfPaintScale(child), child->printColumnWidth);
    if (!runs || runs->size() < 4 || child->printColumns < 2 || (child->state2 & TF_STATE2_NESTED) || width <= 0)
        return {{first, last, 0}};
    std::vector<ColumnRun> out;
    for (size_t i = 0; i + 1 < runs->size(); i += 2) {
        const int32_t from = std::max((*runs)[i], first);
        const int32_t to = std::min(i + 3 < runs->size() ? (*runs)[i + 2] - 1 : last, last);
        if (from <= to) out.push_back({from, to, (*runs)[i + 1] * width});
    }
    return out;
}

}  // namespace

bool tfNestedPaintArea(const RECT& rc, int32_t childHeight, int32_t viewTop, int32_t viewBottom, RECT* area) {
    int64_t available = int64_t(rc.bottom) - rc.top;
    if (childHeight >= 0 && childHeight < available) available = childHeight;
    if (available <= 0) return false;
    if (rc.top >= viewBottom || int64_t(rc.top) + available <= viewTop) return false;
    const int64_t top = std::max<int64_t>(rc.top, 0);
    available = std::min<int64_t>(available, kMaxCoordinate - top);
    *area = RECT{rc.left, rc.top, rc.right, LONG(std::min<int64_t>(int64_t(rc.top) + available, kMaxCoordinate))};
    return area->bottom > area->top;
}

int32_t TFNestedReportPainter::LaidOutHeight(TFReportRecord* parent, TFObjectRecord* object, int32_t row) {
    const auto* nested = reinterpret_cast<const TFNestedReportRecord*>(object);
    TFNestedReportPainter guard;
    TFReportRecord* child = guard.Bind(parent, int32_t(nested->number) - 1, row, object->band, object);
    if (!child) return -1;
    const int32_t height = tfNestedLinkOf(child)->place.savedExtent;
    return height > 0 ? height : -1;
}

int TFNestedReportPainter::Paint(TFPaintService& parent, TFObjectRecord* object, int32_t row, const RECT& rc) {
    TFReportRecord* record = parent.record();
    TFPaintContext* ctx = parent.context();
    if (!record || !ctx || !ctx->dc) return 0;
    const auto* nested = reinterpret_cast<const TFNestedReportRecord*>(object);
    TFReportRecord* child = Bind(record, int32_t(nested->number) - 1, row, object->band, object);
    if (!child || !child->reportObject || !child->table) return 0;
    const TFDataBuffer* rows = tfBufferByKind(child->table, TF_BUFFER_PRIMARY);
    if (!rows || rows->rowCount() == 0) return 0;

    RECT area;
    const int32_t laidOut = tfNestedLinkOf(child)->place.savedExtent;
    // The parent's view: its client area, or for a parent that is itself a child being
    // painted the area it shows in, whose coordinates are those of the whole output.
    const int32_t viewTop = ctx->nestedArea ? ctx->nestedArea->top : 0;
    const int32_t viewBottom = ctx->nestedArea ? ctx->nestedArea->bottom : record->clientHeight;
    if (!tfNestedPaintArea(rc, laidOut > 0 ? laidOut : -1, viewTop, viewBottom, &area)) return 0;
    // The child paints inside the parent's band: its own band clips replace the
    // parent's while it paints, so they are narrowed to what the parent's band shows.
    RECT shown = area, band;
    if (ctx->clipRegion && GetRgnBox(ctx->clipRegion, &band) != NULLREGION && !IntersectRect(&shown, &area, &band))
        return 0;

    BorrowedView borrowed(child);
    // The child paints as its parent does: on the screen or the printed page.
    BorrowedDevice device(record, child);
    TFPaintService* service = tfPaintService(child->reportObject);
    if (!service) return 0;
    // Its client area reaches from the parent's left edge to the area's right: the
    // child's rows span its client width, so an area right of the child's own width
    // would cut them away.
    service->SetViewSize(int16_t(std::clamp<int32_t>(area.right, 0, kMaxCoordinate)),
                         int16_t(std::clamp<int32_t>(area.bottom - area.top, 0, kMaxCoordinate)));
    // The child's rows and objects land in the area through its scroll position, its
    // bands' clip regions through their rectangles.
    child->scrollTop = -area.top;
    setVisibleRows(child, area.bottom - area.top);
    const std::vector<TFBandRecord*> bands = paintedBands(child);
    std::vector<std::array<int32_t, 4>> rects;
    for (const TFBandRecord* band : bands) rects.push_back({band->rect[0], band->rect[1], band->rect[2], band->rect[3]});

    TFPaintContext childCtx;
    childCtx.dc = ctx->dc;
    childCtx.paint = ctx->paint;
    childCtx.updateRegion = ctx->updateRegion;
    childCtx.referenceDc = ctx->referenceDc;
    childCtx.nestedArea = &shown;
    int painted = 0;
    // A child in print columns is painted once per column, each with its own rows.
    for (const ColumnRun& run : columnRuns(child)) {
        for (size_t i = 0; i < bands.size(); ++i) std::copy(rects[i].begin(), rects[i].end(), bands[i]->rect);
        child->scrollLeft = -(area.left + run.dx);
        child->table->firstVisibleRow = run.first;
        child->table->lastVisibleRow = run.last;
        tfOffsetBandRects(child, area.left + run.dx, area.top);
        clipBandsTo(child, shown);
        tfBuildBandClipRegions(child);
        painted |= tfPaintWithContext(child->reportObject, &childCtx);
    }
    // The parent's band clip is its own again, and its selections are unknown.
    tfSelectLogicalClip(ctx->dc, ctx->clipRegion);
    tfForgetPaintSelections(*ctx);
    return painted ? 1 : 0;
}
