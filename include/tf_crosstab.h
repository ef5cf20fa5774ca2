/*
 * The crosstab's exports: the generators of a crosstab report from the crosstab
 * object of a report, and the comparison of two source rows by one key expression of
 * a crosstab, as the crosstab sorts its source rows before it groups them into column
 * and row keys.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct HWND__;
struct TFCrosstabChange;
struct TFCrosstabSortContext;
struct TFReportRecord;
struct TFTableBlock;
struct ZVList;

// A static crosstab report made from the crosstab object of the report: its value
// columns are the column keys of the rows that feed the crosstab now (the report's own,
// or the hidden source rows of a crosstab report), and its definition keeps their key
// texts. Answers the new report's hidden control window and stores its record through
// `newRecord`, which the caller installs (or destroys with the window); null, with
// nothing stored, when the report has no crosstab object, a list is missing, empty or
// does not compile, there are no source rows, or the definition does not compile.
TF_EXPORT HWND__* tfCrosstabDef(TFReportRecord* record, TFReportRecord** newRecord);
// The same for a dynamic crosstab: one placeholder column per value, rebuilt from the
// data after each retrieve; it needs no source rows. Marks the crosstab object dynamic.
TF_EXPORT HWND__* tfCrosstabDefDynamic(TFReportRecord* record, TFReportRecord** newRecord);

// The new column, row and value texts of the crosstab of `crosstab` (or, without one,
// of `source`) compiled against the rows that feed it and compared with its lists: each
// column of `table` learns the new position of the row expression or value it showed.
// The change lives on the heap of the report that feeds the crosstab; null when the
// report has no crosstab object or a new text is empty or does not compile.
TF_EXPORT TFCrosstabChange* tfCrosstabBuildModel(TFReportRecord* source, const char16_t* columns,
                                                 const char16_t* rows, const char16_t* values, TFTableBlock* table,
                                                 TFReportRecord* crosstab);
// The crosstab of the record regenerated with the changed lists, dynamic or static (from
// the rows of `table`, the crosstab's own source when null), as tfCrosstabDefDynamic
// and tfCrosstabDef answer. A dynamic regeneration keeps the names of the columns whose
// row expression or value is still there.
TF_EXPORT HWND__* tfCrosstabModifyDynamic(TFReportRecord* record, TFReportRecord** newRecord,
                                          TFCrosstabChange* change, TFTableBlock* table);
TF_EXPORT HWND__* tfCrosstabModifyStatic(TFReportRecord* record, TFReportRecord** newRecord,
                                         TFCrosstabChange* change, TFTableBlock* table);

// Frees a list of source names that a designer record of the record's report
// handed out (tf_info_objects.h), with its texts; nothing for a null list.
TF_EXPORT void tfDeleteCrosstabSourceList(TFReportRecord* record, ZVList* list);

// Negative, 0 or positive as source row A (0-based) sorts before, with or after row
// B by the context's key: the column expression of its level in column mode, the row
// expression of its level in row mode; 0 in neither mode.
TF_EXPORT int32_t tfCrosstabSortCmp(TFCrosstabSortContext* context, int32_t rowA, int32_t rowB);
