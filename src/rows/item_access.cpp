/*
 * Typed item access (see item_access.h): argument checks, conversions between a
 * caller's value kind and the column's type, and the item and row status rules.
 */
#include "base/integer_from_number.h"
#include "rows/item_access.h"

#include <cmath>
#include <limits>
#include <cstring>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/column_datetime.h"
#include "rows/data_buffer.h"
#include "rows/item_value.h"
#include "rows/row_layout.h"
#include "rows/row_values.h"
#include "rows/table_rows.h"
#include "rows/value_text.h"

namespace {

bool columnInRange(const TFTableBlock* table, int32_t column) {
    return table && column >= 1 && column < int32_t(table->descriptorCount);
}

// Column, buffer and row checks in that order; *buffer receives the buffer.
int locate(const TFTableBlock* table, int kind, int32_t row, int32_t column, TFDataBuffer** buffer) {
    if (!columnInRange(table, column)) return TF_ITEM_BAD_COLUMN;
    *buffer = tfBufferByKind(table, kind);
    return tfItemLocate(table, *buffer, row, column);
}

// The criteria rows of query mode hold each criterion as typed, a text in every column.
bool holdsCriteria(const TFDataBuffer* buffer) { return buffer->storage() == TF_STORAGE_CRITERIA; }

bool isNumeric(uint8_t type) { return type == 2 || (type >= 10 && type <= 13); }
bool isDateTime(uint8_t type) { return type >= 3 && type <= 5; }

uint8_t typeOf(const TFDataBuffer* buffer, uint32_t column) { return buffer->table()->columns[column].type; }

int store(TFDataBuffer* buffer, uint32_t index, uint32_t column, const void* bytes, TFItemStore how) {
    const bool ok = how == TFItemStore::Tracked ? buffer->PutItemTracked(index, column, bytes)
                                                : buffer->ReplaceItem(index, column, bytes, how == TFItemStore::Original);
    return ok ? TF_ITEM_OK : TF_ITEM_WRITE_FAILED;
}

// A number into a 32-bit integer column's bits; false when it does not fit.
bool truncateInto(double v, uint8_t type, uint32_t* bits) {
    if (type == 13) return tfNumberToULong(v, bits);
    int32_t whole = 0;
    if (!tfNumberToLong(v, &whole)) return false;
    *bits = uint32_t(whole);
    return true;
}

// Stores a number given as a double into any numeric column.
int storeNumber(TFDataBuffer* buffer, uint32_t index, uint32_t column, double v,
                int (*toDecimal)(TFDecimal*, double), TFItemStore how) {
    uint8_t type = typeOf(buffer, column);
    switch (type) {
    case 2: return store(buffer, index, column, &v, how);
    case 11: {
        if (std::isfinite(v) && std::fabs(v) > double(std::numeric_limits<float>::max())) return TF_ITEM_BAD_KIND;
        float f = float(v);
        return store(buffer, index, column, &f, how);
    }
    case 12: case 13: {
        uint32_t bits = 0;
        if (!truncateInto(v, type, &bits)) return TF_ITEM_BAD_KIND;
        return store(buffer, index, column, &bits, how);
    }
    case 10: {
        TFDecimal d;
        if (toDecimal(&d, v) != ZV_DECIMAL_OK) return TF_ITEM_BAD_KIND;
        return store(buffer, index, column, &d, how);
    }
    default: return TF_ITEM_BAD_KIND;
    }
}

int decimalFromDouble(TFDecimal* d, double v) { return zvshrDecimalFromDouble(d, v); }
int decimalFromReal(TFDecimal* d, double v) { return zvshrDecimalFromReal(d, float(v)); }

}  // namespace

uint16_t tfGetColumnTypeCode(const TFTableBlock* table, int32_t column) {
    return columnInRange(table, column) ? table->columns[column].type : 0xFFFE;
}

