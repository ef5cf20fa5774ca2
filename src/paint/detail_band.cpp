/*
 * The detail band visit: for every row in view its group headers, the detail band,
 * the row focus indicator and its group trailers, then the summary band after the
 * last row of the buffer and the tree outline. Each band instance is clipped to its
 * rectangle within the detail band's pane region; on the screen rows on different
 * pages are divided by a two-line page separator. Sparse values that repeat the row
 * above are left out.
 */
#include <algorithm>
#include <vector>

#include "base/colours.h"
#include "base/coordinates.h"
#include "expr/attr_eval.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "paint/band_fill.h"
#include "paint/editor_focus.h"
#include "paint/grid_style.h"
#include "paint/layout/break_records.h"
#include "paint/layout/layout_scale.h"
#include "paint/logical_clip.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"
#include "paint/split_bar.h"
#include "paint/tree_paint.h"
#include "paint/view_geometry.h"
#include "platform/gdi.h"
#include "platform/metrics.h"
#include "platform/region.h"
#include "platform/syscolors.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/row_display.h"
#include "rows/sparse_repeats.h"
#include "rows/table_rows.h"

namespace {

// Paints the rows in view from top to bottom, one TFDetailPainter per visit, with RowLayout
// supplying each row's position, page and band heights. Positions stay in document pixels until
// clientY turns them into window coordinates for clipping and drawing. Before a band's objects are
// painted, the painter puts the band, its top and its clip region into the shared paint context,
// and the record's currentRow tells attribute expressions which row they are evaluated for.
// Headers, detail, trailers and summary all end in PaintRowObjects, and an abort seen between
// these steps ends the row loop.
constexpr uint32_t kTransparentBit = 0x20000000;
constexpr uint16_t kLabelStyle = 2;

// False for print preview as well as printing, so page separators are limited to the ordinary
// window.
bool screenOnly(const TFReportRecord* record) {
    return !(record->state1 & (TF_STATE1_PRINTING | TF_STATE1_PRINT_PREVIEW));
}
bool metafile(const TFReportRecord* record) { return (record->paintState & TF_PAINT_METAFILE) != 0; }
bool aborted(const TFReportRecord* record) { return (record->paintState & TF_PAINT_ABORT) != 0; }
bool hideGrayLine(const TFReportRecord* record) { return (record->state3 & TF_STATE3_HIDEGRAYLINE) != 0; }

// One group level with the heights its bands take for a row.
struct Level {
    TFGroupRecord* group;
    // The position in the record's group list, from 0 for the outermost; it also indexes the
    // height arrays of the break records.
    int32_t index;
};

// The rows' layout as the painter reads it.
class RowLayout {
public:
    // The buffer may be null, in which case count gives 0. The other row methods need a valid row,
    // so Paint tests the count before it uses them.
    explicit RowLayout(TFReportRecord* record)
        : record_(record), rows_(tfBufferByKind(record->table, TF_BUFFER_PRIMARY)),
          scale_(tfPaintScale(record)) {}
    int32_t count() const { return rows_ ? int32_t(rows_->rowCount()) : 0; }
    int32_t y(int32_t row) const { return tfRowTop(record_, rows_, uint32_t(row)); }
    const TFRowDisplay* display(int32_t row) const { return tfRowDisplayOf(record_, rows_->row(uint32_t(row))); }
    int32_t height(int32_t row) const { return tfRowPlaceAt(record_, rows_, uint32_t(row)).height; }
    int32_t page(int32_t row) const { return tfRowPlaceAt(record_, rows_, uint32_t(row)).pageNumber; }
    bool selected(int32_t row) const { return (rows_->row(uint32_t(row))->trailer.status & TF_ROW_SELECTED) != 0; }
    TFGroupBreak* groupBreak(int32_t row) const {
        const TFRowDisplay* d = display(row);
        return d ? static_cast<TFGroupBreak*>(d->groupBreak) : nullptr;
    }
    const TFRepeatedHeaders* repeated(int32_t row) const {
        const TFRowDisplay* d = display(row);
        return d ? static_cast<const TFRepeatedHeaders*>(d->repeatedHeaders) : nullptr;
    }
    // The height of a group's header (trailer) band for the row.
    int32_t headerHeight(int32_t row, const Level& level) const {
        // A recorded height counts only when positive; otherwise the repeated headers' height is
        // taken, and last the band's defined height. With recorded heights 0 and 24, level 1 takes
        // 24 while level 0 goes on to the next source.
        if (TFGroupBreak* b = groupBreak(row); b && b->headerHeights()[level.index] > 0)
            return b->headerHeights()[level.index];
        if (const TFRepeatedHeaders* r = repeated(row); r && level.index < r->levels) return r->heights[level.index];
        return level.group->header ? tfUnitsToPixelsY(scale_, level.group->header->height) : 0;
    }
    int32_t trailerHeight(int32_t row, const Level& level) const {
        // Unlike a header's, a recorded trailer height is used even when it is 0, and
        // PaintTrailers then paints nothing for that level.
        if (TFGroupBreak* b = groupBreak(row)) return b->trailerHeights()[level.index];
        return level.group->trailer ? tfUnitsToPixelsY(scale_, level.group->trailer->height) : 0;
    }
    int32_t pixels(int32_t units) const { return tfUnitsToPixelsY(scale_, units); }
    // In a tree report a group's header shows only while no outer node of the row is
    // collapsed.
    bool headerShown(int32_t row, const Level& level) const {
        return !tfHasTreeOutline(record_) || record_->reportObject->tree().IsLevelShown(row, level.index);
    }

private:
    TFReportRecord* record_;
    const TFDataBuffer* rows_;
    TFUnitScale scale_;
};

// Client y of a document y in the detail area.
int32_t clientY(const TFReportRecord* record, int64_t y) {
    // The header bands stand above the detail area, so their heights are added, each converted to
    // pixels separately. With 40 pixels of headers and a scrollTop of 900, document y 1000 lands
    // at client y 140. The sum is kept in 64 bits and clamped only at the end.
    int64_t above = 0;
    const TFUnitScale scale = tfPaintScale(record);
    for (const TFBandRecord* h = record->headerBands; h; h = h->next) above += tfUnitsToPixelsY(scale, tfGetBandHeight(h));
    return tfClampCoordinate(above + y - record->scrollTop);
}

// The pane edges of the rows (a nested child's within the nested area it shows in).
void paneEdges(const TFReportRecord* record, bool rightPane, const RECT* nestedArea, int32_t* left, int32_t* right) {
    // With the split at 300 in a client width of 800, the left pane runs from 0 to 300 and the
    // right pane ends at 800. Without a split either pane value gives the full width.
    const bool split = record->splitPosition > 0;
    *left = rightPane && split ? tfRightPaneLeft(record) : 0;
    *right = split && !rightPane ? record->splitPosition : record->clientWidth;
    if (tfHasTreeOutline(record)) {
        // In a tree the rows end at the grid's right edge when that lies inside the pane; an edge
        // below 1 is ignored.
        const int32_t grid = TFGridStyleService(const_cast<TFReportRecord*>(record)).GetGridRightEdge(nestedArea);
        if (grid >= 1 && grid < *right) *right = grid;
    }
}

void drawLine(HDC dc, int32_t x1, int32_t x2, int32_t y, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ before = SelectObject(dc, pen);
    MoveToEx(dc, x1, y, nullptr);
    LineTo(dc, x2, y);
    // The pen must be out of the device context before it is deleted, since GDI does not delete a
    // selected object properly.
    SelectObject(dc, before);
    DeleteObject(pen);
}

}  // namespace

