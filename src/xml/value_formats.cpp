/*
 * The texts of the XML export's values (see value_formats.h).
 */
#include "xml/value_formats.h"

#include "base/file_blob.h"
#include "expr/attr_eval.h"
#include "expr/attr_value.h"
#include "expr/eval.h"
#include "expr/expr_node.h"
#include "expr/values.h"
#include "host/shr/digit_fields.h"
#include "host/shr/heap.h"
#include "host/shr/refstring.h"
#include "model/blob_item.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/blob_column.h"
#include "rows/data_buffer.h"
#include "rows/item_access.h"
#include "rows/report_eval.h"
#include "rows/table_rows.h"
#include "rows/value_text.h"
#include "xml/export_context.h"

namespace {

// Produces the text of a value in stages that build on each other: a layout object is resolved by
// its kind to a table column or an expression, the column is read from the primary buffer or the
// expression evaluated, and the result goes through the date, number or hexadecimal helpers. A
// value that cannot be read comes out as an empty text, just like a null one. Evaluating an
// expression moves the current row of the record and its table, so that state is borrowed for the
// call and put back afterwards.
bool isNullDate(const TFDateTime& v) { return v.year == TF_DATE_NULL_YEAR; }

std::u16string numberText(uint8_t type, const void* value) {
    char16_t text[128];
    return tfValueTextInto(type, value, text, 127) < 0 ? std::u16string() : std::u16string(text);
}

uint32_t primaryRowCount(TFReportRecord* record) {
    // A record without a table or a row store counts as 0 rows, so a caller's range check rejects
    // each row before the store is used.
    TFTableRows* store = record->table ? tfTableRowsOf(record) : nullptr;
    return store && store->primary ? store->primary->rowCount() : 0;
}

// The hexadecimal digits of the file a blob value names.
std::u16string blobHex(TFReportRecord* record, const std::u16string& path) {
    if (path.empty()) return {};
    void* block = tfReadFileBlob(record->heap, 0, path.c_str());
    if (!block) return {};
    // The block begins with a 4-byte count and the data follows directly: a count of 2 with the
    // bytes 0A FF gives "0AFF".
    uint32_t count = *static_cast<const uint32_t*>(block);
    std::u16string hex = tfXmlHexOfBytes(static_cast<const uint8_t*>(block) + sizeof(uint32_t), count);
    zvshrPoolFree(record->heap, block);
    return hex;
}

// Keeps the table's current row and the record's, and puts them back.
class RowScope {
public:
    // The old rows are read before they are overwritten. The destructor looks the table up again,
    // so the record must keep the same table while the scope lives.
    RowScope(TFReportRecord* record, int32_t row) : record_(record), saved_(record->currentRow) {
        record_->currentRow = row;
        if (record->table) {
            tableSaved_ = record->table->currentRow;
            record->table->currentRow = row;
        }
    }
    ~RowScope() {
        record_->currentRow = saved_;
        if (record_->table) record_->table->currentRow = tableSaved_;
    }
    RowScope(const RowScope&) = delete;
    RowScope& operator=(const RowScope&) = delete;

private:
    TFReportRecord* record_;
    int32_t saved_;
    int32_t tableSaved_ = 0;
};

}  // namespace

std::u16string tfXmlFormatDate(const TFDateTime& v) {
    if (isNullDate(v)) return {};
    char text[32];
    // The year is stored as an offset from 1900 and the month counts from 0, but the day from 1:
    // year 124, month 0, day 5 gives "2024-01-05".
    char* end = zvshrPutDigits(text, v.year + 1900, 4);
    *end++ = '-';
    end = zvshrPutDigits(end, v.month + 1, 2);
    *end++ = '-';
    end = zvshrPutDigits(end, v.day, 2);
    return std::u16string(text, end);
}

std::u16string tfXmlFormatTime(const TFDateTime& v) {
    if (v.hour == TF_TIME_NULL_HOUR) return {};
    char text[32];
    char* end = zvshrPutDigits(text, v.hour, 2);
    *end++ = ':';
    end = zvshrPutDigits(end, v.minute, 2);
    *end++ = ':';
    end = zvshrPutDigits(end, v.second, 2);
    // 1500 microseconds give ".001500"; without the leading zeros the fraction would have another
    // value.
    if (v.microseconds) {
        *end++ = '.';
        end = zvshrPutDigits(end, v.microseconds, 6);
    }
    return std::u16string(text, end);
}

