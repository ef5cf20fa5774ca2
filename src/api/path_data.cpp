/*
 * Data by property path: items read through the rows' item accessors into values of
 * the script machine. Every value is the machine's own copy (a block of its own, or
 * the store of an array built whole), so nothing a script keeps points into the
 * rows, which a later retrieve or sort may free or move.
 */
#include "api/path_data.h"

#include "api/path_target.h"
#include "host/vm/array.h"
#include "host/vm/array_fill.h"
#include "host/vm/call.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/computed_fields.h"
#include "rows/data_buffer.h"
#include "rows/item_access.h"
#include "rows/report_items.h"
#include "rows/row.h"
#include "rows/table_rows.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <optional>
#include <vector>

namespace {

struct ReadPlan {
    TFReportRecord* record;
    int buffer;              // TF_BUFFER_*
    bool original;
    bool compute;
    bool selected;           // only the selected rows of the primary buffer, no indexes
    std::vector<int> types = {};   // the type code of each column (from 1), asked once

    int typeOf(int32_t column) const {
        if (column >= 1 && size_t(column) < types.size()) return types[size_t(column)];
        return tfReportGetItemType(record, column);
    }
};

// The rows (from 1) of the primary buffer whose selection bit is set, in row order.
std::vector<uint32_t> selectedRows(const ReadPlan& plan) {
    std::vector<uint32_t> selected;
    TFTableRows* store = tfTableRows(plan.record->table);
    const uint32_t rows = store && store->primary ? store->primary->rowCount() : 0;
    for (uint32_t r = 0; r < rows; ++r)
        if (store->primary->row(r)->trailer.status & TF_ROW_SELECTED) selected.push_back(r + 1);
    return selected;
}

int bufferOf(uint16_t flags) {
    if (flags & TF_OS_DELETE) return TF_BUFFER_DELETE;
    if (flags & TF_OS_FILTER) return TF_BUFFER_FILTER;
    return TF_BUFFER_PRIMARY;
}

int32_t lastColumn(const TFReportRecord* record) {
    return record->table && record->table->descriptorCount > 0 ? record->table->descriptorCount - 1 : 0;
}

uint32_t rowCount(const ReadPlan& plan) {
    return tfTableBufferRowCount(plan.record->table, plan.compute ? TF_BUFFER_PRIMARY : plan.buffer);
}

bool carriesValues(int type) { return type != TF_COL_BLOB && type != TF_COL_BLOB2 && type != 9; }

// Where the data of the values read goes: a block of the machine for each value,
// which the value owns, or the room of an array being filled (array_fill.h).
struct ValueRoom {
    ZVVM* vm;
    ZVVMArrayFill* fill;   // null: a block each

    void* data(size_t size) { return fill ? zvvmArrayFillData(vm, fill, size) : zvvmAllocValueData(vm, size); }
    void giveBack(void* block) {
        if (!fill) zvvmFreeValueData(vm, block);   // the fill's room goes with its array
    }
    static ZVVMHostValue pointing(void* data, uint16_t flags, uint16_t type) {
        return ZVVMHostValue{reinterpret_cast<intptr_t>(data), flags, type};
    }
    ZVVMHostValue text(const char16_t* text, size_t length) {
        if (fill) return zvvmFillText(vm, fill, text, length);
        auto* block = static_cast<char16_t*>(zvvmAllocValueData(vm, (length + 1) * sizeof(char16_t)));
        std::memcpy(block, text, length * sizeof(char16_t));
        block[length] = 0;
        return pointing(block, ZVVM_FLAGS_POINTER, ZVVM_TEXT);
    }
    ZVVMHostValue number(double v) { return fill ? zvvmFillDouble(vm, fill, v) : zvvmDoubleValue(vm, v); }
    ZVVMHostValue dateTime(const TFDateTime& v, uint16_t type) {
        return fill ? zvvmFillDateTime(vm, fill, v, type) : zvvmDateTimeValue(vm, v, type);
    }
    ZVVMHostValue decimal(const TFDecimal& v) { return fill ? zvvmFillDecimal(vm, fill, v) : zvvmDecimalValue(vm, v); }
};

// The reads of a pass over many items: one frame for all of them (TFItemReader), made
// once the range is known; the computed fields are read item by item.
class PassReader {
public:
    explicit PassReader(const ReadPlan& plan) : plan_(plan) {
        if (!plan.compute) reader_.emplace(plan.record, plan.buffer, plan.original);
    }
    int value(int32_t row, int32_t column, void* out, int valueKind) {
        if (reader_) return reader_->Value(row, column, out, valueKind);
        return tfReportGetItemValue(plan_.record, row, column, out, valueKind, plan_.buffer, plan_.original);
    }
    // A text item as a value whose data lies in `room` (*out untouched for null).
    int text(ValueRoom& room, int32_t row, int32_t column, ZVVMHostValue* out) {
        if (reader_) {
            TextCopy copy{&room, out};
            return reader_->Text(row, column, takeText, &copy);
        }
        const int length = tfReportGetItemLength(plan_.record, row, column, plan_.buffer, plan_.original);
        if (length < 0) return length;
        const size_t capacity = size_t(length) + 2;
        auto* block = static_cast<char16_t*>(room.data(capacity * sizeof(char16_t)));
        const int rc =
            tfReportGetItemString(plan_.record, row, column, block, uint32_t(capacity), plan_.buffer, plan_.original);
        if (rc < 0) room.giveBack(block);
        else *out = room.pointing(block, ZVVM_FLAGS_POINTER, ZVVM_TEXT);
        return rc;
    }

private:
    struct TextCopy {
        ValueRoom* room;
        ZVVMHostValue* out;
    };
    static void takeText(void* context, const char16_t* text, size_t length) {
        auto* copy = static_cast<TextCopy*>(context);
        *copy->out = copy->room->text(text, length);
    }

