/*
 * The key clause of a table-blob object expanded for one row: the condition that
 * picks the row's database record in the select-blob and update-blob statements.
 * ":name" (a column name) and ":#n" (a column number) are replaced by the literal of
 * the row's value from the database interface's one literal writer (NULL for a
 * null; nothing for a timestamp or blob column, a name no column has or a number out
 * of range); text between apostrophes is copied as it is.
 */
#pragma once
#include <cstdint>
#include <string>

class TFDataBuffer;
struct TFReportRecord;
struct ZVDbiTransaction;

// The clause for row `row` (from 0) of the rows; false when a literal could not be
// written (the transaction says why).
bool tfBlobExpandKeyClause(TFReportRecord* record, ZVDbiTransaction* transaction, const char16_t* clause,
                           const TFDataBuffer& rows, uint32_t row, std::u16string* out);
