/*
 * The reader of the table( block: the columns, the data source, the arguments, the
 * update settings, the sort and filter, built into the report's table record.
 */
#pragma once

struct TFParseContext;
struct TFTableColumn;
struct ZVHeap;

// Reads one column's attributes after "column=(" (or "tablecolumn(") up to and
// including its ")". False on a syntax error; the texts read so far stay in the column.
bool tfParseTableColumn(TFParseContext* ctx, TFTableColumn& column);

// Frees the texts a column descriptor holds (what tfParseTableColumn copies) and
// leaves them null; its compiled values are the caller's.
void tfFreeTableColumnTexts(ZVHeap* heap, TFTableColumn& column);

// Reads the block after "table(" up to (not including) its ")" and hangs the new
// table record in the record under construction. 0 on success, 1 on a syntax error
// (the caller reports the position).
int tfParseTableBlock(TFParseContext* ctx);