std::u16string tfXmlFormatDateTime(const TFDateTime& v, bool schema) {
    if (isNullDate(v)) return {};
    std::u16string date = tfXmlFormatDate(v);
    if (v.hour == TF_TIME_NULL_HOUR) return date;
    return date + (schema ? u"T" : u" ") + tfXmlFormatTime(v);
}

std::u16string tfXmlHexOfBytes(const uint8_t* bytes, size_t count) {
    static const char16_t digits[] = u"0123456789ABCDEF";
    std::u16string hex;
    hex.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        hex.push_back(digits[bytes[i] >> 4]);
        hex.push_back(digits[bytes[i] & 0xF]);
    }
    return hex;
}

std::u16string tfXmlColumnValue(TFReportRecord* record, uint16_t column, int32_t row, bool schema) {
    TFTableBlock* table = record->table;
    // Columns count from 1, so a descriptorCount of 4 allows 1 to 3. A passed check also proves
    // that the row store and its primary buffer exist, which the code below dereferences without a
    // test.
    if (!table || column < 1 || column >= table->descriptorCount || row < 0 || uint32_t(row) >= primaryRowCount(record))
        return {};
    const uint8_t type = table->columns[column].type;
    switch (type) {
    case TF_COL_DATETIME:
    case TF_COL_DATE:
    case TF_COL_TIME: {
        TFDateTime value{};
        // This accessor and tfItemGetTextEx are given rows counted from 1, hence row + 1, while
        // GetItem below takes the 0-based row.
        if (tfBufferGetDateTime(tfTableRowsOf(record)->primary, row + 1, column, &value, false) != TF_ITEM_OK) return {};
        if (type == TF_COL_DATE) return tfXmlFormatDate(value);
        if (type == TF_COL_TIME) return tfXmlFormatTime(value);
        return tfXmlFormatDateTime(value, schema);
    }
    case TF_COL_CHAR:
    case TF_COL_TIMESTAMP:
    case TF_COL_NUMBER:
    case TF_COL_DECIMAL:
    case TF_COL_REAL:
    case TF_COL_LONG:
    case TF_COL_ULONG: {
        char16_t* text = nullptr;
        uint32_t length = 0;
        if (tfItemGetTextEx(table, record, 0, row + 1, column, &text, false, 0, &length, record->heap, 0) != 0 || !text)
            return {};
        // The text lies in the record's heap, so it is copied before it is given back.
        std::u16string value(text);
        zvshrPoolFree(record->heap, text);
        return value;
    }
    case TF_COL_BLOB:
    case TF_COL_BLOB2: {
        // A table-blob item names the file that holds its object's data.
        if (tfBlobPresenterKind(table->columns[column]) != TF_OBJ_TABLEBLOB) return {};
        const TFDataBuffer* primary = tfTableRowsOf(record)->primary;
        const auto* item = static_cast<const TFBlobItem*>(primary->GetItem(uint32_t(row), column));
        // The name is copied before the item is released, since the item must not be used after
        // that.
        std::u16string file = item && item->file ? item->file : u"";
        primary->ReleaseItem(column, item);
        return file;
    }
    default: return {};
    }
}

