/*
 * The dependency lists of a report: for each column, the layout objects whose
 * attribute expressions read it, and the objects that depend on the set of rows, on
 * the view position, on the clock and on the current row. A change then repaints the
 * rectangles of those objects only. Entries live on the report heap, newest first;
 * an object is registered when it is compiled, created or modified and unregistered
 * before it is modified again or removed.
 *
 * Registration walks the object's attributes (definition/object_dependencies.cpp);
 * repainting goes to the window through the view geometry (paint/object_repaint.cpp).
 * Both are declared here so that the row and object code can call them.
 */
#pragma once
#include <cstdint>
#include <vector>

struct TFReportRecord;
struct TFObjectRecord;

// Bit of an entry's flags: the object reads the column at a row offset, so a change
// repaints the whole window.
constexpr uint16_t TF_DEPENDS_ROW_OFFSET = 0x8000;
// Bit of an entry's flags: the object shows the page, the page count or an aggregate
// over the page, which follow how many rows a page of the view holds.
constexpr uint16_t TF_DEPENDS_PAGE = 0x4000;

struct TFDependencyEntry {
    TFDependencyEntry* next;
    TFDependencyEntry* previous;
    TFObjectRecord* object;
    uint16_t column;               // the depending column object's column, while its compute is walked
    uint16_t flags;                // TF_DEPENDS_*
};

struct TFDependencyLists {
    TFDependencyEntry* rows;       // ROWCOUNT, PAGECOUNT, GETROW, PAGE, stored aggregates, graphs
    TFDependencyEntry* scroll;     // the view position: header and footer columns, background band
    TFDependencyEntry* timer;      // TODAY, NOW
    TFDependencyEntry* currentRow; // CURRENTROW
    uint32_t lastTimerRefresh;     // tick of the last repaint of the timer list
    bool timerRefreshed;           // the timer list was repainted once
    uint16_t columnCount;          // heads in `columns`, slot 0 unused
    TFDependencyEntry** columns;   // one list per table column
};

// The report's lists, made on first use when `make` is set (else null when none).
TFDependencyLists* tfDependencyListsOf(TFReportRecord* record, bool make);
// The head of the column's list (made on first use when `make` is set); null for a
// column outside the table when nothing is made.
TFDependencyEntry** tfColumnDependents(TFReportRecord* record, uint16_t column, bool make);

// Adds the object at the head of the list; when the head already names the object its
// flags are merged and nothing is added.
void tfAddDependency(TFReportRecord* record, TFDependencyEntry** head, TFObjectRecord* object, uint16_t flags,
                     uint16_t column = 0);
// Removes and frees every entry naming the object from every list; nothing for null.
void tfUnregisterObjectDependencies(TFReportRecord* record, TFObjectRecord* object);
// Walks every attribute expression of the object and enters it in the lists they
// require (definition/object_dependencies.cpp).
void tfRegisterObjectDependencies(TFReportRecord* record, TFObjectRecord* object);
// Registers every layout object of the report (after a compile).
void tfRegisterAllDependencies(TFReportRecord* record);

// Repaints every object of the list for the 0-based row, or all visible rows for -1
// (paint/object_repaint.cpp).
void tfInvalidateDependents(TFReportRecord* record, const TFDependencyEntry* list, int32_t row);
// Repaints one object for one row or, for -1, all visible rows.
void tfInvalidateObject(TFReportRecord* record, TFObjectRecord* object, int32_t row, bool withBorder);
// Repaints the 0-based row and the row after it, whose sparse values depend on it
// (paint/object_repaint.cpp).
void tfInvalidateRowAndNext(TFReportRecord* record, int32_t row);
// The report timer ticked: the objects that show the time repaint once the report's
// timer interval has gone by since they last did (paint/object_repaint.cpp).
void tfRefreshTimeDependents(TFReportRecord* record);
// An item of the column changed in the 0-based row of the primary buffer: it repaints
// in the report and in every other report that shows the same rows; in each of them
// but `editing` (the report whose editor made the change) an editor on the item shows
// the new value, rows whose detail band grows with this column are laid out again, and
// in a report with sparse columns the row and the next repaint whole.
void tfItemChanged(TFReportRecord* record, int32_t row, uint16_t column, const TFReportRecord* editing = nullptr);
// The reports that show the record's rows: their owner, then its sharers.
std::vector<TFReportRecord*> tfReportsShowingRows(TFReportRecord* record);
// tfItemChanged told to reports taken once (tfReportsShowingRows) for many items.
void tfItemChangedIn(const std::vector<TFReportRecord*>& showing, int32_t row, uint16_t column,
                     const TFReportRecord* editing = nullptr);
// What tfItemChanged does in one report but tell its editor: the objects reading the
// item repaint in the row, the row and the next when a sparse object reads the column
// (what the next row leaves out depends on it), rows growing with the column are
// laid out again (for a writer that told the editors as it stored).
void tfShowItemChange(TFReportRecord* report, int32_t row, uint16_t column);
// Every object that reads a column repaints in all visible rows (after an update gave
// the rows new states).
void tfInvalidateColumnDependents(TFReportRecord* record);
// A detail object of the column grows with its data in a band that sizes its height
// to them: the rows are laid out again, the view's rows recomputed and the view
// repainted from the 0-based row down (paint/object_repaint.cpp). Inside a batch of
// row changes (model/rows_changed.h) the batch's one pass does it when it closes.
void tfRelayoutAfterItemChange(TFReportRecord* record, int32_t row, uint16_t column);
// After the pass that laid out rows whose items resized them: the view's rows
// recomputed and the whole view repainted (paint/object_repaint.cpp).
void tfShowResizedRows(TFReportRecord* record);
