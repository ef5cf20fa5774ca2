/*
 * The layout pass (see layout_pass.h).
 */
#include "paint/layout/layout_pass.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "base/environment_switches.h"
#include "expr/aggregate_store.h"
#include "expr/eval_context.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/tree_definition.h"
#include "model/tree_nodes.h"
#include "nested/nested_entries.h"
#include "paint/layout/break_records.h"
#include "paint/layout/layout.h"
#include "rows/row_position.h"
#include "paint/layout/layout_scale.h"
#include "paint/layout/nested_placement.h"
#include "paint/layout/page_table.h"
#include "paint/print/print_service.h"
#include "platform/gdi.h"
#include "rows/buffer_items.h"
#include "rows/data_buffer.h"
#include "rows/group_breaks.h"
#include "rows/report_aggregates.h"
#include "rows/report_eval.h"
#include "rows/row.h"
#include "rows/row_display.h"
#include "rows/table_rows.h"

namespace {

// Record state the pass borrows, given back when the pass leaves by any road.
class BorrowedState {
public:
    explicit BorrowedState(TFReportRecord* record)
        : record_(record), pageHeight_(record->pageHeight),
          state1_(record->state1 & (TF_STATE1_PRINTING | TF_STATE1_PRINT_PREVIEW)),
          layoutState_(record->layoutState & (TF_LAYOUT_LAST_LINE | TF_LAYOUT_MEASURING)) {}
    ~BorrowedState() {
        record_->pageHeight = pageHeight_;
        record_->state1 = (record_->state1 & ~(TF_STATE1_PRINTING | TF_STATE1_PRINT_PREVIEW)) | state1_;
        record_->layoutState = (record_->layoutState & ~(TF_LAYOUT_LAST_LINE | TF_LAYOUT_MEASURING)) | layoutState_;
    }
    BorrowedState(const BorrowedState&) = delete;
    BorrowedState& operator=(const BorrowedState&) = delete;

private:
    TFReportRecord* record_;
    int32_t pageHeight_;
    uint32_t state1_;
    uint32_t layoutState_;
};

// A device context the pass took for itself, given back with the pass.
class OwnedDc {
public:
    OwnedDc() = default;
    ~OwnedDc() {
        if (printer_) DeleteDC(printer_);
        if (window_) ReleaseDC(windowOf_, window_);
    }
    OwnedDc(const OwnedDc&) = delete;
    OwnedDc& operator=(const OwnedDc&) = delete;
    HDC TakePrinter(TFReportRecord* record);
    HDC TakeWindow(HWND window) {
        windowOf_ = window;
        return window_ = GetDC(window);
    }

private:
    HDC printer_ = nullptr;
    HDC window_ = nullptr;
    HWND windowOf_ = nullptr;
};

// The report's printer with its device mode (paper, orientation), as it prints.
HDC OwnedDc::TakePrinter(TFReportRecord* record) { return printer_ = tfGetPrinterDC(record, false); }

// Where each row stands, published by a report holding nested objects for their
// children and by a bound child for whoever asks; made invalid when the pass ends.
// The children placed for the rows of a report holding nested objects are forgotten
// when its pass starts and ends.
class Publisher {
public:
    explicit Publisher(TFReportRecord* record)
        : link_(record->state2 & TF_STATE2_NESTED ? tfNestedLinkMake(record)
                : tfIsNestedChild(record)          ? tfNestedLinkOf(record)
                                                   : nullptr),
          holdsNested_((record->state2 & TF_STATE2_NESTED) != 0), record_(record) {
        if (holdsNested()) tfForgetPlacedChildren(record_);
    }
    ~Publisher() {
        if (link_) link_->published = {};
        if (holdsNested()) tfForgetPlacedChildren(record_);
    }
    Publisher(const Publisher&) = delete;
    Publisher& operator=(const Publisher&) = delete;
    void Publish(int64_t absoluteY, int64_t yInPage, int32_t pageHeight, double outputScale) {
        if (!link_) return;
        link_->published = {absoluteY, yInPage, pageHeight, 0, true, outputScale};
        link_->flags &= ~TF_NLINK_OVERFLOW;
    }
    // Whether a child of the row asked the report to break before the row.
    bool Overflowed() const { return link_ && (link_->flags & TF_NLINK_OVERFLOW); }
    // Whether anyone reads what is published.
    bool publishes() const { return link_ != nullptr; }
    // Whether the report holds nested objects whose children are laid out per row.
    bool holdsNested() const { return link_ && holdsNested_; }

private:
    TFNestedLink* link_;
    bool holdsNested_;
    TFReportRecord* record_;
};

// A bound child laid out in print columns (one that holds no nested reports of its
// own) moves on to its next column where its parent's page ends, the column starting
// where the first did on that page, and breaks the page after its last column. Each
// run of rows that stands in one column goes into the child's extents as the pair
// (first row, column).
class ChildColumns {
public:
    ChildColumns(TFReportRecord* record, const TFNestedStart& nested, bool paginate)
        : extents_(nested.nested ? tfNestedLinkOf(record)->extents : nullptr),
          count_(nested.nested && paginate && !(record->state2 & TF_STATE2_NESTED) ? record->printColumns : 1) {
        if (extents_) extents_->clear();
        if (count_ > 1) Begin(0, nested.absoluteY, nested.yInPage);
    }
    bool active() const { return count_ > 1; }
    // After the column's last row, when the page ends: true with the positions at the
    // top of the next column, false after the last column (the page breaks).
    bool MoveOn(int32_t row, int64_t* absoluteY, int64_t* yInPage) {
        if (!active() || column_ + 1 >= count_) return false;
        furthest_ = std::max(furthest_, *absoluteY);
        *absoluteY = topAbsolute_;
        *yInPage = topInPage_;
        Record(row, ++column_);
        return true;
    }
    // The page broke before the row: its first column starts at the page's top.
    void PageBroke(int32_t row, int64_t absoluteY, int64_t yInPage) {
        if (active()) Begin(row, absoluteY, yInPage);
    }
    // The furthest any column reached.
    int64_t End(int64_t absoluteY) const { return active() ? std::max(furthest_, absoluteY) : absoluteY; }

private:
    void Begin(int32_t row, int64_t absoluteY, int64_t yInPage) {
        furthest_ = std::max(furthest_, absoluteY);
        topAbsolute_ = absoluteY;
        topInPage_ = yInPage;
        column_ = 0;
        Record(row, 0);
    }
    void Record(int32_t row, int32_t column) {
        if (!extents_) return;
        extents_->push_back(row);
        extents_->push_back(column);
    }

