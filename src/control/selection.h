/*
 * The multi-object selection: ranges of rows over column and compute objects, drawn
 * with the mouse like cells of a sheet (Ctrl adds a range, Shift extends the last),
 * written and read in the text form "first/last/name/name;first/last/name" (rows from
 * 1, a column object without a name as "#n"), and read as tab-separated text with
 * CR LF between rows. The engine never touches the clipboard.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct TFObjectRecord;
struct TFReportRecord;

struct TFSelectionRange {
    int32_t startX = 0, startY = 0, endX = 0, endY = 0;   // view coordinates
    int32_t firstRow = 0, lastRow = 0;                    // 0-based, in drag order
    std::vector<TFObjectRecord*> objects;
    bool rightPane = false;
};

struct TFSelection {
    std::vector<TFSelectionRange> ranges;
};

// Clears the selection and repaints what it covered.
void tfClearSelection(TFReportRecord* record);
// Replaces the selection with the text form: 1, or 0 with the old selection kept for
// a text that does not read (a row of 0 or past the rows, an unknown name, a name or
// "#" column number that names no column or compute object). An empty text clears.
int tfSetSelection(TFReportRecord* record, const char16_t* text);
// The text form of the selection; empty without one.
std::u16string tfGetSelection(TFReportRecord* record);
// Tidies the selection: ranges without objects go, ranges over one span merge, each
// range's objects appear once, ordered by x.
void tfSelectNormalize(TFReportRecord* record);

// Selects the column whose header a drag picked, as a whole (every row): the new
// column's range replaces the selection; with Ctrl it is added after ";"; with Shift
// the columns of the sheet from the selection's first column to this one are
// selected instead. Updates the window.
void tfSelectDraggedColumn(TFReportRecord* record, TFObjectRecord* column, bool shift, bool ctrl);

// The mouse: a press starts (or with Shift extends) a range, a drag extends the last
// range to the point, the release tidies the selection or clears an empty one.
void tfSelectBegin(TFReportRecord* record, int32_t x, int32_t y, bool shift, bool ctrl);
void tfSelectExtend(TFReportRecord* record, int32_t x, int32_t y);
void tfSelectEnd(TFReportRecord* record);
