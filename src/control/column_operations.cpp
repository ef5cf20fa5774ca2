/*
 * The report's column operations (column_operations.h). Each works on the record in
 * the nested-report scope; a column repaints through its window when it has one.
 */
#include "control/column_operations.h"

#include <algorithm>
#include <string>
#include <vector>

#include "rows/report_scope.h"
#include "expr/attr_eval.h"
#include "expr/attr_value.h"
#include "expr/expr_node.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/jump_frame.h"
#include "model/modify_attr.h"
#include "model/object_record.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "model/window_repaint.h"
#include "objects/column_object.h"
#include "objects/object_lookup.h"
#include "platform/message_loop.h"
#include "rows/code_table.h"
#include "rows/computed_fields.h"
#include "rows/report_eval.h"

namespace {

// Processing values the operations branch on. A crosstab refuses a new validation rule or
// value-list entry with -2, and clearing its list with -5. A rich-text report answers -5 to the
// value-list operations and hears of a new format by message.
constexpr uint16_t kCrosstab = 4;
constexpr uint16_t kRichText = 7;
constexpr size_t kNameLimit = 390;
constexpr UINT kRichTextFormatChanged = 3106;

// Asked by the two operations that write through the record they are given without opening a
// TFReportScope: tfReplaceColumnValidation and tfPutColumnValue.
bool isNested(const TFReportRecord* record) { return (record->state2 & TF_STATE2_NESTED_CHILD) != 0; }

// Copies as wcsncpy does: at most length characters, the rest of the buffer zeroed.
void copyOut(char16_t* buffer, int32_t length, const std::u16string& text) {
    // Every one of the length characters is written, so the buffer must really hold that many.
    // With length 4, "ab" gives a, b and two zeros, while "abcdef" gives "abcd" and no terminator.
    for (int32_t i = 0; i < length; ++i) buffer[i] = size_t(i) < text.size() ? text[i] : 0;
}

std::u16string textOf(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

// Callers first get a non-null answer from tfTableColumnOf, so a number without a column has left
// with -2 before it is narrowed to 16 bits here.
TFColumnRecord* columnObjectOf(const TFReportRecord* record, int32_t column) {
    return reinterpret_cast<TFColumnRecord*>(tfColumnObjectOf(record, uint16_t(column)));
}

// The display-format text of a column object (the constant and expression as written).
std::u16string formatTextOf(const TFColumnRecord* object) {
    return object->format ? textOf(tfAttrText(object->format)) : std::u16string();
}

// A name as the lookups take it: lower case, at most 390 characters, cut at a tab.
std::u16string lookupName(const char16_t* name) {
    std::u16string text(name);
    // Without a tab, find answers npos, the largest size_t, and the limit wins. With "Salary", a
    // tab and more text, find answers 6 and "Salary" remains.
    text = text.substr(0, std::min(text.find(u'\t'), kNameLimit));
    for (char16_t& c : text) c = zvshrCharToLower(c);
    return text;
}

}  // namespace

// Table columns are searched before layout objects, so a name both carry gives the table column.
// An object's own name is the second way in: a column object leads to its columnId, a compute
// object to its computed-field id, and an object of another kind to 0.
int32_t tfFindColumnNumber(TFReportRecord* record, const char16_t* name) {
    if (!name) return -5;
    TFReportScope scope(record);
    TFReportRecord* r = scope.record();
    if (!r) return -5;
    std::u16string wanted = lookupName(name);
    if (uint16_t column = tfFindColumnByName(r, wanted.c_str())) return column;
    TFObjectRecord* object = tfFindLayoutObject(r, wanted.c_str());
    if (!object) return 0;
    if (object->kind == TF_OBJ_COLUMN) return reinterpret_cast<TFColumnRecord*>(object)->columnId;
    if (object->kind == TF_OBJ_COMPUTE) return tfComputedFieldIdOf(r, object);
    return 0;
}

int16_t tfColumnTypeOf(TFReportRecord* record, int32_t column) {
    TFReportScope scope(record);
    TFReportRecord* r = scope.record();
    if (!r) return -5;
    // Computed-field ids share the number space with columns but have no table column, so they
    // must branch off before the lookup below, which would end in -2.
    if (column >= TF_COMPUTED_FIELD_FIRST) return int16_t(tfGetComputedFieldType(r, column));
    const TFTableColumn* c = tfTableColumnOf(r, column);
    if (!c) return -2;
    if (c->type == TF_COL_TIMESTAMP) return 1;
    // Codes 1 to 5 and 10 to 13 pass unchanged. Another code, such as 8, gives -5, the same answer
    // as a missing report.
    if ((c->type >= 1 && c->type <= 5) || (c->type >= 10 && c->type <= 13)) return c->type;
    return -5;
}

int16_t tfCopyColumnFormat(TFReportRecord* record, int32_t column, char16_t* buffer, int32_t length) {
    // On an error answer the buffer stays untouched. Only a successful call writes to it, and then
    // to its full length.
    if (!buffer || length < 1) return -5;
    TFReportScope scope(record);
    TFReportRecord* r = scope.record();
    if (!r) return -5;
    if (!tfTableColumnOf(r, column)) return -2;
    const TFColumnRecord* object = columnObjectOf(r, column);
    if (!object) return -4;
    copyOut(buffer, length, formatTextOf(object));
    return 0;
}

int16_t tfColumnFormatLength(TFReportRecord* record, int32_t column) {
    TFReportScope scope(record);
    TFReportRecord* r = scope.record();
    if (!r) return -5;
    if (!tfTableColumnOf(r, column)) return -2;
    const TFColumnRecord* object = columnObjectOf(r, column);
    if (!object) return -4;
    // The terminator is not counted: for a format of 5 characters, tfCopyColumnFormat needs a
    // length of 6 to leave a terminated text.
    return int16_t(formatTextOf(object).size());
}

int16_t tfReplaceColumnFormat(TFReportRecord* record, int32_t column, const char16_t* text) {
    if (!text) return -5;
    TFReportScope scope(record);
    TFReportRecord* r = scope.record();
    if (!r) return -5;
    const TFTableColumn* c = tfTableColumnOf(r, column);
    TFColumnRecord* object = c ? columnObjectOf(r, column) : nullptr;
    // A missing column and a missing column object both end in -2 here, whereas the two format
    // getters answer -4 for the missing object.
    if (!object) return -2;
    // Compiled before anything changes, so a text that fails leaves the old format in place.
    TFAttrValue* format = tfCompileReportExpr(r, text, TF_ATTR_FORMAT, false);
    if (!format) return -7;
    // The kind is the column's own type code, not the folded one of tfColumnTypeOf, and is set
    // before the object gets the format.
    format->formatKind = c->type;
    tfReplaceAttrValue(r->heap, &object->format, format);
    // A rich-text report without a window takes the other branch, as every other processing style
    // does.
    if (r->processing == kRichText && r->window)
        SendMessageW(r->window, kRichTextFormatChanged, WPARAM(column), 0);
    else
        tfInvalidateReportWindow(r, nullptr);
    return 0;
}

int16_t tfCopyColumnValidation(TFReportRecord* record, int32_t column, char16_t* buffer, int32_t length) {
    if (!buffer || length < 1) return -5;
    TFReportScope scope(record);
    TFReportRecord* r = scope.record();
    if (!r) return -5;
    const TFTableColumn* c = tfTableColumnOf(r, column);
    // The rule belongs to the table column, not to its layout object, so a column that is not
    // shown still answers and -4 does not occur.
    if (!c) return -2;
    copyOut(buffer, length, textOf(c->validationText));
    return 0;
}

int16_t tfColumnValidationLength(TFReportRecord* record, int32_t column) {
    TFReportScope scope(record);
    TFReportRecord* r = scope.record();
    if (!r) return -5;
    const TFTableColumn* c = tfTableColumnOf(r, column);
    if (!c) return -2;
    return int16_t(textOf(c->validationText).size());
}

int16_t tfReplaceColumnValidation(TFReportRecord* record, int32_t column, const char16_t* text) {
    if (!text) return -5;
    // The record is read at once, so it must not be null. The crosstab test comes first: a nested
    // crosstab answers -2, another nested report -5.
    if (record->processing == kCrosstab) return -2;
    if (isNested(record)) return -5;
    TFTableColumn* c = tfTableColumnOf(record, column);
    if (!c) return -2;
    // The rule gets a copy from the record's heap, so the caller's text need not outlive the call.
    char16_t* copy = zvshrPoolStrDup(record->heap, text, 0);
    return tfReplaceColumnRule(record, copy, TF_ATTR_BOOLEAN, c->validationText, c->validation) ? 0 : -7;
}

int16_t tfBorderStyleOf(TFReportRecord* record, int32_t column) {
    TFReportScope scope(record);
    TFReportRecord* r = scope.record();
    if (!r) return -5;
    if (!tfTableColumnOf(r, column)) return -2;
    TFColumnRecord* object = columnObjectOf(r, column);
    if (!object) return -4;
    if (!object->border) return 0;
    // The border is a compiled expression, so its value is worked out for the table's current row,
    // or row 0 without a table, and can differ from row to row.
    TFRecordAttrReport report(r, r->table ? r->table->currentRow : 0);
    return int16_t(tfEvalAttrLong(report.get(), object->border));
}

int16_t tfReplaceBorderStyle(TFReportRecord* record, int32_t column, int32_t style) {
    if (style < 0 || style > 6) return -5;
    TFReportScope scope(record);
    TFReportRecord* r = scope.record();
    if (!r) return -5;
    if (!tfTableColumnOf(r, column)) return -2;
    TFColumnRecord* object = columnObjectOf(r, column);
    if (!object) return -4;
    // One digit is enough because the range check above admits only 0 to 6: style 3 becomes the
    // text "3", compiled like any written attribute.
    const std::u16string number = std::u16string(1, char16_t(u'0' + style));
    TFAttrValue* border = tfCompileReportExpr(r, number.c_str(), TF_ATTR_WHOLE, false);
    if (!border) return -7;
    tfInvalidateReportWindow(r, nullptr);
    tfReplaceAttrValue(r->heap, &object->border, border);
    tfInvalidateReportWindow(r, nullptr);
    return 0;
}

int16_t tfHasValueList(TFReportRecord* record, int32_t column, int16_t* has) {
    // *has is written only when the answer is 0. An empty list text counts as no list, just like a
    // null one.
    if (record->processing == kRichText || !has) return -5;
    TFReportScope scope(record);
    TFReportRecord* r = scope.record();
    if (!r) return -5;
    const TFTableColumn* c = tfTableColumnOf(r, column);
    if (!c) return -2;
    *has = c->values && c->values[0] ? 1 : 0;
    return 0;
}

namespace {

// The entry's text as the value getters answer it.
int16_t valueEntry(TFReportRecord* record, int32_t column, int32_t index, std::u16string* text) {
    if (record->processing == kRichText) return -5;
    // Shared by the copy and length getters, so both give the same codes. The list text is parsed
    // anew on each call.
    TFReportScope scope(record);
    TFReportRecord* r = scope.record();
    if (!r) return -5;
    const TFTableColumn* c = tfTableColumnOf(r, column);
    if (!c) return -2;
    if (!c->values || !c->values[0]) return -4;
    std::vector<TFCodeEntry> entries = tfCodeTableEntries(c->values);
    // The test for less than 1 comes first, so a negative index never reaches the unsigned
    // conversion. In a list of three, 0 and 4 give -15, and 3 reads entries[2].
    if (index < 1 || size_t(index) > entries.size()) return -15;
    const TFCodeEntry& entry = entries[size_t(index) - 1];
    *text = entry.display + u"\t" + entry.data;
    return 0;
}

}  // namespace

int16_t tfCopyColumnValue(TFReportRecord* record, int32_t column, char16_t* buffer, int32_t length, int32_t index) {
    if (!buffer || length < 1) return -5;
    std::u16string text;
    int16_t answer = valueEntry(record, column, index, &text);
    // A column without a list still yields an empty string along with -4. Other failures leave the
    // buffer as it was.
    if (answer == -4) buffer[0] = 0;
    if (answer == 0) copyOut(buffer, length, text);
    return answer;
}

int16_t tfColumnValueLength(TFReportRecord* record, int32_t column, int32_t index) {
    std::u16string text;
    int16_t answer = valueEntry(record, column, index, &text);
    // The tab counts too: display "Yes" with data "Y" gives 5. A negative answer is an error code,
    // not a length.
    return answer == 0 ? int16_t(text.size()) : answer;
}

int16_t tfPutColumnValue(TFReportRecord* record, int32_t column, const char16_t* text, int32_t index) {
    if (!text) return -5;
    if (record->processing == kRichText || isNested(record)) return -5;
    if (record->processing == kCrosstab) return -2;
    TFTableColumn* c = tfTableColumnOf(record, column);
    if (!c) return -2;
    if (index < 1) return -15;
    std::vector<TFCodeEntry> entries = tfCodeTableEntries(c->values);
    std::u16string whole(text);
    // Only the first tab divides the text, so later ones stay in the data value. "Yes" alone
    // becomes display "Yes" and data "Yes".
    size_t tab = whole.find(u'\t');
    TFCodeEntry entry = tab == std::u16string::npos ? TFCodeEntry{whole, whole}
                                                    : TFCodeEntry{whole.substr(0, tab), whole.substr(tab + 1)};
    // The index does not leave gaps: with three entries, index 10 adds the fourth.
    if (size_t(index) > entries.size())
        entries.push_back(std::move(entry));
    else
        entries[size_t(index) - 1] = std::move(entry);
    // The whole list is written back as one new text from the record's heap, and the old text is
    // freed only after that copy is made.
    char16_t* values = zvshrPoolStrDup(record->heap, tfCodeTableText(entries).c_str(), 0);
    zvshrPoolFree(record->heap, c->values);
    c->values = values;
    // Must follow each change of the list text, so that what is kept of the column's old code
    // table is not used for the new entries.
    tfForgetColumnCodeTable(record, uint32_t(column));
    tfInvalidateReportWindow(record, nullptr);
    return 0;
}

int16_t tfClearColumnValues(TFReportRecord* record, int32_t column) {
    if (record->processing == kRichText) return -5;
    TFReportScope scope(record);
    TFReportRecord* r = scope.record();
    if (!r || r->processing == kCrosstab) return -5;
    TFTableColumn* c = tfTableColumnOf(r, column);
    if (!c) return -2;
    // With nothing to remove, the call ends before the table is forgotten or the window repainted.
    if (!c->values || !c->values[0]) return -4;
    zvshrPoolFree(r->heap, c->values);
    // The getters test this pointer to learn whether a list exists, so it must not keep pointing
    // at the freed text.
    c->values = nullptr;
    tfForgetColumnCodeTable(r, uint32_t(column));
    tfInvalidateReportWindow(r, nullptr);
    return 0;
}