    std::vector<int32_t>* extents_;
    int32_t count_;
    int32_t column_ = 0;
    int64_t topAbsolute_ = 0, topInPage_ = 0, furthest_ = 0;
};

// One group level as the pass sees it.
struct Level {
    TFGroupRecord* group;
};

int64_t scaled(int64_t y, double scale) { return scale == 1.0 ? y : int64_t(double(y) * scale); }

// The short loop of the pass over plain rows (see where the pass takes it). What the
// loop needs is held in locals of its own (a function apart from the pass, whose
// state would take the registers), the rows' records asked of the cache some rows
// ahead.
class PlainRows {
public:
    struct Measures {
        TFUnitScale scale;
        int64_t rowHeight, summaryHeight;   // the summary goes with the last row
        int32_t pageHeight;                 // 0: no page
        double outScale;                    // of the positions written
        int32_t pageNumber;
    };
    // Where the walk stands: the next row's top, its place in the page, the page's
    // top and the page in the group.
    struct Cursor {
        int64_t y, inPage, top;
        int32_t page;
    };
    Cursor at;

    void Place(TFReportRecord* r, TFDataBuffer* buffer, int32_t count, const Measures& m) {
        const TFRowDisplayMaker displays(r);
        // The report owning the rows keeps the tops beside the rows and a record only
        // for a row that has one; one sharing them keeps both in its records elsewhere.
        const bool rescaled = m.outScale != 1.0;
        if (displays.slot() == 0) {
            rescaled ? WalkOwned<true>(r, displays.side(), buffer, count, m)
                     : WalkOwned<false>(r, displays.side(), buffer, count, m);
        } else {
            rescaled ? WalkShared<true>(r, displays, buffer->rows(), count, m)
                     : WalkShared<false>(r, displays, buffer->rows(), count, m);
        }
    }

private:
    // What each step of the walk reads, held by the walk: the records written could
    // otherwise alias the measures, and every row would read them again.
    struct Step {
        int64_t rowHeight, pageLimit;
        double outScale;
        int32_t rowHeightOut, pageNumber;
    };
    template <bool kScaled>
    static Step StepOf(const Measures& m) {
        return {m.rowHeight, m.pageHeight > 0 ? m.pageHeight : std::numeric_limits<int64_t>::max(), m.outScale,
                out<kScaled>(m.outScale, m.rowHeight), m.pageNumber};
    }

    // A position or height as written (kScaled: scaled by the output's scale).
    template <bool kScaled>
    static int32_t out(double outScale, int64_t length) {
        return tfClampPosition(kScaled ? scaled(length, outScale) : length);
    }