std::u16string tfXmlExpressionValue(TFReportRecord* record, const TFAttrValue* value, int32_t row, bool schema,
                                    bool* isNull) {
    // Set first so that the early returns below report null.
    if (isNull) *isNull = true;
    if (!value) return {};
    const TFExprNode* node = value->expr ? value->expr : value;
    TFTableRows* store = record->table ? tfTableRowsOf(record) : nullptr;
    if (!store || !store->primary) return {};
    const uint32_t count = store->primary->rowCount();
    // With 5 rows, row 5 becomes 4. An empty buffer uses row 0, so a constant expression still
    // gets its value.
    const int32_t target = count == 0 ? 0 : (uint32_t(row) >= count ? int32_t(count - 1) : (row < 0 ? 0 : row));
    // The rows move before the frame is built from the record, and each way out of the function
    // puts them back.
    RowScope current(record, target);
    TFReportRows rows(store->primary);
    TFRecordServices services(record);
    TFEvalReport frame = tfReportEvalFrame(record);
    frame.services = &services;
    // The context points at frame and rows, and frame at services, so these locals must live until
    // the evaluation is done.
    TFEvalContext eval{&frame, &rows, target};
    std::u16string text;
    bool null = true;
    switch (tfExprResultType(node)) {
    case TF_TYPE_BOOLEAN:
        text = tfEvalBoolean(node, &eval) ? u"true" : u"false";
        null = false;
        break;
    case TF_TYPE_NUMBER: {
        double number = tfEvalDouble(node, &eval);
        if (!tfNumberIsNull(number)) {
            text = numberText(TF_COL_NUMBER, &number);
            null = false;
        }
        break;
    }
    case TF_TYPE_DECIMAL: {
        TFDecimal decimal{};
        tfEvalDecimal(node, &eval, &decimal);
        if (!tfDecimalIsNull(decimal)) {
            text = numberText(TF_COL_DECIMAL, &decimal);
            null = false;
        }
        break;
    }
    case TF_TYPE_TIME: {
        TFDateTime t{};
        tfEvalDateTime(&t, node, &eval);
        text = tfXmlFormatTime(t);
        null = t.hour == TF_TIME_NULL_HOUR;
        break;
    }
    case TF_TYPE_DATE: {
        TFDateTime d{};
        tfEvalDateTime(&d, node, &eval);
        // A result of this type can carry a time as well, so it is written as a date-time, which
        // falls back to the date alone.
        text = tfXmlFormatDateTime(d, schema);
        null = isNullDate(d);
        break;
    }
    default: {
        // No string object means null, whereas one without characters gives an empty text with
        // *isNull false.
        if (ZVRefString* s = tfEvalString(node, &eval)) {
            text = s->text;
            zvshrRefStringRelease(record->heap, s);
            null = false;
        }
        break;
    }
    }
    if (isNull) *isNull = null;
    return text;
}

std::u16string tfXmlObjectValue(TFReportRecord* record, const TFObjectRecord* object, int32_t row, bool schema) {
    if (!object) return {};
    // The kind decides which record type the pointer is cast to, so it must match the object's
    // real layout.
    switch (object->kind) {
    case TF_OBJ_BITMAP: {
        const auto* bitmap = reinterpret_cast<const TFBitmapRecord*>(object);
        std::u16string name = tfXmlExpressionValue(record, bitmap->filename, row, schema);
        for (char16_t& c : name)
            if (c == u'\\') c = u'/';
        return name;
    }
    case TF_OBJ_COLUMN: return tfXmlColumnValue(record, tfXmlObjectColumn(object), row, schema);
    case TF_OBJ_COMPUTE:
        // In this state the expression's source text is written in place of its result, and no row
        // is read.
        if (record->state1 & TF_STATE1_SHOW_DEFINITION) {
            const TFAttrValue* e = reinterpret_cast<const TFComputeRecord*>(object)->expression;
            return e && e->text ? e->text : u"";
        }
        return tfXmlExpressionValue(record, reinterpret_cast<const TFComputeRecord*>(object)->expression, row, schema);
    case TF_OBJ_TEXT:
        return tfXmlExpressionValue(record, reinterpret_cast<const TFTextRecord*>(object)->text, row, schema);
    case TF_OBJ_GROUPBOX:
        return tfXmlExpressionValue(record, reinterpret_cast<const TFGroupBoxRecord*>(object)->text, row, schema);
    case TF_OBJ_BUTTON:
        return tfXmlExpressionValue(record, reinterpret_cast<const TFButtonRecord*>(object)->text, row, schema);
    case TF_OBJ_TABLEBLOB:
    // The column value is a file name here, not the data: the file is read and its bytes become
    // the digits. An empty name gives an empty text.
    case TF_OBJ_INKPIC: return blobHex(record, tfXmlColumnValue(record, tfXmlObjectColumn(object), row, schema));
    default: return {};
    }
}
