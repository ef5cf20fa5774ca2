/*
 * Item texts and display formats (see item_text.h).
 */
#include "paint/item_text.h"

#include <cstdio>
#include <string>

#include "expr/attr_eval.h"
#include "expr/format_compile.h"
#include "expr/whole_format_text.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/display_format.h"
#include "host/shr/pattern.h"
#include "host/shr/regional.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "rows/code_table.h"
#include "rows/data_buffer.h"
#include "rows/report_eval.h"
#include "rows/row_values.h"
#include "rows/table_rows.h"

namespace {

// The copy outlives both the temporary string and the held cell it was made from. It ends at the
// first null character.
char16_t* onHeap(TFReportRecord* record, const std::u16string& text) {
    return zvshrPoolStrDup(record->heap, text.c_str(), 0);
}

// Widens each character by itself, which is right only for plain ASCII such as the digits and
// separators printed below.
std::u16string ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

// A number kind formatted with the compiled format.
std::u16string formatNumber(const void* value, uint8_t kind, const char16_t* format, bool decimalNull) {
    return tfFormatWhole([&](char16_t* out, uint32_t capacity, int* status) {
               // The kind decides which C type the pointer is read as, so a wrong kind reads the
               // wrong number of bytes. Both 32-bit integer kinds fit a double exactly. Callers
               // pass 2 for a double, which takes the default case, and decimalNull matters only
               // for kind 10.
               switch (kind) {
               case 10:
                   return zvshrFormatDecimal(out, capacity, format, static_cast<const TFDecimal*>(value), decimalNull,
                                             status);
               case 11: return zvshrFormatValue32(out, capacity, format, *static_cast<const float*>(value), 0, status);
               case 12:
                   return zvshrFormatNumber(out, capacity, format, double(*static_cast<const int32_t*>(value)), 0, status);
               case 13:
                   return zvshrFormatNumber(out, capacity, format, double(*static_cast<const uint32_t*>(value)), 0, status);
               default: return zvshrFormatNumber(out, capacity, format, *static_cast<const double*>(value), 0, status);
               }
           })
        .text;
}

std::u16string canonicalDate(const TFDateTime& d) {
    char text[16];
    // Years are stored from 1900 and months from 0: year 124, month 0, day 5 gives 2024-01-05. A
    // month of 255 is printed as 00.
    std::snprintf(text, sizeof text, "%4.4d-%2.2d-%2.2d", d.year + 1900, d.month == 255 ? 0 : d.month + 1, d.day);
    return ascii(text);
}
std::u16string canonicalTime(const TFDateTime& d) {
    char text[24];
    // The microseconds follow a colon and are padded to six digits: 9:05:07 with 1200 microseconds
    // gives 09:05:07:001200.
    std::snprintf(text, sizeof text, "%2.2d:%2.2d:%2.2d:%6.6ld", d.hour, d.minute, d.second, long(d.microseconds));
    return ascii(text);
}

std::u16string formatDateTime(const TFDateTime& d, const char16_t* format) {
    return tfFormatWhole([&](char16_t* out, uint32_t capacity, int* status) {
               return zvshrFormatDateTime(out, capacity, format, &d, 0, status);
           })
        .text;
}

// The time separator and the microseconds without their trailing zeros.
std::u16string microsecondSuffix(uint32_t microseconds) {
    char digits[16];
    // The leading zeros keep the place value once the trailing ones are cut: 1200 becomes 001200
    // and then 0012. Zero would leave the separator alone, so callers add the suffix only for a
    // nonzero value.
    std::snprintf(digits, sizeof digits, "%6.6ld", long(microseconds));
    std::u16string text = ascii(digits);
    while (!text.empty() && text.back() == u'0') text.pop_back();
    return zvshrRegionalSettings()->time + text;
}

bool hasEditMask(const TFColumnRecord* column) { return column && (column->editStyle & TF_STYLE_EDITMASK); }

// The column's edit format when its edit style is the plain edit style.
const char16_t* editFormat(TFReportRecord* record, const TFColumnRecord* column) {
    // The style flag is tested before the cast below, since only then is the edit record read as a
    // TFEditRecord. Null tells the caller to use the report's own format.
    if (!column || !(column->editStyle & TF_STYLE_EDIT) || !column->editRecord) return nullptr;
    TFAttrValue* format = static_cast<const TFEditRecord*>(column->editRecord)->format;
    if (!format) return nullptr;
    // The format may be an expression, and it is evaluated for the record's current row.
    TFRecordAttrReport attrs(record, record->currentRow);
    return tfEvalAttrFormat(attrs.get(), format);
}

const TFDataBuffer* primaryOf(const TFReportRecord* record) { return tfBufferByKind(record->table, TF_BUFFER_PRIMARY); }

bool validItem(const TFReportRecord* record, int32_t row, uint16_t column) {
    const TFDataBuffer* rows = primaryOf(record);
    // The row is checked for being negative before the unsigned comparison, where -1 would become
    // a huge number. Column ids start at 1: with a descriptor count of 4, ids 1 to 3 are valid.
    return rows && row >= 0 && uint32_t(row) < rows->rowCount() && column >= 1 && column < record->table->descriptorCount;
}

} // namespace

