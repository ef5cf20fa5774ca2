/*
 * The grid-style service (see grid_style.h).
 */
#include "paint/grid_style.h"

#include <algorithm>
#include <optional>

#include "expr/attr_eval.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "nested/nested_entries.h"
#include "paint/column_sheet.h"
#include "paint/layout/break_records.h"
#include "paint/layout/layout_scale.h"
#include "paint/layout/object_bounds.h"
#include "paint/logical_clip.h"
#include "paint/print/preview_view.h"
#include "paint/view_geometry.h"
#include "platform/gdi.h"
#include "platform/printer.h"
#include "platform/region.h"
#include "platform/syscolors.h"
#include "rows/data_buffer.h"
#include "rows/report_eval.h"
#include "rows/row.h"
#include "rows/row_display.h"
#include "rows/sparse_repeats.h"
#include "rows/table_rows.h"

namespace {

constexpr int kButtonFace = 15;
constexpr int kButtonShadow = 16;

bool printingOrPreview(const TFReportRecord* record) {
    return (record->state1 & (TF_STATE1_PRINTING | TF_STATE1_PRINT_PREVIEW)) != 0;
}

bool nestedChild(const TFReportRecord* record) { return (record->state2 & TF_STATE2_NESTED_CHILD) != 0; }

// The client x of the left edge of the area the record's output stands in: in print
// preview the paint walk places the page across shown at its margins in the window
// (the scroll position is then the page's left less that place); otherwise, and for a
// nested child, which takes its parent's client coordinates, the client's left edge.
int32_t pageLeft(const TFReportRecord* record) {
    const bool preview = (record->state1 & (TF_STATE1_PRINTING | TF_STATE1_PRINT_PREVIEW)) == TF_STATE1_PRINT_PREVIEW;
    return preview && !nestedChild(record) ? record->previewAcrossOffset - record->scrollLeft : 0;
}

// The colour of the rows' background: the detail band's, else the report's window colour.
COLORREF bandColour(TFReportRecord* record) {
    TFAttrValue* colour = record->detailBand ? record->detailBand->color : nullptr;
    int32_t value = record->color;
    if (colour) {
        TFRecordAttrReport attrs(record, 0);
        value = tfEvalAttrLong(attrs.get(), colour);
    }
    // A transparent or system colour counts as the window colour.
    if (uint32_t(value) & 0xFF000000u) value = int32_t(GetSysColor(5));
    return COLORREF(value);
}

// Draws one-pixel lines: with a pen on the screen, as filled rectangles through the
// printer escape while printing.
class LineDrawer {
public:
    LineDrawer(HDC dc, bool printing, COLORREF colour) : dc_(dc), printing_(printing) {
        if (printing_) {
            int escape = DRAWPATTERNRECT;
            patterns_ = Escape(dc, QUERYESCSUPPORT, sizeof escape, &escape, nullptr) > 0;
        }
        pen_ = CreatePen(0, 1, colour);
        old_ = SelectObject(dc, pen_);
    }
    ~LineDrawer() {
        SelectObject(dc_, old_);
        DeleteObject(pen_);
    }
    LineDrawer(const LineDrawer&) = delete;
    LineDrawer& operator=(const LineDrawer&) = delete;

    void Horizontal(int32_t y, int32_t left, int32_t right) {
        if (right <= left) return;
        if (patterns_) return Pattern(left, y, right - left, 1);
        MoveToEx(dc_, left, y, nullptr);
        LineTo(dc_, right, y);
    }
    void Vertical(int32_t x, int32_t top, int32_t bottom) {
        if (bottom <= top) return;
        if (patterns_) return Pattern(x, top, 1, bottom - top);
        MoveToEx(dc_, x, top, nullptr);
        LineTo(dc_, x, bottom);
    }

private:
    void Pattern(int32_t x, int32_t y, int32_t width, int32_t height) {
        PRECT_STRUCT rect{};
        rect.ptPosition = {x, y};
        rect.ptSize = {width, height};
        rect.wStyle = 0;
        Escape(dc_, DRAWPATTERNRECT, sizeof rect, &rect, nullptr);
    }