class TFDetailPainter {
public:
    TFDetailPainter(TFPaintService& service, TFPaintContext* ctx)
        : service_(service), ctx_(ctx), rec_(service.record()), rows_(rec_) {}

    int Paint();

private:
    // Clips the context to the rectangle within the detail band's pane region.
    void ClipTo(int32_t left, int32_t top, int32_t right, int32_t bottom) {
        // One region object is reused for every band, overwritten here and then cut to the pane. A
        // top above the window is raised to 0.
        SetRectRgn(work_, left, std::max(top, 0), right, bottom);
        if (paneRegion_) CombineRgn(work_, work_, paneRegion_, RGN_AND);
        ctx_->clipRegion = work_;
        // A metafile gets no clip selected into its device context, but the context's clipRegion
        // is still set for the painting code to read.
        if (!metafile(rec_)) tfSelectLogicalClip(ctx_->dc, work_);
    }
    // Goes back from the band's rectangle to the whole pane and drops the context's pointer to
    // work_.
    void ClearClip() {
        ctx_->clipRegion = nullptr;
        if (!metafile(rec_)) tfSelectLogicalClip(ctx_->dc, paneRegion_);
    }
    // A metafile, or a context without an update region, misses nothing, so everything is painted.
    bool Misses(const RECT& r) const {
        return !metafile(rec_) && ctx_->updateRegion && !RectInRegion(ctx_->updateRegion, &r);
    }
    void Separator(int32_t y, int32_t right) {
        const COLORREF light = GetSysColor(COLOR_3DLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
        // Each line switches to another system colour when it would equal the band's own colour
        // and so vanish against it.
        drawLine(ctx_->dc, 0, right, y, bandColour_ == light ? GetSysColor(COLOR_BTNHIGHLIGHT) : light);
        drawLine(ctx_->dc, 0, right, y + 1, bandColour_ == shadow ? GetSysColor(COLOR_3DDKSHADOW) : shadow);
    }
    // The first group whose header is painted for the row and the row top above them.
    int32_t ChooseStart(int32_t r, bool first, bool pageBreak, int64_t* rowTop, bool* separator);
    // Returns false only when painting was aborted, which makes Paint leave its row loop;
    // PaintTrailers signals the same way.
    bool PaintHeaders(int32_t r, int32_t start, bool pageBreak, int64_t rowTop);
    bool PaintTrailers(int32_t r);
    void PaintSummary();

    TFPaintService& service_;
    TFPaintContext* ctx_;
    // Has to be declared before rows_, whose constructor reads it: members are initialised in
    // declaration order.
    TFReportRecord* rec_;
    RowLayout rows_;
    std::vector<Level> levels_;
    HRGN work_ = nullptr;
    HRGN paneRegion_ = nullptr;
    COLORREF bandColour_ = 0;
    int32_t left_ = 0, right_ = 0;
    int32_t detailBottom_ = 0;
    // Document y just below the last trailers visited; PaintSummary uses it to place the summary
    // under them.
    int64_t rowTop_ = 0;
};

int TFPaintService::VisitDetailBand(TFBand&) {
    if (!context_) return 1;
    TFDetailPainter painter(*this, context_);
    return painter.Paint();
}

int TFDetailPainter::Paint() {
    TFTableBlock* table = rec_->table;
    TFBandRecord* detail = rec_->detailBand;
    const int32_t count = rows_.count();
    if (!table || !detail || count == 0 || table->firstVisibleRow < 0 || table->lastVisibleRow < 0) return 1;
    const int32_t first = table->firstVisibleRow;
    int32_t last = std::max(std::min(table->lastVisibleRow, count - 1), 0);

    ctx_->band = detail;
    paneRegion_ = static_cast<HRGN>(detail->clipRegions[ctx_->rightPane ? 1 : 0]);
    const RECT view{detail->rect[0], detail->rect[1], detail->rect[2], detail->rect[3]};
    // The early returns all stand before work_ is created, so they have no region to delete.
    if (Misses(view)) return 1;
    detailBottom_ = view.bottom;
    paneEdges(rec_, ctx_->rightPane != 0, ctx_->nestedArea, &left_, &right_);

    // The size is read before the push, so the first group gets index 0.
    for (TFGroupRecord* g = rec_->groups; g; g = g->next) levels_.push_back({g, int32_t(levels_.size())});
    work_ = CreateRectRgn(0, 0, 0, 0);
    uint32_t colour = detail->color ? uint32_t(tfEvalAttrLong(service_.Attributes(), detail->color)) : uint32_t(rec_->color);
    // A transparent band colour stands for the report's colour. What is left after resolving and
    // masking is a plain RGB value that Separator can compare with the system colours.
    if (colour & kTransparentBit) colour = uint32_t(rec_->color);
    bandColour_ = tfResolveColor(colour) & 0xFFFFFF;

    service_.sliding().PrepareBand(detail, false);
    service_.sliding().PrepareBand(rec_->summaryBand, false);
    for (const Level& level : levels_) {
        service_.sliding().PrepareBand(level.group->header, false);
        service_.sliding().PrepareBand(level.group->trailer, false);
    }

    // The row after the last visible one shows in part.
    if (last + 1 < count) {
        // A next row on the same page is always added. One on another page is added only on the
        // screen and only if it starts above the window's bottom: with a client height of 600 and
        // scrollTop 1000, y 1590 is added and 1600 is not.
        const bool samePage = rows_.page(last + 1) == rows_.page(last);
        const bool onScreenAbove = screenOnly(rec_) && rows_.y(last + 1) < rec_->clientHeight + rec_->scrollTop;
        if (samePage || onScreenAbove) ++last;
    }

    // Kept at 1 or more because it is the loop's step; a step of 0 would never end.
    const int32_t across = std::max(tfRowsAcross(rec_), 1);
    // The sparse values that repeat the row above, marked for each row shown.
    TFSparseRepeatMarks sparseMarks(rec_, tfRecordedGroupStart);
    // Declared outside the loop because its value on leaving decides whether the summary is
    // painted.
    int32_t r = first;
    int32_t lastPainted = first;
    int32_t previousPage = -1;
    bool firstRow = true;
    for (; r <= last; r += across) {
        if ((rec_->state1 & TF_STATE1_PRINTING) && tfPrintCancelCheck(rec_)) break;
        rec_->currentRow = r;
        lastPainted = r;
        // The first row painted has no previous page, so it never counts as a page break.
        const bool pageBreak = screenOnly(rec_) && previousPage >= 0 && rows_.page(r) != previousPage;
        previousPage = rows_.page(r);
        bool separator = false;
        int64_t rowTop = 0;
        const int32_t start = ChooseStart(r, firstRow, pageBreak, &rowTop, &separator);
        firstRow = false;
        if (start >= 0 && !PaintHeaders(r, start, pageBreak, rowTop)) break;
        if (pageBreak && start < 0 && !hideGrayLine(rec_) && !levels_.empty()) separator = true;

        RECT row{};
        // tfGetRowRect must run first, as it fills the rectangle the other tests read. A row of no
        // height or outside the update region is not painted, but its trailers are still visited
        // below, since they may be in view.
        const bool shown = tfGetRowRect(rec_, &row, r) && row.top != row.bottom && !Misses(row) && !aborted(rec_);
        if (shown) {
            // Must come before PaintRowObjects, which asks for each object whether it is marked as
            // a repeat.
            sparseMarks.Mark(r);
            ClipTo(row.left, row.top - 1, row.right, row.bottom);
            ctx_->rowTop = rows_.y(r);
            if (!(rec_->state1 & TF_STATE1_QUERYMODE)) {
                rec_->currentRow = r;
                if (!(rec_->state1 & TF_STATE1_PRINTING) && across == 1)
                    tfFillBandBackground(service_, detail, rows_.selected(r) || tfTreeCurrentNodeIs(rec_, r, -1));
            }
            service_.PaintRowObjects(detail, r);
            // Drawn after the row's objects so that they do not cover it. In a report without
            // groups there is no header to draw the line, so it is done here.
            if (separator || (pageBreak && levels_.empty() && !hideGrayLine(rec_)))
                Separator(clientY(rec_, rows_.y(r)), row.right);
        }
        if (aborted(rec_)) break;
        // Without this the focus indicator, label shapes and trailers would start under the row's
        // own clip.
        ClearClip();
        // Focus mode 1 shows no indicator while the style draws grid lines; other nonzero modes
        // show it on the current row regardless.
        if (!(rec_->state1 & TF_STATE1_QUERYMODE) && rec_->focusMode != 0 && r == table->currentRow) {
            if (rec_->focusMode != 1 || !TFGridStyleService(rec_).ShowsGridLines()) service_.PaintRowFocusIndicator();
        }
        if (rec_->processing == kLabelStyle) rec_->reportObject->PaintLabelShapes(ctx_);
        if (!PaintTrailers(r)) break;
    }

    // With one row across and 50 rows, a loop that paints row 49 leaves r at 50 and the summary
    // follows; one that stops after row 30 leaves 31 and it does not.
    if (r + across - 1 >= count && !aborted(rec_)) PaintSummary();

    // The context must let go of work_ before the region is deleted.
    ClearClip();
    DeleteObject(work_);
    work_ = nullptr;
    // The current item's focus rectangle, within the detail band's view.
    if (!(rec_->state1 & TF_STATE1_PRINTING)) {
        // One pixel taller than the band's view above and below, so that a focus rectangle on its
        // edge is not cut.
        HRGN band = CreateRectRgn(left_, view.top - 1, right_, view.bottom + 1);
        if (!metafile(rec_)) tfSelectLogicalClip(ctx_->dc, band);
        tfDrawEditorFocusRect(rec_, ctx_->dc);
        if (!metafile(rec_)) tfSelectLogicalClip(ctx_->dc, paneRegion_);
        DeleteObject(band);
    }
    if (tfHasTreeOutline(rec_)) {
        int32_t top = 0, bottom = 0;
        tfTreeExtent(service_, &top, &bottom);
        HRGN tree = CreateRectRgn(left_, top, right_, bottom);
        if (!metafile(rec_)) tfSelectLogicalClip(ctx_->dc, tree);
        // Uses the last row the loop reached, not the last one planned, so after a cancel the
        // outline does not run past the painted rows.
        tfPaintTreeLines(service_, first, lastPainted);
        DeleteObject(tree);
    }
    // The tree's clip may have been selected above, so the pane's is put back for whatever is
    // painted next.
    if (!metafile(rec_)) tfSelectLogicalClip(ctx_->dc, paneRegion_);
    ctx_->clipRegion = paneRegion_;
    return 1;
}

// Returns the first level to paint, or -1 for no headers. An ordinary row has headers only where a
// group break is recorded, at the recorded place. The first painted row and the first after a page
// break repeat the headers above them, so their top is worked out backwards: a row at y 500 under
// headers of 30 and 20 pixels gives 450.
int32_t TFDetailPainter::ChooseStart(int32_t r, bool first, bool pageBreak, int64_t* rowTop, bool* separator) {
    if (levels_.empty()) return -1;
    TFGroupBreak* groupBreak = rows_.groupBreak(r);
    if (!first && !pageBreak) {
        if (!groupBreak || groupBreak->startLevel < 0) return -1;
        *rowTop = groupBreak->headersY;
        return groupBreak->startLevel;
    }
    bool anySuppress = false;
    for (const Level& level : levels_) anySuppress |= level.group->headerSuppress != 0;
    int64_t above = 0;
    // Row 0 shows the suppressible headers too, which matches the r > 0 test in PaintHeaders.
    if (!anySuppress || r == 0) {
        for (const Level& level : levels_)
            if (rows_.headerShown(r, level)) above += rows_.headerHeight(r, level);
    } else {
        const int32_t breaking = groupBreak ? groupBreak->startLevel : -1;
        if (pageBreak && !hideGrayLine(rec_) && breaking < 0) *separator = true;
        for (const Level& level : levels_) {
            // This choice has to agree with the one in PaintHeaders, or the headers would not end
            // exactly at the row's top. With a break at level 1, a suppressed level 0 is left out
            // of the sum while level 1 and deeper are counted.
            const bool shows = breaking >= 0 ? (level.index >= breaking || !level.group->headerSuppress)
                                             : !level.group->headerSuppress;
            if (shows && rows_.headerShown(r, level)) above += rows_.headerHeight(r, level);
        }
    }
    *rowTop = rows_.y(r) - above;
    // Starts at the outermost level even if it is suppressed; PaintHeaders skips such levels
    // itself.
    return 0;
}

// Stacks the headers downwards from rowTop, outermost first, and leaves the context's band on the
// detail band when it finishes.
bool TFDetailPainter::PaintHeaders(int32_t r, int32_t start, bool pageBreak, int64_t rowTop) {
    TFGroupBreak* groupBreak = rows_.groupBreak(r);
    const int32_t breaking = groupBreak ? groupBreak->startLevel : -1;
    bool firstHeader = true;
    for (const Level& level : levels_) {
        if (level.index < start) continue;
        TFBandRecord* header = level.group->header;
        const bool beforeBreak = breaking < 0 || level.index < breaking;
        // A suppressed header is painted only where its own group or an outer one breaks, and on
        // row 0.
        if (level.group->headerSuppress && beforeBreak && r > 0) continue;
        if (!rows_.headerShown(r, level)) continue;
        const int32_t height = rows_.headerHeight(r, level);
        const int32_t top = clientY(rec_, rowTop);
        // Here bottom is the last pixel inside the header: 20 pixels from client y 100 give 119,
        // and the clip adds the 1 back.
        const int32_t bottom = clientY(rec_, rowTop + height) - 1;
        const RECT test{left_, top - 2, right_, bottom + 1};
        if (header && height > 0 && !Misses(test)) {
            // After a page break the first header's clip starts two pixels higher, because
            // Separator draws its lines at top - 2 and top - 1 under that same clip.
            const int32_t regionTop = firstHeader && pageBreak && top < detailBottom_ ? top - 2 : top;
            ClipTo(left_, regionTop, right_, bottom + 1);
            ctx_->band = header;
            ctx_->rowTop = int32_t(rowTop);
            if (header->color) tfFillBandBackground(service_, header, tfTreeCurrentNodeIs(rec_, r, level.index) != 0);
            service_.PaintRowObjects(header, r);
        }
        if (pageBreak && firstHeader && !hideGrayLine(rec_)) Separator(top - 2, right_);
        firstHeader = false;
        if (aborted(rec_)) return false;
        // Advances for a header outside the update region too, so the ones below it keep their
        // places.
        rowTop += height;
    }
    ctx_->band = rec_->detailBand;
    return true;
}

// Goes from the innermost group outwards and stops at the outermost one that ends here: with three
// levels and an endLevel of 1, levels 2 and 1 are painted and 0 is not. A row without a recorded
// group end has no trailers, which is not a failure.
bool TFDetailPainter::PaintTrailers(int32_t r) {
    TFGroupBreak* groupBreak = rows_.groupBreak(r);
    if (!groupBreak || groupBreak->endLevel < 0 || aborted(rec_)) return true;
    int64_t rowTop = groupBreak->yAfter;
    for (auto it = levels_.rbegin(); it != levels_.rend(); ++it) {
        const Level& level = *it;
        if (level.index < groupBreak->endLevel) break;
        TFBandRecord* trailer = level.group->trailer;
        const int32_t height = rows_.trailerHeight(r, level);
        const int32_t top = clientY(rec_, rowTop);
        const int32_t bottom = clientY(rec_, rowTop + height);
        const RECT area{left_, top, right_, bottom};
        if (trailer && height > 0 && !Misses(area)) {
            ClipTo(left_, top - 1, right_, bottom);
            ctx_->band = trailer;
            ctx_->rowTop = int32_t(rowTop);
            if (trailer->color) tfFillBandBackground(service_, trailer, false);
            service_.PaintRowObjects(trailer, r);
        }
        if (aborted(rec_)) return false;
        rowTop += height;
    }
    rowTop_ = rowTop;
    ctx_->band = rec_->detailBand;
    return true;
}

// Places the summary under the last row or under its trailers, whichever is lower. A last row at
// 900 with height 20 gives 920, but trailers ending at 960 push it to 960.
void TFDetailPainter::PaintSummary() {
    TFBandRecord* summary = rec_->summaryBand;
    if (!summary || !summary->firstObject) return;
    const int32_t count = rows_.count();
    const int32_t lastRow = count > 0 ? count - 1 : 0;
    int64_t rowTop = count > 0 ? int64_t(rows_.y(lastRow)) + rows_.height(lastRow) : 0;
    // The comparison ignores a trailer end left over from an earlier row, which cannot lie below
    // the last row's top.
    if (!levels_.empty() && rowTop_ > rows_.y(lastRow)) rowTop = std::max(rowTop, rowTop_);
    const int32_t height = rows_.pixels(tfGetBandHeight(summary));
    const int32_t top = clientY(rec_, rowTop);
    const int32_t bottom = clientY(rec_, rowTop + height);
    // Stored before the miss test, so the band's rectangle follows the scroll position even when
    // nothing is repainted.
    summary->rect[0] = left_;
    summary->rect[1] = top;
    summary->rect[2] = right_;
    summary->rect[3] = bottom;
    const RECT area{left_, top, right_, bottom};
    if (Misses(area)) return;
    ClipTo(left_, top - 1, right_, bottom);
    ctx_->band = summary;
    ctx_->rowTop = int32_t(rowTop);
    // Set before the background is filled, so that a colour expression is evaluated for the last
    // row.
    rec_->currentRow = lastRow;
    if (!(rec_->state1 & TF_STATE1_PRINTING) && summary->color) tfFillBandBackground(service_, summary, false);
    service_.PaintRowObjects(summary, lastRow);
    ctx_->band = rec_->detailBand;
}

// Shared by every band painted here. Objects are visited in list order, so later ones come out on
// top, and currentRow is left at the given row.
int TFPaintService::PaintRowObjects(TFBandRecord* band, int32_t row) {
    TFReportRecord* rec = record();
    rec->currentRow = row;
    if (!band || !band->firstObject) return 1;
    const int prepared = sliding_.PrepareBand(band, true);
    const bool showRepeats = (rec->paintState & TF_PAINT_SHOW_REPEATS) != 0;
    for (TFObjectRecord* object = band->firstObject; object; object = object->next) {
        // A sparse value that repeats the row above is left out.
        if (!showRepeats && tfIsSparseRepeat(object)) continue;
        if (object->visible) {
            int32_t objectRow = row;
            // A column can belong to a later row of the detail, and its visibility is evaluated
            // there: for row 12 and rowInDetail 2 that is row 14. The band's row is put back
            // straight after.
            if (object->kind == TF_OBJ_COLUMN) objectRow += reinterpret_cast<TFColumnRecord*>(object)->rowInDetail;
            rec->currentRow = objectRow;
            // Only the low 16 bits count, so a result of 0x10000 hides the object just as 0 does.
            const bool hidden = (tfEvalAttrLong(Attributes(), object->visible) & 0xFFFF) == 0;
            rec->currentRow = row;
            if (hidden) continue;
        }
        // Leaves the loop instead of returning, so that the preparation below is still undone.
        if ((rec->state1 & TF_STATE1_PRINTING) && tfPrintCancelCheck(rec)) break;
        if (rec->pageColumn > 1 && (object->flags & TF_OBJF_HIDESNAKED)) continue;
        AcceptObject(object);
        // Put back after each object, so the next one starts from the band's row whatever the
        // visit did to it.
        rec->currentRow = row;
    }
    if (prepared) sliding_.PrepareBand(band, false);
    return 1;
}
