/*
 * The data-writer road of a save (see save_rows.h).
 */
#include "web/save_rows.h"

#include <memory>
#include <optional>
#include <vector>

#include "db/query_mode.h"
#include "db/report_update_site.h"
#include "db/retrieval.h"
#include "host/db/dbi.h"
#include "host/shr/data_writer.h"
#include "host/shr/datetime.h"
#include "host/shr/wstr.h"
#include "model/report_message.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "web/save_context.h"

namespace {

constexpr int16_t kMsgRowsNotSaved = 3301;

struct WriterFree {
    void operator()(ZVDataWriter* w) const { zvshrDataWriterFree(w); }
};

bool fromDatabase(const TFTableBlock* table) {
    return table->sourceKind == TF_SOURCE_SELECT || table->sourceKind == TF_SOURCE_PROCEDURE;
}

bool hasConnection(TFReportRecord* record) {
    const TFTableBlock* table = record->table;
    if (!fromDatabase(table)) return false;
    if (tfRetrievalOf(record)->transaction) return true;
    for (const char16_t* setting : table->connectSettings)
        if (setting && *setting) return true;
    return false;
}

// The cell of a date, time or date-time item of an SQL save: the database's literal
// (into `literal`) when the report has a transaction, else the value with only its
// column's parts (into `value`), whose local text the writer quotes. False when the
// database cannot write it.
bool sqlDateCell(ZVDbiTransaction* transaction, int32_t kind, ZVDataCell& cell, TFDateTime& value,
                 std::u16string& literal) {
    value = *static_cast<const TFDateTime*>(cell.value);
    if (kind == ZV_DATA_KIND_DATE) value.hour = TF_TIME_NULL_HOUR;
    if (kind == ZV_DATA_KIND_TIME) value.year = TF_DATE_NULL_YEAR;
    if (!transaction) {
        cell.value = &value;
        return true;
    }
    if (zvshrDbiFormatDateTime(transaction, &value, literal) != ZV_DBI_OK) return false;
    cell = ZVDataCell{nullptr, literal.c_str()};
    return true;
}

bool isDate(int32_t kind) {
    return kind == ZV_DATA_KIND_DATETIME || kind == ZV_DATA_KIND_DATE || kind == ZV_DATA_KIND_TIME;
}

// The "corvek" database kind takes every name of its statements quoted.
bool quotesEveryName(const TFTableBlock* table) {
    const char16_t* kind = table->connectSettings[0];
    return fromDatabase(table) && kind && _wcsicmp(kind, u"corvek") == 0;
}

// The data rows are saved, never the criteria rows: a report in query mode leaves it
// for the save and goes back to it on every way out.
class DataRowsShown {
public:
    explicit DataRowsShown(TFReportRecord* record) : record_(record) {
        if (!(record->state1 & TF_STATE1_QUERYMODE)) return;
        left_ = tfQuerySwitch(record, false) != 0;
        refused_ = !left_;
    }
    ~DataRowsShown() {
        if (left_) tfQuerySwitch(record_, false);
    }
    DataRowsShown(const DataRowsShown&) = delete;
    DataRowsShown& operator=(const DataRowsShown&) = delete;
    bool refused() const { return refused_; }

private:
    TFReportRecord* record_;
    bool left_ = false;
    bool refused_ = false;
};

// A save the writer refused: its reason is told to the person, and the save fails.
int32_t refused(TFReportRecord* record, const ZVDataWriter* writer) {
    const char16_t* why = zvshrDataWriterRefusal(writer);
    if (why && *why) tfShowReportMessage(record, kMsgRowsNotSaved, {why});
    return -1;
}

}  // namespace

int32_t tfSaveRowsAsData(TFReportRecord* record, const std::u16string& path, int32_t format, uint32_t flags,
                         int32_t encoding) {
    DataRowsShown dataRows(record);
    if (dataRows.refused()) return -1;
    TFSaveAsContext context(record);
    if (!context.Prepare()) return -1;
    std::unique_ptr<ZVDataWriter, WriterFree> writer(zvshrDataWriterCreate(format));
    if (!writer) return -1;
    const bool sql = format == ZV_DATA_SQL;
    if (sql && quotesEveryName(record->table)) flags |= ZV_DATA_QUOTE_NAMES;
    std::optional<TFRecordTransaction> transaction;
    if (sql && hasConnection(record)) transaction.emplace(record);
    ZVDbiTransaction* t = transaction ? transaction->transaction : nullptr;
    // Without a database the names are quoted as the interface quotes them on a
    // record that is connected to nothing.
    auto unconnected = std::make_shared<ZVDbiTransaction>();
    if (sql)
        zvshrDataWriterSetQuoter(writer.get(), [t, unconnected](const char16_t* name, std::u16string& out) {
            return zvshrDbiQuoteIdentifier(t ? t : unconnected.get(), name, out) == ZV_DBI_OK;
        });

    const auto& columns = context.columns();
    const uint32_t rows = context.rowCount();
    if (!zvshrDataWriterOpen(writer.get(), record->heap, record->groupTag, path.c_str(), rows, uint32_t(columns.size()),
                             flags, encoding))
        return refused(record, writer.get());
    context.PassNarrowTexts(zvshrDataWriterTakesNarrowText(writer.get()));
    bool ok = true;
    for (size_t i = 0; ok && i < columns.size(); ++i)
        ok = zvshrDataWriterAddColumn(writer.get(), columns[i].heading.c_str(), columns[i].width, columns[i].kind);
    // The SQL save's own date cells, one of each for every column.
    std::vector<ZVDataCell> sqlRow(sql ? columns.size() : 0);
    std::vector<TFDateTime> sqlDates(sqlRow.size());
    std::vector<std::u16string> sqlLiterals(sqlRow.size());
    for (uint32_t row = 0; ok && row < rows; ++row) {
        const ZVDataCell* cells = context.LoadRow(row);
        if (sql) {
            for (size_t i = 0; ok && i < columns.size(); ++i) {
                sqlRow[i] = cells[i];
                if (cells[i].value && isDate(columns[i].kind))
                    ok = sqlDateCell(t, columns[i].kind, sqlRow[i], sqlDates[i], sqlLiterals[i]);
            }
            cells = sqlRow.data();
        }
        ok = ok && zvshrDataWriterWriteRow(writer.get(), cells);
    }
    context.ReleaseRow();
    // The close completes the file only after every cell was written.
    ok = zvshrDataWriterClose(writer.get()) && ok;
    return ok ? int32_t(rows) : refused(record, writer.get());
}
