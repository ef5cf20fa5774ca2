/*
 * The context a page posts back (see page_context.h): the page shown and the change
 * script of the rows changed since the retrieve.
 */
#include "web/page_context.h"

#include "base/decimal_text.h"
#include "host/shr/datetime.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/row_layout.h"
#include "rows/rows_text.h"
#include "rows/table_rows.h"
#include "rows/value_text.h"
#include "web/web_gen_args.h"

namespace {

// Serialises a report's pending changes as nested parenthesised lists, built by appending to one
// string. WritePageChangeCall writes the page position and then the change script, which walks the
// delete, filter and primary buffers and finally the selected rows. Each row entry is assembled
// from key values and column literals, and TFBufferItem holds each value while it is written. The
// two status bits combined here mark a row as modified; the new-row bit is tested before them, so
// a new row that was also edited is written as an insertion.
constexpr uint16_t kChangedStatus = TF_ROW_MODIFIED | TF_ROW_KEY_CHANGED;

}  // namespace

uint8_t tfReportColumnType(const TFReportRecord* record, uint32_t column) {
    const TFTableBlock* table = record ? record->table : nullptr;
    // Data columns are numbered from 1 and descriptorCount counts the unused entry 0: with a count
    // of 4, columns 1 to 3 are valid.
    if (!table || column == 0 || column >= table->descriptorCount) return TF_COL_UNTYPED;
    return table->columns[column].type;
}

bool tfIsNumericColumnType(uint8_t type) {
    return type == TF_COL_NUMBER || type == TF_COL_DECIMAL || type == TF_COL_REAL || type == TF_COL_LONG ||
           type == TF_COL_ULONG;
}

std::u16string tfPlainNumberText(uint8_t type, const void* value) {
    // The limit of 95 leaves room for the terminator; a negative result means no text and gives an
    // empty string.
    char16_t text[96];
    if (tfValueTextInto(type, value, text, 95) < 0) return {};
    return text;
}

// The buffer is held by reference and must outlive the item, because the destructor hands the
// value back to it.
TFBufferItem::TFBufferItem(const TFDataBuffer& buffer, uint32_t row, uint32_t column, bool original)
    : buffer_(buffer), column_(column), value_(buffer.GetItemOriginal(row, column, original)) {}

TFBufferItem::~TFBufferItem() {
    if (value_) buffer_.ReleaseItem(column_, value_);
}

TFPageContext::TFPageContext(const TFWebGenArgs& args) : args_(args), record_(args.record) {}

