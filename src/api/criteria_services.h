/*
 * Host services of query mode: the definition of a grid with one column per table
 * column (the criteria dialog's grid is made from it), and the criteria rows in use
 * as data text.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/win32_types.h"

struct TFReportRecord;

// Builds a grid definition with one column "column_N" per table column (its type,
// length, decimal places; the database name as its alias; headed by the column's
// name, else its database name), in the font (null: Tahoma 8) and the system
// colours, retrieving with `select` when one is given. 1 and the text in *result (on
// the report heap, given back with tfSyntaxFree), or 0 (a null result answers 0 at
// once).
int32_t tfBuildColumnsSyntax(TFReportRecord* record, char16_t** result, HFONT font,
                             const char16_t* select = nullptr);

// The criteria rows in use as the data block of Describe "tabulaform.data" (every
// cell in its place); none outside query mode or when the rows hold nothing but
// tabs and line ends.
std::optional<std::u16string> tfCriteriaRowsText(TFReportRecord* record);

// The criteria rows in use as the data block of Describe "tabulaform.data", without
// leading tabs, carriage returns and line feeds; empty when nothing remains or the
// report has no criteria.
std::u16string tfGetCriteriaDataText(TFReportRecord* record);
