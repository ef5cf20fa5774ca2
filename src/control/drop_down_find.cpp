/*
 * Finding rows of a drop-down child report (drop_down_find.h).
 */
#include "control/drop_down_find.h"

#include <climits>

#include "control/column_operations.h"
#include "control/row_queries.h"
#include "host/shr/heap.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "paint/item_text.h"
#include "rows/code_table.h"
#include "rows/computed_fields.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"

namespace {


// Finds rows of a drop-down child in two ways: type-ahead builds a match() expression and leaves
// the search to tfFindRow, while the value lookup walks the primary buffer and compares item
// texts. Both turn the column name into a number and then into a type, and the type decides
// whether the column is searched. Rows count from 1 in the public functions and from 0 in
// itemText. Item texts live on the child's heap, so a text handed on to the report is copied to
// the report's heap first.
bool isSearchedType(uint8_t type) {
    return type == TF_COL_CHAR || type == TF_COL_NUMBER || (type >= TF_COL_DATETIME && type <= TF_COL_TIME) ||
           (type >= TF_COL_DECIMAL && type <= TF_COL_ULONG);
}

// Each of these gets a backslash in tfTypeAheadExpression, so that a typed "1.5" does not also
// find "1x5".
bool isPatternCharacter(char16_t c) {
    switch (c) {
    case u'\\': case u'^': case u'$': case u'.': case u'|': case u'?': case u'*': case u'+':
    case u'(': case u')': case u'[': case u']': case u'{': case u'}':
        return true;
    default:
        return false;
    }
}

// The column's type in the report: a table column's or a computed field's; 0 when
// the number names neither.
uint8_t columnType(TFReportRecord* record, int32_t column) {
    const TFTableBlock* table = record->table;
    if (!table) return 0;
    if (column >= TF_COMPUTED_FIELD_FIRST) {
        const int32_t type = tfGetComputedFieldType(record, column);
        // A bare cast would turn 257 into 1, a different type, so a result outside 1 to 255 counts
        // as no type.
        return type > 0 && type < 256 ? uint8_t(type) : 0;
    }
    // The number indexes columns[] directly and 0 is not accepted: a descriptorCount of 5 allows 1
    // to 4.
    if (column < 1 || column >= table->descriptorCount) return 0;
    return table->columns[column].type;
}

// The text of the child's item (0-based row) of a table column or computed field:
// its data text on the child's heap, null for a null item.
char16_t* itemText(TFReportRecord* child, int32_t column, uint8_t type, uint32_t row) {
    if (column >= TF_COMPUTED_FIELD_FIRST) {
        char16_t* text = nullptr;
        // A negative result gives null, so to the callers a value that cannot be computed looks
        // like a null item.
        if (tfGetComputedFieldValueText(child, column, &text, int32_t(row), 0, child->heap, 0) < 0) return nullptr;
        return text;
    }
    TFTableRows* rows = tfTableRows(child->table);
    const TFDataBuffer* primary = rows ? rows->primary : nullptr;
    if (!primary || row >= primary->rowCount()) return nullptr;
    const void* value = primary->GetItem(row, uint32_t(column));
    if (!value) return nullptr;
    char16_t* data = tfValueDataText(child, value, type);
    // The item is released only after its text has been made from it; the text is then the
    // caller's to free on the child's heap.
    primary->ReleaseItem(uint32_t(column), value);
    return data;
}

uint32_t rowCount(TFReportRecord* child) {
    TFTableRows* rows = tfTableRows(child->table);
    return rows && rows->primary ? rows->primary->rowCount() : 0;
}

// The first row (1-based) whose item holds the value of the text; an empty text
// stands for null and finds the first null item.
int32_t findByValue(TFReportRecord* child, int32_t column, uint8_t type, const char16_t* text) {
    const bool null = *text == 0;
    const std::u16string wanted = tfComparableValueText(text, type);
    // A text that is no value of the type has an empty comparable form; stopping here keeps it
    // from equalling items whose form is empty too.
    if (!null && wanted.empty()) return 0;
    const uint32_t count = rowCount(child);
    for (uint32_t row = 0; row < count; ++row) {
        char16_t* data = itemText(child, column, type, row);
        // Both sides go through the same conversion, so numbers and moments match by value, not by
        // spelling.
        const bool equal = null ? data == nullptr : data && tfComparableValueText(data, type) == wanted;
        if (data) zvshrPoolFree(child->heap, data);
        if (equal) return int32_t(row) + 1;
    }
    return 0;
}

}  // namespace

