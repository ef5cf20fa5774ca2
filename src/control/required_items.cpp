/*
 * The required-item search (see required_items.h). Which edit style requires a value:
 * an edit, ink edit, drop-down or edit mask by its "required" option, a check box
 * unless one of its values is the null text, radio buttons unless the code table
 * offers the null text.
 */
#include "control/required_items.h"

#include <algorithm>

#include "base/generated_names.h"
#include "base/text_copy.h"
#include "db/query_mode.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "rows/code_table.h"
#include "rows/data_buffer.h"
#include "rows/report_items.h"
#include "rows/row.h"
#include "rows/table_rows.h"
#include "rows/text_to_value.h"

namespace {

constexpr int32_t kPrimary = 0, kFilter = 2;

bool isNullText(const char16_t* text) { return text && TFCodeTable::isNullText(text); }

bool styleRequires(TFReportRecord* record, const TFColumnRecord* object) {
    const uint32_t style = object->editStyle;
    if (style & TF_STYLE_CHECKBOX) {
        const auto* box = static_cast<const TFCheckboxRecord*>(object->editRecord);
        return !box || !(isNullText(box->on) || isNullText(box->off) || isNullText(box->other));
    }
    if (style & TF_STYLE_RADIO) {
        const TFCodeTable* codes = tfColumnCodeTable(record, object->columnId);
        if (!codes) return true;
        for (uint32_t i = 0; i < codes->count(); ++i)
            if (TFCodeTable::isNullText(codes->entry(i).data.c_str())) return false;
        return true;
    }
    return tfEditStyleRequired(style);
}

// The column object of the column shown on the row's line (rows from 0), or null.
const TFColumnRecord* objectOf(const TFReportRecord* record, uint32_t column, uint32_t row) {
    const TFTableBlock* table = record->table;
    const uint32_t perLine = uint32_t(std::max(record->rowsPerDetail, 1));
    for (uint32_t i = 0; i < table->editCount; ++i) {
        const TFColumnRecord* object = table->editObjects[i];
        if (object->columnId != column) continue;
        if (perLine > 1 && uint32_t(object->rowInDetail) != row % perLine) continue;
        return object;
    }
    return nullptr;
}

}  // namespace

int16_t tfFindRequiredItem(TFReportRecord* record, int32_t buffer, int32_t* row, int32_t* column, char16_t* name,
                           bool changedOnly) {
    if (!row || !column || !name) return -5;
    const TFTableBlock* table = record->table;
    const int32_t columns = table ? int32_t(table->descriptorCount) - 1 : 0;
    int32_t startRow = std::max(*row, 1);
    int32_t startColumn = *column >= 1 && *column <= columns ? *column : 1;
    if (*column > columns) ++startRow;
    *row = 0;
    *column = 0;
    name[0] = 0;
    if (record->state1 & TF_STATE1_QUERYMODE) {
        uint32_t c = 0, r = 0;
        if (tfQueryFindRequired(record, &c, &r)) {
            *row = int32_t(r);
            *column = int32_t(c);
        }
        return 0;
    }
    if (buffer != kPrimary && buffer != kFilter) return 0;
    TFTableRows* rows = table ? tfTableRows(const_cast<TFTableBlock*>(table)) : nullptr;
    TFDataBuffer* searched = nullptr;
    if (rows) searched = buffer == kPrimary ? rows->primary : static_cast<TFDataBuffer*>(rows->filter);
    const int32_t count = searched ? int32_t(searched->rowCount()) : 0;
    for (int32_t r = startRow; r <= count; ++r, startColumn = 1) {
        if (changedOnly && !(searched->row(uint32_t(r - 1))->trailer.status & TF_ROW_MODIFIED)) continue;
        for (int32_t c = startColumn; c <= columns; ++c) {
            if (changedOnly && !(table->columns[c].flags & TF_COLF_UPDATE)) continue;
            const TFColumnRecord* object = objectOf(record, uint32_t(c), uint32_t(r - 1));
            if (!object || !styleRequires(record, object)) continue;
            int isNull = 0;
            if (tfReportIsItemNull(record, r, c, buffer, false, &isNull) < 0 || !isNull) continue;
            *row = r;
            *column = c;
            tfCopyTextCut(object->header.name ? object->header.name : u"", name, TF_NAME_MAX + 1);
            return 0;
        }
    }
    return 0;
}
