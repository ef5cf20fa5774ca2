/*
 * The sort specification of a report: a text read into the table's sort keys. The
 * simple form lists columns by number or name, each followed at once by "A" or "D"
 * ("1A,3D", "name d"); anything else is read by the full form, a comma-separated list
 * of expressions each followed by an optional order word ("a", "Ascending", "asc",
 * "i", "ai", "d", "Descending", "desc", "di", "s", "as", "ds").
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct TFReportRecord;
struct TFSortKey;
struct TFTableBlock;

// The order code of an order word (compared ignoring case), or -1 for another word.
int tfSortOrderOfWord(const char16_t* word, int length);

// Replaces the table's sort keys with those of the text: 1, or -1 when neither form
// reads it (the old keys stay). An empty text removes the keys. A null text asks
// for the sort dialog (a report without a window has none): -1 when it is cancelled.
int16_t tfParseSortSpec(TFReportRecord* record, const char16_t* text);

// One key of a sort text as written: its expression's text and its order code.
struct TFSortKeyText {
    std::u16string expression;
    uint8_t order;
};

// Whether the text is in the simple form alone: sortable columns by number or name,
// each with its order, and no expression (an empty text, which removes the keys, is).
bool tfIsColumnSortSpec(const TFTableBlock* table, const char16_t* text);

// The keys of a sort text in either form, read but not stored (a simple-form key
// stands for its column: the column's name, or "#n" for a column without one). False,
// with no keys, when neither form reads it.
bool tfSortKeyTexts(TFReportRecord* record, const char16_t* text, std::vector<TFSortKeyText>& keys);

// Frees a block of keys with their expressions.
void tfFreeSortKeys(TFReportRecord* record, TFSortKey* keys, uint16_t count);
