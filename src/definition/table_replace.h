/*
 * Replacing a live report's table with a new table( block (the Modify clause
 * "table(...)"): the report then runs on the new columns and data source. Column
 * objects follow their columns by name, query-mode criteria of those columns stay,
 * and whatever no longer has a column to show or read leaves the report.
 */
#pragma once

struct TFModifyContext;
struct TFReportRecord;
struct TFTableBlock;

// Reads "(" TABLE-SETTINGS ")" from the request and makes the table they describe the
// report's table. The old table's rows are discarded (sharing ends first); a column
// object takes the new column of its column's name (compared ignoring case) or is
// removed, and so is a computed field that reads a column without a namesake; other
// attribute expressions that read such a column lose their expression (their
// constant stays). Answers 0 when the report runs on the new table; 1, with the old
// table in place and no item current, when the text is no table block, has no
// column, or drops a column the groups are built on; 1 for a crosstab and a nested
// child instance, whose tables follow other reports.
int tfModifyReplaceTable(TFModifyContext& ctx);

// Frees a table record with what it owns on the report heap: column descriptors and
// their texts and compiled values, arguments, update settings, sort keys, texts, the
// definition's rows and the edit list. Its rows must be released already.
void tfFreeTableRecord(TFReportRecord* record, TFTableBlock* table);
