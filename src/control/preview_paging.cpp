/*
 * Paging in print preview (see preview_paging.h). The walks below keep the shown
 * entry and continuation page in the record as they go; the caller of a walk makes
 * the entry it answers current.
 */
#include "control/preview_paging.h"

#include <algorithm>

#include "control/scroll_service.h"
#include "db/retrieval.h"
#include "db/retrieve_road.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "paint/layout/layout_scale.h"
#include "paint/layout/page_table.h"
#include "paint/print/preview_view.h"
#include "platform/paint.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"

namespace {

// Turns a scroll code into a new preview position, which the record holds as a current page-table
// entry, a continuation within a tall entry and an offset across a wide report. tfPreviewScroll
// picks the move; priorPage and nextPage use up the pages across first, then the continuations,
// then step to a neighbouring entry. With two or more print columns they walk physical pages
// through priorPreviewPage and nextPreviewPage instead. The lookup, the page count and the stack
// position group pages by the same columnsOf, so they have to change together.
constexpr uint16_t kLabelStyle = 2;

// Stored counts of 0 and 1 both give 1, so callers can step and divide by the result.
int32_t columnsOf(const TFReportRecord* r) { return r->printColumns >= 2 ? int32_t(r->printColumns) : 1; }

int32_t rowCount(const TFReportRecord* r) {
    const TFDataBuffer* rows = r->table ? tfBufferByKind(r->table, TF_BUFFER_PRIMARY) : nullptr;
    return rows ? int32_t(rows->rowCount()) : 0;
}

// A retrieve that is already running does not count, which keeps paging from asking for rows in
// the middle of a fetch.
bool retrievePending(const TFReportRecord* r) {
    const TFRetrieval* retrieval = static_cast<const TFRetrieval*>(r->retrieval);
    return retrieval && retrieval->pending && !retrieval->running;
}

TFPageEntry* first(const TFReportRecord* r) { return tfPreviewEntryAt(r, 0); }
TFPageEntry* last(const TFReportRecord* r) { return tfPreviewEntryAt(r, r->pageTableLast); }
// The index comes from pointer subtraction, so the entry must lie in the record's present page
// table. Callers take null as "no neighbour".
TFPageEntry* after(const TFReportRecord* r, const TFPageEntry* e) { return tfPreviewEntryAt(r, int32_t(e - r->pageTable) + 1); }
TFPageEntry* before(const TFReportRecord* r, const TFPageEntry* e) { return tfPreviewEntryAt(r, int32_t(e - r->pageTable) - 1); }

// The entry's last physical page shown.
void showLastContinuation(TFReportRecord* r, const TFPageEntry* e) { tfMakePreviewEntryCurrent(r, e, e->pages - 1); }

// Steps through the physical pages of one preview page (print columns): the entry
// the next preview page starts at, null past the last.
TFPageEntry* nextPreviewPage(TFReportRecord* r, TFPageEntry* e) {
    const int32_t c = columnsOf(r);
    // The walk uses a local copy, so running out of entries leaves the record's continuation as it
    // was. With 2 columns and a 3-page entry at continuation 1, the first step reaches 2 and the
    // second moves to the next entry at 0.
    int32_t continuation = r->previewContinuation;
    for (int32_t step = 0; step < c; ++step) {
        if (continuation + 1 >= e->pages) {
            TFPageEntry* next = after(r, e);
            if (!next) return nullptr;
            e = next;
            continuation = 0;
        } else {
            ++continuation;
        }
    }
    r->previewContinuation = continuation;
    return e;
}

// The mirror walk: null when fewer physical pages precede than there are columns, with the record
// unchanged. With 2 columns, from continuation 0 after a 3-page entry, the steps reach that
// entry's continuation 2, then 1.
TFPageEntry* priorPreviewPage(TFReportRecord* r, TFPageEntry* e) {
    const int32_t c = columnsOf(r);
    int32_t continuation = r->previewContinuation;
    for (int32_t step = 0; step < c; ++step) {
        if (e->pages > 1 && continuation > 0) {
            --continuation;
        } else {
            TFPageEntry* prior = before(r, e);
            if (!prior) return nullptr;
            e = prior;
            // An entry entered from behind shows its last physical page first; the maximum keeps
            // an entry with 0 pages from giving -1.
            continuation = std::max(e->pages - 1, 0);
        }
    }
    r->previewContinuation = continuation;
    return e;
}

// The next portion of a pending retrieve, laid out so the page table holds it.
void fetchMore(TFReportRecord* r) {
    tfFinishPendingRetrieveBody(r, false);
    if ((r->layoutState & TF_LAYOUT_PENDING) && r->reportObject) r->reportObject->RunLayout(nullptr, false);
}

void invalidate(const TFReportRecord* r) {
    if (r->window) InvalidateRect(r->window, nullptr, FALSE);
}

// The entry enclosing the row, null when none does (a table laid out before rows
// were added).
TFPageEntry* entryOfRow(const TFReportRecord* r, int32_t row) {
    // Unlike tfFindPageOfRow, this answers the exact entry and not the first of its column group,
    // so the caller must handle null.
    for (int32_t i = 0; i <= r->pageTableLast; ++i)
        if (r->pageTable[i].firstRow <= row && row <= r->pageTable[i].lastRow) return &r->pageTable[i];
    return nullptr;
}

// The report's width on the preview surface.
int32_t reportWidth(const TFReportRecord* r) { return std::max(tfUnitsToPixelsX(tfPaintScale(r), r->reportWidth), 0); }

void showAcross(TFReportRecord* r, int32_t offset) {
    const int32_t pw = tfPreviewAcrossWidth(r);
    // Only the lower bound is held here; callers pass offsets within the report's width. The index
    // is the offset in whole pages: 1600 with pages 800 wide gives 2.
    r->previewAcrossOffset = std::max(offset, 0);
    r->previewAcrossIndex = r->previewAcrossOffset / pw;
}

void priorPage(TFReportRecord* r) {
    const int32_t pw = tfPreviewAcrossWidth(r), across = tfPreviewPagesAcross(r);
    // While a whole page remains to the left, only the offset moves and the entry stays.
    if (across > 1 && r->previewAcrossOffset >= pw) {
        showAcross(r, r->previewAcrossOffset - pw);
        invalidate(r);
        return;
    }
    // The prior page shows from its rightmost page across.
    const int32_t acrossBefore = r->previewAcrossOffset;
    // With 3 pages across of 800 the offset becomes 1600. It is set before it is known whether a
    // prior page exists, hence the saved value. Print columns make the count 1, so they skip this.
    if (across > 1) showAcross(r, (across - 1) * pw);
    TFPageEntry* e = tfPreviewCurrentEntry(r);
    if (columnsOf(r) >= 2) {
        if (TFPageEntry* reached = priorPreviewPage(r, e)) tfMakePreviewEntryCurrent(r, reached, r->previewContinuation);
    } else if (e->pages > 1 && r->previewContinuation > 0) {
        tfShowPreviewContinuation(r, e, r->previewContinuation - 1);
    } else if (TFPageEntry* prior = before(r, e)) {
        showLastContinuation(r, prior);
    } else {
        // Already at the very first page: the surface scrolls back to its top, and the offset
        // across is put back because no page was changed.
        r->previewOffsetY = 0;
        showAcross(r, acrossBefore);
        return;
    }
    invalidate(r);
}

void nextPage(TFReportRecord* r) {
    const int32_t pw = tfPreviewAcrossWidth(r);
    // True while more than one page width is left from the offset. For a width of 2000 and pages
    // of 800, offsets 0 and 800 move right, but at 1600 only 400 remains and the entry advances.
    if (tfPreviewPagesAcross(r) > 1 && reportWidth(r) - r->previewAcrossOffset > pw) {
        showAcross(r, r->previewAcrossOffset + pw);
        invalidate(r);
        return;
    }
    // The next page shows from its leftmost page across.
    const int32_t acrossBefore = r->previewAcrossOffset;
    showAcross(r, 0);
    TFPageEntry* e = tfPreviewCurrentEntry(r);
    if (columnsOf(r) >= 2) {
        if (TFPageEntry* reached = nextPreviewPage(r, e)) tfMakePreviewEntryCurrent(r, reached, r->previewContinuation);
        invalidate(r);
        return;
    }
    if (e->pages > 1 && r->previewContinuation < e->pages - 1) {
        tfShowPreviewContinuation(r, e, r->previewContinuation + 1);
        invalidate(r);
        return;
    }
    // The rows of the page after next are fetched before it is reached.
    const int32_t f = r->table->firstVisibleRow;
    // Rows are fetched only when the table has no entry after the current one and the first
    // visible row is a valid primary row.
    if (retrievePending(r) && f >= 0 && f < rowCount(r) && !after(r, e)) fetchMore(r);
    // fetchMore can run a layout, so the current entry is looked up again here rather than reusing
    // e.
    TFPageEntry* next = after(r, tfPreviewCurrentEntry(r));
    if (!next) {
        // No page follows, so the jump to the leftmost page is undone and nothing is repainted.
        showAcross(r, acrossBefore);
        return;
    }
    tfMakePreviewEntryCurrent(r, next, 0);
    invalidate(r);
}

void toRow(TFReportRecord* r, int32_t argument) {
    r->previewAcrossIndex = 0;
    // The argument counts rows from 1; 0 and negative values go to the first row.
    int32_t k = std::max(argument - 1, 0);
    while (k >= rowCount(r) && retrievePending(r)) {
        const int32_t before = rowCount(r);
        fetchMore(r);
        // A fetch that adds no rows ends the loop; otherwise a retrieve that stays pending would
        // spin here forever.
        if (rowCount(r) == before) break;
    }
    r->previewAcrossOffset = r->previewContinuationOffset = 0;
    const bool beyond = k >= rowCount(r);
    // With no rows at all k becomes -1, which matches no ordinary row range; tfFindPageOfRow then
    // falls back to the last preview page.
    if (beyond) k = rowCount(r) - 1;
    if (columnsOf(r) >= 2) {
        tfMakePreviewEntryCurrent(r, tfFindPageOfRow(r, k), 0);
    } else if (beyond) {
        // A row past the end shows the final physical page, not the start of the last entry. When
        // no entry encloses an existing row, the current entry stays and only the offsets are
        // reset.
        showLastContinuation(r, last(r));
    } else if (TFPageEntry* e = entryOfRow(r, k)) {
        tfMakePreviewEntryCurrent(r, e, 0);
    }
    invalidate(r);
}

}  // namespace

