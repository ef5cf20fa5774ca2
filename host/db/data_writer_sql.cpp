/*
 * The database interface's quoting and literals for an SQL data writer (see
 * data_writer_sql.h).
 */
#include "host/db/data_writer_sql.h"

#include <memory>

#include "host/db/dbi.h"
#include "host/shr/data_writer.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/wstr.h"

namespace {

// A value of an SQL save as the database's literal (zvshrDbiLiteral): the value of
// the column kind bound as the interface would bind it. False when the database
// cannot write it (a number that is not finite, a text holding a NUL).
bool sqlLiteral(ZVDbiTransaction* transaction, int32_t kind, const void* value, std::u16string& out) {
    ZVDbiBind bind;
    bind.value = value;
    switch (kind) {
    case ZV_DATA_KIND_TEXT:
        bind.type = ZV_DBI_BIND_TEXT;
        bind.length = int32_t(wcslen(static_cast<const char16_t*>(value)));
        break;
    case ZV_DATA_KIND_NUMBER: bind.type = ZV_DBI_BIND_DOUBLE, bind.length = sizeof(double); break;
    case ZV_DATA_KIND_DECIMAL: bind.type = ZV_DBI_BIND_DECIMAL, bind.length = sizeof(TFDecimal); break;
    case ZV_DATA_KIND_DATE: bind.type = ZV_DBI_BIND_DATE, bind.length = sizeof(TFDateTime); break;
    case ZV_DATA_KIND_TIME: bind.type = ZV_DBI_BIND_TIME, bind.length = sizeof(TFDateTime); break;
    case ZV_DATA_KIND_DATETIME: bind.type = ZV_DBI_BIND_DATETIME, bind.length = sizeof(TFDateTime); break;
    default: return false;
    }
    return zvshrDbiLiteral(transaction, bind, out) == ZV_DBI_OK;
}

}  // namespace

void zvshrDbiServeDataWriter(ZVDataWriter* writer, ZVDbiTransaction* transaction) {
    // Without a database the names and values are written as the interface writes
    // them on a record that is connected to nothing.
    auto unconnected = std::make_shared<ZVDbiTransaction>();
    ZVDbiTransaction* site = transaction ? transaction : unconnected.get();
    zvshrDataWriterSetQuoter(writer, [site, unconnected](const char16_t* name, std::u16string& out) {
        return zvshrDbiQuoteIdentifier(site, name, out) == ZV_DBI_OK;
    });
    zvshrDataWriterSetLiteralWriter(writer, [site, unconnected](int32_t kind, const void* value, std::u16string& out) {
        return sqlLiteral(site, kind, value, out);
    });
}
