/*
 * The report's row operations, with rows numbered from 1: count, insert, delete,
 * discard, move or copy rows between buffers and reports, and row identifiers. Each
 * works on the record in the nested-report scope.
 */
#pragma once
#include <cstdint>

class TFDataBuffer;
struct TFReportRecord;

// Rows in the primary buffer; 0 without a report.
int32_t tfRowCount(TFReportRecord* record);
// tfInsertRowAt's answer; 0 for a crosstab report or no report.
int32_t tfInsertRow(TFReportRecord* record, int32_t before, int kind, int flag);
// tfDeleteRowFromView's answer; 0 for a crosstab report or no report.
int32_t tfDeleteRow(TFReportRecord* record, int32_t row, int flag);
// Frees every row of the three buffers (none is kept for the update); no row is
// current afterwards.
void tfDiscardAllRows(TFReportRecord* record);
// The report's discard of all rows: those of the report whose rows it shows, so that
// every report sharing them is left without rows. 1, or 0 without a report.
int32_t tfResetReport(TFReportRecord* record);
// The answer to a request that has no effect on this kind of report: -1, or -5 when
// there is no report in scope (a nested child without a bound instance).
int32_t tfUnsupportedInScope(TFReportRecord* record);
// Frees rows first to last of a buffer (they are not kept for the update). Answers 0
// (also for a missing delete or filter buffer), -5 for a bad buffer code or range, or
// no report. The current row keeps its data, or goes to the row before the range.
int16_t tfDiscardRows(TFReportRecord* record, int32_t first, int32_t last, int kind);
// Replaces the rows of a buffer by `count` new rows as discarding them all and
// appending that many new rows would, but in place: the first `count` rows are made new
// (tfDataBuffer::RenewRow; status new plus `status`), the rest freed, and no row is
// current afterwards (the editor of the primary buffer's current item hides). The renewed rows keep their items for the caller, who stores
// every one of them or gives the others their initial values (tfResetToInitialValues);
// rows past those there were are the caller's to append. Answers the rows renewed; 0,
// with nothing changed, without rows or when other reports share them (their views
// would see the old items).
uint32_t tfRenewRows(TFReportRecord* record, int kind, uint32_t count, uint16_t status);
// Moves (mode bit 0) or copies (mode bit 1 keeps the source rows) rows first to last
// of a source buffer before the target row of a target buffer, in the same or another
// report with the same columns. Rows copied are new and modified; rows moved between
// the delete buffer and the others change their deleted mark. Answers 0, or -5 on any
// refusal (nothing changed).
int16_t tfMoveRows(TFReportRecord* record, int32_t first, int32_t last, int sourceKind, TFReportRecord* target,
                   int32_t targetRow, int targetKind, int mode);
// Frees the rows at indexes first to last of the buffer and clears their slots.
void tfFreeRowRange(TFReportRecord* record, TFDataBuffer* buffer, uint32_t first, uint32_t last);
// The identifier of the 1-based row; -1 for a missing buffer or a row out of range,
// -5 for another buffer code or no table.
int64_t tfRowIdentifierOfRow(TFReportRecord* record, int32_t row, int kind);
// The 1-based row with the identifier, 0 when none has it, -1 for an identifier out
// of range, -5 for another buffer code.
int32_t tfFindRowById(TFReportRecord* record, uint32_t id, int kind);
// Moves the rows given with the definition into the primary buffer (computed and
// blob columns get none) and frees what held them. Answers the primary row count, or
// -1 when the large-value file refused a value (the rows moved so far stay).
int32_t tfLoadDefinitionRows(TFReportRecord* record);
