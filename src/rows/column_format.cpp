/*
 * Display formats applied to items (see column_format.h).
 */
#include "rows/column_format.h"

#include <cstring>

#include "expr/attr_eval.h"
#include "expr/values.h"
#include "host/shr/display_format.h"
#include "host/shr/wstr.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/object_lookup.h"
#include "rows/column_datetime.h"
#include "rows/data_buffer.h"
#include "rows/item_access.h"
#include "rows/report_eval.h"
#include "rows/table_rows.h"
#include "rows/value_text.h"

namespace {

// The first room for one item's text; it grows for a longer item.
constexpr size_t kFirstItemRoom = 4096;

// The format attribute of the column object that shows the column, or null.
TFAttrValue* formatAttribute(TFReportRecord* record, uint32_t column) {
    TFObjectRecord* object = tfColumnObjectOf(record, uint16_t(column));
    // The kind is checked before the cast, since only column objects have the layout that holds a
    // format.
    if (!object || object->kind != TF_OBJ_COLUMN) return nullptr;
    return reinterpret_cast<TFColumnRecord*>(object)->format;
}

// The value through the compiled format by the column's type; false for a type the
// formatters do not take.
bool formatted(uint8_t type, const char16_t* format, const void* value, char16_t* out, uint32_t capacity,
               int* formatStatus = nullptr) {
    // A null value is told to the formatter by this flag; the cases below then pass a zero or null
    // date-time of the right type along with it.
    const int nullFlag = value ? 0 : ZV_FORMAT_NULL;
    int ownStatus = 0;
    // The formatters get a place for their status even when the caller wants none, because the
    // result below depends on it.
    int& status = formatStatus ? *formatStatus : ownStatus;
    switch (type) {
    case TF_COL_CHAR:
    case TF_COL_TIMESTAMP:
        zvshrFormatString(out, capacity, format, static_cast<const char16_t*>(value), nullFlag, &status);
        break;
    case TF_COL_NUMBER:
    case TF_COL_LONG:
    case TF_COL_ULONG: {
        double number = 0;
        if (value && type == TF_COL_NUMBER) std::memcpy(&number, value, sizeof number);
        // Both 32-bit integer types fit a double exactly, so one number formatter serves all three
        // types.
        if (value && type == TF_COL_LONG) number = *static_cast<const int32_t*>(value);
        if (value && type == TF_COL_ULONG) number = *static_cast<const uint32_t*>(value);
        zvshrFormatNumber(out, capacity, format, number, nullFlag, &status);
        break;
    }
    case TF_COL_REAL:
        // Passed on as a float: widened to a double, 0.1f would be about 0.10000000149.
        zvshrFormatValue32(out, capacity, format, value ? *static_cast<const float*>(value) : 0.0f, nullFlag, &status);
        break;
    case TF_COL_DECIMAL: {
        TFDecimal zero{};
        const TFDecimal* d = value ? static_cast<const TFDecimal*>(value) : &zero;
        zvshrFormatDecimal(out, capacity, format, d, nullFlag, &status);
        break;
    }
    case TF_COL_DATETIME:
    case TF_COL_DATE:
    case TF_COL_TIME: {
        // Works on a copy, so blanking the half the column type doesn't keep leaves the stored
        // item as it is.
        TFDateTime d = tfDateTimeOfColumnType(value ? *static_cast<const TFDateTime*>(value) : tfNullDateTime(), type);
        zvshrFormatDateTime(out, capacity, format, &d, nullFlag, &status);
        break;
    }
    default: return false;
    }
    // Only a refusal counts as failure; any other status leaves the formatter's text standing and
    // reaches the caller through formatStatus.
    return status != ZV_FORMAT_REFUSED;
}

bool hasTextForm(uint16_t type) {
    // The two ranges rely on the order of the type codes: a code added between their ends would
    // count as having a text form.
    return type == TF_COL_CHAR || type == TF_COL_TIMESTAMP || type == TF_COL_NUMBER ||
           (type >= TF_COL_DATETIME && type <= TF_COL_TIME) || (type >= TF_COL_DECIMAL && type <= TF_COL_ULONG);
}

} // namespace

TFColumnText::TFColumnText(TFReportRecord* record, uint32_t column) : record_(record) {
    const TFTableBlock* table = record->table;
    // A missing table or a column out of range leaves type_ at 0, for which write answers an empty
    // text.
    if (!table || column < 1 || column >= table->descriptorCount) return;
    type_ = table->columns[column].type;
    format_ = formatAttribute(record, column);
}

// The leading :: reaches the function above; without it the name would mean this member.
bool TFColumnText::hasTextForm() const { return ::hasTextForm(type_); }