    // Moves the cursor to the next page when a row of the height and the trailer
    // below it overrun the page and the page holds something above it; true then.
    [[gnu::always_inline]] static bool Break(const Step& s, Cursor& c, int64_t height, int64_t trailer) {
        if (c.inPage + height + trailer <= s.pageLimit || c.inPage <= c.top) return false;
        c.inPage = c.top = 0;
        ++c.page;
        return true;
    }
    // Writes the row's top where it changes, and moves the cursor past the row.
    template <bool kScaled>
    [[gnu::always_inline]] static void Advance(const Step& s, Cursor& c, int32_t& position, int64_t height) {
        const int32_t top = out<kScaled>(s.outScale, c.y);
        if (position != top) position = top;
        c.y += height;
        c.inPage += height;
    }
    // The height a row's record gives it, or the band's.
    static int64_t HeightOf(const TFUnitScale& scale, const Step& s, const TFRowDisplay* display) {
        return display && display->hasOwnHeight ? tfUnitsToPixelsY(scale, display->ownHeight) : s.rowHeight;
    }

    // The owner's rows. A row with a display record has its place written there; one
    // without gets none, the pages starting at such rows going to the store's plain
    // places. The tops stay the buffer's estimates (no positions are made) while every
    // row stands one band height below the one above from the top.
    template <bool kScaled>
    [[gnu::noinline]] void WalkOwned(TFReportRecord* r, const TFRowSides& side, TFDataBuffer* buffer, int32_t count,
                                     const Measures& m) {
        const Step s = StepOf<kScaled>(m);
        const TFUnitScale scale = m.scale;
        TFTableRows* store = tfTableRows(r->table);
        TFPlainPlaces& places = store->plainPlaces;
        Cursor c = at;
        places.valid = false;
        places.height = s.rowHeightOut;
        places.pageNumber = s.pageNumber;
        places.firstPage = c.page;
        places.pageStarts.clear();
        const bool estimated = !kScaled && c.y == 0 && m.rowHeight == tfDetailHeightPixels(r);
        int32_t* tops = buffer->holdsPositions() || !estimated ? buffer->Positions() : nullptr;
        TFRow* const* rows = buffer->rows();
        int32_t unused = 0;
        if (!side.HasPages() && !tops) {
            // No row has a record: rows of the band's height at their estimates, only
            // their pages to count.
            for (int32_t row = 0; row < count; ++row) {
                if (Break(s, c, s.rowHeight, row == count - 1 ? m.summaryHeight : 0)) places.pageStarts.push_back(row);
                c.y += s.rowHeight;
                c.inPage += s.rowHeight;
            }
        } else {
            for (int32_t row = 0; row < count; ++row) {
                if (row + int32_t(kRowsAhead) < count) __builtin_prefetch(rows[row + kRowsAhead]);
                TFRowDisplay* display = tfHeldRowDisplay(side.Find(rows[row]->trailer.id), 0);
                if (display && (display->repeatedHeaders || display->groupBreak)) dropBreakRecords(r, display);
                const int64_t height = HeightOf(scale, s, display);
                // A row of another height moves the rows below it off their estimates.
                if (!tops && height != s.rowHeight) tops = buffer->Positions();
                if (Break(s, c, height, row == count - 1 ? m.summaryHeight : 0)) places.pageStarts.push_back(row);
                if (display)
                    TFRowDisplayMaker::Place(display, height == s.rowHeight ? s.rowHeightOut : out<kScaled>(s.outScale, height),
                                             c.page, s.pageNumber);
                Advance<kScaled>(s, c, tops ? tops[row] : unused, height);
            }
        }
        places.valid = true;
        places.rowCount = uint32_t(count);
        places.rowChanges = store->rowChanges;
        at = c;
    }

    // A sharing report's rows, each with its record.
    template <bool kScaled>
    [[gnu::noinline]] void WalkShared(TFReportRecord* r, TFRowDisplayMaker displays, TFRow* const* rows, int32_t count,
                                      const Measures& m) {
        const Step s = StepOf<kScaled>(m);
        const TFUnitScale scale = m.scale;
        Cursor c = at;
        auto place = [&](int32_t row, int64_t trailer) __attribute__((always_inline)) {
            TFRowDisplay* display = displays.Make(rows[row]);
            if (display->repeatedHeaders || display->groupBreak) dropBreakRecords(r, display);
            const int64_t height = HeightOf(scale, s, display);
            Break(s, c, height, trailer);
            TFRowDisplayMaker::Place(display, display->hasOwnHeight ? out<kScaled>(s.outScale, height) : s.rowHeightOut,
                                     c.page, s.pageNumber);
            Advance<kScaled>(s, c, displays.Top(nullptr, uint32_t(row), display), height);
        };
        // The rows the cache is asked ahead of without a bound to check, then the
        // last ones, the summary going with the very last.
        const int32_t unbounded = std::max(count - int32_t(kPrefetchReach), 0);
        int32_t row = 0;
        for (; row < unbounded; ++row) {
            tfPrefetchRowDisplaysWithin(displays.side(), rows, uint32_t(row));
            place(row, 0);
        }
        for (; row < count; ++row) {
            tfPrefetchRowDisplays(displays.side(), rows, uint32_t(count), uint32_t(row));
            place(row, row == count - 1 ? m.summaryHeight : 0);
        }
        at = c;
    }

