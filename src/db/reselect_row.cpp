/*
 * The reselect of one row (reselect_row.h). Names reach the statement through the
 * interface's identifier quoting and values through its one literal writer, so that
 * neither a name nor a key value can change what the statement does, and a number
 * key is written in full.
 */
#include "db/reselect_row.h"

#include <string>
#include <vector>

#include "base/format_message.h"
#include "db/report_update_site.h"
#include "db/result_columns.h"
#include "db/update_context.h"
#include "db/update_statement.h"
#include "host/db/dbi.h"
#include "host/shr/heap.h"
#include "host/shr/list.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/item_value.h"
#include "rows/row_hooks.h"
#include "rows/row_sharing.h"
#include "rows/table_rows.h"

namespace {

// Writes a SELECT from the column table and the row's original key values, tells the owner of it,
// then prepares, checks, executes and fetches it and puts the values into the row in place.
// tfReselectRow holds the transaction and the statement, buildStatement writes the text, and
// readRow does the database steps and the row's bookkeeping. One list of column numbers drives the
// SELECT list, the result types and the storing, so its order must stay the same throughout.
constexpr int16_t kMsgColumnsDiffer = 49;
constexpr int16_t kMsgRowChanged = 99;

// A timestamp column is accepted before the flags are looked at, so it is read again even when it
// is not updatable.
bool reselected(const TFTableColumn& c) {
    if (c.type == TF_COL_TIMESTAMP) return true;
    return (c.flags & TF_COLF_UPDATE) && !c.computeText && !(c.flags & TF_COLF_DELETED) && !tfIsBlobType(c.type);
}

// The column's database name as the update statements write it.
bool appendName(ZVDbiTransaction* t, const TFTableColumn& c, std::u16string& out) {
    // A null or empty database name falls back to the column's own name.
    const std::u16string part = tfColumnNamePart(c.dbName && *c.dbName ? c.dbName : c.name);
    std::u16string quoted;
    if (zvshrDbiQuoteName(t, part.c_str(), quoted) != 0) return false;
    out += quoted;
    return true;
}

// The statement; false when a name or a value cannot be written (the interface's
// error says why).
bool buildStatement(ZVDbiTransaction* t, const TFTableBlock* table, const TFDataBuffer* primary, uint32_t index,
                    const std::vector<uint16_t>& columns, std::u16string& out) {
    out = u"SELECT ";
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i) out += u", ";
        if (!appendName(t, table->columns[columns[i]], out)) return false;
    }
    std::u16string from;
    if (zvshrDbiQuoteName(t, table->updateTable, from) != 0) return false;
    out += u" FROM " + from + u" WHERE ";
    for (uint16_t k = 0; k < table->keyCount; ++k) {
        const uint16_t c = table->keyColumns[k];
        if (k) out += u" AND ";
        if (!appendName(t, table->columns[c], out)) return false;
        // The original value is used because the database still knows the row by the key it was
        // read with, not by one edited since.
        const void* value = primary->GetItemOriginal(index, c, true);
        bool written = true;
        if (!value) {
            // In SQL a comparison with NULL is never true, so a null key needs its own test or the
            // row would not be found.
            out += u" IS NULL";
        } else {
            TFBoundValue bound;
            tfBoundValueOf(bound, table->columns[c], value);
            std::u16string literal;
            written = zvshrDbiLiteral(t, bound.bind, literal) == 0;
            out += u" = " + literal;
        }
        // The item is released on failure too, so the literal's result waits in written instead of
        // returning at once.
        primary->ReleaseItem(c, value);
        if (!written) return false;
    }
    return true;
}

void rowChanged(TFReportRecord* record, const std::u16string& text) {
    char16_t* why = tfFormatMessage(record->heap, 0, kMsgRowChanged);
    tfReportSelectError(record, -3, why, text.c_str());
    zvshrPoolFree(record->heap, why);
}

