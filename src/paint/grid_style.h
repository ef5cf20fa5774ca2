/*
 * The grid-style service of the grid-like styles: when grid lines show, and the grid
 * lines painted into the device context given (the paint walk's): a line under each
 * row (under a sparse column only where the next row's value differs), each group
 * header and trailer shown around it, the summary and each header band, and a line
 * left of each column through the header area and the rows. On the
 * screen the lines take the button face colour (the button shadow on a band of that
 * colour); while printing they are black, drawn through the printer's DRAWPATTERNRECT
 * escape, which every printer driver supports.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "platform/win32_types.h"

struct TFReportRecord;
struct TFObjectRecord;

class TFGridStyleService {
public:
    explicit TFGridStyleService(TFReportRecord* record) : record_(record) {}
    // 1 when grid lines are drawn for the current output (grid.lines 0 always, 1
    // never, 2 on the screen only, 3 while printing or previewing), else 0; never
    // without a column sheet.
    int ShowsGridLines() const;
    // Paints the grid of the view or page into the context, within the context's clip
    // and, except in metafile output, within the grid's own: on a preview page the
    // page's header and detail band clips of the pane (rightPane nonzero: the right
    // pane of a split view); for a nested child the rectangle of the nested object it
    // shows in (nestedArea, in the context's coordinates; no further clip when null);
    // on the screen the grid's rectangle. While printing a report of its own the print
    // job's page clip holds. The context's clip is given back at the end.
    void PaintGrid(HDC dc, int32_t rightPane = 0, const RECT* nestedArea = nullptr) const;
    // The client x where the grid ends (0 without columns or lines): on the screen the
    // last column's right edge, at most the client width; printing and in print
    // preview the right edge of the last column that starts on the page across, at
    // most the page's edge.
    int32_t GetGridRightEdge() const;
    // Sorts the sheet's entries by x again and lays them out.
    void RebuildSheet() const;

    // The grid columns under the mouse (grid_columns.cpp). The column object under a
    // client point in the row, or null.
    TFObjectRecord* ColumnAtX(int32_t row, int32_t x, int32_t y) const;
    // On a column's right border in the header area: the column-resize cursor (the
    // drag column recorded). On a header wider than two frame widths a move is armed
    // when column moving is on. Null otherwise.
    HCURSOR HitTestColumnBorder(int32_t x, int32_t y) const;
    // The horizontal scroll for a code (0 prior column, 1 next column, 2 page left, 3
    // page right, 6 first column, 7 last column) in the pane (0 left, 1 right), kept
    // to column edges where a column allows it, else d, the default; 0 for others.
    int32_t ColumnScrollAmount(int code, int pane, int32_t d) const;
    // The entry a column dragged to the client x goes before.
    int32_t InsertionIndex(int32_t x, bool keepPane) const;
    // The inverted feedback of a column drag for the pointer at the client x: a line
    // at the dragged border, or while moving a marker where the column would go. The
    // final call only erases what is shown; the line's place is kept for the end.
    void TrackColumnDrag(int32_t x, bool final) const;
    // The client x of the marker for an insertion index: the right edge of the column
    // before it.
    int32_t ColumnRightEdge(int32_t index) const;
    // Forgets a drag without applying it (the line must be erased first).
    void AbandonColumnDrag() const;
    // Applies a finished drag at the sheet's line x: a move moves the column (event
    // 0x935), a resize writes the widths of the column's objects and moves the later
    // columns (events 0x935 and 0x936).
    void EndColumnDrag() const;
    // Appends to the list each shown column whose cells in the rows first .. last
    // (0-based, either order) meet the client rectangle of the pane: the column's
    // extent across, the row's height down. Answers how many it appended, or -1 when
    // a row bound is -1.
    int32_t ColumnsInRect(const RECT& area, std::vector<TFObjectRecord*>& list, int32_t first, int32_t last,
                          bool rightPane) const;
    // Moves the objects of the columns first .. end - 1 by delta pixels.
    void ShiftColumns(int32_t delta, int32_t first, int32_t end) const;
    // The width in pixels of the child the nested report object (of this report's
    // band) shows in the current row, the child bound for the call; -1 when the object
    // is no nested report or no child is bound to the row. The nested object's border style adds an allowance (8 for
    // style 1, two frame widths for 3, 4 for 5 and 6, else 2). A child that is not
    // grid-like, or has no column sheet, answers its own width plus the allowance. A
    // grid-like child's columns are packed from x 2, each as wide as its column object
    // plus the widest nested report stacked in it, 2 pixels apart; while printing a
    // column that would pass the available width starts the next page across at 2.
    // Every object stacked in a column is given the column's x and width (written as
    // "%ld" report units). The child's width becomes the x after its last column plus
    // the allowance, and each enclosing composite report is widened to contain it.
    int32_t FitNestedReportWidth(TFObjectRecord* nestedObject, int32_t availableWidth) const;

private:
    TFReportRecord* record_;
};

// The width the grid may use in pixels of the device laid out for: in print preview
// the width of one page across at the preview's zoom, while printing the client width
// less the bands' printing x offset, else the client width.
int32_t tfGetGridAvailableWidth(const TFReportRecord* record);
// 1 when the record's style is not grid-like.
int tfIsNotGridStyle(const TFReportRecord* record);