TFPageEntry* tfFindPageOfRow(const TFReportRecord* r, int32_t row) {
    if (!r->pageTable) return nullptr;
    const int32_t c = columnsOf(r);
    // Entries are taken in groups of one per column. With 2 columns and entries 0 to 4 the groups
    // start at 0, 2 and 4, so a row in entry 3 answers entry 2.
    for (int32_t start = 0; start <= r->pageTableLast; start += c) {
        for (int32_t i = start; i < start + c && i <= r->pageTableLast; ++i)
            if (r->pageTable[i].firstRow <= row && row <= r->pageTable[i].lastRow) return &r->pageTable[start];
        // The last group answers for a row found nowhere, so the null below is reached only when
        // the table's last index is negative.
        if (start + c > r->pageTableLast) return &r->pageTable[start];
    }
    return nullptr;
}

int32_t tfPreviewPagesAcross(const TFReportRecord* r) {
    if (columnsOf(r) >= 2 || r->processing == kLabelStyle) return 1;
    const int32_t pw = tfPreviewAcrossWidth(r);
    // Rounds up in 64 bits so the sum cannot overflow: 2000 over 800 gives 2799 / 800 = 3. A zero
    // width still counts as one page.
    return std::max(int32_t((int64_t(reportWidth(r)) + pw - 1) / pw), 1);
}

