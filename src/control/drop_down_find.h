/*
 * Finding rows of a drop-down child report: the row whose column holds a text (the
 * lookups between data and display values) and the row whose display column begins
 * with what the user typed (type-ahead). Typed and looked-up texts always match
 * literally: every character the expression's string literal or the pattern of
 * match() would read as syntax is escaped.
 */
#pragma once
#include <cstdint>
#include <string>

struct TFReportRecord;

// The expression that holds for the rows whose column (of the type, TFColumnType)
// begins with the prefix, ignoring case:
//   match(upper(COLUMN), "^PREFIX")   (numbers and moments through string(COLUMN))
// with the prefix in upper case and "\" before each pattern character, the pattern
// quoted by the one writer of quoted text (zvshrLexQuoted). Empty for a type that is
// not searched.
std::u16string tfTypeAheadExpression(const char16_t* column, uint8_t type, const char16_t* prefix);

// The first row (1-based, searched from the row `from` to the last and then from the
// first up to it) of the child whose display column begins with the prefix; 0 when
// none does or the column is not searched, negative when the child cannot evaluate
// the search.
int32_t tfTypeAheadFindRow(TFReportRecord* child, const char16_t* displayColumn, const char16_t* prefix,
                           int32_t from);

// The first row (1-based) of the child whose column (a table column or computed
// field) of that name holds the value of the text, read by the column's type: texts
// compare exactly, numbers and moments by value; an empty text finds the first null
// item. 0 when none does, the name or text
// is missing or the text is no value of the type.
int32_t tfFindChildRow(TFReportRecord* child, const char16_t* column, const char16_t* text);
// The data text of the child's item in the named column and row (from 1); empty for
// a null or missing item.
std::u16string tfChildItemText(TFReportRecord* child, const char16_t* column, int32_t row);

// A drop-down child's columns: the one shown and the one stored.
struct TFDropDownColumns {
    const char16_t* display;
    const char16_t* data;
};
// An entered text (on the report's heap, null for null) translated through the
// child: the text of the row whose display column holds it becomes that row's data
// value (null when that is null); a text no row shows stays as it is. The text
// handed in is taken over (freed when replaced).
char16_t* tfDropDownDataOf(TFReportRecord* record, TFReportRecord* child, TFDropDownColumns columns, char16_t* text);
// The text a data value shows through the child: the display column's text of the
// row whose data column holds it, or the value's own text when no row does.
std::u16string tfDropDownDisplayOf(TFReportRecord* child, TFDropDownColumns columns, const char16_t* data);
