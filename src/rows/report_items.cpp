/*
 * Item access of the report (see report_items.h): the scope and query-mode frame
 * around the table's typed access, the computed-field dispatch, formatted reads and
 * the setting of items from text.
 */
#include "host/shr/datetime_readers.h"
#include "rows/report_items.h"

#include <cstring>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/display_format.h"
#include "host/shr/number_text.h"
#include "host/shr/wstr.h"
#include "model/dependency_lists.h"
#include "model/editor_slots.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/column_format.h"
#include "rows/computed_fields.h"
#include "rows/data_buffer.h"
#include "rows/item_access.h"
#include "rows/number_read.h"
#include "rows/row_hooks.h"
#include "rows/table_rows.h"

namespace {

// Reads and writes items by 1-based row and column. A TFItemFrame surrounds the access: it enters
// the nested scope, suspends query mode and puts both back at its end. Columns that are computed
// fields then go through the gComputed table of functions, mostly with a 0-based row, and the
// others to the table's typed access; computed fields refuse to be set. Stores into the primary
// buffer also notify aggregates or editors. TFItemReader and TFItemWriter keep one frame open over
// many items, and text is converted by column type before it is set.
int32_t fieldId(int32_t field) { return TF_COMPUTED_FIELD_FIRST - 1 + field; }

// Writes into the caller's buffer: with a capacity and no heap the engine fills what out points
// to. The row counts from 0.
int engineText(TFReportRecord* record, int32_t field, int32_t row, char16_t* out, uint32_t capacity) {
    return tfGetComputedFieldString(record, fieldId(field), &out, row, capacity, nullptr, 0);
}

int engineType(TFReportRecord* record, int32_t field) { return tfGetComputedFieldType(record, fieldId(field)); }

int engineIsNull(TFReportRecord* record, int32_t field, int32_t row, int* isNull) {
    // This engine call takes a 1-based row where the others here take a 0-based one. Item row 5
    // arrives as 4 and goes on as 5 again.
    return tfIsComputedFieldNull(record, fieldId(field), row + 1, isNull);
}

// Has no cheaper way than making the whole text: capacity 0 with a heap asks for an allocated one,
// which is counted and freed on the same heap.
int engineLength(TFReportRecord* record, int32_t field, int32_t row) {
    char16_t* text = nullptr;
    int rc = tfGetComputedFieldString(record, fieldId(field), &text, row, 0, record->heap, 0);
    // A negative result leaves before the text is touched, as it may still be null.
    if (rc < 0) return rc;
    int length = int(wcslen(text));
    zvshrPoolFree(record->heap, text);
    return length;
}

// The kind tells what out must point to: a double for 2, a TFDateTime for 3 to 5, a TFDecimal for
// 10. Any other kind returns 0 and leaves out as it was, so callers should not take 0 as proof of
// a value.
int engineValue(TFReportRecord* record, int32_t field, int32_t row, void* out, int valueKind) {
    switch (valueKind) {
    case 2: return tfGetComputedFieldDouble(record, fieldId(field), static_cast<double*>(out), row);
    case 3:
    case 4:
    case 5: return tfGetComputedFieldDateTime(record, fieldId(field), static_cast<TFDateTime*>(out), row);
    case 10: return tfGetComputedFieldDecimal(record, fieldId(field), static_cast<TFDecimal*>(out), row);
    default: return 0;
    }
}

const TFComputedFieldAccess kReportFields{engineText, engineType, engineIsNull, engineLength, engineValue};
// Never null, so callers test just the single function pointers. It is one setting for all
// reports, not one per record.
const TFComputedFieldAccess* gComputed = &kReportFields;

// Column 1003 is field 3; the engine functions above turn the field number back into an id with
// fieldId.
int32_t fieldOf(int32_t column) { return column - 1000; }

int computedText(TFReportRecord* record, int32_t row, int32_t column, char16_t* out, uint32_t capacity) {
    if (!gComputed->getText) return TF_ITEM_BAD_COLUMN;
    // Item rows count from 1 and the access functions from 0, hence row - 1.
    return gComputed->getText(record, fieldOf(column), row - 1, out, capacity);
}

}  // namespace

