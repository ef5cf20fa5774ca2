/*
 * The crosstab's table made from its model. A dynamic crosstab's table has the
 * columns the model has: the row keys and the first group of value columns keep the
 * descriptors the definition declared, every further column key group gets copies of
 * the value descriptors under names of their own. A static crosstab keeps its
 * columns and fills each value column from the key group it stands under. Either way
 * every crosstab row becomes a row of the primary buffer.
 */
#pragma once

struct TFCrosstabModel;
struct TFReportRecord;

// Rebuilds the dynamic crosstab's columns for the model and fills its rows. False,
// with the table left as it was, when the definition's table holds fewer columns
// than the row keys and one value group need.
bool tfCrosstabRebuildDynamic(TFReportRecord* record, const TFCrosstabModel& model);

// Gives the rebuilt dynamic crosstab's table the crosstab data of the model (the key
// texts of its value columns, as Describe answers them), applied as Modify clauses in
// place of the data of the previous rebuild, and lets each value column take its key
// texts from that data when it reads back against the table.
void tfCrosstabApplyData(TFReportRecord* record, const TFCrosstabModel& model);

// Fills the static crosstab's rows: a value column takes the cells of the key group
// whose key texts it keeps (none: it stays null). False when the table's columns do
// not fit the model (too few, not a whole number of value groups, a value column of
// another type than its value, no key texts).
bool tfCrosstabFillStatic(TFReportRecord* record, const TFCrosstabModel& model);
