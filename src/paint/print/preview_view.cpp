/*
 * The preview's view of the page table (see preview_view.h).
 */
#include "paint/print/preview_view.h"

#include <algorithm>

#include "model/report_record.h"
#include "model/table_block.h"
#include "paint/layout/page_table.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"

int32_t tfPreviewAcrossWidth(const TFReportRecord* r) {
    return std::max(r->previewExtentWidth - r->deviceMargins[0] - r->deviceMargins[2], 1);
}

int32_t tfPreviewY(const TFReportRecord* r, int64_t deviceY) {
    // Missing values fall back so that the scale stays usable: the screen to 96, the device to the
    // screen, the zoom to 100. With 96, 384 and a zoom of 50 the scale is 0.125, so 1000 becomes
    // 125.
    const int32_t screen = r->resolutionY[0] ? r->resolutionY[0] : 96;
    const int32_t device = r->resolutionY[1] ? r->resolutionY[1] : screen;
    const int32_t zoom = r->previewZoom ? r->previewZoom : 100;
    // The same arithmetic as the layout pass, so entry tops meet the rows' tops.
    const double scale = double(screen) / device * zoom / 100.0;
    return scale == 1.0 ? int32_t(deviceY) : int32_t(int64_t(double(deviceY) * scale));
}

TFPageEntry* tfPreviewEntryAt(const TFReportRecord* r, int32_t index) {
    // pageTableLast is the index of the last entry, not a count, so it is itself valid.
    if (!r->pageTable || index < 0 || index > r->pageTableLast) return nullptr;
    return &r->pageTable[index];
}

TFPageEntry* tfPreviewCurrentEntry(const TFReportRecord* r) {
    if (!r->pageTable) return nullptr;
    // The clamp needs pageTableLast to be at least 0 whenever a table exists.
    return &r->pageTable[std::clamp(r->previewEntry, 0, r->pageTableLast)];
}

// The entry must lie in the record's own page table, since its index comes from pointer
// subtraction. The order matters: the continuation offset is measured from scrollTop, and the
// visible rows are read through previewEntry.
void tfMakePreviewEntryCurrent(TFReportRecord* r, const TFPageEntry* entry, int32_t continuation) {
    if (!entry) return;
    r->previewEntry = int32_t(entry - r->pageTable);
    r->previewPhysicalPage = entry->firstPhysicalPage;
    r->scrollTop = tfPreviewY(r, entry->top);
    tfShowPreviewContinuation(r, entry, continuation);
    tfPreviewVisibleRows(r);
}

void tfShowPreviewContinuation(TFReportRecord* r, const TFPageEntry* entry, int32_t continuation) {
    r->previewContinuation = std::clamp(continuation, 0, std::max(entry->pages - 1, 0));
    // The sum is scaled as a whole and scrollTop taken off afterwards, so truncation matches other
    // preview positions. At scale 0.125, top 1000 and detailSpace 800 give 225 - 125 = 100 for
    // continuation 1.
    r->previewContinuationOffset =
        r->previewContinuation == 0
            ? 0
            : tfPreviewY(r, int64_t(entry->top) + int64_t(r->previewContinuation) * r->detailSpace) - r->scrollTop;
}

bool tfPreviewVisibleRows(TFReportRecord* r) {
    const TFPageEntry* entry = tfPreviewCurrentEntry(r);
    TFTableBlock* table = r->table;
    if (!entry || !table) return false;
    const TFDataBuffer* rows = tfBufferByKind(table, TF_BUFFER_PRIMARY);
    const int32_t count = rows ? int32_t(rows->rowCount()) : 0;
    // An entry that starts beyond the current rows counts as empty: both bounds become -1, and the
    // answer is still true.
    if (count == 0 || entry->firstRow >= count) {
        table->firstVisibleRow = table->lastVisibleRow = -1;
        return true;
    }
    table->firstVisibleRow = std::max(entry->firstRow, 0);
    // The check above guarantees that the first row is below count, so the clamp's bounds are in
    // order. Rows 10 to 25 with a count of 20 end at 19.
    table->lastVisibleRow = std::clamp(entry->lastRow, table->firstVisibleRow, count - 1);
    return true;
}
