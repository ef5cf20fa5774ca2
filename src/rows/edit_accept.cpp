/*
 * Edit acceptance: the single road by which the text of an edit becomes an item
 * value (tfAcceptText, declared with the row store's hooks in row_hooks.h). The
 * current item is the edit list's current column object on the table's current
 * row. The text is turned into null where the edit style says so, converted and
 * checked by column type with the column's rules (text_to_value.h), offered to the
 * owner through the item-changed event, and stored with the row's statuses.
 *
 * The edit-text-changed flag of the record is the only memory of a pending edit:
 * every outcome that settles the item clears it; a refusal leaves it set, so that
 * the edit stays on the item. In query mode the text is handed to query mode as a
 * criterion instead.
 */
#include <cstring>

#include "host/shr/live_registry.h"
#include "host/shr/wstr.h"
#include "model/dependency_lists.h"
#include "model/editor_slots.h"
#include "model/event_sender.h"
#include "model/jump_frame.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "rows/column_format.h"
#include "rows/data_buffer.h"
#include "rows/item_error.h"
#include "rows/query_criteria.h"
#include "rows/row_hooks.h"
#include "rows/table_rows.h"
#include "rows/text_to_value.h"
#include "tf_accept.h"

namespace {

constexpr uint32_t kDisplayCapacity = 512;

// The item being edited.
struct EditItem {
    TFReportRecord* record;
    TFDataBuffer* primary;
    const TFColumnRecord* object;
    uint32_t row;       // 0-based in the primary buffer
    uint32_t column;
    uint32_t style;
};

// The pending text of the in-place editor, as a copy on the report heap (null for the
// null value): false when no editor holds an edit. The editors belong to the
// control (a window-less report's slots keep pending texts in their place).
bool editWindowText(TFReportRecord* record, char16_t** text) {
    *text = nullptr;
    return record->editorHooks && record->editorHooks->editText && record->editorHooks->editText(record, text);
}

bool itemIsNull(const EditItem& item) {
    const void* value = item.primary->GetItem(item.row, item.column);
    if (value == nullptr) return true;
    item.primary->ReleaseItem(item.column, value);
    return false;
}

void settle(TFReportRecord* record) { record->editFlags &= ~TF_EDIT_TEXT_CHANGED; }

void freeText(TFReportRecord* record, char16_t* text) {
    if (text != nullptr) zvshrPoolFree(record->heap, text);
}

// The new value as the column shows it, for the message of a refusal by the owner.
char16_t* displayText(const EditItem& item, const void* value) {
    TFReportRecord* record = item.record;
    char16_t out[kDisplayCapacity + 1] = {};
    tfFormatColumnValue(record, item.column, int32_t(item.row), value, out, kDisplayCapacity);
    return zvshrPoolStrDup(record->heap, out, 0);
}

// Stores the value (null for null; taken over) in the item: a timestamp column is the
// server's and keeps its value. False when the store failed (the value is freed).
bool store(const EditItem& item, void* value) {
    TFReportRecord* record = item.record;
    if (record->table->columns[item.column].type == TF_COL_TIMESTAMP) {
        freeText(record, static_cast<char16_t*>(value));
        return true;
    }
    // A report that shows another's rows stores a copy: the rows live on the owner's
    // heap, the value on this report's.
    if (item.primary->record() != record) {
        const bool stored = item.primary->PutItemTracked(item.row, item.column, value);
        if (value) zvshrPoolFree(record->heap, value);
        if (!stored) return false;
    } else if (!item.primary->SetItemTracked(item.row, item.column, value)) {
        return false;
    }
    tfRecalcAfterChange(record, item.row, item.column);
    tfItemChanged(record, int32_t(item.row), uint16_t(item.column), record);
    return true;
}

// Offers the change to the owner and stores it (steps after the conversion). The
// value (null: the item becomes null) is taken over; the text is the event's copy.
int offerAndStore(const EditItem& item, void* value, const char16_t* eventText) {
    TFReportRecord* record = item.record;
    TFTableRows* rows = tfTableRows(record->table);
    const uint32_t changesBefore = rows->rowChanges;
    bool gone = false;
    const int answer = tfItemChangedEvent(item.record, item.object, item.row, item.column, eventText, &gone);
    if (gone) return 0;
    if (answer == 1) {
        char16_t* shown = displayText(item, value);
        freeText(record, static_cast<char16_t*>(value));
        const int error = tfReportItemError(record, shown, item.object, item.row, item.column, 0);
        if (!zvshrLiveContains(record)) return 0;
        freeText(record, shown);
        if (error != TF_ITEM_ERROR_LEAVE) return 0;
        settle(record);   // the user leaves the item: the refused edit ends with it
        return 1;
    }
    if (answer == 2 || rows->rowChanges != changesBefore) {
        settle(record);
        freeText(record, static_cast<char16_t*>(value));
        return 1;
    }
    if (!store(item, value)) return 0;
    settle(record);
    return 1;
}

// A required item left null without an edit: the item-error procedure decides.
int requiredLeftNull(const EditItem& item) {
    const int answer = tfReportItemError(item.record, nullptr, item.object, item.row, item.column, 1);
    return answer == TF_ITEM_ERROR_LEAVE || answer == TF_ITEM_ERROR_TAKE ? 1 : 0;
}

// Marks the record as accepting for the guard's lifetime. An owner's handler that
// inserts, deletes or sorts rows asks for acceptance again; the edit being accepted
// must not be taken a second time from inside its own events.
class AcceptingGuard {
public:
    explicit AcceptingGuard(TFReportRecord* record) : record_(record) { record->editFlags |= TF_EDIT_ACCEPTING; }
    ~AcceptingGuard() {
        if (zvshrLiveContains(record_)) record_->editFlags &= ~TF_EDIT_ACCEPTING;
    }
    AcceptingGuard(const AcceptingGuard&) = delete;
    AcceptingGuard& operator=(const AcceptingGuard&) = delete;

private:
    TFReportRecord* record_;
};

// The acceptance itself (tfAcceptText), outside any other acceptance.
int acceptText(TFReportRecord* record, char16_t* text) {
    TFTableBlock* table = record->table;
    TFTableRows* rows = table != nullptr ? tfTableRows(table) : nullptr;
    const bool idle = (record->editFlags & (TF_EDIT_NO_ACCEPT | TF_EDIT_NO_ACCEPT_TOO)) || table == nullptr ||
                      rows == nullptr || rows->primary == nullptr || table->editCurrent >= table->editCount;
    if (idle) {
        freeText(record, text);
        return 1;
    }
    const TFColumnRecord* object = table->editObjects[table->editCurrent];
    const int64_t row = int64_t(table->currentRow) + object->rowInDetail;
    // Criteria of query mode are not items: no value is accepted there.
    if (row < 0 || row >= int64_t(rows->primary->rowCount()) || (record->state1 & TF_STATE1_QUERYMODE) ||
        object->columnId < 1 || object->columnId >= table->descriptorCount ||
        (rows->primary->row(uint32_t(row))->trailer.status & TF_ROW_DELETED)) {
        freeText(record, text);
        return 1;
    }
    EditItem item{record, rows->primary, object, uint32_t(row), object->columnId, object->editStyle};

    // Without an editor no typed text waits: nothing counts as changed.
    if (text == nullptr && !editWindowText(record, &text)) settle(record);
    if (text != nullptr && (_wcsicmp(text, u"null!") == 0 || (text[0] == 0 && tfEditStyleNilIsNull(item.style)))) {
        freeText(record, text);
        text = nullptr;
    }
    const bool required = tfEditStyleRequired(item.style);
    if ((record->editFlags & TF_EDIT_TEXT_CHANGED) == 0) {
        freeText(record, text);
        if (required && itemIsNull(item)) return requiredLeftNull(item);
        return 1;
    }

    const uint8_t type = table->columns[item.column].type;
    if (text != nullptr && text[0] == 0 && type == TF_COL_DECIMAL && (item.style & TF_STYLE_EDITMASK)) {
        // An emptied mask of a decimal: null, unless nothing would change or null is
        // not allowed; then the old value stays and the user may leave.
        freeText(record, text);
        if (itemIsNull(item) || required) {
            settle(record);
            return 1;
        }
        return offerAndStore(item, nullptr, nullptr);
    }

    const bool hadText = text != nullptr;
    char16_t* eventText = hadText ? zvshrPoolStrDup(record->heap, text, 0) : nullptr;
    int accepted = 1;
    void* value = tfTextToItemValue(record, text, item.row, item.column, object, &accepted, TF_NUMBER_FORM_REGIONAL,
                                    0, 0);
    if (!zvshrLiveContains(record)) return 0;
    int answer;
    if (value != nullptr) {
        answer = offerAndStore(item, value, eventText);
        if (!zvshrLiveContains(record)) return 0;
    } else if (hadText || itemIsNull(item) || required || accepted == 0) {
        // Unchanged, refused, or null where null is already there or not allowed. A
        // null the rule refused keeps the old value, whatever the style.
        if (accepted == 1) settle(record);
        answer = accepted;
    } else {
        answer = offerAndStore(item, nullptr, nullptr);
        if (!zvshrLiveContains(record)) return 0;
    }
    freeText(record, eventText);
    return answer;
}

}  // namespace

