/*
 * The end of a definition read for the computed columns of the table block: a
 * computed column shown by a column object becomes a computed field at the same
 * place in its band, and its entry leaves the table's columns.
 */
#pragma once

struct TFParseContext;

// Turns the column objects of computed columns into computed fields and drops those
// computed entries from the table. Done only when the shown computed columns are the
// table's last columns, so that the numbers of the other columns (which compiled
// expressions refer to) stay as they are; otherwise nothing changes. A computed
// column that no object shows stays in the table, so that its definition is kept.
void tfComputedColumnsToFields(TFParseContext* ctx);
