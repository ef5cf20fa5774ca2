/*
 * The data-writer road of a save (see save_rows.h).
 */
#include "web/save_rows.h"

#include <memory>
#include <optional>

#include "db/query_mode.h"
#include "db/report_update_site.h"
#include "db/retrieval.h"
#include "host/db/dbi.h"
#include "host/shr/data_writer.h"
#include "host/shr/datetime.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "web/save_context.h"

namespace {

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

// A date, time or date-time cell of an SQL save: the database's literal when the
// report has a transaction, else the local text, which the writer quotes.
bool writeSqlDate(ZVDataWriter* writer, ZVDbiTransaction* transaction, const TFDateTime* stored, int32_t kind) {
    TFDateTime value = *stored;
    if (kind == ZV_DATA_KIND_DATE) value.hour = TF_TIME_NULL_HOUR;
    if (kind == ZV_DATA_KIND_TIME) value.year = TF_DATE_NULL_YEAR;
    if (!transaction) return zvshrDataWriterWriteValue(writer, &value);
    std::u16string literal;
    if (zvshrDbiFormatDateTime(transaction, &value, literal) != ZV_DBI_OK) return false;
    return zvshrDataWriterWriteLiteral(writer, literal.c_str());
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
        zvshrDataWriterSetQuoter(writer.get(), [t, unconnected](const char16_t* name, bool always, std::u16string& out) {
            if (zvshrDbiQuoteIdentifier(t ? t : unconnected.get(), name, out) != ZV_DBI_OK) return false;
            if (always && out.empty()) out = u"\"" + std::u16string(name) + u"\"";
            return true;
        });

    const auto& columns = context.columns();
    const uint32_t rows = context.rowCount();
    if (!zvshrDataWriterOpen(writer.get(), record->heap, record->groupTag, path.c_str(), rows, uint32_t(columns.size()),
                             flags, encoding))
        return -1;
    bool ok = true;
    for (size_t i = 0; ok && i < columns.size(); ++i)
        ok = zvshrDataWriterAddColumn(writer.get(), columns[i].heading.c_str(), columns[i].width, columns[i].kind);
    for (uint32_t row = 0; ok && row < rows; ++row) {
        for (size_t i = 0; ok && i < columns.size(); ++i) {
            const void* value = context.LoadValue(row, i);
            const int32_t kind = columns[i].kind;
            const bool date = kind == ZV_DATA_KIND_DATETIME || kind == ZV_DATA_KIND_DATE || kind == ZV_DATA_KIND_TIME;
            ok = sql && value && date ? writeSqlDate(writer.get(), t, static_cast<const TFDateTime*>(value), kind)
                                      : zvshrDataWriterWriteValue(writer.get(), value);
        }
    }
    context.ReleaseValue();
    // The close completes the file only after every cell was written.
    ok = zvshrDataWriterClose(writer.get()) && ok;
    return ok ? int32_t(rows) : -1;
}
