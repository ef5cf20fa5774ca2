/*
 * The load of a host data array (see data_array.h).
 */
#include "base/integer_from_number.h"
#include "host/shr/datetime_readers.h"
#include "web/data_array.h"

#include <cstring>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/wstr.h"
#include "import/import_refresh.h"
#include "model/report_record.h"
#include "model/rows_changed.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/number_read.h"
#include "rows/row_records.h"
#include "rows/table_rows.h"
#include "tf_save_rows.h"

namespace {

enum HostType : uint16_t { kText = 1, kDouble = 2, kDateTime = 3, kDate = 4, kTime = 5, kShort = 6, kLong = 7, kLong2 = 8 };

constexpr int32_t kRowsReplaced = int32_t(0x80000000u);
constexpr int32_t kRecalculate = 0x40000000;

uint16_t hostTypeOf(const TFHostDataArray& array, int32_t column) {
    return uint16_t(array.types[column].second & 0xFFFF);
}

bool suits(uint16_t host, uint8_t column) {
    switch (host) {
    case kText: return true;
    case kDouble:
    case kShort:
    case kLong:
    case kLong2: return column == TF_COL_NUMBER;
    case kDateTime: return column == TF_COL_DATETIME || column == TF_COL_DATE || column == TF_COL_TIME;
    case kDate: return column == TF_COL_DATE;
    case kTime: return column == TF_COL_TIME;
    default: return false;
    }
}

template <typename T>
void* block(TFReportRecord* record, const T& value) {
    void* b = zvshrPoolAlloc(record->heap, sizeof(T), 0);
    std::memcpy(b, &value, sizeof(T));
    return b;
}

int dateKindOf(uint8_t column) {
    return column == TF_COL_DATE ? ZV_DATETIME_KIND_DATE
           : column == TF_COL_TIME ? ZV_DATETIME_KIND_TIME
                                   : ZV_DATETIME_KIND_DATETIME;
}

// A text converted by the column's type into a new value block (*out); 0 or a
// TF_DATA_ARRAY_* answer.
int32_t fromText(TFReportRecord* record, const TFTableColumn& column, const char16_t* text, void** out) {
    double number = 0;
    switch (column.type) {
    case TF_COL_CHAR:
        // A text longer than its column is kept whole.
        *out = zvshrPoolStrDup(record->heap, text, 0);
        return 0;
    case TF_COL_NUMBER:
    case TF_COL_REAL:
    case TF_COL_LONG:
    case TF_COL_ULONG:
        if (!tfReadCNumber(text, &number)) return TF_DATA_ARRAY_BAD_TYPE;
        if (column.type == TF_COL_NUMBER) *out = block(record, number);
        if (column.type == TF_COL_REAL) *out = block(record, float(number));
        if (column.type == TF_COL_LONG) {
            int32_t whole = 0;
            if (!tfNumberToLong(number, &whole)) return TF_DATA_ARRAY_BAD_TYPE;
            *out = block(record, whole);
        }
        if (column.type == TF_COL_ULONG) {
            uint32_t whole = 0;
            if (!tfNumberToULong(number, &whole)) return TF_DATA_ARRAY_BAD_TYPE;
            *out = block(record, whole);
        }
        return 0;
    case TF_COL_DATETIME:
    case TF_COL_DATE:
    case TF_COL_TIME: {
        TFDateTime value{};
        const int kind = dateKindOf(column.type);
        if (zvshrReadDataArrayDateTime(&value, text, kind) != ZV_DATETIME_OK) return TF_DATA_ARRAY_BAD_DATE;
        *out = block(record, value);
        return 0;
    }
    case TF_COL_DECIMAL: {
        TFDecimal value{};
        if (zvshrDecimalFromTextPlaces(&value, text, column.places) != 0) return TF_DATA_ARRAY_BAD_TYPE;
        *out = block(record, value);
        return 0;
    }
    default: return TF_DATA_ARRAY_BAD_TYPE;
    }
}

int32_t convert(TFReportRecord* record, const TFTableColumn& column, uint16_t host, const void* value, void** out) {
    switch (host) {
    case kText: return fromText(record, column, static_cast<const char16_t*>(value), out);
    case kDouble: *out = block(record, *static_cast<const double*>(value)); return 0;
    case kShort: *out = block(record, double(*static_cast<const int16_t*>(value))); return 0;
    case kLong:
    case kLong2: *out = block(record, double(*static_cast<const int32_t*>(value))); return 0;
    case kDateTime:
    case kDate:
    case kTime: {
        TFDateTime d = *static_cast<const TFDateTime*>(value);
        if (!tfDateIsNull(d)) d.month = uint8_t(d.month - 1);
        *out = block(record, d);
        return 0;
    }
    default: return TF_DATA_ARRAY_BAD_TYPE;
    }
}

}  // namespace

int32_t tfRendererSetDataArray(TFReportRecord* record, const TFHostDataArray& array) {
    TFTableBlock* table = record->table;
    if (!table) return TF_DATA_ARRAY_BAD_COUNT;
    if (array.flags & kRowsReplaced) tfRowsChanged(record);
    // Every column and type is checked before a row is stored.
    const int32_t columns = int32_t(table->descriptorCount) - 1;
    if (array.columnCount != columns || (array.rowCount > 0 && (!array.rows || !array.types)))
        return TF_DATA_ARRAY_BAD_COUNT;
    for (int32_t c = 0; c < columns && array.types; ++c)
        if (!suits(hostTypeOf(array, c), table->columns[c + 1].type)) return TF_DATA_ARRAY_BAD_TYPE;
    TFDataBuffer* primary = tfBufferByKind(table, TF_BUFFER_PRIMARY);
    const bool wasEmpty = primary->rowCount() == 0;
    for (int32_t r = 0; r < array.rowCount; ++r) {
        const uint32_t index = primary->rowCount();
        primary->MakeRowAt(index);
        for (int32_t c = 0; c < columns; ++c) {
            const void* value = array.rows[r] ? array.rows[r][c] : nullptr;
            if (!value) continue;
            void* stored = nullptr;
            const int32_t answer = convert(record, table->columns[c + 1], hostTypeOf(array, c), value, &stored);
            if (answer != 0 || !primary->SetItem(index, uint32_t(c + 1), stored)) {
                if (answer != 0 && stored) zvshrPoolFree(record->heap, stored);
                // The row being filled goes; the rows before it stay.
                tfFreeRow(record, primary->storage(), primary->row(index));
                primary->RemoveRowPointer(index);
                return answer != 0 ? answer : TF_DATA_ARRAY_BAD_TYPE;
            }
        }
    }
    if (array.flags & kRecalculate) tfImportRefresh(record, wasEmpty);
    return 0;
}