int tfItemGetTextEx(TFTableBlock* table, TFReportRecord* record, int kind, int32_t row, int32_t column,
                    char16_t** text, bool original, uint32_t capacity, uint32_t* length, ZVHeap* heap,
                    ZVGroup group) {
    TFDataBuffer* buffer = nullptr;
    if (int rc = locate(table, kind, row, column, &buffer)) return rc;
    uint8_t type = holdsCriteria(buffer) ? uint8_t(TF_COL_CHAR) : typeOf(buffer, uint32_t(column));
    if (!tfIsTextType(type) && !isNumeric(type) && !isDateTime(type)) return TF_ITEM_BAD_KIND;
    bool allocate = capacity == 0 && heap;
    const TFLoadedCell item = tfHoldItem(buffer, uint32_t(row - 1), uint32_t(column), original);
    if (!item.get()) {
        if (allocate)
            *text = nullptr;
        else if (capacity > 0)
            (*text)[0] = 0;
        if (length) *length = 0;
        return TF_ITEM_NULL;
    }
    char16_t* value = tfValueToText(record->heap, 0, type, item.get());
    size_t n = wcslen(value);
    if (allocate) {
        *text = static_cast<char16_t*>(zvshrPoolAlloc(heap, (n + 1) * sizeof(char16_t), group));
        std::memcpy(*text, value, n * sizeof(char16_t));
        if (length) *length = uint32_t(n + 1);
    } else if (capacity > 0) {
        size_t copied = n < capacity - 1 ? n : capacity - 1;
        std::memcpy(*text, value, copied * sizeof(char16_t));
        (*text)[copied] = 0;
        if (length) *length = uint32_t(copied);
    }
    zvshrPoolFree(record->heap, value);
    return TF_ITEM_OK;
}

int tfBufferGetDouble(TFDataBuffer* buffer, int32_t row, int32_t column, double* out, bool original) {
    uint8_t type = typeOf(buffer, uint32_t(column));
    if (!isNumeric(type) || holdsCriteria(buffer)) return TF_ITEM_BAD_KIND;
    const TFLoadedCell item = tfHoldItem(buffer, uint32_t(row - 1), uint32_t(column), original);
    const void* v = item.get();
    if (!v) return TF_ITEM_NULL;
    switch (type) {
    case 2: *out = *static_cast<const double*>(v); break;
    case 10: {
        auto* d = static_cast<const TFDecimal*>(v);
        if (tfDecimalIsNull(*d)) return TF_ITEM_NULL;
        *out = zvshrDecimalToDouble(d);
        break;
    }
    case 11: *out = *static_cast<const float*>(v); break;
    case 12: *out = *static_cast<const int32_t*>(v); break;
    default: *out = *static_cast<const uint32_t*>(v); break;
    }
    return TF_ITEM_OK;
}

int tfBufferGetDecimal(TFDataBuffer* buffer, int32_t row, int32_t column, TFDecimal* out, bool original) {
    uint8_t type = typeOf(buffer, uint32_t(column));
    if (!isNumeric(type) || holdsCriteria(buffer)) return TF_ITEM_BAD_KIND;
    const TFLoadedCell item = tfHoldItem(buffer, uint32_t(row - 1), uint32_t(column), original);
    const void* v = item.get();
    if (!v) return TF_ITEM_NULL;
    switch (type) {
    case 2: zvshrDecimalFromDouble(out, *static_cast<const double*>(v)); break;
    case 10: std::memcpy(out, v, sizeof(TFDecimal)); break;
    case 11: zvshrDecimalFromReal(out, *static_cast<const float*>(v)); break;
    case 12: zvshrDecimalFromLong(out, *static_cast<const int32_t*>(v)); break;
    default: zvshrDecimalFromULong(out, *static_cast<const uint32_t*>(v)); break;
    }
    return TF_ITEM_OK;
}

int tfBufferGetDateTime(TFDataBuffer* buffer, int32_t row, int32_t column, TFDateTime* out, bool original) {
    if (!isDateTime(typeOf(buffer, uint32_t(column))) || holdsCriteria(buffer)) return TF_ITEM_BAD_KIND;
    const TFLoadedCell item = tfHoldItem(buffer, uint32_t(row - 1), uint32_t(column), original);
    if (!item.get()) return TF_ITEM_NULL;
    std::memcpy(out, item.get(), sizeof(TFDateTime));
    return TF_ITEM_OK;
}

int tfBufferGetByKind(TFDataBuffer* buffer, int valueKind, int32_t row, int32_t column, void* out, bool original) {
    switch (valueKind) {
    case 2: return tfBufferGetDouble(buffer, row, column, static_cast<double*>(out), original);
    case 3: case 4: case 5: return tfBufferGetDateTime(buffer, row, column, static_cast<TFDateTime*>(out), original);
    case 10: return tfBufferGetDecimal(buffer, row, column, static_cast<TFDecimal*>(out), original);
    default: return TF_ITEM_OK;
    }
}

