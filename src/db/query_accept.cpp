/*
 * Acceptance in query mode (tfAcceptQueryText, query_mode.h): the text typed into a
 * criteria cell is parsed as the criterion of its column and row, offered to the owner
 * through the item-changed event, and kept as typed in the cell. A text that is no
 * criterion goes through the item-error procedure ("Specified criterion is invalid.",
 * or the message of a column that requires criteria).
 */
#include <string>

#include "db/query_mode.h"
#include "host/shr/live_registry.h"
#include "host/shr/wstr.h"
#include "model/dependency_lists.h"
#include "model/editor_slots.h"
#include "model/event_sender.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/item_error.h"
#include "rows/table_rows.h"
#include "rows/text_to_value.h"
#include "tf_accept.h"

namespace {

void settle(TFReportRecord* record) { record->editFlags &= ~TF_EDIT_TEXT_CHANGED; }

// The criterion the in-place editor holds (null when it is empty): false when no
// editor holds an edit.
bool editorText(TFReportRecord* record, char16_t** text) {
    *text = nullptr;
    return record->editorHooks && record->editorHooks->editText && record->editorHooks->editText(record, text);
}

bool isNumericType(uint8_t type) {
    return type == TF_COL_NUMBER || type == TF_COL_DECIMAL || type == TF_COL_REAL || type == TF_COL_LONG ||
           type == TF_COL_ULONG;
}

// A word that would read as part of the grammar, typed alone, is a value: "'or'".
std::u16string quotedKeyword(const std::u16string& text) {
    for (const char16_t* word : {u"and", u"or", u"in", u"like"})
        if (_wcsicmp(text.c_str(), word) == 0) return u"'" + text + u"'";
    return text;
}

// Parses the criterion; a numeric column's text is tried once more with the regional
// decimal separator read as ".".
int parse(TFReportRecord* record, std::u16string& text, uint32_t column, uint32_t row) {
    const int rc = tfQuerySetCriterionText(record, text.c_str(), column, row);
    const char16_t separator = record->decimalChar;
    if (rc != 1 || !isNumericType(record->table->columns[column].type) || separator == 0 || separator == u'.' ||
        text.find(separator) == std::u16string::npos)
        return rc;
    std::u16string dotted = text;
    for (char16_t& c : dotted)
        if (c == separator) c = u'.';
    return tfQuerySetCriterionText(record, dotted.c_str(), column, row);
}

}  // namespace

int tfAcceptQueryText(TFReportRecord* record, char16_t* handed, int32_t) {
    ZVHeap* heap = record->heap;
    TFTableBlock* table = record->table;
    TFTableRows* rows = tfTableRows(table);
    TFQueryMode* q = tfQueryModeOf(record);
    if ((record->editFlags & TF_EDIT_NO_ACCEPT) || q == nullptr || rows == nullptr ||
        table->editCurrent >= table->editCount) {
        if (handed != nullptr) zvshrPoolFree(heap, handed);
        return 1;
    }
    // A text handed in counts as typed; else the editor's text, when it was edited.
    if (handed == nullptr) {
        if (!(record->editFlags & TF_EDIT_TEXT_CHANGED) || !editorText(record, &handed)) {
            settle(record);
            return 1;
        }
        if (handed == nullptr) handed = zvshrPoolStrDup(heap, u"", 0);
    }
    std::u16string text = handed;
    zvshrPoolFree(heap, handed);
    const TFColumnRecord* object = table->editObjects[table->editCurrent];
    const int64_t row64 = int64_t(table->currentRow) + object->rowInDetail;
    const uint32_t column = object->columnId;
    TFDataBuffer* primary = rows->primary;
    if (row64 < 0 || row64 >= int64_t(primary->rowCount()) || column < 1 || column >= q->columnCount()) {
        settle(record);
        return 1;
    }
    const uint32_t row = uint32_t(row64);
    bool isNull = _wcsicmp(text.c_str(), u"null!") == 0 || (text.empty() && tfEditStyleNilIsNull(object->editStyle));
    if (isNull) text.clear();
    if (!text.empty() && text[0] != u'\'') text = quotedKeyword(text);

    const TFCriterionTokens before = q->slot(column, row);
    const int rc = parse(record, text, column, row);
    if (rc != 0) {
        const int answer = tfReportItemError(record, text.c_str(), object, row, column, rc == 2 ? 1 : 0);
        if (!zvshrLiveContains(record)) return 0;
        if (answer == TF_ITEM_ERROR_MESSAGE || answer == TF_ITEM_ERROR_REFUSE) return 0;
        if (answer == TF_ITEM_ERROR_LEAVE) {
            q->slot(column, row).clear();
            text.clear();
            isNull = true;
        }
    }
    const uint32_t changesBefore = rows->rowChanges;
    bool gone = false;
    const int answer = tfItemChangedEvent(record, object, row, column, isNull ? nullptr : text.c_str(), &gone);
    if (gone) return 0;
    if (answer == 1) {
        q->slot(column, row) = before;
        const int error = tfReportItemError(record, text.c_str(), object, row, column, 0);
        if (!zvshrLiveContains(record)) return 0;
        if (error != TF_ITEM_ERROR_LEAVE) return 0;
        settle(record);
        return 1;
    }
    if (answer == 2 || rows->rowChanges != changesBefore) {
        if (rows->rowChanges == changesBefore) q->slot(column, row) = before;
        settle(record);
        return 1;
    }
    primary->PutItem(row, column, isNull ? nullptr : text.c_str());
    tfItemChanged(record, int32_t(row), uint16_t(column), record);
    settle(record);
    return 1;
}
