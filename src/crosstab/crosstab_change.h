/*
 * The change of a crosstab's lists: the new column, row and value lists compiled
 * against the rows that feed the crosstab and compared with the lists the crosstab
 * has, so that a regeneration keeps the names of the table columns whose row
 * expression or value is still there, wherever it moved.
 */
#pragma once
#include <cstdint>

struct TFAttrValue;
struct TFReportRecord;
struct TFTableBlock;

// On the heap of the report the lists were compiled for, freed with it.
struct TFCrosstabChange {
    TFReportRecord* source;       // the report the lists were compiled against
    uint16_t oldRows;             // the crosstab's previous item counts; all 0 when no row
    uint16_t oldColumns;          // or value item is still there
    uint16_t oldValues;
    TFAttrValue* columns;
    TFAttrValue* rows;
    TFAttrValue* values;
    const TFTableBlock* table;    // the table whose columns were compared
    uint16_t columnCount;         // entries of `renumbered`
    uint16_t* renumbered;         // per table column: the new position (from 1) of the row
                                  // expression or value it showed; 0 for none
};

// The change to the new list texts for the crosstab of `crosstab` (or, without one,
// of `source`) over `table`: null when the report has no crosstab object or a new list
// is empty or does not compile.
TFCrosstabChange* tfCrosstabCompareLists(TFReportRecord* source, const char16_t* columns, const char16_t* rows,
                                         const char16_t* values, const TFTableBlock* table, TFReportRecord* crosstab);

// Frees the change and its lists (null: nothing).
void tfCrosstabFreeChange(TFCrosstabChange* change);

// The table column a regenerated row entry (below the new row count) or value entry
// k (from 0, counted over the whole generated sheet's row and value columns) takes its
// name from: the first column renumbered to k + 1, or, for a value, an earlier key
// group's column of the same value. 0 for none, and always 0 when no item matched.
uint16_t tfCrosstabMatchedColumn(const TFCrosstabChange& change, uint16_t k, bool value, uint16_t newRows,
                                 uint16_t newValues);
