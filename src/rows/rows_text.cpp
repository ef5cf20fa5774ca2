/*
 * Rows as text and as a data( block (see rows_text.h). Both walk the rows of the
 * primary buffer: the text shows each item as the column displays it, the data(
 * block writes each stored value so that the data( reader reads the same value
 * back.
 */
#include "host/shr/lexer.h"
#include "rows/rows_text.h"

#include <cstdio>
#include <string>
#include <vector>

#include "base/text_buffer.h"
#include "host/shr/datetime.h"
#include "host/shr/number_text.h"
#include "model/describe_context.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/buffer_items.h"
#include "rows/column_format.h"
#include "rows/data_buffer.h"
#include "rows/report_items.h"
#include "rows/row_cells.h"
#include "rows/row_layout.h"
#include "rows/table_rows.h"
#include "rows/value_text.h"

namespace {

// The first room for one item's display text; it grows for a longer item.
constexpr uint32_t kItemTextCapacity = 4096;
// The rows' text goes to the answer in pieces of about this many characters.
constexpr size_t kFlushUnits = 1 << 16;

bool isNumberType(uint8_t type) {
    return type == TF_COL_NUMBER || type == TF_COL_DECIMAL || type == TF_COL_REAL || type == TF_COL_LONG ||
           type == TF_COL_ULONG;
}

void appendAscii(std::u16string& out, const char* text) {
    for (; *text; ++text) out.push_back(char16_t(*text));
}

// The plain text of a number item: the shortest form that reads back the same value.
std::u16string numberText(uint8_t type, const void* item) {
    char16_t text[80];
    return tfValueTextInto(type, item, text, 79) < 0 ? std::u16string() : std::u16string(text);
}

} // namespace

std::u16string tfDataDateTimeText(uint8_t type, const TFDateTime& d) {
    char buffer[64];
    if (type == TF_COL_DATE)
        std::snprintf(buffer, sizeof buffer, "%4.4d-%2.2d-%2.2d", d.year + 1900, d.month + 1, d.day);
    else if (type == TF_COL_TIME)
        std::snprintf(buffer, sizeof buffer, "%2.2d:%2.2d:%2.2d:%6.6lu", d.hour, d.minute, d.second,
                      static_cast<unsigned long>(d.microseconds));
    else
        std::snprintf(buffer, sizeof buffer, "%4.4d-%2.2d-%2.2d %2.2d:%2.2d:%2.2d:%6.6lu", d.year + 1900,
                      d.month + 1, d.day, d.hour, d.minute, d.second, static_cast<unsigned long>(d.microseconds));
    std::u16string text;
    appendAscii(text, buffer);
    return text;
}

void tfAppendDataQuoted(std::u16string& out, const char16_t* text) { out += zvshrLexQuoted(text); }

namespace {

bool isDateType(uint8_t type) { return type == TF_COL_DATETIME || type == TF_COL_DATE || type == TF_COL_TIME; }

bool listed(const TFTableColumn& column) { return column.type != TF_COL_BLOB && !(column.flags & TF_COLF_DELETED); }

} // namespace

int tfDescribeDataText(TFDescribeContext& ctx) {
    TFReportRecord* record = ctx.record;
    const TFTableBlock* table = record->table;
    TFTableRows* store = table ? tfTableRowsOf(record) : nullptr;
    if (!store) return 1;
    TFTextBuffer* answer = &ctx.answer;
    if (answer->text) tfTextAppendChar(answer, u'\n');
    // One item frame for the whole pass, and each column's format found once; every
    // item is written straight after the text before it.
    TFItemFrame frame(record, 0);
    if (!frame) return 1;
    struct Listed {
        uint16_t column;
        TFColumnText text;
        bool hasTextForm;
    };
    std::vector<Listed> columns;
    for (uint16_t n = 1; n < table->descriptorCount; ++n) {
        if (!listed(table->columns[n])) continue;
        const TFColumnText text(frame.record(), n);
        columns.push_back({n, text, text.hasTextForm()});
    }
    TFDataBuffer* primary = store->primary;
    const TFCellStore cells = primary->cells();
    const bool criteria = primary->storage() == TF_STORAGE_CRITERIA;
    const uint32_t rows = primary->rowCount();
    std::u16string text;
    std::u16string wide;   // a text kept one byte a unit, widened
    std::vector<char16_t> item(kItemTextCapacity);
    for (uint32_t row = 0; row < rows; ++row) {
        if (row) text += u"\r\n";
        const unsigned char* image = primary->row(row)->image();
        for (size_t i = 0; i < columns.size(); ++i) {
            if (i) text.push_back(u'\t');
            const Listed& c = columns[i];
            // A criteria row of query mode holds each criterion as typed; a column
            // without a text form shows nothing and is not read.
            if (!criteria && !c.hasTextForm) continue;
            const TFLoadedCell value(cells, image, c.column, wide);
            if (criteria) {
                if (value.get()) text += static_cast<const char16_t*>(value.get());
                continue;
            }
            const uint32_t n = c.text.writeWhole(int32_t(row), value.get(), item);
            text.append(item.data(), n);
        }
        if (text.size() > kFlushUnits) {
            tfTextAppendCounted(answer, text.data(), text.size());
            text.clear();
        }
    }
    tfTextAppendCounted(answer, text.data(), text.size());
    return 0;
}

int tfDescribeDataBlock(TFDescribeContext& ctx) {
    TFReportRecord* record = ctx.record;
    const TFTableBlock* table = record->table;
    TFTableRows* store = table ? tfTableRowsOf(record) : nullptr;
    if (!store) return 1;
    TFTextBuffer* answer = &ctx.answer;
    if (answer->text) tfTextAppendChar(answer, u'\n');
    std::u16string text = u"data(";
    TFBufferItems items(store->primary);
    std::u16string wide;   // a text kept one byte a unit, widened
    // Criteria rows of query mode hold texts in every column.
    const bool criteria = store->primary->storage() == TF_STORAGE_CRITERIA;
    for (int32_t row = 0; row < items.rowCount(); ++row) {
        for (uint16_t n = 1; n < table->descriptorCount; ++n) {
            const TFTableColumn& column = table->columns[n];
            if (!listed(column) || column.computeText) continue;
            const bool quoted = criteria || column.type == TF_COL_CHAR || column.type == TF_COL_TIMESTAMP;
            const void* item = quoted ? tfWidenedText(items.textItem(row, n, false), wide) : items.item(row, n, false);
            if (!item) {
                text += u"null ";
                continue;
            }
            if (quoted) {
                tfAppendDataQuoted(text, static_cast<const char16_t*>(item));
            } else if (isNumberType(column.type)) {
                std::u16string plain = numberText(column.type, item);
                char16_t normal[96];
                text.push_back(u' ');
                text += zvshrNumberTextNormalize(normal, 96, plain.c_str()) == ZV_NUMBER_TEXT_OK ? normal : plain.c_str();
            } else if (isDateType(column.type)) {
                text += tfDataDateTimeText(column.type, *static_cast<const TFDateTime*>(item));
            }
            text.push_back(u',');
        }
    }
    text += u") ";
    tfTextAppend(answer, text.c_str());
    return 0;
}
