/*
 * The crosstab's source: a hidden report made from the crosstab's retrieve
 * statement, whose table has one column per result column under the result's own
 * names (or under the crosstab's source names, when they are valid and as many).
 * The crosstab's column, row and value expressions are compiled against it.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tf_syntax.h"

class TFDataBuffer;
struct TFReportRecord;
struct TFTableBlock;
struct ZVDbiTransaction;
struct ZVList;

// Shows the text in a task-modal exclamation box under the report's title (untitled:
// the error title), unless the report may not prompt.
void tfCrosstabShowFailure(TFReportRecord* record, const char16_t* text);

// The source names of the text (comma-separated, blanks around each, a trailing
// comma allowed) when every name starts with a letter, is at most 391 characters
// long, holds no blank and none of ( + ) * - / : % = ' ", is neither "column" nor
// "tabulaform" and does not repeat (case ignored); empty otherwise.
std::vector<std::u16string> tfCrosstabParseSourceNames(const char16_t* text);
// The same names as a host list of texts on the record's heap, for a caller outside
// the engine; null when they are not valid or there are none.
ZVList* tfCrosstabSourceNameList(TFReportRecord* record, const char16_t* text);
// Frees such a list with its texts; nothing for a null list.
void tfCrosstabFreeSourceList(TFReportRecord* record, ZVList* list);

// A table's retrieval arguments in the generators' form, kept while a generator
// reads them.
struct TFCrosstabArguments {
    std::vector<TFSyntaxArg> entries;
    TFSyntaxArgList list{};
    // The list of the table's arguments, or null when it has none.
    const TFSyntaxArgList* of(const TFTableBlock* table);
};

// Names the source report's columns by the crosstab's source names when they are valid
// and as many as its columns, else by the result column's own name (the part of its
// database name after the last dot), and compiles against them from then on.
void tfApplySavedColumnNames(TFReportRecord* source, const char16_t* sourceNames);

// The hidden source report of the crosstab, made on the transaction when missing,
// its columns named by the source names when they are valid and as many.
// Null, with the reason shown (unless prompts are forbidden), when the statement
// cannot be described.
TFReportRecord* tfCrosstabSourceReport(TFReportRecord* record, ZVDbiTransaction* transaction,
                                       const char16_t* sourceNames);

// A column of source rows kept outside the database (a report file's column record).
struct TFCrosstabSourceColumn {
    std::u16string name;
    uint8_t type;
    uint32_t width;      // as the table keeps it (characters + 1 for text)
    uint8_t places;
};

// The hidden source report of a crosstab whose rows come from a web-service method,
// with these columns (the structure's fields): the one it has when that was made so
// (not read from a report file), else a new one. Its columns are then named by the
// source names when they are valid and as many. Null when the columns make no table.
TFReportRecord* tfCrosstabSourceOfFields(TFReportRecord* record, const std::vector<TFCrosstabSourceColumn>& columns,
                                         const char16_t* sourceNames);

// A new hidden source report of such columns, for rows read back from a report file;
// the caller installs it with tfCrosstabAdoptSource or releases it. Null when the
// columns make no table.
TFReportRecord* tfCrosstabSourceFromColumns(TFReportRecord* record,
                                            const std::vector<TFCrosstabSourceColumn>& columns);
// The crosstab's source report when its columns are these (names, types, widths and
// places), so that rows read for another parent row of a nested crosstab join the
// rows kept for the others; else a new one as tfCrosstabSourceFromColumns makes it,
// and `*made` is set.
TFReportRecord* tfCrosstabSourceForColumns(TFReportRecord* record, const std::vector<TFCrosstabSourceColumn>& columns,
                                           bool* made);
// The rows the crosstab was last built from, its source report's, with that report
// (whose table they fit), read back from the stash when they wait there: 1 with them;
// 0 when it has none (never retrieved or loaded); -1 when they wait in a stash that
// cannot be read.
int tfCrosstabBuiltFrom(TFReportRecord* record, TFReportRecord** source, TFDataBuffer** rows);

// Once the crosstab is built from its source rows they wait in its stash file: the
// source lets them go when they were written there (else it keeps them).
void tfCrosstabStashSource(TFReportRecord* record);
// The source rows back in the source report when they wait in the stash; false when
// they could not be read (the source then has none, and they count as waiting still).
bool tfCrosstabRestoreSource(TFReportRecord* record);

// Makes such a report the crosstab's source in place of the one it had; the next
// retrieve on a transaction makes the source from the statement again.
void tfCrosstabAdoptSource(TFReportRecord* record, TFReportRecord* source);