char16_t* tfValueDataText(TFReportRecord* record, const void* value, uint8_t kind) {
    if (!value) return onHeap(record, u"");
    // In query mode the value is text whatever the column's kind, so this has to come before the
    // switch reads it as a number or date.
    if (record->state1 & TF_STATE1_QUERYMODE) return onHeap(record, static_cast<const char16_t*>(value));
    // The pointer is read as a date only in cases 3 to 5; for the other kinds it is left unused.
    const TFDateTime* d = static_cast<const TFDateTime*>(value);
    switch (kind) {
    case 1: case 6: return onHeap(record, static_cast<const char16_t*>(value));
    case 2: case 10: case 11: case 12: case 13: return onHeap(record, formatNumber(value, kind, record->numberFormat, false));
    case 3: return onHeap(record, canonicalDate(*d) + u" " + canonicalTime(*d));
    case 4: return onHeap(record, canonicalDate(*d));
    case 5: return onHeap(record, canonicalTime(*d));
    default: return onHeap(record, u"");
    }
}

char16_t* tfFormatEditText(TFReportRecord* record, const void* value, uint8_t kind, const TFColumnRecord* column,
                           bool decimalNull) {
    const int32_t evaluationRow = record->currentRow;
    // The destructor puts the current row back on every return path, after the returned text has
    // been made, so evaluating or formatting here cannot leave the record on another row.
    struct Restore {
        TFReportRecord* record;
        int32_t row;
        ~Restore() { record->currentRow = row; }
    } restore{record, evaluationRow};
    const bool mask = hasEditMask(column);
    const char16_t* format = editFormat(record, column);
    if (!value) return onHeap(record, u"");
    const TFDateTime* d = static_cast<const TFDateTime*>(value);
    switch (kind) {
    case 1: case 6: {
        const auto* text = static_cast<const char16_t*>(value);
        if (!format) return onHeap(record, text);
        // The size passed along grows with the text: a string of 20 characters asks for 36,
        // leaving room for characters the format adds.
        const TFFormattedText made = tfFormatWhole(
            [&](char16_t* out, uint32_t capacity, int* status) {
                return zvshrFormatString(out, capacity, format, text, 0, status);
            },
            uint32_t(std::char_traits<char16_t>::length(text) + 16));
        return onHeap(record, made.text);
    }
    case 2: case 10: case 11: case 12: case 13:
        return onHeap(record, formatNumber(value, kind, format ? format : record->numberFormat, decimalNull));
    case 3:
        // An edit mask gets the canonical digits and takes precedence over any format.
        if (mask) return onHeap(record, canonicalDate(*d) + u" " + canonicalTime(*d));
        if (format) return onHeap(record, formatDateTime(*d, format));
        // A time of exactly midnight is left out and only the date is shown; a single microsecond
        // is enough to bring the time back.
        if (!d->hour && !d->minute && !d->second && !d->microseconds)
            return onHeap(record, formatDateTime(*d, record->dateFormat));
        // Microseconds are appended only to the report's default format. A column's own format is
        // used above exactly as it stands.
        return onHeap(record, formatDateTime(*d, record->datetimeFormat) +
                                  (d->microseconds ? microsecondSuffix(d->microseconds) : u""));
    case 4:
        if (mask) return onHeap(record, canonicalDate(*d));
        return onHeap(record, formatDateTime(*d, format ? format : record->dateFormat));
    case 5:
        if (mask) return onHeap(record, canonicalTime(*d));
        if (format) return onHeap(record, formatDateTime(*d, format));
        // As for kind 3, nonzero microseconds follow the default time format only.
        return onHeap(record, formatDateTime(*d, record->timeFormat) +
                                  (d->microseconds ? microsecondSuffix(d->microseconds) : u""));
    default: return onHeap(record, u"");
    }
}