// The scope may hand back another record than the one given. record_ is the one to work on; outer_
// is kept because leaving needs the record that was entered with.
TFItemFrame::TFItemFrame(TFReportRecord* record, int flag) : outer_(record) {
    record_ = record ? tfNestedScopeEnter(record, flag) : nullptr;
    // Remembers whether this frame cleared the bit. A second frame on the same record inside this
    // one finds it clear already and leaves the restoring to the outer frame.
    if (record_ && (record_->state1 & TF_STATE1_QUERYMODE)) {
        record_->state1 &= ~TF_STATE1_QUERYMODE;
        switched_ = true;
    }
}

TFItemFrame::~TFItemFrame() {
    // Restored before the scope is left, while record_ is still the scope's record.
    if (switched_) record_->state1 |= TF_STATE1_QUERYMODE;
    if (outer_) tfNestedScopeLeave(outer_);
}

TFTableBlock* TFItemFrame::table() const { return record_->table; }

// To be tested before table(), which follows record_ without a check.
TFItemFrame::operator bool() const { return record_ && record_->table; }

// Null brings back the built-in functions. The pointer itself is kept, so the given table must
// live as long as it is set.
void tfSetComputedFieldAccess(const TFComputedFieldAccess* access) { gComputed = access ? access : &kReportFields; }

int tfReportGetItemLength(TFReportRecord* record, int32_t row, int32_t column, int kind, bool original) {
    TFItemFrame frame(record, 0);
    if (!frame) return -5;
    // For a computed field kind and original have no effect, here and in the other reads: its
    // value is not stored in a buffer.
    if (tfIsComputedFieldId(column))
        return gComputed->getLength ? gComputed->getLength(frame.record(), fieldOf(column), row - 1)
                                    : TF_ITEM_BAD_COLUMN;
    return tfItemGetLength(frame.table(), frame.record(), kind, row, column, original);
}

int tfReportGetItemString(TFReportRecord* record, int32_t row, int32_t column, char16_t* out, uint32_t capacity,
                          int kind, bool original) {
    TFItemFrame frame(record, 0);
    if (!frame) return -5;
    if (tfIsComputedFieldId(column)) return computedText(frame.record(), row, column, out, capacity);
    return tfItemGetTextEx(frame.table(), frame.record(), kind, row, column, &out, original, capacity, nullptr,
                           nullptr, 0);
}

int tfReportGetItemText(TFReportRecord* record, int32_t row, int32_t column, char16_t** text, uint32_t capacity,
                        ZVHeap* heap, ZVGroup group) {
    // Capacity 0 asks for an allocated text, which needs a heap; any other capacity means that
    // *text already points to a buffer of that size.
    if (!text || (capacity == 0 && !heap)) return -5;
    TFItemFrame frame(record, 0);
    if (!frame) return -5;
    if (tfIsComputedFieldId(column)) {
        if (capacity > 0) return computedText(frame.record(), row, column, *text, capacity);
        // getText can only fill a given buffer, so an allocated text is asked of the engine
        // directly, whatever table gComputed points to. The engine takes the column itself as the
        // id.
        return tfGetComputedFieldString(frame.record(), column, text, row - 1, 0, heap, group);
    }
    return tfItemGetTextEx(frame.table(), frame.record(), TF_BUFFER_PRIMARY, row, column, text, false, capacity,
                           nullptr, heap, group);
}

int tfReportGetItemFormatted(TFReportRecord* record, int32_t row, int32_t column, char16_t* out, uint32_t capacity,
                             int kind, bool original) {
    // The first character is cleared at once, so a failure further on leaves an empty text; a
    // buffer of size 0 has no room even for that.
    if (capacity == 0) return -5;
    out[0] = 0;
    TFItemFrame frame(record, 0);
    if (!frame) return -5;
    if (tfIsComputedFieldId(column)) return computedText(frame.record(), row, column, out, capacity);
    return tfFormatColumnItem(frame.record(), kind, row, column, original, out, capacity - 1);
}