// For a char column "name" and the prefix "a.b" the pattern is ^A\.B, and the result is
// match(upper(name), ...) with that pattern quoted.
std::u16string tfTypeAheadExpression(const char16_t* column, uint8_t type, const char16_t* prefix) {
    if (!column || !prefix || !isSearchedType(type)) return {};
    std::u16string expression = u"match(upper(";
    if (type != TF_COL_CHAR) expression += u"string(";
    expression += column;
    if (type != TF_COL_CHAR) expression += u")";
    expression += u"), ";
    std::u16string pattern = u"^";
    for (const char16_t* p = prefix; *p; ++p) {
        const char16_t c = zvshrCharToUpper(*p);
        // The backslash protects the character from match() only; protecting it inside the string
        // literal is left to zvshrLexQuoted, which therefore has to run last, on the finished
        // pattern.
        if (isPatternCharacter(c)) pattern += u'\\';
        pattern += c;
    }
    expression += zvshrLexQuoted(pattern) + u")";
    return expression;
}

int32_t tfTypeAheadFindRow(TFReportRecord* child, const char16_t* displayColumn, const char16_t* prefix,
                           int32_t from) {
    if (!child || !child->table) return 0;
    const int32_t column = tfFindColumnNumber(child, displayColumn);
    if (column <= 0) return 0;
    const std::u16string expression = tfTypeAheadExpression(displayColumn, columnType(child, column), prefix);
    if (expression.empty()) return 0;
    const int32_t count = int32_t(rowCount(child));
    if (count == 0) return 0;
    if (from < 1 || from > count) from = 1;
    // With 10 rows and `from` 7, this pass covers 7 to the end and the next one 1 to 7. A negative
    // result is returned at once, without the second pass.
    const int32_t found = tfFindRow(child, expression.c_str(), from, INT32_MAX);
    if (found != 0 || from == 1) return found;
    return tfFindRow(child, expression.c_str(), 1, from);
}

int32_t tfFindChildRow(TFReportRecord* child, const char16_t* column, const char16_t* text) {
    if (!child || !child->table || !column || !text) return 0;
    const int32_t number = tfFindColumnNumber(child, column);
    if (number <= 0) return 0;
    const uint8_t type = columnType(child, number);
    if (!isSearchedType(type)) return 0;
    return findByValue(child, number, type, text);
}

std::u16string tfChildItemText(TFReportRecord* child, const char16_t* column, int32_t row) {
    // The test for row < 1 comes first, because a negative row cast to unsigned would become a
    // huge number.
    if (!child || !child->table || !column || row < 1 || uint32_t(row) > rowCount(child)) return {};
    const int32_t number = tfFindColumnNumber(child, column);
    if (number <= 0) return {};
    char16_t* text = itemText(child, number, columnType(child, number), uint32_t(row - 1));
    if (!text) return {};
    std::u16string out(text);
    zvshrPoolFree(child->heap, text);
    return out;
}

// The caller must go on with the returned pointer only: it is either the text handed in or a
// replacement for it. An empty text is looked up as null, so it takes the data value of the first
// row whose display item is null.
char16_t* tfDropDownDataOf(TFReportRecord* record, TFReportRecord* child, TFDropDownColumns columns, char16_t* text) {
    if (!text || !child) return text;
    const int32_t row = tfFindChildRow(child, columns.display, text);
    if (row <= 0) return text;
    const int32_t number = tfFindColumnNumber(child, columns.data);
    if (number <= 0) return text;
    char16_t* data = itemText(child, number, columnType(child, number), uint32_t(row - 1));
    // Freed only now, as the text was the search key and is still returned when the row or the
    // data column is missing.
    zvshrPoolFree(record->heap, text);
    if (!data) return nullptr;
    char16_t* copy = zvshrPoolStrDup(record->heap, data, 0);
    zvshrPoolFree(child->heap, data);
    return copy;
}

std::u16string tfDropDownDisplayOf(TFReportRecord* child, TFDropDownColumns columns, const char16_t* data) {
    if (!data) return {};
    const int32_t row = tfFindChildRow(child, columns.data, data);
    // A row found with a null display item shows as empty; the data's own text is used only when
    // no row holds it.
    return row > 0 ? tfChildItemText(child, columns.display, row) : std::u16string(data);
}
