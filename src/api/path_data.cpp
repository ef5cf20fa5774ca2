/*
 * Data by property path: items read through the rows' item accessors into values of
 * the script machine. Every value is the machine's own copy, so nothing a script
 * keeps points into the rows, which a later retrieve or sort may free or move.
 */
#include "api/path_data.h"

#include "api/path_target.h"
#include "host/vm/array.h"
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
    // A text item as a new text block of the machine in *text (null for null).
    int text(ZVVM* vm, int32_t row, int32_t column, char16_t** text) {
        *text = nullptr;
        if (reader_) {
            TextCopy copy{vm, text};
            return reader_->Text(row, column, takeText, &copy);
        }
        const int length = tfReportGetItemLength(plan_.record, row, column, plan_.buffer, plan_.original);
        if (length < 0) return length;
        const size_t capacity = size_t(length) + 2;
        auto* block = static_cast<char16_t*>(zvvmAllocValueData(vm, capacity * sizeof(char16_t)));
        const int rc =
            tfReportGetItemString(plan_.record, row, column, block, uint32_t(capacity), plan_.buffer, plan_.original);
        if (rc < 0) zvvmFreeValueData(vm, block);
        else *text = block;
        return rc;
    }

private:
    struct TextCopy {
        ZVVM* vm;
        char16_t** text;
    };
    static void takeText(void* context, const char16_t* text, size_t length) {
        auto* copy = static_cast<TextCopy*>(context);
        auto* block = static_cast<char16_t*>(zvvmAllocValueData(copy->vm, (length + 1) * sizeof(char16_t)));
        std::memcpy(block, text, length * sizeof(char16_t));
        block[length] = 0;
        *copy->text = block;
    }

    const ReadPlan& plan_;
    std::optional<TFItemReader> reader_;
};

// One item (row from 1) as a value of the machine; *code 0, -4 or -7 on failure.
ZVVMHostValue itemValue(ZVVM* vm, const ReadPlan& plan, PassReader& reader, int32_t row, int32_t column,
                        int& code) {
    code = 0;
    const int type = plan.typeOf(column);
    switch (type) {
    case TF_COL_CHAR:
    case TF_COL_TIMESTAMP: {
        // Read straight into a block of the machine, which the value then owns.
        char16_t* text = nullptr;
        const int rc = reader.text(vm, row, column, &text);
        if (rc == TF_ITEM_NULL) return zvvmNullValue(ZVVM_TEXT);
        if (rc < 0) break;
        return ZVVMHostValue{reinterpret_cast<intptr_t>(text), ZVVM_FLAGS_POINTER, ZVVM_TEXT};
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
        return zvvmDoubleValue(vm, value);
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
        return zvvmDateTimeValue(vm, value, hostType);
    }
    case TF_COL_DECIMAL: {
        TFDecimal value{};
        const int rc = reader.value(row, column, &value, 10);
        if (rc == TF_ITEM_NULL) return zvvmNullValue(ZVVM_DECIMAL);
        if (rc < 0) break;
        return zvvmDecimalValue(vm, value);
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

// A new one-dimensional array of `count` elements, bounds 1 to count.
ZVVMArray* newArray(ZVVM* vm, uint32_t count, uint16_t flags) {
    const ZVVMArrayBounds bounds{1, int32_t(count)};
    ZVVMArray* array = zvvmCreateArray(vm, ZVVM_ANY, 1, &bounds, flags);
    if (!array) throw std::bad_alloc();
    return array;
}

// Whether every column of the range carries values (no blob): -3 otherwise.
int checkColumns(const ReadPlan& plan, const Range& range) {
    for (int32_t c = range.firstColumn; c <= range.lastColumn; ++c)
        if (!carriesValues(plan.typeOf(c))) return -3;
    return 0;
}

// One row's columns of the range as a row array of the machine, in *out; -4 or -7
// (nothing made) on failure.
int rowArray(ZVVM* vm, const ReadPlan& plan, PassReader& reader, const Range& range, uint32_t row, uint16_t flags,
             ZVVMHostValue* out) {
    ZVVMArray* array = newArray(vm, uint32_t(range.lastColumn - range.firstColumn + 1), flags);
    for (int32_t c = range.firstColumn; c <= range.lastColumn; ++c) {
        int code = 0;
        *zvvmArrayItem(vm, array, c - range.firstColumn + 1) = itemValue(vm, plan, reader, int32_t(row), c, code);
        if (code != 0) {
            zvvmArrayRelease(vm, array);
            return code;
        }
    }
    *out = zvvmArrayValue(array);
    return 0;
}

int answerItem(ZVVM* vm, const ReadPlan& plan, int32_t row, int32_t column) {
    const int type = plan.typeOf(column);
    if (!carriesValues(type)) return 0;   // blobs answer without a result
    int code = 0;
    PassReader reader(plan);
    ZVVMHostValue value = itemValue(vm, plan, reader, row, column, code);
    if (code != 0) return code;
    zvvmSetReturnValue(vm, &value);
    return 0;
}

// A column (or computed field) over rows: one element per row.
int answerColumn(ZVVM* vm, const ReadPlan& plan, const Range& range) {
    if (const int code = checkColumns(plan, range)) return code;
    ZVVMArray* array = newArray(vm, range.rowCount(), 0x0100);
    PassReader reader(plan);
    for (uint32_t i = 0; i < range.rowCount(); ++i) {
        int code = 0;
        ZVVMHostValue* element = zvvmArrayItem(vm, array, int32_t(i + 1));
        *element = itemValue(vm, plan, reader, int32_t(range.rowAt(i)), range.firstColumn, code);
        if (code != 0) {
            zvvmArrayRelease(vm, array);
            return code;
        }
    }
    ZVVMHostValue result = zvvmArrayValue(array);
    zvvmSetReturnValue(vm, &result);
    return 0;
}

// Rows of columns: one row array for a single row (unless asked for as a block),
// else an array of row arrays.
int answerRows(ZVVM* vm, const ReadPlan& plan, const Range& range, bool asBlock) {
    if (const int code = checkColumns(plan, range)) return code;
    ZVVMHostValue result;
    PassReader reader(plan);
    if (range.rowCount() == 1 && !asBlock) {
        if (const int code = rowArray(vm, plan, reader, range, range.rowAt(0), 0x0100, &result)) return code;
    } else {
        ZVVMArray* outer = newArray(vm, range.rowCount(), 0x2100);
        for (uint32_t i = 0; i < range.rowCount(); ++i) {
            ZVVMHostValue* element = zvvmArrayItem(vm, outer, int32_t(i + 1));
            if (const int code = rowArray(vm, plan, reader, range, range.rowAt(i), 0, element)) {
                zvvmArrayRelease(vm, outer);
                return code;
            }
        }
        result = zvvmArrayValue(outer);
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