int tfReportGetItemStatus(TFReportRecord* record, int32_t row, int32_t column, int kind) {
    TFItemFrame frame(record, 0);
    if (!frame) return -5;
    // Column 0 stands for the row as a whole, in reading and in setting a status.
    if (column == 0) return tfRowGetStatus(frame.table(), frame.record(), kind, row);
    return tfItemGetStatus(frame.table(), frame.record(), kind, row, column);
}

int tfReportSetItemStatus(TFReportRecord* record, int32_t row, int32_t column, int kind, int status) {
    // Calls that change items enter the scope with flag 1, those that read with 0.
    TFItemFrame frame(record, 1);
    if (!frame) return -5;
    if (column == 0) return tfRowSetStatus(frame.table(), frame.record(), kind, row, status);
    return tfItemSetStatus(frame.table(), frame.record(), kind, row, column, status);
}

int tfReportGetItemType(TFReportRecord* record, int32_t column) {
    TFItemFrame frame(record, 0);
    if (!frame) return -5;
    if (tfIsComputedFieldId(column))
        return gComputed->getType ? gComputed->getType(frame.record(), fieldOf(column))
                                               : TF_ITEM_BAD_COLUMN;
    uint16_t type = tfGetColumnTypeCode(frame.table(), column);
    // 0xFFFE is the type code of a column the table does not have, so it must not pass as a type.
    return type == 0xFFFE ? int(TF_ITEM_BAD_COLUMN) : int(type);
}

int tfReportIsItemNull(TFReportRecord* record, int32_t row, int32_t column, int kind, bool original, int* isNull) {
    TFItemFrame frame(record, 0);
    if (!frame) return -5;
    if (tfIsComputedFieldId(column))
        return gComputed->isNull ? gComputed->isNull(frame.record(), fieldOf(column), row - 1, isNull)
                                              : TF_ITEM_BAD_COLUMN;
    return tfItemIsNull(frame.table(), frame.record(), kind, row, column, original, isNull);
}

int tfReportGetItemValue(TFReportRecord* record, int32_t row, int32_t column, void* out, int valueKind, int kind,
                         bool original) {
    // The reader lives for this one call; a loop over many items saves entering the scope each
    // time by keeping its own.
    return TFItemReader(record, kind, original).Value(row, column, out, valueKind);
}

int tfReportSetItem(TFReportRecord* record, int32_t row, int32_t column, int kind, const void* value,
                    int valueKind) {
    TFItemFrame frame(record, 1);
    if (!frame) return -5;
    if (tfIsComputedFieldId(column)) return TF_ITEM_BAD_COLUMN;
    int rc = tfSetItemRaw(frame.table(), frame.record(), kind, valueKind, row, column, value);
    // Only a successful store into the primary buffer is announced, since the aggregates cover
    // just its rows. Both hooks count rows from 0, so item row 5 is announced as 4.
    if (rc == TF_ITEM_OK && kind == TF_BUFFER_PRIMARY) {
        tfRecalcAfterChange(frame.record(), uint32_t(row - 1), uint32_t(column));
        tfItemChanged(frame.record(), row - 1, uint16_t(column));
    }
    return rc;
}