int tfBufferReadText(TFDataBuffer* buffer, int32_t row, int32_t column, bool original, TFTextSink take,
                     void* context) {
    if (!holdsCriteria(buffer) && !tfIsTextType(typeOf(buffer, uint32_t(column)))) return TF_ITEM_BAD_KIND;
    const TFLoadedCell item = tfHoldItem(buffer, uint32_t(row - 1), uint32_t(column), original);
    if (!item.get()) return TF_ITEM_NULL;
    const auto* text = static_cast<const char16_t*>(item.get());
    take(context, text, wcslen(text));
    return TF_ITEM_OK;
}

int tfItemLocate(const TFTableBlock* table, const TFDataBuffer* buffer, int32_t row, int32_t column) {
    if (!columnInRange(table, column)) return TF_ITEM_BAD_COLUMN;
    if (!buffer) return TF_ITEM_BAD_BUFFER;
    if (row < 1 || uint32_t(row) > buffer->rowCount()) return TF_ITEM_BAD_ROW;
    return TF_ITEM_OK;
}

int tfItemGetLength(TFTableBlock* table, TFReportRecord*, int kind, int32_t row, int32_t column, bool original) {
    TFDataBuffer* buffer = nullptr;
    if (int rc = locate(table, kind, row, column, &buffer)) return rc;
    uint8_t type = holdsCriteria(buffer) ? uint8_t(TF_COL_CHAR) : typeOf(buffer, uint32_t(column));
    if (tfIsTextType(type)) {
        const TFLoadedCell item = tfHoldItem(buffer, uint32_t(row - 1), uint32_t(column), original);
        return item.get() ? int(wcslen(static_cast<const char16_t*>(item.get()))) : 0;
    }
    size_t size = tfItemValueFixedSize(type);
    return size ? int(size) : TF_ITEM_BAD_COLUMN;
}

int tfItemIsNull(TFTableBlock* table, TFReportRecord*, int kind, int32_t row, int32_t column, bool original,
                 int* isNull) {
    TFDataBuffer* buffer = nullptr;
    if (int rc = locate(table, kind, row, column, &buffer)) return rc;
    *isNull = buffer->IsItemNull(uint32_t(row - 1), uint32_t(column), original);
    return TF_ITEM_OK;
}

int tfItemSetString(TFReportRecord* record, TFDataBuffer* buffer, uint32_t index, uint32_t column,
                    const char16_t* value, TFItemStore how) {
    uint8_t type = typeOf(buffer, column);
    if (!tfIsTextType(type) && !(record->state1 & TF_STATE1_QUERYMODE)) return TF_ITEM_BAD_KIND;
    return store(buffer, index, column, value, how);
}

int tfItemSetDouble(TFReportRecord*, TFDataBuffer* buffer, uint32_t index, uint32_t column,
                    const double* value, TFItemStore how) {
    if (!isNumeric(typeOf(buffer, column))) return TF_ITEM_BAD_KIND;
    if (!value) return store(buffer, index, column, nullptr, how);
    return storeNumber(buffer, index, column, *value, decimalFromDouble, how);
}

int tfItemSetReal(TFReportRecord*, TFDataBuffer* buffer, uint32_t index, uint32_t column,
                  const float* value, TFItemStore how) {
    if (!isNumeric(typeOf(buffer, column))) return TF_ITEM_BAD_KIND;
    if (!value) return store(buffer, index, column, nullptr, how);
    return storeNumber(buffer, index, column, double(*value), decimalFromReal, how);
}

namespace {

// A 32-bit whole number into any numeric column: converted to the column's kind
// (number, real, decimal); long and unsigned long columns take the 32 bits as they are.
template <class Whole>
int storeWhole(TFDataBuffer* buffer, uint32_t index, uint32_t column, const Whole* value,
               void (*toDecimal)(TFDecimal*, Whole), TFItemStore how) {
    uint8_t type = typeOf(buffer, column);
    if (!isNumeric(type)) return TF_ITEM_BAD_KIND;
    if (!value) return store(buffer, index, column, nullptr, how);
    switch (type) {
    case 2: { double v = *value; return store(buffer, index, column, &v, how); }
    case 11: { float v = float(*value); return store(buffer, index, column, &v, how); }
    case 10: {
        TFDecimal d;
        toDecimal(&d, *value);
        return store(buffer, index, column, &d, how);
    }
    default: return store(buffer, index, column, value, how);
    }
}

} // namespace