int32_t tfPreviewPageCount(const TFReportRecord* r) {
    const TFPageEntry* e = last(r);
    if (!e) return 0;
    // Physical pages count from 0. A last entry starting at 6 with 3 pages ends at 8: 9 preview
    // pages in one column, (8 + 2) / 2 = 5 in two.
    const int32_t lastPhysical = e->firstPhysicalPage + std::max(e->pages, 1) - 1;
    const int32_t c = columnsOf(r);
    return c >= 2 ? (lastPhysical + c) / c : lastPhysical + 1;
}

int64_t tfPreviewStackPosition(const TFReportRecord* r) {
    const TFPageEntry* e = tfPreviewCurrentEntry(r);
    if (!e) return r->previewOffsetY;
    const int64_t H = r->previewExtentHeight, a = tfPreviewPagesAcross(r), c = columnsOf(r);
    // Multiplying before dividing by the columns keeps fractions of a page: physical page 3 in 2
    // columns at height 1000 stands at 1500. In one column with 2 pages across, physical page 3,
    // continuation 1 and the second page across give 6000 + 2000 + 1000 = 9000.
    return int64_t(e->firstPhysicalPage) * a * H / c + r->previewOffsetY + int64_t(r->previewContinuation) * a * H / c +
           int64_t(r->previewAcrossOffset / tfPreviewAcrossWidth(r)) * H;
}

