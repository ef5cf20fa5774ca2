/*
 * The key clause of a table-blob object expanded for one row (see blob_key_clause.h).
 */
#include "com/blob_key_clause.h"

#include "db/update_context.h"
#include "db/update_statement.h"
#include "host/db/dbi.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"

namespace {

// Copies a condition text character by character and swaps its column references for literals of
// one row's values. tfBlobExpandKeyClause scans and skips over quoted text, columnOf turns a name
// or number into a column, and appendValue fetches the value and has it written. A reference that
// resolves to no column vanishes from the output, while a refused literal ends the expansion at
// once.
constexpr size_t kLongestName = 255;

// Code units from 0x80 up count as letters, so names with accented or other non-ASCII characters
// are read whole.
bool isLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c >= 0x80; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool continuesName(char16_t c) { return isLetter(c) || isDigit(c) || c == u'_' || c == u'$'; }

// The column the name stands for (1-based), or 0 for none.
uint16_t columnOf(const TFTableBlock* table, const std::u16string& name) {
    // Descriptor 0 is not a column: a descriptorCount of 4 gives columns 1 to 3.
    const uint16_t count = table->descriptorCount ? uint16_t(table->descriptorCount - 1) : 0;
    if (name.empty()) return 0;
    // The first character decides, not the "#": ":#id" is still looked up by name, and that match
    // is case-sensitive.
    if (isLetter(name[0])) {
        for (uint16_t c = 1; c <= count; ++c)
            if (table->columns[c].name && name == table->columns[c].name) return c;
        return 0;
    }
    uint32_t number = 0;
    for (char16_t ch : name) {
        if (!isDigit(ch)) return 0;
        number = number * 10 + uint32_t(ch - u'0');
        // Stopping once the number passes `count` also keeps it from overflowing, however many
        // digits follow.
        if (number > count) return 0;
    }
    return uint16_t(number);
}

// The literal of the row's value in the column; false when the writer refused it.
bool appendValue(ZVDbiTransaction* transaction, const TFTableBlock* table, const TFDataBuffer& rows, uint32_t row,
                 uint16_t column, std::u16string* out) {
    const TFTableColumn& col = table->columns[column];
    switch (col.type) {
    case TF_COL_TIMESTAMP:
    case TF_COL_BLOB:
    case TF_COL_BLOB2: return true;
    default: break;
    }
    const void* value = rows.GetItem(row, column);
    bool written = true;
    if (!value) {
        *out += u"NULL";
    } else {
        TFBoundValue bound;
        tfBoundValueOf(bound, col, value);
        std::u16string literal;
        written = zvshrDbiLiteral(transaction, bound.bind, literal) == 0;
        *out += literal;
    }
    // The value is given back on both the null and the literal path, after its last use.
    rows.ReleaseItem(column, value);
    return written;
}

}  // namespace

bool tfBlobExpandKeyClause(TFReportRecord* record, ZVDbiTransaction* transaction, const char16_t* clause,
                           const TFDataBuffer& rows, uint32_t row, std::u16string* out) {
    out->clear();
    const TFTableBlock* table = record->table;
    if (!clause || !table) return true;
    for (const char16_t* at = clause; *at;) {
        if (*at == u'\'') {
            // Quoted text, doubled apostrophes included, is copied as it is.
            *out += *at++;
            while (*at) {
                if (at[0] == u'\'' && at[1] == u'\'') {
                    *out += u"''";
                    at += 2;
                } else if (*at == u'\'') {
                    *out += *at++;
                    break;
                } else {
                    *out += *at++;
                }
            }
            continue;
        }
        if (*at == u':' && (isLetter(at[1]) || at[1] == u'#')) {
            ++at;
            if (*at == u'#') ++at;
            std::u16string name;
            while (*at && continuesName(*at)) {
                // An overlong name is cut but still read to its end, so its tail does not land in
                // the condition.
                if (name.size() < kLongestName) name += *at;
                ++at;
            }
            if (const uint16_t column = columnOf(table, name))
                if (!appendValue(transaction, table, rows, row, column, out)) return false;
            continue;
        }
        *out += *at++;
    }
    return true;
}