// The tilde is the escape character, so it is doubled itself: it's~ becomes it~'s~~. Without this
// a quote in the data would end the literal early.
void TFPageContext::EscapeText(std::u16string* out, std::u16string_view text) {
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

void TFPageContext::WriteValueLiteral(std::u16string* out, uint32_t column, const void* value) const {
    *out += u"(" + tfDecimalText(column);
    // The digit after the column number is the null flag. A null in column 3 gives "(3 1 )", and
    // the text abc gives "(3 0 'abc')".
    if (!value) {
        *out += u" 1 )";
        return;
    }
    *out += u" 0 ";
    const uint8_t type = tfReportColumnType(record_, column);
    switch (type) {
    case TF_COL_CHAR:
        *out += u'\'';
        EscapeText(out, static_cast<const char16_t*>(value));
        *out += u'\'';
        break;
    case TF_COL_DATETIME:
    case TF_COL_DATE:
    case TF_COL_TIME:
        *out += u'\'' + tfDataDateTimeText(type, *static_cast<const TFDateTime*>(value)) + u'\'';
        break;
    case 9: *out += *static_cast<const uint32_t*>(value) ? u"'1'" : u"'0'"; break;
    default:
        // Numbers are quoted as well. A type that no case handles leaves the value out, so the
        // literal is just the column and a 0.
        if (tfIsNumericColumnType(type)) *out += u'\'' + tfPlainNumberText(type, value) + u'\'';
        break;
    }
    *out += u')';
}

// Expects a report with a table, which WriteChangeScript has checked before calling.
void TFPageContext::WriteKeyValues(std::u16string* out, const TFDataBuffer& buffer, uint32_t row) const {
    const TFTableBlock* table = record_->table;
    // Criteria rows have no keys.
    const bool criteria = buffer.storage() == TF_STORAGE_CRITERIA ||
                          (args_.switches.queryModeRendering && (record_->state1 & TF_STATE1_QUERYMODE));
    *out += u'(';
    for (uint16_t k = 0; k < table->keyCount; ++k) {
        const uint32_t column = table->keyColumns[k];
        if (criteria) {
            // Each key column still gets a literal, marked null, so the list keeps its length and
            // order.
            WriteValueLiteral(out, column, nullptr);
            continue;
        }
        // A key changed on the page is found by the value the database still holds.
        const TFBufferItem value(buffer, row, column, true);
        WriteValueLiteral(out, column, value.get());
    }
    *out += u')';
}

// An insertion passes `everyColumn` and lists nulls too; a modification lists only the columns
// that have an original value stored, with their current values.
void TFPageContext::WriteChangedColumns(std::u16string* out, const TFDataBuffer& buffer, uint32_t row,
                                         bool everyColumn) const {
    const TFCellStore cells = buffer.cells();
    const TFRow* record = buffer.row(row);
    for (uint32_t c = 1; c < record_->table->descriptorCount; ++c) {
        if (!everyColumn && !tfRowHasOriginal(cells, record, c)) continue;
        const TFBufferItem value(buffer, row, c, false);
        WriteValueLiteral(out, c, value.get());
    }
}

void TFPageContext::WriteChangeScript(std::u16string* out) const {
    *out += u"(" + tfDecimalText(args_.generationId) + u" ";
    const TFTableBlock* table = record_ ? record_->table : nullptr;
    // In query mode the data rows wait aside while the criteria rows are shown.
    const TFTableRows* store = tfTableRows(table);
    // Stays null without a row store; the loops over the primary rows test for that.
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
                // For row 2 with "ab" in column 1 and a null in column 2 the entry is "(InsertRow
                // 2 ((1 0 'ab')(2 1 )))".
                WriteChangedColumns(out, *primary, i, true);
                *out += u"))";
                // A new row that holds values, none of them typed, is as the page
                // received it: the client sends it again only once it is edited.
                bool holdsValue = false;
                // The search stops at the first non-null column; a new row with only nulls gets no
                // UnModifyRow.
                for (uint32_t c = 1; c < table->descriptorCount && !holdsValue; ++c)
                    holdsValue = !primary->IsItemNull(i, c, false);
                if (holdsValue && !(status & kChangedStatus)) *out += u"(UnModifyRow " + index + u" )";
            } else if (status & kChangedStatus) {
                *out += u"(ModifyRow " + index + u" ";
                // The keys identify the row by original values and the second list gives the new
                // ones: "(ModifyRow 3 ((1 0 '7')) ((2 0 'x')))".
                WriteKeyValues(out, *primary, i);
                *out += u" (";
                WriteChangedColumns(out, *primary, i, false);
                *out += u"))";
            }
        }
    }
    // Selection has its own switch and is written even when the data context is disabled.
    if (table && primary && !args_.disableRowSelectedState) {
        for (uint32_t i = 0; i < primary->rowCount(); ++i) {
            const TFRow* row = primary->row(i);
            if (!(row->trailer.status & TF_ROW_SELECTED)) continue;
            *out += u"(SelectRow ";
            // A selected row is given by its keys, its index and its row id.
            WriteKeyValues(out, *primary, i);
            *out += u" " + tfDecimalText(i) + u" " + tfDecimalText(row->trailer.id) + u" 1)";
        }
    }
    *out += u")";
}

// The position comes first and the script follows without a separator. For an object named orders,
// first row 0, generation 4 and nothing changed or selected, the result is "(orders 0)(4 )".
void TFPageContext::WritePageChangeCall(std::u16string* out) const {
    *out += u"(" + args_.objectName + u" " + tfDecimalText(args_.firstRowShown) + u")";
    WriteChangeScript(out);
}