    // What a row laid out among groups or on printed pages kept: plain rows have none.
    static void dropBreakRecords(TFReportRecord* r, TFRowDisplay* display) {
        zvshrPoolFree(r->heap, display->repeatedHeaders);
        zvshrPoolFree(r->heap, display->groupBreak);
        display->repeatedHeaders = display->groupBreak = nullptr;
    }
};

// The tree's nodes for the pass: the nodes of a row run from the outermost level
// starting at it down to the leaf. Nodes kept from an earlier pass keep their states;
// a tree whose rows no longer have that shape (rows sorted, filtered, inserted,
// removed) is built anew before any height is measured, and the states kept across a
// row operation go back to it then.
class TreeNodes {
public:
    TreeNodes(TFTabulaform* report, TFGroupBreaks& breaks, int32_t rowCount, int32_t levelCount)
        : tree_(report->record()->treeRecord ? &report->tree() : nullptr), levelCount_(levelCount) {
        if (!tree_) return;
        const auto* definition = static_cast<const TFTreeDef*>(report->record()->treeRecord);
        tree_->SetDefaultExpansion(true, definition->defaultExpansion);
        std::vector<int32_t> starts(static_cast<size_t>(rowCount));
        bool same = tree_->RowCount() == rowCount && tree_->GetLeafLevel() == levelCount;
        for (int32_t row = 0; row < rowCount; ++row) {
            starts[size_t(row)] = outermost(breaks.StartLevel(row));
            const TFTreeNode* first = same ? tree_->FirstNode(row) : nullptr;
            same = first && first->level == starts[size_t(row)];
        }
        if (!same) {
            tree_->Reset();
            for (int32_t row = 0; row < rowCount; ++row)
                for (int32_t level = starts[size_t(row)]; level <= levelCount_; ++level) tree_->AddNode(row, level, 0, 0);
        }
        tree_->ApplyPendingRestore();
    }
    bool active() const { return tree_ != nullptr; }
    // Whether the band of the level (the leaf level: the row itself) shows for the row.
    bool Shows(int32_t row, int32_t level) const { return !tree_ || tree_->IsLevelShown(row, level); }
    void Place(int32_t row, int32_t level, int32_t top, int32_t height) {
        if (!tree_) return;
        tree_->SetNodeTop(row, level, top);
        tree_->SetNodeHeight(row, level, height);
    }

private:
    int32_t outermost(int32_t startLevel) const { return startLevel < 0 ? levelCount_ : startLevel; }

    TFTree* tree_;
    int32_t levelCount_;
};

} // namespace

