/*
 * The rows of an interactive page as script (see html_renderer.h): each row as the
 * client's row object and row information object, written before the row's markup,
 * and the change script, the bracketed list of the rows deleted, inserted, modified
 * and selected since the retrieve, which the page keeps and posts back as its
 * context.
 *
 * Values take two literal forms: inside the change script apostrophe-quoted with the
 * tilde escapes the context reader undoes ("~~" for a tilde, so a typed "~n" comes
 * back as it was typed), and as script expressions with the script-string escape.
 * Numbers are written in their shortest form with "." as point whatever the regional
 * settings, so both sides read back the same value.
 */
#include <cstdio>

#include "base/decimal_text.h"
#include "expr/attr_eval.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/row_layout.h"
#include "rows/rows_text.h"
#include "rows/table_rows.h"
#include "rows/value_text.h"
#include "web/cell_style.h"
#include "web/html/html_renderer.h"
#include "web/html_gen_args.h"
#include "web/markup_escapes.h"

namespace {

constexpr uint16_t kChangedStatus = TF_ROW_MODIFIED | TF_ROW_KEY_CHANGED;

// The locale-free text of a number, decimal, long or unsigned long value.
std::u16string numberText(uint8_t type, const void* value) {
    char16_t text[96];
    if (tfValueTextInto(type, value, text, 95) < 0) return {};
    return text;
}

bool isNumeric(uint8_t type) {
    return type == TF_COL_NUMBER || type == TF_COL_DECIMAL || type == TF_COL_REAL || type == TF_COL_LONG ||
           type == TF_COL_ULONG;
}

std::u16string ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

// An item of a buffer's row, given back when the reader is done.
class ItemValue {
public:
    ItemValue(const TFDataBuffer& buffer, uint32_t row, uint32_t column, bool original)
        : buffer_(buffer), column_(column), value_(buffer.GetItemOriginal(row, column, original)) {}
    ~ItemValue() {
        if (value_) buffer_.ReleaseItem(column_, value_);
    }
    ItemValue(const ItemValue&) = delete;
    ItemValue& operator=(const ItemValue&) = delete;
    const void* get() const { return value_; }

private:
    const TFDataBuffer& buffer_;
    uint32_t column_;
    const void* value_;
};

}  // namespace

void TFHTMLRenderer::EscapeScriptText(std::u16string* out, std::u16string_view text) {
    for (char16_t c : text) {
        switch (c) {
        case u'\n': *out += u"~n"; break;
        case u'\r': *out += u"~r"; break;
        case u'\'': *out += u"~'"; break;
        case u'~': *out += u"~~"; break;
        case u'"': *out += u"~\""; break;
        default: *out += c;
        }
    }
}

uint8_t TFHTMLRenderer::ColumnType(uint32_t column) const {
    const TFTableBlock* table = record_ ? record_->table : nullptr;
    if (!table || column == 0 || column >= table->descriptorCount) return TF_COL_UNTYPED;
    return table->columns[column].type;
}

void TFHTMLRenderer::WriteValueLiteral(std::u16string* out, uint32_t column, const void* value) const {
    *out += u"(" + tfDecimalText(column);
    if (!value) {
        *out += u" 1 )";
        return;
    }
    *out += u" 0 ";
    const uint8_t type = ColumnType(column);
    switch (type) {
    case TF_COL_CHAR:
        *out += u'\'';
        EscapeScriptText(out, static_cast<const char16_t*>(value));
        *out += u'\'';
        break;
    case TF_COL_DATETIME:
    case TF_COL_DATE:
    case TF_COL_TIME:
        *out += u'\'' + tfDataDateTimeText(type, *static_cast<const TFDateTime*>(value)) + u'\'';
        break;
    case 9: *out += *static_cast<const uint32_t*>(value) ? u"'1'" : u"'0'"; break;
    default:
        if (isNumeric(type)) *out += u'\'' + numberText(type, value) + u'\'';
        break;
    }
    *out += u')';
}