int32_t tfPreviewScroll(TFReportRecord* r, int code, int32_t argument) {
    // The moves below use the page table and the table block unchecked, so without either the code
    // is answered as not handled.
    if (!r->pageTable || !r->table) return 1;
    switch (code) {
    case TF_SCROLL_FIRST_COLUMN:
        showAcross(r, 0);
        invalidate(r);
        break;
    case TF_SCROLL_LAST_COLUMN:
        showAcross(r, (tfPreviewPagesAcross(r) - 1) * tfPreviewAcrossWidth(r));
        invalidate(r);
        break;
    case TF_SCROLL_FIRST_ROW:
        r->previewAcrossOffset = r->previewAcrossIndex = 0;
        r->previewOffsetY = 0;
        tfMakePreviewEntryCurrent(r, first(r), 0);
        invalidate(r);
        break;
    case TF_SCROLL_LAST_ROW: {
        r->previewAcrossOffset = 0;
        TFPageEntry* e = last(r);
        // The preview page showing the last physical page of a tall last entry.
        const int32_t c = columnsOf(r);
        // Finds the continuation where the last group of columns begins. For 2 columns, 5 pages
        // give q = 2 and continuation 4, while 4 pages divide evenly, so q drops to 1 and
        // continuation 2. The maximum covers an entry with 0 pages.
        int32_t q = e->pages / c;
        if (e->pages % c == 0) --q;
        tfMakePreviewEntryCurrent(r, e, c * std::max(q, 0));
        invalidate(r);
        break;
    }
    case TF_SCROLL_PRIOR_PAGE:
        // Without a first visible row there is nothing to page from; the code only repaints and
        // still answers 0.
        if (r->table->firstVisibleRow < 0) invalidate(r);
        else priorPage(r);
        break;
    case TF_SCROLL_NEXT_PAGE:
        if (r->table->firstVisibleRow < 0) invalidate(r);
        else nextPage(r);
        break;
    case TF_SCROLL_TO_ROW:
        if (r->table->firstVisibleRow < 0) invalidate(r);
        else toRow(r, argument);
        break;
    default: return 1;
    }
    return 0;
}
