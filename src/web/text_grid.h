/*
 * The grid that the table-like text outputs place a report's objects on: every
 * object taken becomes a cell whose rectangle is in grid units (a fixed number per
 * inch across and down), and every band becomes rows counted at the distinct top
 * and bottom edges of its cells.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TFAttrReport;
struct TFBandRecord;
struct TFObjectRecord;
struct TFReportRecord;

struct TFGridCell {
    int32_t left = 0, top = 0, right = 0, bottom = 0;   // right and bottom exclusive
    int32_t firstColumn = 0, endColumn = 0;
    int32_t firstRow = 0, endRow = 0;
    int32_t sequence = 0;
    bool inTable = true;   // false once an overlap took it out
    TFObjectRecord* object = nullptr;
};

struct TFGridUnits {
    int32_t across = 8;
    int32_t down = 8;
};

// The table columns a table-like output takes: all while neither bound is set
// (both negative); with a first bound, those numbered first to last (a last bound
// below 1 takes none).
struct TFGridColumnBounds {
    int32_t first = -1;
    int32_t last = -1;
};

// The kinds every table-like output places: bitmaps, computed fields, texts and
// buttons, and columns within the bounds.
bool tfGridTakesObject(const TFObjectRecord* object, TFGridColumnBounds bounds = {});

// The object's rectangle in grid units for the report's current row (an empty
// extent counts one unit).
TFGridCell tfGridCellOf(TFReportRecord* record, TFAttrReport* attrs, TFObjectRecord* object, TFGridUnits units);

// The cell made for the object, or null.
TFGridCell* tfFindGridCell(const std::vector<std::unique_ptr<TFGridCell>>& cells, const TFObjectRecord* object);

// Every band of the report: the headers, detail, summary, footer, each group's
// header and trailer, the background and the foreground (those present).
std::vector<TFBandRecord*> tfReportBands(TFReportRecord* record);

// Gives the cells their first and end rows by their distinct edges, row 0 at
// position 0; answers the row count.
int32_t tfAssignGridRows(std::vector<TFGridCell*>& cells);

// A cell's left or right edge, for the sweeps over a band's cells.
struct TFGridEdge {
    int32_t position;
    bool right;
    TFGridCell* cell;
};
// The edges of the cells still in the table, left to right; at one position right
// edges come first, then by the cell's top and sequence.
std::vector<TFGridEdge> tfSortedGridEdges(const std::vector<TFGridCell*>& cells);

// A column of the grid: its extent in grid units.
struct TFGridColumn {
    int32_t start;
    int32_t end;
};

// Gives the cells (those still in the table) their first and end columns by their
// distinct left and right edges, column 0 opening at position 0: an edge at the open
// column's start, or one unit past it when it is a left edge or the right edge of a
// cell wider than one unit, stays in that column; any other opens the next. Answers
// the column count; `columns`, when given, receives each column's extent (the last
// edge closes the last one).
int32_t tfLayOutGridColumns(const std::vector<TFGridCell*>& cells, std::vector<TFGridColumn>* columns = nullptr);

// A band's cells placed on its rows and columns: every position a cell spans holds
// it, and a later cell that needs a taken position displaces the whole earlier cell.
class TFGridMatrix {
public:
    // A cell that `yields` (when given) takes only the positions still free: it
    // displaces no earlier cell.
    TFGridMatrix(const std::vector<TFGridCell*>& cells, int32_t rows, int32_t columns,
                 const std::function<bool(const TFGridCell*)>& yields = {});
    int32_t rows() const { return rows_; }
    int32_t columns() const { return columns_; }
    // The cell that spans the position, or null.
    TFGridCell* at(int32_t row, int32_t column) const { return slots_[index(row, column)]; }
    // The cell whose top-left position this is, or null (empty or inside a span).
    TFGridCell* StartingAt(int32_t row, int32_t column) const;

private:
    size_t index(int32_t row, int32_t column) const { return size_t(row) * size_t(columns_) + size_t(column); }
    int32_t rows_;
    int32_t columns_;
    std::vector<TFGridCell*> slots_;
};