uint32_t TFColumnText::write(int32_t row, const void* value, char16_t* out, uint32_t capacity) const {
    out[0] = 0;
    if (type_ == 0) return 0;
    if (format_) {
        // The format is compiled for the row (once for all rows when it has no
        // expression); one that does not compile shows the plain text.
        TFRecordAttrReport report(record_, row);
        const char16_t* format = tfEvalAttrFormat(report.get(), format_);
        if (format && formatted(type_, format, value, out, capacity)) return uint32_t(wcslen(out));
    }
    // A formatter that refused may have left characters behind, so out is emptied before the plain
    // text is tried. A null value reaches this point without usable format text and stays empty.
    out[0] = 0;
    if (!value) return 0;
    const int32_t n = tfValueTextInto(type_, value, out, capacity);
    return n < 0 ? 0 : uint32_t(n);
}

uint32_t TFColumnText::writeWhole(int32_t row, const void* value, std::vector<char16_t>& room) const {
    // At least two units, because size() - 1 would wrap around for an empty room.
    if (room.size() < 2) room.resize(2);
    // A text that fills the room may have been cut: written again in twice the room.
    uint32_t n = write(row, value, room.data(), uint32_t(room.size() - 1));
    // One unit is kept for the terminator: a room of 4096 takes 4095 characters. A result of 4095
    // may be complete or cut, so it is written again with 8192 units; 4094 is known to be whole.
    while (n >= room.size() - 1) {
        room.resize(room.size() * 2);
        n = write(row, value, room.data(), uint32_t(room.size() - 1));
    }
    return n;
}

void tfFormatColumnValue(TFReportRecord* record, uint32_t column, int32_t row, const void* value, char16_t* out,
                         uint32_t capacity) {
    // Looks the column object up on each call; a loop over many rows does better to keep one
    // TFColumnText.
    TFColumnText(record, column).write(row, value, out, capacity);
}

namespace {

// Checks the item of the buffer kind, 1-based row and column, hands its value (its
// original when asked and kept) to write and releases it. Answers TF_ITEM_OK, or the
// checks' answer without calling write.
template <typename Write>
int withItemValue(TFReportRecord* record, int kind, int32_t row, int32_t column, bool original, Write write) {
    int isNull = 0;
    TFTableBlock* table = record->table;
    // Called for its checks of buffer, row and column; the null flag itself isn't used. The type
    // is asked for only after they pass.
    const int rc = tfItemIsNull(table, record, kind, row, column, original, &isNull);
    if (rc != TF_ITEM_OK) return rc;
    if (!hasTextForm(tfGetColumnTypeCode(table, column))) return TF_ITEM_BAD_KIND;
    TFDataBuffer* buffer = tfBufferByKind(table, kind);
    // The buffer counts rows from 0 but columns from 1, so only the row is shifted.
    const void* value = buffer->GetItemOriginal(uint32_t(row - 1), uint32_t(column), original);
    write(value);
    // The value is borrowed until here, so write must not keep the pointer.
    buffer->ReleaseItem(uint32_t(column), value);
    return TF_ITEM_OK;
}

} // namespace

int tfFormatColumnItem(TFReportRecord* record, int kind, int32_t row, int32_t column, bool original, char16_t* out,
                       uint32_t capacity) {
    out[0] = 0;
    return withItemValue(record, kind, row, column, original, [&](const void* value) {
        tfFormatColumnValue(record, uint32_t(column), row - 1, value, out, capacity);
    });
}

std::u16string_view tfColumnItemText(TFReportRecord* record, int kind, int32_t row, int32_t column,
                                     std::vector<char16_t>& room) {
    if (room.size() < kFirstItemRoom) room.resize(kFirstItemRoom);
    // Stays 0 when the checks fail, since the lambda then doesn't run, and the view comes out
    // empty. The view points into room and is valid only until room is written or resized again.
    uint32_t n = 0;
    withItemValue(record, kind, row, column, false, [&](const void* value) {
        n = TFColumnText(record, uint32_t(column)).writeWhole(row - 1, value, room);
    });
    return {room.data(), n};
}

bool tfFormatItemWithFormat(TFReportRecord* record, int32_t row, int32_t column, const char16_t* format,
                            char16_t* out, uint32_t capacity, int* status) {
    out[0] = 0;
    *status = 0;
    int isNull = 0;
    TFTableBlock* table = record->table;
    if (!table || tfItemIsNull(table, record, 0, row, column, false, &isNull) != TF_ITEM_OK) return false;
    const uint8_t type = uint8_t(tfGetColumnTypeCode(table, column));
    if (!hasTextForm(type)) return false;
    TFDataBuffer* buffer = tfBufferByKind(table, 0);
    const void* value = buffer->GetItemOriginal(uint32_t(row - 1), uint32_t(column), false);
    // Without a format, or when the formatter refuses it, the column's own display is written
    // instead; *status still holds what the formatter reported, so the caller can tell the two
    // apart.
    if (!format || !formatted(type, format, value, out, capacity, status))
        tfFormatColumnValue(record, uint32_t(column), row - 1, value, out, capacity);
    buffer->ReleaseItem(uint32_t(column), value);
    return true;
}
