/*
 * Repainting what depends on a changed value: the rectangles of one object in the
 * rows it shows in, or of every object of a dependency list, invalidated in the
 * control's window with erasing through the report's screen renderer. Objects of
 * bands that do not repeat with the rows (summary, groups) and objects whose text is
 * turned repaint the whole window. A changed value that sizes its row lays the rows
 * out again first.
 */
#include <algorithm>
#include <initializer_list>

#include "expr/attr_value.h"
#include "model/band_record.h"
#include "model/blob_site_hooks.h"
#include "model/dependency_lists.h"
#include "model/object_record.h"
#include "model/ole_hooks.h"
#include "model/paint_hooks.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "model/window_repaint.h"
#include "paint/layout/layout.h"
#include "paint/layout/object_bounds.h"
#include "paint/view_geometry.h"
#include "platform/clock.h"
#include "platform/gdi.h"
#include "platform/paint.h"
#include "rows/data_buffer.h"
#include "rows/report_eval.h"
#include "rows/table_rows.h"

namespace {

constexpr uint16_t kRichTextStyle = 7;

bool inHeaderBands(const TFReportRecord* record, const TFBandRecord* band) {
    for (const TFBandRecord* h = record->headerBands; h; h = h->next)
        if (h == band) return true;
    return false;
}

// Text, column and computed objects whose font is turned draw outside their box.
bool isTurned(const TFObjectRecord* object) {
    const TFFontRecord* font = nullptr;
    switch (object->kind) {
    case TF_OBJ_TEXT: font = reinterpret_cast<const TFTextRecord*>(object)->font; break;
    case TF_OBJ_COMPUTE: font = reinterpret_cast<const TFComputeRecord*>(object)->font; break;
    case TF_OBJ_COLUMN: font = reinterpret_cast<const TFColumnRecord*>(object)->font; break;
    default: return false;
    }
    const TFAttrValue* escapement = font ? font->values[TF_FONT_ESCAPEMENT] : nullptr;
    return escapement && (escapement->expr || escapement->constant.whole != 0);
}

// The pixels the object's border draws outside its box for the row.
int32_t borderSpill(TFReportRecord* record, const TFObjectRecord* object, int32_t row, bool withBorder) {
    TFObjectBounds bounds;
    if (!withBorder || !tfObjectBounds(object, &bounds) || !bounds.border) return 1;
    TFRecordAttrReport attrs(record, row);
    return std::max<int32_t>(tfBorderExtraHeight(tfEvalAttrLong(attrs.get(), bounds.border)), 1);
}

void invalidateAt(TFReportRecord* record, TFObjectRecord* object, int32_t row, bool withBorder,
                  TFViewMeasure& measure) {
    const int32_t spill = borderSpill(record, object, row, withBorder);
    // A split view shows the object in both panes.
    for (bool rightPane : {false, true}) {
        if (rightPane && record->splitPosition <= 0) break;
        RECT rect{};
        if (!tfGetObjectBoxRect(record, &rect, row, object, rightPane, measure)) continue;
        InflateRect(&rect, spill, spill);
        tfInvalidateReportWindow(record, &rect);
    }
}

int32_t rowCount(const TFReportRecord* record) {
    const TFDataBuffer* rows = record->table ? tfBufferByKind(record->table, TF_BUFFER_PRIMARY) : nullptr;
    return rows ? int32_t(rows->rowCount()) : 0;
}

// tfInvalidateObject, the rectangles measured in the caller's scope.
void invalidateObject(TFReportRecord* record, TFObjectRecord* object, int32_t row, bool withBorder,
                      TFViewMeasure& measure) {
    if ((record->state1 & TF_STATE1_DRAWING_SUSPENDED) || record->processing == kRichTextStyle) return;
    // An OLE object repainted takes its rows again.
    if (object->kind == TF_OBJ_OLE) tfOleReleaseServers(record, reinterpret_cast<TFOleRecord*>(object), 0);
    // A table-blob object's client name may follow the row's values.
    if (object->kind == TF_OBJ_TABLEBLOB) tfBlobUpdateClientName(record, row, reinterpret_cast<TFTableBlobRecord*>(object));
    const TFBandRecord* band = object->band;
    const bool detail = band == record->detailBand;
    const bool oncePerView = band == record->footerBand || band == record->backgroundBand ||
                             band == record->foregroundBand || inHeaderBands(record, band);
    if (!detail && !oncePerView) {
        tfInvalidateReportWindow(record, nullptr);
        return;
    }
    if (isTurned(object)) {
        tfInvalidateReportWindow(record, nullptr);
        return;
    }
    const int32_t count = rowCount(record);
    if (count == 0) return;
    tfComputeVisibleRows(record);
    const TFTableBlock* table = record->table;
    const int32_t first = table->firstVisibleRow, last = table->lastVisibleRow;
    if (first < 0 || last < 0) return;
    int32_t from, to;
    if (!detail) {
        from = to = band == record->footerBand ? last : first;
    } else if (row >= 0) {
        from = to = std::min(row, count - 1);
    } else {
        // The row just below the view may show its top in it.
        from = first;
        to = std::min(last + 1, count - 1);
    }
    for (int32_t r = from; r <= to; ++r) invalidateAt(record, object, r, withBorder, measure);
}

}  // namespace