void TFHTMLRenderer::WriteItemValue(std::u16string* out, uint32_t column, const void* value) const {
    const uint8_t type = ColumnType(column);
    if (!value) {
        *out += u"null";
        return;
    }
    char text[96];
    switch (type) {
    case TF_COL_CHAR:
        *out += u'"';
        tfAppendScriptEscaped(*out, static_cast<const char16_t*>(value));
        *out += u'"';
        return;
    case TF_COL_DATETIME:
    case TF_COL_DATE:
    case TF_COL_TIME: {
        const auto& d = *static_cast<const TFDateTime*>(value);
        if (type == TF_COL_DATE)
            std::snprintf(text, sizeof text, "new TF_DateClass(%d,%d,%d)", d.year, d.month, d.day);
        else if (type == TF_COL_TIME)
            std::snprintf(text, sizeof text, "new TF_TimeClass(%d,%d,%d,%lu)", d.hour, d.minute, d.second,
                          static_cast<unsigned long>(d.microseconds));
        else
            std::snprintf(text, sizeof text, "new TF_DatetimeClass(%d,%d,%d,%d,%d,%d,%lu)", d.year, d.month, d.day,
                          d.hour, d.minute, d.second, static_cast<unsigned long>(d.microseconds));
        *out += ascii(text);
        return;
    }
    case 9: *out += *static_cast<const uint32_t*>(value) ? u"true" : u"false"; return;
    default:
        *out += isNumeric(type) ? numberText(type, value) : u"null";
        return;
    }
}

void TFHTMLRenderer::WriteKeyValues(std::u16string* out, const TFDataBuffer& buffer, uint32_t row) const {
    const TFTableBlock* table = record_->table;
    // Criteria rows have no keys.
    const bool criteria = buffer.storage() == TF_STORAGE_CRITERIA ||
                          (args_.switches.queryModeRendering && (record_->state1 & TF_STATE1_QUERYMODE));
    *out += u'(';
    for (uint16_t k = 0; k < table->keyCount; ++k) {
        const uint32_t column = table->keyColumns[k];
        if (criteria) {
            WriteValueLiteral(out, column, nullptr);
            continue;
        }
        // A key changed on the page is found by the value the database still holds.
        const ItemValue value(buffer, row, column, true);
        WriteValueLiteral(out, column, value.get());
    }
    *out += u')';
}

void TFHTMLRenderer::WriteChangedColumns(std::u16string* out, const TFDataBuffer& buffer, uint32_t row,
                                         bool everyColumn) const {
    const TFCellStore cells = buffer.cells();
    const TFRow* record = buffer.row(row);
    for (uint32_t c = 1; c < record_->table->descriptorCount; ++c) {
        if (!everyColumn && !tfRowHasOriginal(cells, record, c)) continue;
        const ItemValue value(buffer, row, c, false);
        WriteValueLiteral(out, c, value.get());
    }
}

void TFHTMLRenderer::WriteChangeScript(std::u16string* out) const {
    *out += u"(" + tfDecimalText(args_.generationId) + u" ";
    const TFTableBlock* table = record_ ? record_->table : nullptr;
    // In query mode the data rows wait aside while the criteria rows are shown.
    const TFTableRows* store = tfTableRows(table);
    const TFDataBuffer* primary = store ? tfPrimaryDataRows(store) : nullptr;
    if (table && !args_.disableDataContext) {
        // The rows the update deletes: every row of the delete buffer that the
        // database holds.
        if (const TFDataBuffer* deleted = tfBufferByKind(table, TF_BUFFER_DELETE)) {
            for (uint32_t i = 0; i < deleted->rowCount(); ++i) {
                if (deleted->row(i)->trailer.status & TF_ROW_NEW) continue;
                *out += u"(DeleteRow ";
                WriteKeyValues(out, *deleted, i);
                *out += u")";
            }
        }
        // Filtered rows have no place on the page: an insertion among them is row 0.
        if (const TFDataBuffer* filtered = tfBufferByKind(table, TF_BUFFER_FILTER)) {
            for (uint32_t i = 0; i < filtered->rowCount(); ++i) {
                const uint16_t status = filtered->row(i)->trailer.status;
                if (status & TF_ROW_NEW) {
                    *out += u"(InsertRow 0 (";
                    WriteChangedColumns(out, *filtered, i, true);
                    *out += u"))";
                } else if (status & kChangedStatus) {
                    *out += u"(ModifyRowF " + tfDecimalText(i) + u" ";
                    WriteKeyValues(out, *filtered, i);
                    *out += u" (";
                    WriteChangedColumns(out, *filtered, i, false);
                    *out += u"))";
                }
            }
        }
        for (uint32_t i = 0; primary && i < primary->rowCount(); ++i) {
            const uint16_t status = primary->row(i)->trailer.status;
            const std::u16string index = tfDecimalText(i);
            if (status & TF_ROW_NEW) {
                *out += u"(InsertRow " + index + u" (";
                WriteChangedColumns(out, *primary, i, true);
                *out += u"))";
                // A new row that holds values, none of them typed, is as the page
                // received it: the client sends it again only once it is edited.
                bool holdsValue = false;
                for (uint32_t c = 1; c < table->descriptorCount && !holdsValue; ++c)
                    holdsValue = !primary->IsItemNull(i, c, false);
                if (holdsValue && !(status & kChangedStatus)) *out += u"(UnModifyRow " + index + u" )";
            } else if (status & kChangedStatus) {
                *out += u"(ModifyRow " + index + u" ";
                WriteKeyValues(out, *primary, i);
                *out += u" (";
                WriteChangedColumns(out, *primary, i, false);
                *out += u"))";
            }
        }
    }
    if (table && primary && !args_.disableRowSelectedState) {
        for (uint32_t i = 0; i < primary->rowCount(); ++i) {
            const TFRow* row = primary->row(i);
            if (!(row->trailer.status & TF_ROW_SELECTED)) continue;
            *out += u"(SelectRow ";
            WriteKeyValues(out, *primary, i);
            *out += u" " + tfDecimalText(i) + u" " + tfDecimalText(row->trailer.id) + u" 1)";
        }
    }
    *out += u")";
}

