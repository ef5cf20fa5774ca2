/*
 * The repeat marks of the sparse columns (see sparse_repeats.h).
 */
#include "rows/sparse_repeats.h"

#include "base/typed_compare.h"
#include "expr/attr_eval.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/heap.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/buffer_items.h"
#include "rows/data_buffer.h"
#include "rows/group_breaks.h"
#include "rows/report_eval.h"
#include "rows/row.h"
#include "rows/row_display.h"
#include "rows/table_rows.h"

namespace {

// Whether the row is compared with the one above at all.
bool comparesWithRowAbove(TFReportRecord* record, const TFDataBuffer* rows, int32_t row) {
    const TFTableBlock* table = record->table;
    if (row <= 0 || uint32_t(row) >= rows->rowCount() || row == table->firstVisibleRow) return false;
    const TFRowDisplay* display = tfRowDisplayOf(record, rows->row(uint32_t(row)));
    const TFRowDisplay* above = tfRowDisplayOf(record, rows->row(uint32_t(row - 1)));
    // A page that breaks inside a group repeats the group's headers before the row.
    if (display && display->repeatedHeaders && !tfIsCrosstabStyle(record->processing)) return false;
    if (record->pageColumn > 1 && display && above && display->pageNumber != above->pageNumber) return false;
    if (record->groups) {
        TFGroupBreaks breaks(record, rows, record->groupCount);
        if (breaks.StartLevel(row) >= 0) return false;
    }
    return true;
}

// The items of the column in the two rows compare equal by the column's type.
bool itemsEqual(const TFBufferItems& items, const TFTableBlock* table, uint16_t column, int32_t a, int32_t b) {
    if (column < 1 || column >= table->descriptorCount) return true;
    const void* x = items.item(a, column, false);
    const void* y = items.item(b, column, false);
    switch (table->columns[column].type) {
    case TF_COL_CHAR:
    case TF_COL_TIMESTAMP:
        return tfCompareString(static_cast<const char16_t*>(x), static_cast<const char16_t*>(y), nullptr) == 0;
    case TF_COL_NUMBER:
        return tfCompareDouble(static_cast<const double*>(x), static_cast<const double*>(y), nullptr) == 0;
    case TF_COL_REAL: return tfCompareReal(static_cast<const float*>(x), static_cast<const float*>(y), nullptr) == 0;
    case TF_COL_LONG:
        return tfCompareLong(static_cast<const int32_t*>(x), static_cast<const int32_t*>(y), nullptr) == 0;
    case TF_COL_ULONG:
        return tfCompareULong(static_cast<const uint32_t*>(x), static_cast<const uint32_t*>(y), nullptr) == 0;
    case TF_COL_DECIMAL:
        return tfCompareDecimal(static_cast<const TFDecimal*>(x), static_cast<const TFDecimal*>(y), nullptr) == 0;
    case TF_COL_DATE:
        return tfCompareDateOrNull(static_cast<const TFDateTime*>(x), static_cast<const TFDateTime*>(y), nullptr) == 0;
    case TF_COL_TIME:
        return tfCompareTimeOrNull(static_cast<const TFDateTime*>(x), static_cast<const TFDateTime*>(y), nullptr) == 0;
    case TF_COL_DATETIME:
        return tfCompareDateTimeOrNull(static_cast<const TFDateTime*>(x), static_cast<const TFDateTime*>(y),
                                       nullptr) == 0;
    default: return true;
    }
}

// The computed field's display text for the row, on the report heap (null for none).
char16_t* computeText(TFReportRecord* record, TFComputeRecord* field, int32_t row) {
    record->currentRow = row;
    TFRecordAttrReport attrs(record, row);
    int status = 0;
    return field->expression ? tfEvalComputeText(attrs.get(), field->expression, field->format, &status) : nullptr;
}

bool computedTextsEqual(TFReportRecord* record, TFComputeRecord* field, int32_t a, int32_t b) {
    char16_t* x = computeText(record, field, a);
    char16_t* y = computeText(record, field, b);
    const bool equal = tfCompareString(x, y, nullptr) == 0;
    zvshrPoolFree(record->heap, x);
    zvshrPoolFree(record->heap, y);
    return equal;
}

bool repeatsRowAbove(TFReportRecord* record, const TFBufferItems& items, TFObjectRecord* object, int32_t row) {
    switch (object->kind) {
    case TF_OBJ_COLUMN:
        return itemsEqual(items, record->table, reinterpret_cast<TFColumnRecord*>(object)->columnId, row, row - 1);
    case TF_OBJ_COMPUTE:
        return computedTextsEqual(record, reinterpret_cast<TFComputeRecord*>(object), row, row - 1);
    default: return true;
    }
}

}  // namespace

void tfMarkSparseRepeats(TFReportRecord* record, int32_t row) {
    if (!record || record->sparseCount == 0) return;
    const TFDataBuffer* rows = record->table ? tfBufferByKind(record->table, TF_BUFFER_PRIMARY) : nullptr;
    const int32_t currentRow = record->currentRow;
    bool comparing = rows && comparesWithRowAbove(record, rows, row);
    TFBufferItems items(rows);
    for (uint16_t i = 0; i < record->sparseCount; ++i) {
        TFObjectRecord* object = record->sparseObjects[i];
        comparing = comparing && repeatsRowAbove(record, items, object, row);
        if (comparing) object->flags |= TF_OBJF_SPARSE_REPEAT;
        else object->flags &= uint16_t(~TF_OBJF_SPARSE_REPEAT);
    }
    record->currentRow = currentRow;
}
