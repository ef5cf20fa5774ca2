/*
 * The column sheet of the grid-like styles (processing 1, 4 and 9): the report's
 * objects organised in columns, each headed by a column or computed field of the
 * detail band, with the objects of the other bands above and below it stacked in
 * the same column. The sheet lays the columns out side by side and writes each
 * stacked object's x and width back into its attributes (as "%ld" report units,
 * keeping a tab-and-expression tail), moves whole columns, and hides the stacked
 * objects of a column hidden by a constant 0. The sheet and its stacks live on the
 * report heap and hang from the record.
 */
#pragma once
#include <cstdint>

struct TFObjectRecord;
struct TFReportRecord;

struct TFSpreadSheetEntry {
    TFObjectRecord* column;       // the column or computed field heading the column
    TFObjectRecord** stack;       // the objects stacked in the column, the head included
    uint32_t stackCount;
    uint32_t stackCapacity;
    uint32_t visible;             // 0 when the head is hidden by a constant 0
};

struct TFSpreadSheet {
    TFReportRecord* report;
    int32_t pickedColumn;         // the column picked for a move, -1 none
    int32_t targetPosition;       // the entry before which it goes
    int32_t sizingColumn;         // the column whose right border is dragged, -1 none
    uint16_t pointerState;        // 1 while a column drag is under way
    uint32_t dirty;               // objects came or went: rebuild from positions
    uint16_t borderHit;
    uint32_t visibleCount;        // up to the last column not hidden by a constant
    uint32_t count;
    uint16_t moveMode;            // the drag started on a header: it moves the column
    uint16_t rightPane;           // the drag is in the right pane of a split view
    int32_t lineX;                // the feedback line's client x, -1 none
    TFSpreadSheetEntry* entries;  // count entries in column order

    int32_t LastColumn() const { return int32_t(visibleCount) - 1; }
    TFObjectRecord* ColumnAt(int32_t i) const { return i >= 0 && uint32_t(i) < count ? entries[i].column : nullptr; }
    // Places the columns side by side from x 2 with gaps of 2 pixels, writes the
    // stacked objects' x and width, keeps the right edge of the shown columns as the
    // record's grid width and numbers the tab order in column order. While printing
    // the lengths are the printer's: a column that would cross the right edge of its
    // page (the client width the print job set) starts 2 pixels into the next page
    // across, unless it is the first.
    void LayoutColumns(bool keepDrawingObjects);
    // Moves the picked column before the target position, lays the columns out again
    // and repaints the window at once: 1, or 0 when nothing changes. In each header
    // band the object at the picked column's place in the band's list moves to the
    // target's place along with it. In the tree styles the objects of the tree's
    // levels stay in the first column.
    int MoveColumn();
    // Hides the stacked objects of the columns hidden by a constant 0; those of shown
    // columns take the visibility their definition gives again.
    void PropagateVisibility();
    // After a Modify of the object: 1 when it heads a column whose visibility no longer
    // matches its entry (the sheet must be built again); otherwise 0, the object hidden
    // first when it stands in a hidden column.
    int SyncVisibility(TFObjectRecord* object);
    void TrimHiddenColumns();
    // Numbers the tab stops of the sheet's column objects 10, 20, 30 ... in column
    // order and sorts the tab order by them; the current column object stays
    // current. Nothing changes while a column object reads right to left.
    void RenumberTabOrder();
    void MarkDirty() { dirty = 1; }
};

// Builds the record's sheet when its style is grid-like and it has none.
void tfBuildSpreadSheet(TFReportRecord* record);
// Discards the record's sheet and builds it again, nothing moved, and repaints the
// window: a clean sheet hands its stacks over to the new one, a dirty one (objects
// came or went) is built from the objects' places as they stand.
void tfRebuildSpreadSheet(TFReportRecord* record);
// Repaints the report's window at once after its columns moved or changed width
// (nothing for a report without a window).
void tfShowColumnChange(TFReportRecord* record);
// The comparisons the sheet is sorted with: the detail band's columns by x with the
// columns hidden by a constant 0 after every shown one, and the sheet's entries by x
// again after their columns moved. Negative, zero or positive.
int tfCompareSheetColumns(TFReportRecord* record, const TFObjectRecord* a, const TFObjectRecord* b);
int tfCompareSheetEntries(TFReportRecord* record, const TFSpreadSheetEntry* a, const TFSpreadSheetEntry* b);
// The tree level an object stands at in a tree: the detail band's objects at the
// level after the groups', a group header's at its group's level; -1 for the objects
// of the other bands and outside a tree.
int32_t tfSheetTreeLevel(const TFReportRecord* record, const TFObjectRecord* object);
// Writes a length in pixels into the attribute: its constant in report units and its
// text as "%ld" of the units, keeping a tab and expression that follow.
void tfWriteSheetLength(TFReportRecord* record, struct TFAttrValue* attr, int32_t pixels);
// The same for a length set by the user's drag: an expression the attribute had
// becomes the constant of the new length.
void tfWriteConstantLength(TFReportRecord* record, struct TFAttrValue* attr, int32_t pixels);
// Moves a stacked object right by `delta` pixels (left when negative), written as
// tfWriteSheetLength writes: its x, and for a line both of its ends.
void tfShiftSheetObject(TFReportRecord* record, TFObjectRecord* object, int32_t delta);
// The column's pixels: its x and width attributes.
int32_t tfSheetColumnX(TFReportRecord* record, const TFObjectRecord* column);
int32_t tfSheetColumnWidth(TFReportRecord* record, const TFObjectRecord* column);