void TFHTMLRenderer::WritePageChangeCall(std::u16string* out) const {
    *out += u"(" + args_.objectName + u" " + tfDecimalText(args_.firstRowShown) + u")";
    WriteChangeScript(out);
}

void TFHTMLRenderer::WriteRowCreation(std::u16string* out, const TFDataBuffer& primary, uint32_t row) {
    templateArgs_.Reset(int32_t(row), -1, nullptr, 0);
    AppendSection(out, u"RowCreation");
    std::u16string keys;
    WriteKeyValues(&keys, primary, row);
    *out += u'"';
    tfAppendScriptEscaped(*out, keys);
    *out += u'"';
    *out += primary.row(row)->trailer.status & TF_ROW_NEW ? u",2" : u",0";
    // A criteria row holds the criteria's texts, whatever the columns' types.
    const bool criteria = primary.storage() == TF_STORAGE_CRITERIA;
    for (uint32_t c = 1; c < record_->table->descriptorCount; ++c) {
        *out += u',';
        const ItemValue value(primary, row, c, false);
        if (!criteria) {
            WriteItemValue(out, c, value.get());
        } else if (value.get()) {
            *out += u'"';
            tfAppendScriptEscaped(*out, static_cast<const char16_t*>(value.get()));
            *out += u'"';
        } else {
            *out += u"null";
        }
    }
    *out += u");\r\n";
}

void TFHTMLRenderer::WriteRowInfoCreation(std::u16string* out, const TFDataBuffer& primary, uint32_t row,
                                          bool created) {
    templateArgs_.Reset(int32_t(row), -1, nullptr, 0);
    if (created) {
        AppendSection(out, u"RowInfoCreationWithKey");
    } else {
        AppendSection(out, u"RowInfoCreation");
        std::u16string keys;
        WriteKeyValues(&keys, primary, row);
        *out += u'"';
        tfAppendScriptEscaped(*out, keys);
        *out += u'"';
    }
    const TFRow* record = primary.row(row);
    *out += u"," + tfDecimalText(record->trailer.id);
    if (record->trailer.status & TF_ROW_SELECTED) {
        // The band and each of its objects with the colours they show unselected, so
        // the client can restore them when the row loses its selection.
        std::u16string colors = u"transparent";
        const TFBandRecord* detail = record_->detailBand;
        if (detail && detail->color) {
            const int32_t color = tfEvalAttrLong(Attributes(int32_t(row)), detail->color);
            if (!(color & 0x20000000)) args_.writer->FormatColor(color, &colors);
        }
        *out += u",\"";
        tfAppendScriptEscaped(*out, colors);
        *out += u"\",1, \"";
        for (TFObjectRecord* object = detail ? detail->firstObject : nullptr; object; object = object->next) {
            TFCellStyle cell;
            tfInitCellRecord(&cell);
            PrepareCellAttributes(object, &cell, int32_t(row));
            std::u16string background = u"transparent", text;
            if (!(cell.backgroundColor & 0x20000000)) args_.writer->FormatColor(cell.backgroundColor, &background);
            args_.writer->FormatColor(cell.textColor, &text);
            std::u16string entry = (object->name ? std::u16string(object->name) : std::u16string()) + u"," +
                                   background + u"," + text + u",";
            tfAppendScriptEscaped(*out, entry);
        }
        *out += u'"';
    }
    *out += u");\r\n";
}