int tfItemSetLong(TFReportRecord*, TFDataBuffer* buffer, uint32_t index, uint32_t column,
                  const int32_t* value, TFItemStore how) {
    return storeWhole(buffer, index, column, value, zvshrDecimalFromLong, how);
}

int tfItemSetULong(TFReportRecord*, TFDataBuffer* buffer, uint32_t index, uint32_t column,
                   const uint32_t* value, TFItemStore how) {
    return storeWhole(buffer, index, column, value, zvshrDecimalFromULong, how);
}

int tfItemSetDecimal(TFReportRecord*, TFDataBuffer* buffer, uint32_t index, uint32_t column,
                     const TFDecimal* value, TFItemStore how) {
    uint8_t type = typeOf(buffer, column);
    if (!isNumeric(type)) return TF_ITEM_BAD_KIND;
    // A decimal carrying the null flag is a null item in every numeric column.
    if (!value || tfDecimalIsNull(*value)) return store(buffer, index, column, nullptr, how);
    switch (type) {
    case 2: { double v = zvshrDecimalToDouble(value); return store(buffer, index, column, &v, how); }
    case 11: { float v = zvshrDecimalToReal(value); return store(buffer, index, column, &v, how); }
    case 10: {
        TFDecimal d = *value;
        zvshrDecimalSetPlaces(&d, buffer->table()->columns[column].places);
        return store(buffer, index, column, &d, how);
    }
    case 12: {
        int32_t v = 0;
        if (zvshrDecimalToLong(value, &v) != ZV_DECIMAL_OK) return TF_ITEM_BAD_KIND;
        return store(buffer, index, column, &v, how);
    }
    default: {
        uint32_t v = 0;
        if (zvshrDecimalToULong(value, &v) != ZV_DECIMAL_OK) return TF_ITEM_BAD_KIND;
        return store(buffer, index, column, &v, how);
    }
    }
}

int tfItemSetDateTime(TFReportRecord*, TFDataBuffer* buffer, uint32_t index, uint32_t column,
                      const TFDateTime* value, TFItemStore how) {
    uint8_t type = typeOf(buffer, column);
    if (!isDateTime(type)) return TF_ITEM_BAD_KIND;
    if (!value) return store(buffer, index, column, nullptr, how);
    TFDateTime d = tfDateTimeOfColumnType(*value, type);
    if (type == 3 && d.hour > 254) {
        d.hour = d.minute = d.second = 0;
        d.microseconds = 0;
    }
    return store(buffer, index, column, &d, how);
}

int tfBufferSetItem(TFReportRecord* record, TFDataBuffer* buffer, int valueKind, uint32_t index, uint32_t column,
                    const void* value, TFItemStore how) {
    switch (valueKind) {
    case 1: return tfItemSetString(record, buffer, index, column, static_cast<const char16_t*>(value), how);
    case 2: return tfItemSetDouble(record, buffer, index, column, static_cast<const double*>(value), how);
    case 3: case 4: case 5:
        return tfItemSetDateTime(record, buffer, index, column, static_cast<const TFDateTime*>(value), how);
    case 10: return tfItemSetDecimal(record, buffer, index, column, static_cast<const TFDecimal*>(value), how);
    case 11: return tfItemSetReal(record, buffer, index, column, static_cast<const float*>(value), how);
    case 12: return tfItemSetLong(record, buffer, index, column, static_cast<const int32_t*>(value), how);
    case 13: return tfItemSetULong(record, buffer, index, column, static_cast<const uint32_t*>(value), how);
    default: return TF_ITEM_OK;
    }
}

int tfSetItemRaw(TFTableBlock* table, TFReportRecord* record, int kind, int valueKind, int32_t row,
                 int32_t column, const void* value, TFItemStore how) {
    TFDataBuffer* buffer = nullptr;
    if (int rc = locate(table, kind, row, column, &buffer)) return rc;
    return tfBufferSetItem(record, buffer, valueKind, uint32_t(row - 1), uint32_t(column), value, how);
}

int tfItemSetNull(TFTableBlock* table, TFReportRecord* record, int kind, int valueKind, int32_t row,
                  int32_t column) {
    return tfSetItemRaw(table, record, kind, valueKind, row, column, nullptr);
}