int tfReportSetItemNull(TFReportRecord* record, int32_t row, int32_t column, int kind) {
    TFItemFrame frame(record, 1);
    if (!frame) return -5;
    if (tfIsComputedFieldId(column)) return TF_ITEM_BAD_COLUMN;
    uint16_t type = tfGetColumnTypeCode(frame.table(), column);
    if (type == 0xFFFE) return TF_ITEM_BAD_COLUMN;
    // Type 6 is set through kind 1, every other type through its own number. Assign follows the
    // same rule for a null value.
    int valueKind = type == 6 ? 1 : type;
    int rc = tfItemSetNull(frame.table(), frame.record(), kind, valueKind, row, column);
    if (rc == TF_ITEM_OK && kind == TF_BUFFER_PRIMARY) {
        tfRecalcAfterChange(frame.record(), uint32_t(row - 1), uint32_t(column));
        tfItemChanged(frame.record(), row - 1, uint16_t(column));
    }
    return rc;
}

// Does the lookups once for all later Assign calls: the buffer, the reports showing the rows and,
// unless each change is to be announced, the item every report's editor stands on. These positions
// are not refreshed, so a writer should not be kept while the current row or edit item moves.
TFItemWriter::TFItemWriter(TFReportRecord* record, int kind, TFItemStore how, TFItemNotice notice)
    : frame_(record, 1), kind_(kind), how_(how), eachChange_(notice == TFItemNotice::EachChange) {
    if (!frame_) return;
    buffer_ = tfBufferByKind(frame_.table(), kind);
    if (kind != TF_BUFFER_PRIMARY) return;
    showing_ = tfReportsShowingRows(frame_.record());
    if (eachChange_) return;
    for (TFReportRecord* report : showing_) {
        const TFTableBlock* table = report->table;
        // Passes over reports that have nobody to tell: no hook, no current row, or an edit index
        // past the last object.
        if (!report->editorHooks || !report->editorHooks->itemChanged || !table || table->currentRow < 0 ||
            table->editCurrent >= table->editCount)
            continue;
        const TFColumnRecord* current = table->editObjects[table->editCurrent];
        // A detail may span several rows, so the edited row is the current one plus the object's
        // offset: 4 + 1 = 5, which an Assign to item row 6 matches.
        edited_.push_back({report, table->currentRow + current->rowInDetail, current->columnId});
    }
}

// Returns the first error and stores nothing then. Unlike tfReportSetItem it makes no
// tfRecalcAfterChange call of its own.
int TFItemWriter::Assign(int32_t row, int32_t column, const void* value, int valueKind) {
    if (!frame_) return -5;
    if (tfIsComputedFieldId(column)) return TF_ITEM_BAD_COLUMN;
    // A null value says nothing of its kind, so the column's type replaces whatever the caller
    // passed.
    if (!value) {
        const uint16_t type = tfGetColumnTypeCode(frame_.table(), column);
        if (type == 0xFFFE) return TF_ITEM_BAD_COLUMN;
        valueKind = type == 6 ? 1 : type;
    }
    if (const int rc = tfItemLocate(frame_.table(), buffer_, row, column)) return rc;
    const int rc =
        tfBufferSetItem(frame_.record(), buffer_, valueKind, uint32_t(row - 1), uint32_t(column), value, how_);
    if (rc != TF_ITEM_OK || kind_ != TF_BUFFER_PRIMARY) return rc;
    if (eachChange_) {
        tfItemChangedIn(showing_, row - 1, uint16_t(column));
        return rc;
    }
    // Editors hear only of a change to the very item they stand on, which keeps a bulk store from
    // calling hooks for every item.
    for (const EditedItem& item : edited_)
        if (item.row == row - 1 && item.column == column)
            item.report->editorHooks->itemChanged(item.report, item.row, item.column);
    return rc;
}

int tfReportAssignItem(TFReportRecord* record, int32_t row, int32_t column, int kind, const void* value,
                       int valueKind, TFItemStore how) {
    // Builds the frame and the list of showing reports for a single item; many stores in a row are
    // better made through one TFItemWriter.
    return TFItemWriter(record, kind, how).Assign(row, column, value, valueKind);
}

TFItemReader::TFItemReader(TFReportRecord* record, int kind, bool original)
    : frame_(record, 0), original_(original) {
    if (frame_) buffer_ = tfBufferByKind(frame_.table(), kind);
}