// Runs the statement and stores the row it finds; 1, or -1 after the error was shown.
int32_t readRow(TFReportRecord* record, ZVDbiTransaction* s, const std::u16string& text, TFDataBuffer* primary,
                uint32_t index, const std::vector<uint16_t>& columns) {
    const TFTableBlock* table = record->table;
    if (zvshrDbiPrepare(s, text.c_str(), 1) != 0 || tfBindTableResults(s, table, columns) != 0) {
        tfReportSelectError(record, s->errorCode, s->errorText, text.c_str());
        return -1;
    }
    ZVList* results = zvshrDbiOwnColumns(s);
    // Types are compared before the statement is executed, since tfFetchedValueOf reads the
    // fetched bytes without checking that they suit the column.
    if (!tfTableResultsFit(s, table, columns)) {
        tfReportSelectError(record, -1, nullptr, text.c_str(), kMsgColumnsDiffer);
        return -1;
    }
    if (zvshrDbiExecute(s, 1, nullptr) != 0) {
        tfReportSelectError(record, s->errorCode, s->errorText, text.c_str());
        return -1;
    }
    zvshrDbiFetch(s, results);
    // End of data is a nonzero code as well, so it is tested before the general error to get its
    // own message.
    if (s->errorCode == ZV_DBI_END_OF_DATA) {
        rowChanged(record, text);
        return -1;
    }
    if (s->errorCode != 0) {
        tfReportSelectError(record, s->errorCode, s->errorText, text.c_str());
        return -1;
    }
    TFFetchedValue scratch;
    for (size_t i = 0; i < columns.size(); ++i) {
        const auto* rc = static_cast<const ZVDbiResultColumn*>(zvshrListAt(results, i));
        if (!primary->PutItem(index, columns[i], tfFetchedValueOf(*rc, table->columns[columns[i]].type, scratch))) {
            tfReportSelectError(record, -1, nullptr, text.c_str());
            return -1;
        }
    }
    TFRowTrailer& t = primary->row(index)->trailer;
    tfCountRowChange(primary->cells(), primary->row(index));
    // Done after the last put has succeeded, so a failed read is not marked unchanged. The other
    // status bits stay as they were.
    t.status &= uint16_t(~(TF_ROW_MODIFIED | TF_ROW_KEY_CHANGED));
    primary->FreeOriginals(index);
    tfRecalcAggregatesDeferred(record);
    return 1;
}

}  // namespace

int32_t tfReselectRow(TFReportRecord* record, int32_t row) {
    record = tfRowsOwner(record);
    TFTableBlock* table = record->table;
    TFDataBuffer* primary = tfBufferByKind(table, TF_BUFFER_PRIMARY);
    // Rows count from 1: with 5 rows, row 5 is index 4 and row 6 is refused. These refusals show
    // no message.
    if (!table || table->sourceKind != TF_SOURCE_SELECT || !table->updateTable || !primary || row < 1 ||
        uint32_t(row) > primary->rowCount())
        return -1;
    TFRecordTransaction trans(record);
    if (!trans.transaction) return -1;
    std::vector<uint16_t> columns;
    for (uint16_t c = 1; c < table->descriptorCount; ++c)
        if (reselected(table->columns[c])) columns.push_back(c);
    const uint32_t index = uint32_t(row - 1);
    std::u16string text;
    if (!buildStatement(trans.transaction, table, primary, index, columns, text)) {
        tfReportSelectError(record, trans.transaction->errorCode, trans.transaction->errorText, text.c_str());
        return -1;
    }
    // The owner sees the statement; it runs whatever the answer.
    std::u16string shown = text;
    // The event gets a copy, so a text replaced there does not reach the statement prepared below.
    tfNotifyStatement(record, TF_STATEMENT_RESELECT, 1, shown, 0, uint32_t(row));
    ZVDbiTransaction* s = nullptr;
    if (zvshrDbiNewStatement(trans.transaction, &s) != 0 || !s) {
        tfReportSelectError(record, trans.transaction->errorCode, trans.transaction->errorText, text.c_str());
        return -1;
    }
    // The cursor and the statement are released below for success and failure alike; readRow
    // reports the statement's error while the statement still exists.
    const int32_t answer = readRow(record, s, text, primary, index, columns);
    zvshrDbiCloseCursor(s);
    zvshrDbiFreeStatement(s);
    return answer;
}