int tfItemGetStatus(TFTableBlock* table, TFReportRecord*, int kind, int32_t row, int32_t column) {
    TFDataBuffer* buffer = nullptr;
    if (int rc = locate(table, kind, row, column, &buffer)) return rc;
    const TFRow* r = buffer->row(uint32_t(row - 1));
    if (r->trailer.status & TF_ROW_NEW)
        return (r->trailer.status & TF_ROW_MODIFIED) && !buffer->IsItemNull(uint32_t(row - 1), uint32_t(column), false)
                   ? 1
                   : 0;
    return tfRowHasOriginal(buffer->cells(), r, uint32_t(column)) ? 1 : 0;
}

int tfRowGetStatus(TFTableBlock* table, TFReportRecord*, int kind, int32_t row) {
    TFDataBuffer* buffer = tfBufferByKind(table, kind);
    if (!buffer) return TF_ITEM_BAD_BUFFER;
    if (row < 1 || uint32_t(row) > buffer->rowCount()) return TF_ITEM_BAD_ROW;
    uint16_t status = buffer->row(uint32_t(row - 1))->trailer.status;
    bool isNew = status & TF_ROW_NEW, modified = status & TF_ROW_MODIFIED;
    return isNew ? (modified ? 3 : 2) : (modified ? 1 : 0);
}

namespace {

bool anyOriginal(const TFCellStore& s, const TFTableBlock* table, const TFRow* row, bool keysOnly) {
    for (uint32_t c = 1; c < table->descriptorCount; ++c) {
        if (keysOnly && !(table->columns[c].flags & TF_COLF_KEY)) continue;
        if (tfRowHasOriginal(s, row, c)) return true;
    }
    return false;
}

}  // namespace

int tfItemSetStatus(TFTableBlock* table, TFReportRecord*, int kind, int32_t row, int32_t column,
                    int status) {
    TFDataBuffer* buffer = nullptr;
    if (int rc = locate(table, kind, row, column, &buffer)) return rc;
    if (status != 0 && status != 1) return TF_ITEM_BAD_BUFFER;
    uint32_t index = uint32_t(row - 1), c = uint32_t(column);
    TFRow* r = buffer->row(index);
    const TFCellStore s = buffer->cells();
    bool key = table->columns[c].flags & TF_COLF_KEY;
    if (status == 0) {
        if (!tfRowHasOriginal(s, r, c)) return TF_ITEM_OK;
        buffer->DropOriginal(index, c);
        if (key && !anyOriginal(s, table, r, true)) r->trailer.status &= uint16_t(~TF_ROW_KEY_CHANGED);
        if (!anyOriginal(s, table, r, false)) {
            r->trailer.status &= uint16_t(~TF_ROW_MODIFIED);
            buffer->FreeOriginals(index);
        }
        return TF_ITEM_OK;
    }
    if (tfRowHasOriginal(s, r, c)) return TF_ITEM_OK;
    // With disk storage the current record stays in the file, so its offset is the
    // original; in memory the original is a copy. A blob's original is null.
    buffer->KeepOriginal(index, c);
    r->trailer.status |= TF_ROW_MODIFIED;
    if (key && !(r->trailer.status & TF_ROW_NEW)) r->trailer.status |= TF_ROW_KEY_CHANGED;
    return TF_ITEM_OK;
}

int tfRowSetStatus(TFTableBlock* table, TFReportRecord*, int kind, int32_t row, int status) {
    TFDataBuffer* buffer = tfBufferByKind(table, kind);
    if (!buffer || status < 0 || status > 3) return TF_ITEM_BAD_BUFFER;
    if (row < 1 || uint32_t(row) > buffer->rowCount()) return TF_ITEM_BAD_ROW;
    uint32_t index = uint32_t(row - 1);
    uint16_t& s = buffer->row(index)->trailer.status;
    switch (status) {
    case 0:
        s &= uint16_t(~(TF_ROW_MODIFIED | TF_ROW_KEY_CHANGED));
        buffer->FreeOriginals(index);
        break;
    case 1: s = uint16_t((s | TF_ROW_MODIFIED) & ~TF_ROW_NEW); break;
    case 2: s = uint16_t((s | TF_ROW_NEW) & ~TF_ROW_KEY_CHANGED); break;
    default: s = uint16_t((s | TF_ROW_NEW | TF_ROW_MODIFIED) & ~TF_ROW_KEY_CHANGED); break;
    }
    return TF_ITEM_OK;
}
