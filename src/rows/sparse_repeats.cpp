/*
 * The repeat marks of the sparse columns (see sparse_repeats.h).
 */
#include "rows/sparse_repeats.h"

#include <vector>

#include "base/typed_compare.h"
#include "expr/attr_eval.h"
#include "host/shr/decimal.h"
#include "host/shr/heap.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/buffer_items.h"
#include "rows/data_buffer.h"
#include "rows/group_breaks.h"
#include "rows/item_value.h"
#include "rows/report_eval.h"
#include "rows/row.h"
#include "rows/row_display.h"
#include "rows/table_rows.h"

namespace {

// Whether the row is compared with the one above at all. A row the layout recorded no
// group start for asks the group breaks, made on first need (breaks) and kept.
bool comparesWithRowAbove(TFReportRecord* record, const TFDataBuffer* rows, int32_t row,
                          TFRecordedGroupStart groupStart, std::unique_ptr<TFGroupBreaks>& breaks) {
    const TFTableBlock* table = record->table;
    if (row <= 0 || uint32_t(row) >= rows->rowCount() || row == table->firstVisibleRow) return false;
    const TFRowDisplay* display = tfRowDisplayOf(record, rows->row(uint32_t(row)));
    // A page that breaks inside a group repeats the group's headers before the row.
    if (display && display->repeatedHeaders && !tfIsCrosstabStyle(record->processing)) return false;
    if (record->pageColumn > 1) {
        const TFRowPlace place = tfRowPlaceAt(record, rows, uint32_t(row));
        const TFRowPlace above = tfRowPlaceAt(record, rows, uint32_t(row - 1));
        if (place.placed && above.placed && place.pageNumber != above.pageNumber) return false;
    }
    if (record->groups) {
        const int recorded = groupStart ? groupStart(record, row) : -1;
        if (recorded > 0) return false;
        if (recorded < 0) {
            if (!breaks) breaks = std::make_unique<TFGroupBreaks>(record, rows, record->groupCount);
            if (breaks->StartLevel(row) >= 0) return false;
        }
    }
    return true;
}

// The items of the column in the two rows compare equal by the column's type: texts
// by collation, the other typed values by value, two nulls equal.
bool itemsEqual(const TFBufferItems& items, const TFTableBlock* table, uint16_t column, int32_t a, int32_t b) {
    if (column < 1 || column >= table->descriptorCount) return true;
    const void* x = items.item(a, column, false);
    const void* y = items.item(b, column, false);
    const uint8_t type = table->columns[column].type;
    switch (type) {
    case TF_COL_CHAR:
    case TF_COL_TIMESTAMP:
        return tfCompareString(static_cast<const char16_t*>(x), static_cast<const char16_t*>(y), nullptr) == 0;
    case TF_COL_NUMBER:
    case TF_COL_REAL:
    case TF_COL_LONG:
    case TF_COL_ULONG:
    case TF_COL_DATE:
    case TF_COL_TIME:
    case TF_COL_DATETIME:
        break;
    case TF_COL_DECIMAL:
        return tfCompareDecimal(static_cast<const TFDecimal*>(x), static_cast<const TFDecimal*>(y), nullptr) == 0;
    default: return true;
    }
    if (!x || !y) return x == y;
    return tfItemValueEquals(type, x, y);
}

// The computed field's display text for the row, on the report heap (null for none).
char16_t* computeText(TFReportRecord* record, TFComputeRecord* field, int32_t row) {
    record->currentRow = row;
    TFRecordAttrReport attrs(record, row);
    int status = 0;
    return field->expression ? tfEvalComputeText(attrs.get(), field->expression, field->format, &status) : nullptr;
}

// A computed field's text for one row, evaluated when first asked for.
struct TextSlot {
    char16_t* text = nullptr;
    bool known = false;
};

}  // namespace

struct TFSparseRepeatMarks::State {
    TFReportRecord* record;
    TFRecordedGroupStart groupStart;
    const TFDataBuffer* rows;
    TFBufferItems items;
    std::unique_ptr<TFGroupBreaks> breaks;   // for rows not laid out, made on first need
    int32_t row = -1;               // the row whose texts are in `texts`
    std::vector<TextSlot> texts;    // per sparse object, of `row`
    std::vector<TextSlot> above;    // per sparse object, of `row - 1`

    State(TFReportRecord* r, TFRecordedGroupStart start, const TFDataBuffer* buffer)
        : record(r), groupStart(start), rows(buffer), items(buffer) {}
    ~State() {
        Forget(&texts);
        Forget(&above);
    }

    void Forget(std::vector<TextSlot>* slots) {
        for (TextSlot& slot : *slots) zvshrPoolFree(record->heap, slot.text);
        slots->assign(record->sparseCount, TextSlot{});
    }

    // Keeps the texts of `next` and the row above it, dropping the others.
    void MoveTo(int32_t next) {
        if (next == row && texts.size() == record->sparseCount) return;
        if (next == row + 1 && texts.size() == record->sparseCount) {
            Forget(&above);
            above.swap(texts);
        } else {
            Forget(&above);
            Forget(&texts);
        }
        row = next;
    }

    const char16_t* Text(uint16_t index, TFComputeRecord* field, int32_t at) {
        TextSlot& slot = at == row ? texts[index] : above[index];
        if (!slot.known) {
            slot.text = computeText(record, field, at);
            slot.known = true;
        }
        return slot.text;
    }

    bool RepeatsRowAbove(uint16_t index, int32_t at) {
        TFObjectRecord* object = record->sparseObjects[index];
        switch (object->kind) {
        case TF_OBJ_COLUMN:
            return itemsEqual(items, record->table, reinterpret_cast<TFColumnRecord*>(object)->columnId, at, at - 1);
        case TF_OBJ_COMPUTE: {
            auto* field = reinterpret_cast<TFComputeRecord*>(object);
            return tfCompareString(Text(index, field, at), Text(index, field, at - 1), nullptr) == 0;
        }
        default: return true;
        }
    }
};

TFSparseRepeatMarks::TFSparseRepeatMarks(TFReportRecord* record, TFRecordedGroupStart groupStart) {
    if (!record || record->sparseCount == 0) return;
    const TFDataBuffer* rows = record->table ? tfBufferByKind(record->table, TF_BUFFER_PRIMARY) : nullptr;
    state_ = std::make_unique<State>(record, groupStart, rows);
}

TFSparseRepeatMarks::~TFSparseRepeatMarks() = default;

void TFSparseRepeatMarks::Mark(int32_t row) {
    if (!state_) return;
    State& s = *state_;
    TFReportRecord* record = s.record;
    const int32_t currentRow = record->currentRow;
    s.MoveTo(row);
    bool comparing = s.rows && comparesWithRowAbove(record, s.rows, row, s.groupStart, s.breaks);
    for (uint32_t i = 0; i < record->sparseCount; ++i) {
        TFObjectRecord* object = record->sparseObjects[i];
        comparing = comparing && s.RepeatsRowAbove(i, row);
        if (comparing) object->flags |= TF_OBJF_SPARSE_REPEAT;
        else object->flags &= uint16_t(~TF_OBJF_SPARSE_REPEAT);
    }
    record->currentRow = currentRow;
}

bool tfIsSparseRepeat(const TFObjectRecord* object) {
    return (object->flags & TF_OBJF_SPARSE_REPEAT) && (object->kind == TF_OBJ_COLUMN || object->kind == TF_OBJ_COMPUTE);
}
