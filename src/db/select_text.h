/*
 * The select statement of a report whose rows come from one: read it as SQL, and
 * replace it by another that brings the same columns, checked against the database
 * when the report names an update table (whose name follows the new select when it
 * reads one other table).
 */
#pragma once
#include <cstdint>
#include <string>

struct TFReportRecord;
struct TFTextBuffer;

// The select, with its argument references written back, as a new text of the
// report's heap: 0 and *text, or -1 and null when the report's rows come from no
// select. A report that shows another's rows answers the owner's select. A structured
// select is given as the SQL it stands for when the host attached a transaction, and
// with it the criteria and query sort of query mode join the select.
int32_t tfGetSqlSelect(TFReportRecord* record, char16_t** text);

// The Describe of the table's select when the select is structured and the host
// attached a transaction: the SQL it stands for into the answer (or "!" when it
// cannot be converted); false when the Describe is not this one's to answer.
bool tfDescribeStructuredSelect(TFReportRecord* record, const char16_t* attribute, TFTextBuffer* answer);

// Replaces the select: 1 replaced, -1 refused with the old select kept. Refused are a
// report whose rows come from no select or whose select names retrieval arguments, a
// null text, a text that is no query or names arguments, and, with an update table, a
// select the database cannot prepare (message 48), of another number of columns or a
// column of another type (message 49).
int16_t tfSetSqlSelect(TFReportRecord* record, const char16_t* text);
