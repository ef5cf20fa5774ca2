/*
 * The grid that the table-like text outputs place a report's objects on: every
 * object taken becomes a cell whose rectangle is in grid units (a fixed number per
 * inch across and down), and every band becomes rows counted at the distinct top
 * and bottom edges of its cells.
 */
#pragma once
#include <cstdint>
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

// Every band of the report: the headers, detail, summary, footer, each group's
// header and trailer, the background and the foreground (those present).
std::vector<TFBandRecord*> tfReportBands(TFReportRecord* record);

// Gives the cells their first and end rows by their distinct edges, row 0 at
// position 0; answers the row count.
int32_t tfAssignGridRows(std::vector<TFGridCell*>& cells);
