/*
 * Data assigned by property path: host values converted to items and stored through
 * the rows' item accessors, rows appended (with their columns' initial values) when an
 * assignment reaches past the last row, a whole buffer replaced by an array of rows.
 * Current values of the primary buffer are stored as edits are (the first original
 * kept, the row marked modified); original values and the rows of the delete and
 * filter buffers are replaced in place. Once stored, the report recalculates and lays
 * its rows out as the shape of the assignment asks.
 */
#include "api/path_data.h"

#include "api/path_target.h"
#include "base/integer_from_number.h"
#include "host/vm/array.h"
#include "host/vm/call.h"
#include "model/dependency_lists.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/rows_changed.h"
#include "model/table_block.h"
#include "model/window_repaint.h"
#include "rows/data_buffer.h"
#include "rows/item_access.h"
#include "rows/report_items.h"
#include "rows/row.h"
#include "rows/row_hooks.h"
#include "rows/row_insert.h"
#include "rows/row_operations.h"
#include "rows/row_sharing.h"
#include "rows/table_rows.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <optional>
#include <vector>

namespace {

// What an assignment names: the data with two indexes (one item), a column over rows,
// the data otherwise (a row, a block, the whole buffer) or the selected rows.
enum class Shape { Item, Column, Data, Selected };

struct Assignment {
    ZVVM* vm;
    TFReportRecord* record;
    int buffer;
    TFItemStore how;
    Shape shape = Shape::Data;
    uint32_t firstRow = 1, lastRow = 1;       // from 1
    int32_t firstColumn = 1, lastColumn = 1;
    bool column = false;                      // one column over rows
    bool wholeBuffer = false;
    uint32_t stored = 0;                      // items stored so far
    uint32_t storedRow = 0;                   // the last one stored (row from 1)
    int32_t storedColumn = 0;
    std::vector<int> types = {};              // the type code of each column (from 1), asked once
    std::optional<TFItemWriter> writer = {};  // made at the first store, after the rows are there
    int32_t columns() const { return lastColumn - firstColumn + 1; }
    // Rows, blocks, whole buffers and selected rows tell their changes once, when
    // stored; the editors open on their items follow item by item.
    TFItemNotice notice() const {
        return shape == Shape::Data || shape == Shape::Selected ? TFItemNotice::EditorsOnly
                                                                : TFItemNotice::EachChange;
    }
    int typeOf(int32_t c) const {
        if (c >= 1 && size_t(c) < types.size()) return types[size_t(c)];
        return tfReportGetItemType(record, c);
    }
};

constexpr uint16_t kRichTextStyle = 7;

int bufferOf(uint16_t flags) {
    if (flags & TF_OS_DELETE) return TF_BUFFER_DELETE;
    if (flags & TF_OS_FILTER) return TF_BUFFER_FILTER;
    return TF_BUFFER_PRIMARY;
}

int32_t lastColumnOf(const TFReportRecord* record) {
    return record->table && record->table->descriptorCount > 0 ? record->table->descriptorCount - 1 : 0;
}

bool carriesValues(int type) { return type != TF_COL_BLOB && type != TF_COL_BLOB2 && type != 9 && type >= 0; }

bool isArray(const ZVVMHostValue& v) { return (v.flags & ZVVM_FLAG_ARRAY) != 0; }
bool isObject(const ZVVMHostValue& v) {
    return (v.type & 0xC000) && (v.flags & 0x1C00) == 0x0C00 && !(v.flags & 0x80);
}

// The status bits of the assignment's new rows besides new: a row of the delete buffer
// is a deleted row; the rows that replace a whole delete or filter buffer count as
// changed too, so that an update sends them.
uint16_t newRowStatus(const Assignment& a) {
    uint16_t status = a.buffer == TF_BUFFER_DELETE ? TF_ROW_DELETED : 0;
    if (a.wholeBuffer && !a.column && a.buffer != TF_BUFFER_PRIMARY) status |= TF_ROW_MODIFIED;
    return status;
}

// After an assignment of rows failed at `row` (from 1): the renewed rows (the first
// `renewed`) from there on still hold items of the rows they replaced, which get the
// initial values a new row has (those of the failing row stored before it stay).
void resetUnstored(Assignment& a, uint32_t row, uint32_t renewed) {
    a.writer.reset();
    for (uint32_t r = row; r <= renewed; ++r) {
        const uint32_t first = a.stored > 0 && a.storedRow == r ? uint32_t(a.storedColumn) + 1 : 1;
        tfResetToInitialValues(a.record, a.buffer, r - 1, first);
    }
}

// Appends rows of initial values until the buffer holds row `last` (from 1), marked new
// (and as below). The row array grows first, at once, so that a growth it cannot take
// appends nothing.
int ensureRows(Assignment& a, uint64_t last) {
    a.writer.reset();   // rows are appended outside the stores' frame
    if (last > uint64_t(INT32_MAX)) return -6;
    TFTableBlock* table = a.record->table;
    TFDataBuffer* buffer = a.buffer == TF_BUFFER_DELETE ? tfDeleteBufferOf(table) : tfBufferByKind(table, a.buffer);
    if (!buffer && !tfTableRowsOf(a.record)) return -4;
    if (!buffer) buffer = tfBufferByKind(table, a.buffer);
    if (!buffer) return -4;
    const uint32_t before = buffer->rowCount();
    if (last <= before) return 0;
    if (last > buffer->capacity()) {
        const uint64_t shortfall = last - buffer->capacity();
        if (shortfall + 101 > UINT32_MAX || !buffer->TryReserve(uint32_t(shortfall + 101))) return -4;
    }
    const uint16_t status = newRowStatus(a);
    TFRowsChangeBatch batch(a.record);
    while (buffer->rowCount() < last) {
        if (tfSetInitialValues(a.record, a.buffer) < 0) {
            tfDiscardRows(a.record, int32_t(before) + 1, int32_t(buffer->rowCount()), a.buffer);
            return -4;
        }
        buffer->row(buffer->rowCount() - 1)->trailer.status |= status;
    }
    return 0;
}

// Stores one value into an item (row from 1): 0, -3 for a value the column does not take.
int storeItem(Assignment& a, const ZVVMHostValue& value, uint32_t row, int32_t column) {
    if (isArray(value) || isObject(value) || value.type == ZVVM_BOOLEAN || value.type == ZVVM_BLOB ||
        value.type == ZVVM_STRUCT)
        return -3;
    const int type = a.typeOf(column);
    const int32_t r = int32_t(row);
    auto put = [&](const void* data, int kind) {
        if (!a.writer) a.writer.emplace(a.record, a.buffer, a.how, a.notice());
        if (a.writer->Assign(r, column, data, kind) != 0) return -4;
        ++a.stored;
        a.storedRow = row;
        a.storedColumn = column;
        return 0;
    };
    if (zvvmIsNull(value)) return put(nullptr, 0);
    ZVVM* vm = a.vm;
    const bool numeric = zvvmIsNumericType(vm, value.type) != 0;
    switch (type) {
    case TF_COL_CHAR:
        if (value.type != ZVVM_TEXT) return -3;
        return put(zvvmValueData(vm, &value), 1);
    case TF_COL_NUMBER: {
        if (!numeric) return -3;
        const double d = zvvmValueToDouble(vm, &value);
        return put(&d, 2);
    }
    case TF_COL_DATETIME:
    case TF_COL_DATE:
    case TF_COL_TIME: {
        const bool taken = type == TF_COL_TIME ? value.type == ZVVM_TIME
                                               : value.type == ZVVM_DATETIME || value.type == ZVVM_DATE;
        if (!taken) return -3;
        return put(zvvmValueData(vm, &value), type);
    }
    case TF_COL_DECIMAL: {
        TFDecimal* d = zvvmValueToDecimal(vm, &value);
        if (!d) return -3;
        const int code = put(d, 10);
        zvvmFreeValueData(vm, d);
        return code;
    }
    case TF_COL_REAL: {
        if (!numeric) return -3;
        const float f = zvvmValueToReal(vm, &value);
        return put(&f, 11);
    }
    case TF_COL_LONG: {
        int32_t l = 0;
        if (!numeric || !tfNumberToLong(zvvmValueToDouble(vm, &value), &l)) return -3;
        return put(&l, 12);
    }
    case TF_COL_ULONG: {
        uint32_t u = 0;
        if (!numeric || !tfNumberToULong(zvvmValueToDouble(vm, &value), &u)) return -3;
        return put(&u, 13);
    }
    default:
        return -3;
    }
}

// The elements of a one-dimensional array in `out`, replacing what it held (views;
// they stay the array's).
int elementsOf(ZVVM* vm, const ZVVMHostValue& value, std::vector<ZVVMHostValue>& out) {
    out.clear();
    ZVVMArray* array = zvvmArgToArray(vm, &value);
    if (!array) return -4;
    if (zvvmGetIndexCount(vm, array) != 1) return -2;
    uint32_t count = 0;
    const ZVVMHostValue* elements = zvvmArrayElements(vm, array, &count);
    out.assign(elements, elements + count);
    return 0;
}

// A row from its values in column order (an array's elements or a structure's fields).
int storeRow(Assignment& a, const std::vector<ZVVMHostValue>& values, uint32_t row) {
    if (int32_t(values.size()) != a.columns()) return -5;
    for (int32_t c = 0; c < a.columns(); ++c) {
        if (isArray(values[size_t(c)]) && !zvvmIsStructValue(a.vm, &values[size_t(c)])) return -4;
        if (const int code = storeItem(a, values[size_t(c)], row, a.firstColumn + c)) return code;
    }
    return 0;
}

std::vector<ZVVMHostValue> fieldsOf(ZVVM* vm, const ZVVMHostValue& value) {
    std::vector<ZVVMHostValue> fields;
    for (int32_t f = zvvmStructFieldBase(vm, &value); f < zvvmStructFieldLimit(vm, &value); ++f)
        fields.push_back(*zvvmStructField(vm, &value, f));
    return fields;
}

int assignArray(Assignment& a, const ZVVMHostValue& value) {
    std::vector<ZVVMHostValue> elements;
    if (const int code = elementsOf(a.vm, value, elements)) return code;
    if (elements.empty()) return -6;
    const bool plainFirst = !isArray(elements.front());
    if (a.column) {
        if (!plainFirst) return -4;
        const uint64_t last = uint64_t(a.firstRow) + elements.size() - 1;
        if (const int code = ensureRows(a, last)) return code;
        for (size_t i = 0; i < elements.size(); ++i) {
            if (isArray(elements[i])) return -4;
            if (const int code = storeItem(a, elements[i], uint32_t(a.firstRow + i), a.firstColumn)) return code;
        }
        return 0;
    }
    if (plainFirst) {   // the whole array is one row
        a.lastColumn = std::min<int32_t>(a.firstColumn + int32_t(elements.size()) - 1, lastColumnOf(a.record));
        if (const int code = ensureRows(a, a.firstRow)) return code;
        return storeRow(a, elements, a.firstRow);
    }
    // The rows that replace a whole buffer are new rows; those there were are made new
    // in place, keeping their items until each is stored.
    uint32_t renewed = 0;
    if (a.wholeBuffer) {
        const uint32_t count = tfTableBufferRowCount(a.record->table, a.buffer);
        TFRowsChangeBatch batch(a.record);
        if (count > 0) renewed = tfRenewRows(a.record, a.buffer, uint32_t(elements.size()), newRowStatus(a));
        if (count > 0 && renewed == 0 && tfDiscardRows(a.record, 1, int32_t(count), a.buffer) != 0) return -4;
    }
    if (const int code = ensureRows(a, uint64_t(a.firstRow) + elements.size() - 1)) return code;
    std::vector<ZVVMHostValue> values;   // one row's, reused
    for (size_t i = 0; i < elements.size(); ++i) {
        const uint32_t row = uint32_t(a.firstRow + i);
        int code = 0;
        if (zvvmIsStructValue(a.vm, &elements[i])) {
            code = storeRow(a, fieldsOf(a.vm, elements[i]), row);
        } else {
            code = elementsOf(a.vm, elements[i], values);
            if (code == 0) code = storeRow(a, values, row);
        }
        if (code) {
            resetUnstored(a, row, renewed);
            return code;
        }
    }
    return 0;
}

int assignValue(Assignment& a, const ZVVMHostValue* value) {
    if (!value) return -4;
    for (int32_t c = a.firstColumn; c <= a.lastColumn; ++c)
        if (!carriesValues(a.typeOf(c))) return -4;
    if (zvvmIsStructValue(a.vm, value)) {
        if (a.column) return -4;
        if (const int code = ensureRows(a, a.firstRow)) return code;
        return storeRow(a, fieldsOf(a.vm, *value), a.firstRow);
    }
    if (isArray(*value)) return assignArray(a, *value);
    if (a.columns() != 1) return -4;
    if (const int code = ensureRows(a, a.firstRow)) return code;
    return storeItem(a, *value, a.firstRow, a.firstColumn);
}

// The rows (from 1) of the primary buffer whose selection bit is set, in row order.
std::vector<uint32_t> selectedRows(const TFReportRecord* record) {
    std::vector<uint32_t> selected;
    TFTableRows* store = tfTableRows(record->table);
    const uint32_t rows = store && store->primary ? store->primary->rowCount() : 0;
    for (uint32_t r = 0; r < rows; ++r)
        if (store->primary->row(r)->trailer.status & TF_ROW_SELECTED) selected.push_back(r + 1);
    return selected;
}

// An assignment to the selected rows: a structure goes to every one of them, a plain
// value (of one column) to the first, an array's elements to them in order, one each;
// no row is appended and the rows that are not selected stay as they are.
int assignSelected(Assignment& a, const ZVVMHostValue* value) {
    if (!value || tfTableBufferRowCount(a.record->table, TF_BUFFER_PRIMARY) == 0) return -4;
    for (int32_t c = a.firstColumn; c <= a.lastColumn; ++c)
        if (!carriesValues(a.typeOf(c))) return -4;
    const std::vector<uint32_t> rows = selectedRows(a.record);
    if (zvvmIsStructValue(a.vm, value)) {
        if (a.column) return -4;
        for (uint32_t row : rows)
            if (const int code = storeRow(a, fieldsOf(a.vm, *value), row)) return code;
        return 0;
    }
    if (!isArray(*value)) {
        if (a.columns() != 1) return -4;
        return rows.empty() ? 0 : storeItem(a, *value, rows.front(), a.firstColumn);
    }
    std::vector<ZVVMHostValue> elements;
    if (const int code = elementsOf(a.vm, *value, elements)) return code;
    if (elements.empty()) return -6;
    if (!a.column && !isArray(elements.front())) {   // the whole array is one row
        if (rows.empty()) return 0;
        a.lastColumn = std::min<int32_t>(a.firstColumn + int32_t(elements.size()) - 1, lastColumnOf(a.record));
        return storeRow(a, elements, rows.front());
    }
    for (size_t i = 0; i < elements.size() && i < rows.size(); ++i) {
        int code = 0;
        if (a.column) {
            code = isArray(elements[i]) ? -4 : storeItem(a, elements[i], rows[i], a.firstColumn);
        } else if (zvvmIsStructValue(a.vm, &elements[i])) {
            code = storeRow(a, fieldsOf(a.vm, elements[i]), rows[i]);
        } else {
            std::vector<ZVVMHostValue> values;
            code = elementsOf(a.vm, elements[i], values);
            if (code == 0) code = storeRow(a, values, rows[i]);
        }
        if (code) return code;
    }
    return 0;
}

// The indexes of the record's names read as rows and columns of the assignment, and
// the assignment made.
int assignNamed(const TFObjectStorage& storage, const uint32_t* indexes, int count, const ZVVMHostValue* value,
                Assignment& a) {
    const bool selected = (storage.flags & TF_OS_SELECTED) != 0;
    if (selected && count > 0) return -4;   // the selected rows take no indexes
    if (selected) a.shape = Shape::Selected;
    if (storage.flags & TF_OS_COLUMN) {
        int32_t column = storage.column;
        if (storage.object && storage.object->kind == TF_OBJ_COLUMN)
            column = reinterpret_cast<const TFColumnRecord*>(storage.object)->columnId;
        if (column <= 0 || column > a.lastColumn) return -5;
        a.firstColumn = a.lastColumn = column;
        a.column = true;
        if (selected) return assignSelected(a, value);
        a.shape = Shape::Column;
        if (count == 0) a.wholeBuffer = true;
        if (count >= 1 && indexes[0] == 0) return -6;
        if (count == 1) a.firstRow = a.lastRow = indexes[0];
        if (count == 2) {
            if (indexes[1] == 0) return -6;
            a.firstRow = std::min(indexes[0], indexes[1]);
            a.lastRow = std::max(indexes[0], indexes[1]);
        }
        return assignValue(a, value);
    }
    if (selected) return assignSelected(a, value);
    if (count >= 1 && indexes[0] == 0) return -6;
    if (count == 2) {
        if (indexes[1] == 0 || int64_t(indexes[1]) > a.lastColumn) return -5;
        a.shape = Shape::Item;
        a.firstRow = indexes[0];
        a.firstColumn = a.lastColumn = int32_t(indexes[1]);
        return assignValue(a, value);
    }
    if (count == 0) a.wholeBuffer = true;
    if (count == 1) a.firstRow = indexes[0];
    if (count == 4) {
        if (indexes[2] == 0) return -6;
        a.firstRow = std::min(indexes[0], indexes[2]);
        a.lastRow = std::max(indexes[0], indexes[2]);
        const uint32_t first = std::min(indexes[1], indexes[3]), last = std::max(indexes[1], indexes[3]);
        if (first == 0 || int64_t(first) > a.lastColumn) return -5;
        a.firstColumn = int32_t(first);
        a.lastColumn = int32_t(std::min<int64_t>(last, a.lastColumn));
    }
    return assignValue(a, value);
}

// After items of the primary buffer were stored (also by an assignment that failed
// later on): a rich-text report is told that its rows changed and does the rest
// itself; any other recalculates its aggregates and group breaks once (for one item,
// only what reads it). One item and a column told each item's change as it was
// stored. Rows and blocks show the change of each assigned column in the first
// assigned row, selected rows repaint what reads each assigned column in all rows
// (the editors were told as their items were stored); both lay the rows out again,
// hand them to the sharing reports and repaint the view. The layout passes run once,
// when the assignment's batches close.
void bringUpToDate(const Assignment& a) {
    if (a.stored == 0 || a.buffer != TF_BUFFER_PRIMARY) return;
    TFReportRecord* record = tfRowsOwner(a.record);
    if (record->processing == kRichTextStyle) {
        tfRichTextRowsChanged(record);
        return;
    }
    if (a.stored == 1)
        tfRecalcAfterChange(record, a.storedRow - 1, uint32_t(a.storedColumn));
    else
        tfRecalcAggregatesDeferred(record);
    if (a.shape != Shape::Data && a.shape != Shape::Selected) return;
    const std::vector<TFReportRecord*> showing = tfReportsShowingRows(record);
    for (int32_t c = a.firstColumn; c <= a.lastColumn; ++c)
        for (TFReportRecord* report : showing) {
            if (a.shape == Shape::Data) {
                tfShowItemChange(report, int32_t(a.firstRow) - 1, uint16_t(c));
                continue;
            }
            if (TFDependencyEntry** head = tfColumnDependents(report, uint16_t(c), false))
                tfInvalidateDependents(report, *head, -1);
        }
    tfRowsChanged(record);
    if (tfHasSharers(record->table)) tfNotifySharers(record, TF_BUFFER_PRIMARY);
    tfInvalidateReportWindow(record, nullptr);
}

}  // namespace

