/*
 * Row selection from outside (see row_selection.h).
 */
#include "control/row_selection.h"

#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/paint.h"
#include "platform/window.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/table_rows.h"

namespace {

constexpr uint16_t kRichTextStyle = 7;

TFDataBuffer* primaryOf(const TFReportRecord* record) {
    TFTableRows* rows = record->table ? tfTableRows(record->table) : nullptr;
    return rows ? rows->primary : nullptr;
}

uint32_t rowCountOf(const TFDataBuffer* primary) { return primary ? primary->rowCount() : 0; }

bool selectedAt(TFDataBuffer* primary, uint32_t index) {
    return (primary->row(index)->trailer.status & TF_ROW_SELECTED) != 0;
}

}  // namespace

int32_t tfSelectRow(TFReportRecord* record, int32_t row, bool select) {
    if (record->processing == kRichTextStyle || (record->state2 & TF_STATE2_NESTED_CHILD)) return -5;
    TFTableRows* rows = record->table ? tfTableRows(record->table) : nullptr;
    const uint32_t count = rows && rows->primary ? rows->primary->rowCount() : 0;
    if (row > 0 && uint32_t(row) > count) return -1;
    const uint32_t first = row > 0 ? uint32_t(row - 1) : 0;
    const uint32_t last = row > 0 ? uint32_t(row) : count;
    bool changed = false;
    for (uint32_t i = first; i < last; ++i) {
        uint16_t& status = rows->primary->row(i)->trailer.status;
        const uint16_t now = select ? uint16_t(status | TF_ROW_SELECTED) : uint16_t(status & ~TF_ROW_SELECTED);
        changed = changed || now != status;
        status = now;
    }
    if (changed && record->window) {
        InvalidateRect(record->window, nullptr, TRUE);
        UpdateWindow(record->window);
    }
    return 0;
}

int32_t tfIsRowSelected(TFReportRecord* record, int32_t row) {
    if (record->state2 & TF_STATE2_NESTED_CHILD) return 0;
    TFDataBuffer* primary = primaryOf(record);
    if (row < 1 || uint32_t(row) > rowCountOf(primary)) return -1;
    return selectedAt(primary, uint32_t(row - 1)) ? 1 : 0;
}

int32_t tfNextSelectedRow(TFReportRecord* record, int32_t row) {
    if (record->state2 & TF_STATE2_NESTED_CHILD) return 0;
    TFDataBuffer* primary = primaryOf(record);
    const uint32_t count = rowCountOf(primary);
    for (uint32_t i = row > 0 ? uint32_t(row) : 0; i < count; ++i)
        if (selectedAt(primary, i)) return int32_t(i + 1);
    return 0;
}