int32_t TFLayoutPass::Run() {
    TFTabulaform* report = layout_.report();
    TFReportRecord* r = report->record();
    TFDataBuffer* rows = tfBufferByKind(r->table, TF_BUFFER_PRIMARY);
    const int32_t rowCount = rows ? int32_t(rows->rowCount()) : 0;
    // A print job's full passes measure the autosized header, footer and summary
    // bands for the printer, every preview pass for the preview's printer (the
    // screen's passes measure them before the pass), with rows or without.
    const bool measureBands =
        layout_.AutosizedBands() && (layout_.fullPass() ? (r->state1 & (TF_STATE1_PRINTING | TF_STATE1_PRINT_PREVIEW)) != 0
                                                        : (r->state1 & TF_STATE1_PRINT_PREVIEW) && !(r->state1 & TF_STATE1_PRINTING));
    if (!r->detailBand || (rowCount == 0 && !measureBands)) return 0;

    BorrowedState borrowed(r);
    const uint32_t stateBefore = r->state1;
    OwnedDc owned;
    HDC dc = layout_.dc();
    bool printing = (r->state1 & TF_STATE1_PRINTING) != 0;
    const bool metafile = printing && (r->state2 & TF_STATE2_OUTPUT_LAYOUT);
    const bool preview = !metafile && (r->state1 & TF_STATE1_PRINT_PREVIEW);

    // Preview measures for the printer: the record prints for the length of the pass.
    HDC printer = nullptr;
    if (preview) {
        printer = dc ? dc : owned.TakePrinter(r);
        r->state1 = (r->state1 | TF_STATE1_PRINTING) & ~TF_STATE1_PRINT_PREVIEW;
        printing = true;
    }
    const HDC device = printer ? printer : dc;
    const int32_t dpiX = printing && device ? GetDeviceCaps(device, LOGPIXELSX) : 0;
    const int32_t dpiY = printing && device ? GetDeviceCaps(device, LOGPIXELSY) : 0;
    const TFUnitScale scale = tfLayoutScale(r, printing, dpiX, dpiY);
    layout_.SetScale(scale);
    if (measureBands) {
        layout_.StoreBandHeights(device);
        // The preview's room for rows follows the bands' heights (its page width, and
        // so the columns' places on it, does not).
        if (preview && !tfIsNestedChild(r)) {
            const uint32_t laying = r->state1;
            r->state1 = stateBefore;
            TFPrintService(report).ComputePageLayout();
            r->state1 = laying;
        }
    }
    if (rowCount == 0) return 0;
    // A bound child starts where its object stands in the parent's page.
    const TFNestedStart nested = tfPlaceInParent(r, scale, device);
    Publisher publisher(r);
    const bool breaksAllowed = tfNoPageBreakForNestedReport() != 0;
    const int32_t zoom = r->previewZoom && r->previewZoom != 100 ? r->previewZoom : 100;
    // A child writes its rows' positions as its parent does.
    const double outScale = nested.nested ? nested.outputScale
                            : preview      ? double(scale.screenDpiY) / scale.deviceDpiY * zoom / 100.0
                                           : 1.0;

    std::vector<Level> levels;
    bool anyNewpage = false, allSuppress = true, groupBandsAutosize = false;
    for (TFGroupRecord* g = r->groups; g; g = g->next) {
        levels.push_back({g});
        anyNewpage |= g->newpage != 0;
        allSuppress &= g->headerSuppress != 0;
        groupBandsAutosize |= (g->header && g->header->heightAutosize) || (g->trailer && g->trailer->heightAutosize);
    }
    const int32_t levelCount = int32_t(levels.size());
    HDC measureDc = dc;
    if (!measureDc && (r->detailBand->heightAutosize || groupBandsAutosize))
        measureDc = printer ? printer : owned.TakeWindow(r->window);

    auto bandPixels = [&](const TFBandRecord* band) { return tfUnitsToPixelsY(scale, tfGetBandHeight(band)); };
    int32_t rowHeight = bandPixels(r->detailBand);

    // The page rows are laid out on.
    int32_t pageHeight = r->pageHeight;
    if (preview && printer && !nested.nested) {
        int32_t space = GetDeviceCaps(printer, VERTRES) - tfUnitsToPixelsY(scale, r->printMargins[2]) -
                        tfUnitsToPixelsY(scale, r->printMargins[3]) - bandPixels(r->footerBand);
        for (const TFBandRecord* header = r->headerBands; header; header = header->next) space -= bandPixels(header);
        pageHeight = r->pageHeight = std::max(space, 0);
    } else if (preview && !nested.nested && pageHeight <= 0 && r->previewExtentHeight > 0) {
        // Without a printer the preview's page is the letter page laid out on the screen.
        pageHeight = r->pageHeight = std::max<int32_t>(r->detailSpace, 0);
    }
    const bool groupsPaginate = !levels.empty() && !((r->state3 & 0x200000) && (allSuppress || r->treeRecord));
    bool paginate = pageHeight > 0 && (anyNewpage || printing || groupsPaginate);
    if (metafile) pageHeight = int32_t(TF_LAYOUT_MAX_POSITION);
    // A child's rows break where its parent's page ends, or never.
    if (nested.nested) {
        pageHeight = nested.pageHeight;
        paginate = pageHeight > 0;
    }
    if (r->processing == 2 && !nested.nested && pageHeight > 0 && rowHeight > pageHeight) rowHeight = pageHeight;
    if (nested.firstRowOnly) rowHeight = nested.objectHeight;
    if (nested.rowLimit > 0) rowHeight = std::min(rowHeight, nested.rowLimit);

    auto headerHeight = [&](int32_t level, int32_t row) -> int64_t {
        TFBandRecord* band = levels[size_t(level)].group->header;
        if (!band) return 0;
        r->bandBottomSpace = -1;
        return layout_.MeasureBand(band, row, measureDc, 0, nullptr);
    };
    auto trailerHeight = [&](int32_t level, int32_t row) -> int64_t {
        TFBandRecord* band = levels[size_t(level)].group->trailer;
        if (!band) return 0;
        r->bandBottomSpace = -1;
        return layout_.MeasureBand(band, row, measureDc, 0, nullptr);
    };
    TFGroupBreaks breaks(r, rows, levelCount);
    TreeNodes tree(report, breaks, rowCount, levelCount);
    // A tree of the group levels repeats no headers at the top of a page: a row there
    // takes room for the headers of the groups it starts only; another tree repeats
    // those its nodes show.
    const bool groupTree = tree.active() && static_cast<const TFTreeDef*>(r->treeRecord)->type == 1;
    auto repeatedHeaders = [&](int32_t row, const TFGroupBreak* groupBreak) {
        int64_t sum = 0;
        if (groupTree) return int64_t(groupBreak && groupBreak->startLevel >= 0 ? groupBreak->headersHeight : 0);
        for (int32_t level = 0; level < levelCount; ++level)
            if (tree.Shows(row, level)) sum += headerHeight(level, row);
        return sum;
    };
    const TFBandRecord* summary = r->summaryBand;
    const int64_t summaryHeight = summary && summary->firstObject ? bandPixels(summary) : 0;

    TFPageTableBuilder table(r->heap, printing);
    TFPageEntry* entry = table.Append(0, 0, 0);
    const int32_t nUp = tfRowsAcross(r);
    const int32_t laidOutRows = nested.firstRowOnly ? 1 : rowCount;
    const int32_t lastRow = laidOutRows - 1;

    int64_t absY = nested.absoluteY, yInPage = nested.yInPage, pageTop = nested.pageTop, lineHeight = 0;
    ChildColumns columns(r, nested, paginate);
    const TFNestedLink* rootLink = nested.nested ? tfNestedLinkOf(tfNestedRoot(r)) : nullptr;
    int32_t pageCounter = 0, pageInGroup = 1;
    int32_t startLevel = breaks.StartLevel(0);
    // Rows of the band's one height with nothing around them (no group, tree, nested
    // report, rows across or pagination) stand one below the other, a row that does
    // not fit the rest of the view's page starting the next page of the page-count
    // group where it stands: the loop after this one does the same for them, at the
    // cost of what it looks for around each row.
    const bool plainRows = !r->detailBand->heightAutosize && levelCount == 0 && !tree.active() &&
                           !publisher.publishes() && !nested.nested && nUp == 1 && !paginate;
    if (plainRows) {
        PlainRows plain{{absY, yInPage, pageTop, pageInGroup}};
        plain.Place(r, rows, laidOutRows, {scale, rowHeight, summaryHeight, pageHeight, outScale,
                                                   pageCounter + 1 + nested.pageOffset});
        absY = plain.at.y;
        yInPage = plain.at.inPage;
        pageInGroup = plain.at.page;
    }
    if (plainRows && entry && lastRow > 0) entry->lastRow = lastRow;
    // Every row the long way gets its record: none reads the plain places.
    if (!plainRows && r->table->ownSlot == 0) tfTableRows(r->table)->plainPlaces.valid = false;
    for (int32_t row = 0; !plainRows && row < laidOutRows; ++row) {
        TFRow* rowRecord = rows->row(uint32_t(row));
        if (nUp > 1 && row % nUp == 0) lineHeight = 0;
        if (row + nUp > lastRow) r->layoutState |= TF_LAYOUT_LAST_LINE;
        const bool lastLine = (r->layoutState & TF_LAYOUT_LAST_LINE) != 0;

        TFRowDisplay* display = tfMakeRowDisplay(r, rowRecord);
        if (display->repeatedHeaders) {
            zvshrPoolFree(r->heap, display->repeatedHeaders);
            display->repeatedHeaders = nullptr;
        }
        tfSetRowTop(r, rows, uint32_t(row), tfClampPosition(scaled(absY, outScale)));
        bool newEntryAtRow = row == 0;

        const int32_t nextStart = row < lastRow ? breaks.StartLevel(row + 1) : (levelCount > 0 ? 0 : -1);
        const int32_t endLevel = nextStart;
        const bool groupBreakRow = startLevel >= 0 || endLevel >= 0;

        int64_t headerRepeat = yInPage <= pageTop ? repeatedHeaders(row, nullptr) : 0;
        int64_t trailer = lastLine ? summaryHeight : 0;
        TFGroupBreak* groupBreak = nullptr;
        if (groupBreakRow) {
            if (!display->groupBreak) display->groupBreak = tfNewGroupBreak(r->heap, levelCount);
            groupBreak = static_cast<TFGroupBreak*>(display->groupBreak);
            groupBreak->startLevel = startLevel;
            groupBreak->endLevel = endLevel;
            int64_t headers = 0, trailers = 0;
            for (int32_t level = 0; level < levelCount; ++level) {
                // A trailer closes its group: it shows when the group's own rows do.
                const bool shown = startLevel >= 0 && level >= startLevel && tree.Shows(row, level);
                const bool ends = endLevel >= 0 && level >= endLevel && tree.Shows(row, level + 1);
                groupBreak->headerHeights()[level] = shown ? int32_t(headerHeight(level, row)) : 0;
                groupBreak->trailerHeights()[level] = ends ? int32_t(trailerHeight(level, row)) : 0;
                headers += groupBreak->headerHeights()[level];
                trailers += groupBreak->trailerHeights()[level];
            }
            groupBreak->headersHeight = tfClampPosition(headers);
            groupBreak->trailersHeight = tfClampPosition(trailers);
            if (headerRepeat == 0) headerRepeat = headers;
            trailer += trailers;
        } else if (display->groupBreak) {
            zvshrPoolFree(r->heap, display->groupBreak);
            display->groupBreak = nullptr;
        }

        const bool rowShown = tree.Shows(row, levelCount);
        // A row the user resized keeps the height given it.
        int64_t height = !rowShown ? 0 : display->hasOwnHeight ? tfUnitsToPixelsY(scale, display->ownHeight) : rowHeight;
        int overflow = 0;
        // The row's children are laid out where the row stands on its page.
        auto measureRow = [&] {
            if (!rowShown || !r->detailBand->heightAutosize) return;
            const int64_t space = int64_t(pageHeight) - trailer - headerRepeat - yInPage - nested.footerHeight;
            r->bandBottomSpace = -1;
            overflow = 0;
            height = layout_.MeasureBand(r->detailBand, row, measureDc, int32_t(std::clamp<int64_t>(space, INT32_MIN, INT32_MAX)),
                                         &overflow);
            if (nested.rowLimit > 0) height = std::min<int64_t>(height, nested.rowLimit);
        };
        publisher.Publish(absY + headerRepeat, yInPage + headerRepeat, paginate ? pageHeight : 0, outScale);
        measureRow();

        // The page break decision. A report whose rows may not break for a nested
        // report keeps a row whose own objects fit on the page: its child goes on.
        const int64_t need = yInPage + height + trailer + (groupBreakRow ? headerRepeat : 0) + nested.footerHeight;
        bool newpage = false;
        if (startLevel >= 0)
            for (int32_t level = startLevel; level < levelCount; ++level) newpage |= levels[size_t(level)].group->newpage != 0;
        // The first row of a child that just had a page filled for it is on a new page.
        if (newpage && row == 0 && rootLink && (rootLink->flags & TF_NLINK_PAGE_FILLED)) newpage = false;
        const bool keepForNested = !breaksAllowed && publisher.holdsNested() && !overflow && need - height <= pageHeight;
        const bool tooTall = (need > pageHeight && !keepForNested) || publisher.Overflowed();
        const bool pastTop = yInPage > pageTop && pageHeight > 0;
        const bool breaks_ = groupBreakRow ? pastTop && paginate && (newpage || tooTall) : pastTop && tooTall;
        const bool movedOn = breaks_ && !newpage && columns.MoveOn(row, &absY, &yInPage);
        if (movedOn) {
            pageTop = yInPage;
            headerRepeat = repeatedHeaders(row, groupBreak);
        } else if (breaks_) {
            if (paginate) {
                absY += std::max<int64_t>(pageHeight - yInPage, 0);
                TFPageEntry* made = row > 0 ? table.Append(row, pageCounter, absY) : nullptr;
                if (made && made != entry) {
                    made->madeByBreak = 1;
                    entry = made;
                    newEntryAtRow = true;
                }
                ++pageCounter;
            }
            yInPage = pageTop = 0;
            columns.PageBroke(row, absY, yInPage);
            bool restart = false;
            if (startLevel >= 0)
                for (int32_t level = startLevel; level < levelCount; ++level)
                    restart |= levels[size_t(level)].group->resetPageCount != 0;
            if (restart) {
                pageInGroup = 1;
                if (entry) entry->restartsCount = 1;
            } else {
                ++pageInGroup;
            }
            headerRepeat = repeatedHeaders(row, groupBreak);
            if (!groupBreakRow && groupBandsAutosize && levelCount > 0) {
                auto* repeated = tfNewRepeatedHeaders(r->heap, levelCount);
                for (int32_t level = 0; level < levelCount; ++level) {
                    repeated->heights[level] = int32_t(headerHeight(level, row));
                    repeated->height += repeated->heights[level];
                }
                display->repeatedHeaders = repeated;
            }
        }
        if (groupBreak) groupBreak->headersY = tfClampPosition(scaled(absY, outScale));
        if (groupBreak && startLevel >= 0) {
            int64_t headerTop = absY;
            for (int32_t level = startLevel; level < levelCount; ++level) {
                const int32_t own = groupBreak->headerHeights()[level];
                tree.Place(row, level, tfClampPosition(scaled(headerTop, outScale)), tfClampPosition(scaled(own, outScale)));
                headerTop += own;
            }
        }
        const int64_t headersAbsY = absY, headersYInPage = yInPage;
        absY += headerRepeat;
        yInPage += headerRepeat;
        // On its new page the row's children are laid out again.
        if (breaks_) {
            publisher.Publish(absY, yInPage, paginate ? pageHeight : 0, outScale);
            measureRow();
        }
        if (entry && !newEntryAtRow) entry->lastRow = row;
        tfSetRowTop(r, rows, uint32_t(row), tfClampPosition(scaled(absY, outScale)));

        display->height = tfClampPosition(scaled(height, outScale));
        tree.Place(row, levelCount, tfRowTop(r, rows, uint32_t(row)), display->height);
        if (publisher.holdsNested()) {
            // The nested reports of the bands shown around the row; a group header's
            // children start at the header's top.
            layout_.LayoutNestedBand(r->detailBand, row);
            if (row == 0 || breaks_)
                for (TFBandRecord* header = r->headerBands; header; header = header->next)
                    layout_.LayoutNestedBand(header, row);
            if (breaks_ && row > 0) layout_.LayoutNestedBand(r->footerBand, row - 1);
            if (row == lastRow) {
                layout_.LayoutNestedBand(r->footerBand, row);
                layout_.LayoutNestedBand(r->summaryBand, row);
            }
            if (groupBreak && startLevel >= 0) {
                int64_t top = 0;
                for (int32_t level = startLevel; level < levelCount; ++level) {
                    publisher.Publish(headersAbsY + top, headersYInPage + top, paginate ? pageHeight : 0, outScale);
                    layout_.LayoutNestedBand(levels[size_t(level)].group->header, row);
                    top += groupBreak->headerHeights()[level];
                }
            }
        }
        lineHeight = std::max(lineHeight, height);
        display->pageInGroup = pageInGroup;
        display->pageNumber = pageCounter + 1 + nested.pageOffset;

        int64_t advance = height;
        if (nUp > 1)
            advance = (row % nUp == nUp - 1 || endLevel >= 0 || row == lastRow) ? lineHeight : 0;
        absY += advance;
        yInPage += advance;
        if (printing && pageHeight > 0 && yInPage > pageHeight) {
            // A row taller than the page goes on over the pages it fills: the page
            // count of its group counts them as the physical pages do.
            int32_t spanned = int32_t(yInPage / pageHeight);
            yInPage %= pageHeight;
            if (yInPage == 0) {
                yInPage = pageHeight;
                --spanned;
            }
            pageCounter += spanned;
            pageInGroup += spanned;
        }
        if (groupBreak) {
            groupBreak->yAfter = tfClampPosition(scaled(absY, outScale));
            // The trailers closing groups after the row, the innermost first.
            if (publisher.holdsNested() && endLevel >= 0) {
                int64_t top = 0;
                for (int32_t level = levelCount - 1; level >= endLevel; --level) {
                    publisher.Publish(absY + top, yInPage + top, paginate ? pageHeight : 0, outScale);
                    layout_.LayoutNestedBand(levels[size_t(level)].group->trailer, row);
                    top += groupBreak->trailerHeights()[level];
                }
            }
            absY += trailer;
            yInPage += trailer;
        }
        startLevel = nextStart;
    }
    // Rows not laid out stand after the last one, with no height.
    for (int32_t row = laidOutRows; row < rowCount; ++row) {
        TFRow* rowRecord = rows->row(uint32_t(row));
        tfSetRowTop(r, rows, uint32_t(row), tfClampPosition(scaled(absY, outScale)));
        tfMakeRowDisplay(r, rowRecord)->height = 0;
    }
    r->layoutState &= ~TF_LAYOUT_LAST_LINE;
    if (TFNestedLink* outermost = tfNestedLinkOf(tfNestedRoot(r))) outermost->flags &= ~TF_NLINK_PAGE_FILLED;
    table.Finish(r, pageCounter);
    absY = columns.End(absY);
    r->layoutHeight = tfClampPosition(scaled(absY, outScale));
    if (nested.nested) return tfClampPosition(tfFinishNested(r, nested, absY, yInPage));
    return tfClampPosition(absY);
}