int tfAssignPathData(TFPathTarget& target, const uint32_t* indexes, int count, const ZVVMHostValue* value) {
    const TFObjectStorage& storage = *target.storage;
    TFReportRecord* record = target.record;
    if (!record->table) return -4;
    if (storage.flags & TF_OS_COMPUTE) return -4;   // computed fields take no values
    const int buffer = bufferOf(storage.flags);
    const TFItemStore how = (storage.flags & TF_OS_ORIGINAL) ? TFItemStore::Original
                            : buffer != TF_BUFFER_PRIMARY   ? TFItemStore::InPlace
                                                            : TFItemStore::Tracked;
    Assignment a{target.vm, record, buffer, how};
    a.lastColumn = lastColumnOf(record);
    for (int32_t c = 0; c <= a.lastColumn; ++c) a.types.push_back(tfReportGetItemType(record, c));
    // One layout pass in each report that shows the rows, after the values are
    // stored, also for the rows appended and the rows the items resize.
    std::deque<TFRowsChangeBatch> batches;
    batches.emplace_back(record);
    for (TFReportRecord* report : tfReportsShowingRows(record))
        if (report != record) batches.emplace_back(report);
    const int code = assignNamed(storage, indexes, count, value, a);
    a.writer.reset();
    bringUpToDate(a);
    return code;
}