    const ReadPlan& plan_;
    std::optional<TFItemReader> reader_;
};

// One item (row from 1) as a value of the machine, its data in `room`; *code 0, -4
// or -7 on failure.
ZVVMHostValue itemValue(ValueRoom& room, const ReadPlan& plan, PassReader& reader, int32_t row, int32_t column,
                        int& code) {
    code = 0;
    const int type = plan.typeOf(column);
    switch (type) {
    case TF_COL_CHAR:
    case TF_COL_TIMESTAMP: {
        // Read straight into the room.
        ZVVMHostValue text = zvvmNullValue(ZVVM_TEXT);
        const int rc = reader.text(room, row, column, &text);
        if (rc == TF_ITEM_NULL) return zvvmNullValue(ZVVM_TEXT);
        if (rc < 0) break;
        return text;
    }
    case TF_COL_NUMBER:
    case TF_COL_REAL:
    case TF_COL_LONG:
    case TF_COL_ULONG: {
        double value = 0;
        const int rc = reader.value(row, column, &value, 2);
        const bool isNull = rc == TF_ITEM_NULL || (plan.compute && value == DBL_MAX);
        const uint16_t hostType = type == TF_COL_REAL   ? ZVVM_REAL
                                  : type == TF_COL_LONG ? ZVVM_LONG
                                  : type == TF_COL_ULONG ? ZVVM_ULONG
                                                         : ZVVM_NUMBER;
        if (isNull) return zvvmNullValue(hostType);
        if (rc == TF_ITEM_BAD_ROW) {   // no number to give there
            code = -7;
            return zvvmNullValue(hostType);
        }
        if (rc < 0) break;
        if (type == TF_COL_REAL) return zvvmRealValue(float(value));
        if (type == TF_COL_LONG) return zvvmLongValue(int32_t(value));
        if (type == TF_COL_ULONG) return zvvmULongValue(uint32_t(value));
        return room.number(value);
    }
    case TF_COL_DATETIME:
    case TF_COL_DATE:
    case TF_COL_TIME: {
        const uint16_t hostType = type == TF_COL_DATE ? ZVVM_DATE : type == TF_COL_TIME ? ZVVM_TIME : ZVVM_DATETIME;
        TFDateTime value{};
        const int rc = reader.value(row, column, &value, 3);
        if (rc == TF_ITEM_NULL) return zvvmNullValue(hostType);
        if (rc < 0) break;
        if (plan.compute && tfDateIsNull(value) && tfTimeIsNull(value)) return zvvmNullValue(hostType);
        return room.dateTime(value, hostType);
    }
    case TF_COL_DECIMAL: {
        TFDecimal value{};
        const int rc = reader.value(row, column, &value, 10);
        if (rc == TF_ITEM_NULL) return zvvmNullValue(ZVVM_DECIMAL);
        if (rc < 0) break;
        return room.decimal(value);
    }
    case TF_COL_BLOB:
    case TF_COL_BLOB2:
        return zvvmNullValue(ZVVM_BLOB);
    default:
        break;
    }
    code = -4;
    return zvvmNullValue(ZVVM_ANY);
}

struct Range {
    uint32_t firstRow, lastRow;   // from 1
    int32_t firstColumn, lastColumn;
    const std::vector<uint32_t>* rows = nullptr;   // the rows to read instead of the span