    HDC dc_;
    bool printing_;
    bool patterns_ = false;
    HPEN pen_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

// Narrows the clip of a context to a rectangle for its lifetime and gives the context
// its former clip back at the end (none when it had none).
class ClipScope {
public:
    ClipScope(HDC dc, const RECT& rc) : dc_(dc), saved_(CreateRectRgn(0, 0, 0, 0)) {
        had_ = GetClipRgn(dc, saved_) == 1;
        IntersectClipRect(dc, rc.left, rc.top, rc.right, rc.bottom);
    }
    // The same for a region in logical coordinates (the caller keeps it).
    ClipScope(HDC dc, HRGN region) : dc_(dc), saved_(CreateRectRgn(0, 0, 0, 0)) {
        had_ = GetClipRgn(dc, saved_) == 1;
        tfSelectLogicalClip(dc, region, RGN_AND);
    }
    ~ClipScope() {
        SelectClipRgn(dc_, had_ ? saved_ : nullptr);
        DeleteObject(saved_);
    }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    HDC dc_;
    HRGN saved_;
    bool had_ = false;
};

// The union of the preview page's header and detail band clips of the pane; null
// when the bands have none (the caller deletes it).
HRGN previewPageClip(const TFReportRecord* record, bool rightPane) {
    HRGN clip = nullptr;
    auto add = [&](const TFBandRecord* band) {
        HRGN region = band ? static_cast<HRGN>(band->clipRegions[rightPane ? 1 : 0]) : nullptr;
        if (!region) return;
        if (!clip) clip = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(clip, clip, region, RGN_OR);
    };
    for (const TFBandRecord* header = record->headerBands; header; header = header->next) add(header);
    add(record->detailBand);
    return clip;
}

int32_t headerHeight(const TFReportRecord* record, const TFUnitScale& scale) {
    int32_t height = 0;
    for (const TFBandRecord* band = record->headerBands; band; band = band->next) height += tfUnitsToPixelsY(scale, tfGetBandHeight(band));
    return height;
}

} // namespace

int TFGridStyleService::ShowsGridLines() const {
    if (!record_->spreadSheet) return 0;
    switch (record_->gridLines) {
    case 0: return 1;
    case 2: return printingOrPreview(record_) ? 0 : 1;
    case 3: return printingOrPreview(record_) ? 1 : 0;
    default: return 0;
    }
}

template <class Across>
int32_t TFGridStyleService::RightEdge(Across across, const RECT* nestedArea) const {
    const TFSpreadSheet* sheet = record_->spreadSheet;
    if (!sheet || !sheet->count || !ShowsGridLines()) return 0;
    const int32_t scroll = record_->scrollLeft;
    auto columnX = [&](const TFObjectRecord* column) { return across(tfSheetColumnX(record_, column)) - scroll; };
    auto columnRight = [&](const TFObjectRecord* column) {
        return across(tfSheetColumnX(record_, column) + tfSheetColumnWidth(record_, column)) - scroll;
    };
    // A nested child's columns stand where its nested object places them in its
    // parent, which prints on its outermost report's pages. A preview whose pages are
    // not laid out yet keeps the screen's view.
    TFReportRecord* outermost = nestedChild(record_) ? tfNestedRoot(record_) : record_;
    const bool onPage = printingOrPreview(record_) &&
                        ((outermost->state1 & TF_STATE1_PRINTING) || outermost->previewExtentWidth > 0);
    if (!onPage) {
        const int32_t edge = columnRight(sheet->entries[std::max(sheet->LastColumn(), 0)].column);
        return record_->clientWidth > 0 ? std::min<int32_t>(edge, record_->clientWidth) : edge;
    }
    // On a page the grid ends with the last column that starts on it: the columns are
    // laid out page by page across, so a column at or past the page's right edge
    // belongs to a later page.
    const int32_t pageEnd = pageLeft(outermost) + tfGetGridAvailableWidth(outermost);
    int32_t edge = 0;
    for (uint16_t i = 0; i < sheet->visibleCount; ++i) {
        const TFObjectRecord* column = sheet->entries[i].column;
        if (columnX(column) >= pageEnd) break;
        edge = columnRight(column);
    }
    if (nestedChild(record_) && (record_->state1 & TF_STATE1_PRINTING) && nestedArea)
        edge = std::min<int32_t>(edge, nestedArea->right);
    return std::min<int32_t>(edge, pageLeft(record_) + record_->clientWidth);
}

int32_t TFGridStyleService::GetGridRightEdge(const RECT* nestedArea) const {
    return RightEdge([](int32_t pixels) { return pixels; }, nestedArea);
}

void TFGridStyleService::PaintGrid(HDC dc, int32_t rightPane, const RECT* nestedArea) const {
    TFSpreadSheet* sheet = record_->spreadSheet;
    if (!sheet || !sheet->count || !ShowsGridLines()) return;
    const bool printing = (record_->state1 & TF_STATE1_PRINTING) != 0;
    const bool preview = !printing && (record_->state1 & TF_STATE1_PRINT_PREVIEW);
    const int32_t offset = printing ? 5 : preview ? 1 : 2;
    COLORREF colour = 0;
    if (!printing) colour = GetSysColor(bandColour(record_) == GetSysColor(kButtonFace) ? kButtonShadow : kButtonFace);
    LineDrawer lines(dc, printing, colour);

    // While printing, positions are the printer's.
    const int32_t dpiX = printing ? GetDeviceCaps(dc, LOGPIXELSX) : 0, dpiY = printing ? GetDeviceCaps(dc, LOGPIXELSY) : 0;
    const TFUnitScale scale = tfLayoutScale(record_, printing, dpiX, dpiY);
    // The columns' pixels are those of the scale the record evaluates with, which is
    // the printer's once a print job set its resolution.
    const TFUnitScale evaluated = tfPaintScale(record_);
    const bool sameDevice = evaluated.printing && evaluated.deviceDpiX == scale.deviceDpiX;
    auto across = [&](int32_t pixels) {
        return printing && !sameDevice ? tfUnitsToPixelsX(scale, tfPixelsToUnitsX(evaluated, pixels)) : pixels;
    };
    const int32_t left = 0;
    const int32_t right = RightEdge(across, nestedArea);
    const int32_t headers = headerHeight(record_, scale);
    // A nested child's lines stay within the nested object's rectangle; on a preview
    // page within the page's header and detail areas, so that the columns of the pages
    // across end at this page's printable edge; on the screen within the grid: across
    // to its right edge (at most the client width), down through the header area and
    // the rows' area. A metafile takes no clip.
    std::optional<ClipScope> clip;
    const bool metafile = (record_->paintState & TF_PAINT_METAFILE) != 0;
    if (metafile) {
        // Everything the walk draws into the metafile is kept.
    } else if (nestedChild(record_)) {
        if (nestedArea) clip.emplace(dc, *nestedArea);
    } else if (preview) {
        if (HRGN page = record_->previewExtentWidth > 0 ? previewPageClip(record_, rightPane != 0) : nullptr) {
            clip.emplace(dc, page);
            DeleteObject(page);
        }
    } else if (!printing) {
        clip.emplace(dc, RECT{left, 0, right, headers + std::max(record_->detailViewHeight, 0)});
    }

    // A line one pixel above the bottom of each row in view, and of each group header
    // and trailer shown around it.
    int32_t bottom = headers;
    const TFTableBlock* table = record_->table;
    const TFDataBuffer* rows = table ? tfBufferByKind(table, TF_BUFFER_PRIMARY) : nullptr;
    auto bandLine = [&](int64_t top, int32_t height) {
        if (height <= 1) return;
        lines.Horizontal(tfDetailDocToClientY(record_, top + height) - 1, left, right);
    };
    // A group band carries on the line left of each sparse column whose value repeats
    // (the column lines end with the last row): for each of the band's objects
    // standing at a column's x whose object is marked as a repeat.
    auto groupBandVerticals = [&](const TFGroupBandSlot& slot) {
        if (!record_->sparseCount || !slot.band || slot.height <= 0) return;
        const int32_t top = tfDetailDocToClientY(record_, slot.top);
        const int32_t end = tfDetailDocToClientY(record_, slot.top + slot.height);
        for (const TFObjectRecord* object = slot.band->firstObject; object; object = object->next) {
            const int32_t x = tfSheetColumnX(record_, object);
            for (uint16_t i = 0; i < sheet->visibleCount; ++i) {
                const TFObjectRecord* column = sheet->entries[i].column;
                if (!tfIsSparseRepeat(column) || tfSheetColumnX(record_, column) != x) continue;
                const int32_t at = std::max(across(x) - record_->scrollLeft - offset, left);
                if (at <= right) lines.Vertical(at, top, end);
                break;
            }
        }
    };
    TFSparseRepeatMarks sparseMarks(record_, tfRecordedGroupStart);
    // Under a row followed by another in view, a sparse column whose value the next
    // row repeats gets no line: the value reads as standing for both rows.
    auto rowLine = [&](int32_t row, int32_t y) {
        if (!record_->sparseCount) return lines.Horizontal(y, left, right);
        if (row >= table->lastVisibleRow || uint32_t(row) + 1 >= rows->rowCount()) {
            // The last row's own marks stand for the group bands under it.
            sparseMarks.Mark(row);
            return lines.Horizontal(y, left, right);
        }
        sparseMarks.Mark(row + 1);
        for (uint16_t i = 0; i < sheet->visibleCount; ++i) {
            const TFObjectRecord* column = sheet->entries[i].column;
            if (tfIsSparseRepeat(column)) continue;
            const int32_t x = tfSheetColumnX(record_, column);
            const int32_t edge =
                std::min(across(x + tfSheetColumnWidth(record_, column)) - record_->scrollLeft, right);
            lines.Horizontal(y, std::max(across(x) - record_->scrollLeft - offset, left), edge);
        }
    };
    if (table && rows && table->firstVisibleRow >= 0) {
        for (int32_t row = table->firstVisibleRow; row <= table->lastVisibleRow; ++row) {
            RECT rc{};
            if (!tfGetRowRect(record_, &rc, row)) continue;
            rowLine(row, rc.bottom - 1);
            bottom = std::max<int32_t>(bottom, rc.bottom);
            if (uint32_t(row) >= rows->rowCount()) continue;
            const TFRowPlace place = tfRowPlaceAt(record_, rows, uint32_t(row));
            if (!place.placed) continue;
            const TFRowDisplay* display = tfRowDisplayOf(record_, rows->row(uint32_t(row)));
            // Below the row: its trailers, and after the last row the summary.
            int64_t after = int64_t(tfRowTop(record_, rows, uint32_t(row))) + place.height;
            if (display && display->groupBreak) {
                tfWalkGroupHeaders(record_, row, scale, [&](const TFGroupBandSlot& slot) {
                    bandLine(slot.top, slot.height);
                    groupBandVerticals(slot);
                    return false;
                });
                tfWalkGroupTrailers(record_, row, after, [&](const TFGroupBandSlot& slot) {
                    bandLine(slot.top, slot.height);
                    groupBandVerticals(slot);
                    after = slot.top + slot.height;
                    return false;
                });
            }
            const TFBandRecord* summary = record_->summaryBand;
            if (uint32_t(row) + 1 == rows->rowCount() && summary && summary->firstObject)
                bandLine(after, tfUnitsToPixelsY(scale, tfGetBandHeight(summary)));
        }
    } else {
        bottom = headers + record_->detailViewHeight;
    }
    // A line left of each column through the header area and the rows.
    for (uint16_t i = 0; i < sheet->visibleCount; ++i) {
        const TFObjectRecord* column = sheet->entries[i].column;
        if (tfSheetColumnWidth(record_, column) <= 0) continue;
        const int32_t x = std::max(across(tfSheetColumnX(record_, column)) - record_->scrollLeft - offset, left);
        if (x > right) continue;
        lines.Vertical(x, 0, bottom);
    }
    if (headers > 0) lines.Horizontal(headers - 1, left, right);
}

void TFGridStyleService::RebuildSheet() const {
    TFSpreadSheet* sheet = record_->spreadSheet;
    if (!sheet) return;
    TFReportRecord* record = record_;
    std::stable_sort(sheet->entries, sheet->entries + sheet->count,
                     [record](const TFSpreadSheetEntry& a, const TFSpreadSheetEntry& b) {
                         return tfCompareSheetEntries(record, &a, &b) < 0;
                     });
    sheet->LayoutColumns(false);
    sheet->PropagateVisibility();
    sheet->TrimHiddenColumns();
}

int32_t tfGetGridAvailableWidth(const TFReportRecord* record) {
    if ((record->state1 & (TF_STATE1_PRINT_PREVIEW | TF_STATE1_PRINTING)) == TF_STATE1_PRINT_PREVIEW)
        return tfPreviewAcrossWidth(record);
    // While printing the client width is the printable width the job set, margins
    // out; the bands' x offset is in the same printer pixels.
    int32_t width = record->clientWidth;
    if (record->state1 & TF_STATE1_PRINTING) width -= record->printOffsetX;
    return width;
}

int tfIsNotGridStyle(const TFReportRecord* record) { return tfIsGridLikeStyle(record) ? 0 : 1; }
