/*
 * The crosstab's source: a hidden report made from the crosstab's retrieve
 * statement, whose table has one column per result column under the result's own
 * names (or under the crosstab's source names, when they are valid and as many).
 * The crosstab's column, row and value expressions are compiled against it.
 */
#pragma once
#include <string>
#include <vector>

struct TFReportRecord;
struct ZVDbiTransaction;

// Shows the text in a task-modal exclamation box under the report's title (untitled:
// the error title), unless the report may not prompt.
void tfCrosstabShowFailure(TFReportRecord* record, const char16_t* text);

// The source names of the text (comma-separated, blanks around each, a trailing
// comma allowed) when every name starts with a letter, is at most 391 characters
// long, holds no blank and none of ( + ) * - / : % = ' ", is neither "column" nor
// "tabulaform" and does not repeat (case ignored); empty otherwise.
std::vector<std::u16string> tfCrosstabParseSourceNames(const char16_t* text);

// The hidden source report of the crosstab, made on the transaction when missing,
// its columns named by the source names when they are valid and as many.
// Null, with the reason shown (unless prompts are forbidden), when the statement
// cannot be described.
TFReportRecord* tfCrosstabSourceReport(TFReportRecord* record, ZVDbiTransaction* transaction,
                                       const char16_t* sourceNames);