    uint32_t rowCount() const {
        if (rows) return uint32_t(rows->size());
        return lastRow >= firstRow ? lastRow - firstRow + 1 : 0;
    }
    // The i-th row of the range (from 0), numbered from 1.
    uint32_t rowAt(uint32_t i) const { return rows ? (*rows)[i] : firstRow + i; }
};

// An array being filled by a pass: given back unless the pass hands it on.
class FilledArray {
public:
    FilledArray(ZVVM* vm, ZVVMArray* array) : vm_(vm), array_(array) {
        if (!array) throw std::bad_alloc();
    }
    FilledArray(const FilledArray&) = delete;
    FilledArray& operator=(const FilledArray&) = delete;
    ~FilledArray() {
        if (array_) zvvmArrayRelease(vm_, array_);
    }
    // The array as a value holding its reference, no longer given back here.
    ZVVMHostValue handOver() {
        const ZVVMHostValue value = zvvmArrayValue(array_);
        array_ = nullptr;
        return value;
    }

private:
    ZVVM* vm_;
    ZVVMArray* array_;
};

// The bytes of value data an item of the column is expected to take (a guess the
// fill's room starts from).
size_t dataHint(const ReadPlan& plan, int32_t column) {
    switch (plan.typeOf(column)) {
    case TF_COL_CHAR:
    case TF_COL_TIMESTAMP: {
        size_t characters = 32;   // a computed text
        const TFTableBlock* table = plan.record->table;
        if (!plan.compute && column >= 1 && column < table->descriptorCount)
            characters = std::min<size_t>(table->columns[column].width, 64);
        return (characters * sizeof(char16_t) + 7) & ~size_t(7);
    }
    case TF_COL_NUMBER: return sizeof(double);
    case TF_COL_DATETIME:
    case TF_COL_DATE:
    case TF_COL_TIME: return 16;
    case TF_COL_DECIMAL: return sizeof(TFDecimal);
    default: return 0;
    }
}

// Whether every column of the range carries values (no blob): -3 otherwise.
int checkColumns(const ReadPlan& plan, const Range& range) {
    for (int32_t c = range.firstColumn; c <= range.lastColumn; ++c)
        if (!carriesValues(plan.typeOf(c))) return -3;
    return 0;
}

// One row's columns of the range into `elements`, one after the other; -4 or -7 on
// failure.
int fillRow(ValueRoom& room, const ReadPlan& plan, PassReader& reader, const Range& range, uint32_t row,
            ZVVMHostValue* elements) {
    for (int32_t c = range.firstColumn; c <= range.lastColumn; ++c) {
        int code = 0;
        elements[c - range.firstColumn] = itemValue(room, plan, reader, int32_t(row), c, code);
        if (code != 0) return code;
    }
    return 0;
}

int answerItem(ZVVM* vm, const ReadPlan& plan, int32_t row, int32_t column) {
    const int type = plan.typeOf(column);
    if (!carriesValues(type)) return 0;   // blobs answer without a result
    int code = 0;
    PassReader reader(plan);
    ValueRoom room{vm, nullptr};
    ZVVMHostValue value = itemValue(room, plan, reader, row, column, code);
    if (code != 0) return code;
    zvvmSetReturnValue(vm, &value);
    return 0;
}

// A column (or computed field) over rows: one element per row.
int answerColumn(ZVVM* vm, const ReadPlan& plan, const Range& range) {
    if (const int code = checkColumns(plan, range)) return code;
    ZVVMArrayFill fill{};
    FilledArray array(vm, zvvmCreateArrayOfValues(vm, range.rowCount(), 0x0100, dataHint(plan, range.firstColumn),
                                                  &fill));
    ValueRoom room{vm, &fill};
    PassReader reader(plan);
    for (uint32_t i = 0; i < range.rowCount(); ++i) {
        int code = 0;
        fill.elements[i] = itemValue(room, plan, reader, int32_t(range.rowAt(i)), range.firstColumn, code);
        if (code != 0) return code;
    }
    ZVVMHostValue result = array.handOver();
    zvvmSetReturnValue(vm, &result);
    return 0;
}

// Rows of columns: one row array for a single row (unless asked for as a block),
// else an array of row arrays, built whole and filled here.
int answerRows(ZVVM* vm, const ReadPlan& plan, const Range& range, bool asBlock) {
    if (const int code = checkColumns(plan, range)) return code;
    const uint32_t columns = uint32_t(range.lastColumn - range.firstColumn + 1);
    size_t perRow = 0;
    for (int32_t c = range.firstColumn; c <= range.lastColumn; ++c) perRow += dataHint(plan, c);
    ZVVMArrayFill fill{};
    ValueRoom room{vm, &fill};
    PassReader reader(plan);
    ZVVMHostValue result;
    if (range.rowCount() == 1 && !asBlock) {
        FilledArray array(vm, zvvmCreateArrayOfValues(vm, columns, 0x0100, (perRow + columns - 1) / columns, &fill));
        if (const int code = fillRow(room, plan, reader, range, range.rowAt(0), fill.elements)) return code;
        result = array.handOver();
    } else {
        FilledArray array(vm, zvvmCreateArrayOfRows(vm, range.rowCount(), columns, 0x2100, 0, perRow, &fill));
        for (uint32_t i = 0; i < range.rowCount(); ++i)
            if (const int code = fillRow(room, plan, reader, range, range.rowAt(i), fill.elements + size_t(i) * columns))
                return code;
        result = array.handOver();
    }
    zvvmSetReturnValue(vm, &result);
    return 0;
}

int readReportData(ZVVM* vm, const ReadPlan& plan, uint16_t flags, const uint32_t* indexes, int count) {
    const int32_t last = lastColumn(plan.record);
    if (plan.selected) {
        if (count > 0 || last < 1) return -4;
        const std::vector<uint32_t> selected = selectedRows(plan);
        return answerRows(vm, plan, Range{1, 0, 1, last, &selected}, true);
    }
    if (count == 2) {
        if (indexes[1] == 0 || int64_t(indexes[1]) > last) return -5;
        if ((flags & TF_OS_PRIMARY) && indexes[0] > rowCount(plan)) return -6;
        return answerItem(vm, plan, int32_t(indexes[0]), int32_t(indexes[1]));
    }
    const uint32_t rows = rowCount(plan);
    Range range{1, rows, 1, last};
    if (count == 1) range.firstRow = range.lastRow = indexes[0];
    if (count == 4) {
        range.firstRow = std::min(indexes[0], indexes[2]);
        range.lastRow = std::max(indexes[0], indexes[2]);
        range.firstColumn = int32_t(std::min<uint32_t>(std::min(indexes[1], indexes[3]), INT32_MAX));
        range.lastColumn = int32_t(std::min<uint32_t>(std::max(indexes[1], indexes[3]), INT32_MAX));
    }
    if (count > 0 && range.firstRow == 0) return -6;
    if (rows == 0 || range.firstRow > rows) return -6;
    if (range.firstColumn > last || range.firstColumn < 1) return -5;
    range.lastRow = std::min(range.lastRow, rows);
    range.lastColumn = std::min(range.lastColumn, last);
    return answerRows(vm, plan, range, count == 4);
}

int readColumnData(ZVVM* vm, const ReadPlan& plan, int32_t column, const uint32_t* indexes, int count) {
    if (column <= 0) return -5;
    if (plan.selected) {
        if (count > 0) return -4;
        const std::vector<uint32_t> selected = selectedRows(plan);
        return answerColumn(vm, plan, Range{1, 0, column, column, &selected});
    }
    if (count == 1) return answerItem(vm, plan, int32_t(indexes[0]), column);
    const uint32_t rows = rowCount(plan);
    Range range{1, rows, column, column};
    if (count == 2) {
        if (indexes[0] == 0 || indexes[1] == 0) return -6;
        range.firstRow = std::min(indexes[0], indexes[1]);
        range.lastRow = std::max(indexes[0], indexes[1]);
    }
    if (rows == 0 || range.firstRow > rows) return -6;
    range.lastRow = std::min(range.lastRow, rows);
    return answerColumn(vm, plan, range);
}

}  // namespace

int tfReadPathData(TFPathTarget& target, const uint32_t* indexes, int count) {
    const TFObjectStorage& storage = *target.storage;
    TFReportRecord* record = target.record;
    if (!record->table) return -4;
    const bool compute = (storage.flags & TF_OS_COMPUTE) != 0;
    ReadPlan plan{record, bufferOf(storage.flags), (storage.flags & TF_OS_ORIGINAL) != 0, compute,
                  (storage.flags & TF_OS_SELECTED) != 0};
    for (int32_t c = 0; c <= lastColumn(record); ++c) plan.types.push_back(tfReportGetItemType(record, c));
    if (compute) {
        const int32_t id = storage.object ? tfComputedFieldIdOf(record, storage.object) : 0;
        return readColumnData(target.vm, plan, id > 0 ? id : -1, indexes, count);
    }
    if (storage.flags & TF_OS_COLUMN) {
        int32_t column = storage.column;
        if (storage.object && storage.object->kind == TF_OBJ_COLUMN)
            column = reinterpret_cast<const TFColumnRecord*>(storage.object)->columnId;
        return readColumnData(target.vm, plan, column, indexes, count);
    }
    return readReportData(target.vm, plan, storage.flags, indexes, count);
}