bool tfStoreAcceptedValue(TFReportRecord* record, uint32_t row, uint32_t column, void* value) {
    TFTableRows* rows = record->table ? tfTableRows(record->table) : nullptr;
    if (!rows || !rows->primary || row >= rows->primary->rowCount() || column < 1 ||
        column >= record->table->descriptorCount) {
        if (value) zvshrPoolFree(record->heap, value);
        return false;
    }
    return store(EditItem{record, rows->primary, nullptr, row, column, 0}, value);
}

int tfAcceptText(TFReportRecord* record, char16_t* text, int32_t dropDownRow) {
    if (record == nullptr) return 1;
    if (record->editFlags & TF_EDIT_ACCEPTING) {
        freeText(record, text);
        return 1;
    }
    AcceptingGuard guard(record);
    // In query mode the text is a criterion, which query mode parses and stores.
    TFTableRows* rows = tfTableRows(record->table);
    if ((record->state1 & TF_STATE1_QUERYMODE) && rows != nullptr && rows->criteria != nullptr)
        return rows->criteria->AcceptText(record, text, dropDownRow);
    return acceptText(record, text);
}

namespace {

// The edit handed in ends with the call, whatever its outcome (the item keeps its
// value when it was refused).
class HandedInEdit {
public:
    explicit HandedInEdit(TFReportRecord* record) : record_(record) { record->editFlags |= TF_EDIT_TEXT_CHANGED; }
    ~HandedInEdit() {
        if (zvshrLiveContains(record_)) record_->editFlags &= ~TF_EDIT_TEXT_CHANGED;
    }
    HandedInEdit(const HandedInEdit&) = delete;
    HandedInEdit& operator=(const HandedInEdit&) = delete;

private:
    TFReportRecord* record_;
};

}  // namespace

int tfAcceptAsTyped(TFReportRecord* record, const char16_t* text) {
    HandedInEdit edit(record);
    // The null value is handed in as a user types it: a null text would ask for the
    // edit window's text instead.
    char16_t* copy = zvshrPoolStrDup(record->heap, text != nullptr ? text : u"null!", 0);
    try {
        TFJumpFrameGuard frame(record);
        return tfAcceptText(record, copy, 0);
    } catch (const TFJump&) {
        return 0;
    }
}