int TFItemReader::Value(int32_t row, int32_t column, void* out, int valueKind) {
    if (!frame_) return -5;
    if (tfIsComputedFieldId(column))
        return gComputed->getValue ? gComputed->getValue(frame_.record(), fieldOf(column), row - 1, out, valueKind)
                                   : TF_ITEM_BAD_COLUMN;
    if (const int rc = tfItemLocate(frame_.table(), buffer_, row, column)) return rc;
    // Takes the 1-based row as it is, whereas tfBufferSetItem in the writer takes a 0-based one.
    return tfBufferGetByKind(buffer_, valueKind, row, column, out, original_);
}

int TFItemReader::Text(int32_t row, int32_t column, TFTextSink take, void* context) {
    if (!frame_) return -5;
    // The sink is fed from the buffer, where a computed field has no text; tfReportGetItemString
    // reads those.
    if (tfIsComputedFieldId(column)) return TF_ITEM_BAD_COLUMN;
    if (const int rc = tfItemLocate(frame_.table(), buffer_, row, column)) return rc;
    return tfBufferReadText(buffer_, row, column, original_, take, context);
}

// The pointer leads into this object or, for kind 1, to the caller's text, so both must outlive
// its use. With no converted value it is null.
const void* TFItemTextValue::value() const {
    switch (valueKind) {
    case 1: return text;
    case 2: return &number;
    case 3: case 4: case 5: return &dateTime;
    case 10: return &decimal;
    case 13: return &unsignedLong;
    default: return nullptr;
    }
}

// type is the column's type, valueKind the kind of the converted value, 0 when there is none. A
// null text succeeds with valueKind 0, and a text that cannot be read gives -5 with valueKind
// still 0.
int tfReportItemValueFromText(TFReportRecord* record, int32_t column, const char16_t* text, TFItemTextValue* out) {
    *out = TFItemTextValue{};
    const int type = tfReportGetItemType(record, column);
    if (type < 0) return type;
    out->type = type;
    out->text = text;
    if (!text) return 0;
    switch (type) {
    case 1: out->valueKind = 1; return 0;
    // Types 2, 11 and 12 share the double, so they are all set with kind 2 and not with their own
    // number.
    case 2: case 11: case 12: {
        char16_t c[128];
        if (zvshrNumberTextToC(c, 128, text) != ZV_NUMBER_TEXT_OK || !tfReadCNumber(c, &out->number)) return -5;
        out->valueKind = 2;
        return 0;
    }
    case 3: case 4: case 5: {
        int kind = type == 3 ? ZV_DATETIME_KIND_DATETIME : type == 4 ? ZV_DATETIME_KIND_DATE : ZV_DATETIME_KIND_TIME;
        if (zvshrReadReportItemDateTime(&out->dateTime, text, kind) != ZV_DATETIME_OK) return -5;
        out->valueKind = type;
        return 0;
    }
    case 10:
        if (zvshrDecimalFromText(&out->decimal, text) != ZV_DECIMAL_OK) return -5;
        out->valueKind = 10;
        return 0;
    case 13:
        if (zvshrTextToULong(text, &out->unsignedLong) != ZV_NUMBER_TEXT_OK) return -5;
        out->valueKind = 13;
        return 0;
    // A type without a conversion is no error: it returns 0 with valueKind left at 0.
    default: return 0;
    }
}

int tfReportSetItemFromText(TFReportRecord* record, int32_t row, int32_t column, const char16_t* text, int kind) {
    TFItemTextValue value;
    const int converted = tfReportItemValueFromText(record, column, text, &value);
    // The column is checked before the null case, so a bad column reports its error even when the
    // text is null.
    if (converted < 0) return converted;
    if (!text) return tfReportSetItemNull(record, row, column, kind);
    // Nothing was converted for this type, so nothing is stored, yet the call returns 0.
    if (!value.valueKind) return 0;
    return tfReportSetItem(record, row, column, kind, value.value(), value.valueKind);
}
