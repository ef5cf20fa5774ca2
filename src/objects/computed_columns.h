/*
 * The end of a definition read for the computed columns of the table block: a
 * computed column shown by a column object becomes a computed field at the same
 * place in its band, and its entry leaves the table's columns.
 */
#pragma once

struct TFParseContext;

// Turns the column objects of computed columns into computed fields and drops those
// computed entries from the table, wherever they stand: the columns after them move
// down, and the column objects, the column references of the report's compiled
// values, the group keys, key list, update arguments, definition rows and the
// expression context follow. When a compiled value names a dropped column by its
// number, nothing changes. A computed column that no object shows stays in the
// table, so that its definition is kept.
void tfComputedColumnsToFields(TFParseContext* ctx);
