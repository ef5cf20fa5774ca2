/*
 * The data-writer road of a save (see save_rows.h).
 */
#include "web/save_rows.h"

#include <memory>
#include <optional>

#include "db/report_update_site.h"
#include "db/retrieval.h"
#include "host/db/data_writer_sql.h"
#include "host/db/dbi.h"
#include "host/shr/data_writer.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/wstr.h"
#include "model/report_message.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "web/data_rows_shown.h"
#include "web/save_context.h"

namespace {

constexpr int16_t kMsgRowsNotSaved = 3294;

// Held by the unique_ptr, so the writer is freed on each way out of the save, refusals included.
struct WriterFree {
    void operator()(ZVDataWriter* w) const { zvshrDataWriterFree(w); }
};

bool fromDatabase(const TFTableBlock* table) {
    return table->sourceKind == TF_SOURCE_SELECT || table->sourceKind == TF_SOURCE_PROCEDURE;
}

// A transaction is enough by itself; failing that, one non-empty connect setting counts as a
// connection. Rows from another kind of source answer false before either is looked at.
bool hasConnection(TFReportRecord* record) {
    const TFTableBlock* table = record->table;
    if (!fromDatabase(table)) return false;
    if (tfRetrievalOf(record)->transaction) return true;
    for (const char16_t* setting : table->connectSettings)
        if (setting && *setting) return true;
    return false;
}

// The "corvek" database kind takes every name of its statements quoted.
bool quotesEveryName(const TFTableBlock* table) {
    const char16_t* kind = table->connectSettings[0];
    return fromDatabase(table) && kind && _wcsicmp(kind, u"corvek") == 0;
}

// A save the writer refused: its reason is told to the person, and the save fails.
int32_t refused(TFReportRecord* record, const ZVDataWriter* writer) {
    const char16_t* why = zvshrDataWriterRefusal(writer);
    if (why && *why) tfShowReportMessage(record, kMsgRowsNotSaved, {why});
    return -1;
}

}  // namespace

int32_t tfSaveRowsAsData(TFReportRecord* record, const std::u16string& path, int32_t format, uint32_t flags,
                         int32_t encoding) {
    // Declared before the context and therefore destroyed after it: the context gives back its
    // last row while this object still stands.
    TFDataRowsShown dataRows(record);
    if (dataRows.refused()) return -1;
    TFSaveAsContext context(record);
    if (!context.Prepare()) return -1;
    std::unique_ptr<ZVDataWriter, WriterFree> writer(zvshrDataWriterCreate(format));
    if (!writer) return -1;
    const bool sql = format == ZV_DATA_SQL;
    if (sql && quotesEveryName(record->table)) flags |= ZV_DATA_QUOTE_NAMES;
    // Held to the end of the function, so the transaction spans the open, the rows and the close.
    // Without a connection the writer of an SQL save is served with a null transaction.
    std::optional<TFRecordTransaction> transaction;
    if (sql && hasConnection(record)) transaction.emplace(record);
    ZVDbiTransaction* t = transaction ? transaction->transaction : nullptr;
    if (sql) zvshrDbiServeDataWriter(writer.get(), t);

    const auto& columns = context.columns();
    const uint32_t rows = context.rowCount();
    if (!zvshrDataWriterOpen(writer.get(), record->heap, record->groupTag, path.c_str(), rows, uint32_t(columns.size()),
                             flags, encoding))
        return refused(record, writer.get());
    // Must come before the first LoadRow, which decides by this setting whether a one-byte text is
    // widened.
    context.PassNarrowTexts(zvshrDataWriterTakesNarrowText(writer.get()));
    bool ok = true;
    for (size_t i = 0; ok && i < columns.size(); ++i)
        ok = zvshrDataWriterAddColumn(writer.get(), columns[i].heading.c_str(), columns[i].width, columns[i].kind);
    // Each row is written as soon as it is loaded, because the next LoadRow reuses the same cells.
    // The first refusal ends the loop.
    for (uint32_t row = 0; ok && row < rows; ++row) ok = zvshrDataWriterWriteRow(writer.get(), context.LoadRow(row));
    context.ReleaseRow();
    // The close completes the file only after every cell was written.
    ok = zvshrDataWriterClose(writer.get()) && ok;
    return ok ? int32_t(rows) : refused(record, writer.get());
}