static void invalidateOneObject(TFReportRecord* record, TFObjectRecord* object, int32_t row, bool withBorder) {
    if (!record || !object || !record->window) return;
    TFViewMeasure measure(record);
    invalidateObject(record, object, row, withBorder, measure);
}

static void invalidateDependents(TFReportRecord* record, const TFDependencyEntry* list, int32_t row) {
    if (!record || !record->window || (record->state1 & TF_STATE1_DRAWING_SUSPENDED)) return;
    TFViewMeasure measure(record);
    for (const TFDependencyEntry* entry = list; entry; entry = entry->next) {
        // A value read at a row offset shows in other rows too.
        if (entry->flags & TF_DEPENDS_ROW_OFFSET) tfInvalidateReportWindow(record, nullptr);
        if (entry->object) invalidateObject(record, entry->object, row, true, measure);
    }
}

static void invalidateRowAndNext(TFReportRecord* record, int32_t row) {
    if (!record || !record->window || (record->state1 & TF_STATE1_DRAWING_SUSPENDED)) return;
    tfComputeVisibleRows(record);
    for (int32_t r : {row, row + 1}) {
        RECT rect{};
        if (tfGetRowRect(record, &rect, r)) tfInvalidateReportWindow(record, &rect);
    }
}

void tfRefreshTimeDependents(TFReportRecord* record) {
    TFDependencyLists* lists = tfDependencyListsOf(record, false);
    if (!lists || !lists->timer) return;
    // The timer may tick more often than the report's interval asks.
    const DWORD now = GetTickCount();
    if (lists->timerRefreshed && now - lists->lastTimerRefresh < DWORD(std::max(record->timerInterval, 0))) return;
    lists->lastTimerRefresh = now;
    lists->timerRefreshed = true;
    tfInvalidateDependents(record, lists->timer, -1);
}

static void relayoutAfterItemChange(TFReportRecord* record, int32_t row, uint16_t column) {
    const TFBandRecord* detail = record ? record->detailBand : nullptr;
    if (!detail || !detail->heightAutosize || !record->window || !record->reportObject) return;
    bool grows = false;
    for (const TFObjectRecord* o = detail->firstObject; o && !grows; o = o->next)
        grows = o->kind == TF_OBJ_COLUMN && (o->flags & TF_OBJF_HEIGHT_AUTOSIZE) &&
                reinterpret_cast<const TFColumnRecord*>(o)->columnId == column;
    if (!grows) return;
    if (record->rowsChangeDepth > 0) {
        record->layoutState |= TF_LAYOUT_ROWS_CHANGED | TF_LAYOUT_ROWS_RESIZED;
        return;
    }
    // The row may now be taller or shorter: every row below it moves.
    record->reportObject->RunLayout(nullptr, false);
    tfComputeVisibleRows(record);
    RECT below{0, 0, record->clientWidth, record->clientHeight};
    RECT rowRect{};
    if (tfGetRowRect(record, &rowRect, row)) below.top = std::max<LONG>(rowRect.top, 0);
    tfInvalidateReportWindow(record, &below);
}

static void showResizedRows(TFReportRecord* record) {
    if (!record->window) return;
    tfComputeVisibleRows(record);
    tfInvalidateReportWindow(record, nullptr);
}

namespace {

// Placed for the layers below when the engine is loaded (model/paint_hooks.h).
const bool repaintsPlaced = [] {
    TFPaintHooks& hooks = tfPlacedPaintHooks();
    hooks.invalidateDependents = invalidateDependents;
    hooks.invalidateObject = invalidateOneObject;
    hooks.invalidateRowAndNext = invalidateRowAndNext;
    hooks.relayoutAfterItemChange = relayoutAfterItemChange;
    hooks.showResizedRows = showResizedRows;
    return true;
}();

} // namespace