char16_t* tfGetItemDisplayText(TFReportRecord* record, int32_t row, const TFColumnRecord* column) {
    // The null test comes first because the range check already reads the column's id.
    if (!column || !validItem(record, row, column->columnId)) return onHeap(record, u"");
    // The holder has to stay in scope until the text is made, since the formatting reads the cell
    // through its pointer.
    const TFLoadedCell item = tfHoldItem(primaryOf(record), uint32_t(row), column->columnId);
    if (record->state1 & TF_STATE1_QUERYMODE)
        return onHeap(record, item.get() ? static_cast<const char16_t*>(item.get()) : u"");
    return tfFormatEditText(record, item.get(), record->table->columns[column->columnId].type, column, false);
}

char16_t* tfGetCurrentItemText(TFReportRecord* record) {
    TFTableBlock* table = record->table;
    const TFDataBuffer* rows = primaryOf(record);
    // The edit index is checked against the count before it is used below; a failed check means
    // there is no current item, which is told apart from an empty text by null.
    if (!table || !rows || rows->rowCount() == 0 || table->editCurrent >= table->editCount || !table->editObjects ||
        table->currentRow < 0)
        return nullptr;
    const TFColumnRecord* column = table->editObjects[table->editCurrent];
    // A column object may show a later row of its line, so its offset is added and the sum is
    // checked again against the buffer.
    const int32_t row = table->currentRow + column->rowInDetail;
    if (!validItem(record, row, column->columnId)) return nullptr;
    if (record->state1 & TF_STATE1_QUERYMODE) {
        // A criteria cell holds the criterion as typed.
        const TFLoadedCell item = tfHoldItem(rows, uint32_t(row), column->columnId);
        return item.get() ? onHeap(record, static_cast<const char16_t*>(item.get())) : nullptr;
    }
    const TFTableColumn& descriptor = table->columns[column->columnId];
    bool isNull = false;
    char16_t* text;
    {
        // The cell is held only within this block. Whether it was null and the text made from it
        // are carried out, so the code table lookup below runs without the hold.
        const TFLoadedCell item = tfHoldItem(rows, uint32_t(row), column->columnId);
        isNull = item.get() == nullptr;
        // Columns with TF_STYLE_DDTF start from the data text, which no edit format or mask
        // changes; the others start from the edit text.
        text = (column->editStyle & TF_STYLE_DDTF) ? tfValueDataText(record, item.get(), descriptor.type)
                                                  : tfFormatEditText(record, item.get(), descriptor.type, column, false);
    }
    // A code table may have a display text for null. If it has one, the empty text made above is
    // freed before being replaced, or it would stay on the report heap; otherwise the empty text
    // is returned.
    if (isNull && descriptor.values) {
        if (const std::u16string* shown = tfCodeTableDisplayOf(record, column->columnId, nullptr)) {
            zvshrPoolFree(record->heap, text);
            return onHeap(record, *shown);
        }
    }
    return text;
}
