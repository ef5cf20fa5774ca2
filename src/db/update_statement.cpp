/*
 * Building the DELETE, INSERT and UPDATE statements of an update (update_statement.h).
 * Every value is bound or written by the interface's literal writer (numbers in the
 * shortest text that reads back to the same double, so a literal never carries display
 * rounding into a changed value or a WHERE that matches another row), every name is
 * quoted by the interface.
 */
#include "db/update_statement.h"

#include <cstring>
#include <string>

#include "db/update_context.h"
#include "db/update_send.h"
#include "db/update_site.h"
#include "db/update_timestamp.h"
#include "host/db/dbi.h"
#include "host/db/sql_text.h"
#include "host/shr/display_format.h"
#include "host/shr/list.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/item_value.h"

namespace {

constexpr int16_t kMsgNoInsertColumn = 3210;

const TFTableColumn& columnOf(const TFUpdateContext* ctx, uint32_t c) { return ctx->table->columns[c]; }

uint32_t columnCount(const TFUpdateContext* ctx) { return ctx->table->descriptorCount - 1u; }

// Whether a column is written by INSERT (insert) or UPDATE.
bool takesPart(const TFTableColumn& col, bool insert) {
    if (!(col.flags & TF_COLF_UPDATE) || col.computeText || (col.flags & TF_COLF_DELETED)) return false;
    if (col.type == TF_COL_BLOB || col.type == TF_COL_BLOB2 || col.type == TF_COL_TIMESTAMP) return false;
    return !(insert && (col.flags & TF_COLF_IDENTITY));
}

// An item counts as changed when the row keeps no originals at all or keeps one for it.
bool isChanged(const TFRow* row, uint32_t c) { return tfRowOriginals(row) == nullptr || tfRowHasOriginal(row, c); }

bool isNull(const TFDataBuffer* buffer, uint32_t row, uint32_t c, bool original) {
    const void* v = buffer->GetItemOriginal(row, c, original);
    buffer->ReleaseItem(c, v);
    return v == nullptr;
}

// The name as the interface writes it in SQL; false with the interface's error for a
// name that is not a valid SQL name.
bool quoteName(ZVDbiTransaction* t, const char16_t* name, std::u16string& out) {
    return zvshrDbiQuoteName(t, name, out) == 0;
}


bool askFlag(ZVDbiTransaction* t, int32_t request) {
    t->requestCode = request;
    t->resultWord = 0;
    zvshrDbiRequest(t);
    const bool on = t->errorCode == 0 && t->resultWord != 0;
    t->resultWord = 0;
    t->errorCode = 0;
    return on;
}

}  // namespace

std::u16string tfColumnNamePart(const char16_t* name) {
    const std::vector<std::u16string> parts = zvshrSqlSplitName(name ? name : u"");
    return parts.empty() ? std::u16string() : parts.back();
}

void tfBindValue(TFUpdateContext* ctx, const TFTableColumn& col, const void* value) {
    tfBoundValueOf(ctx->binds.add(), col, value);
}

void tfBoundValueOf(TFBoundValue& b, const TFTableColumn& col, const void* value) {
    b.bind.length = value ? 0 : -1;
    b.bind.scale = col.places;
    switch (col.type) {
    case TF_COL_CHAR:
    case TF_COL_TIMESTAMP:   // a row-version text
        b.bind.type = ZV_DBI_BIND_TEXT;
        if (value) {
            b.text = static_cast<const char16_t*>(value);
            b.bind.length = int32_t(b.text.size());
        }
        b.bind.value = b.text.c_str();
        break;
    case TF_COL_DECIMAL:
        b.bind.type = ZV_DBI_BIND_DECIMAL;
        if (value) std::memcpy(&b.decimal, value, sizeof b.decimal);
        b.bind.value = &b.decimal;
        break;
    case TF_COL_DATETIME:
    case TF_COL_DATE:
    case TF_COL_TIME:
        b.bind.type = col.type == TF_COL_DATE ? ZV_DBI_BIND_DATE
                      : col.type == TF_COL_TIME ? ZV_DBI_BIND_TIME
                                                : ZV_DBI_BIND_DATETIME;
        if (value) std::memcpy(&b.dateTime, value, sizeof b.dateTime);
        b.bind.value = &b.dateTime;
        break;
    default:   // number, real, long and ulong travel as a double, which holds each exactly
        b.bind.type = ZV_DBI_BIND_DOUBLE;
        if (value) {
            if (col.type == TF_COL_REAL) b.number = *static_cast<const float*>(value);
            else if (col.type == TF_COL_LONG) b.number = *static_cast<const int32_t*>(value);
            else if (col.type == TF_COL_ULONG) b.number = *static_cast<const uint32_t*>(value);
            else b.number = *static_cast<const double*>(value);
        }
        b.bind.value = &b.number;
        break;
    }
}

namespace {

// The literal of a value that is not null, written by the interface's literal writer
// (a binaryhex text by its binary literal); false with the interface's error when it
// cannot be written.
bool appendLiteral(TFUpdateContext* ctx, const TFTableColumn& col, const void* value) {
    ZVDbiTransaction* t = ctx->holder.transaction;
    if (tfIsBlobType(col.type)) return true;   // blobs are written by their own statements
    if (col.type == TF_COL_CHAR && (col.flags & TF_COLF_BINARYHEX)) {
        t->requestCode = ZV_DBI_REQ_BINARY_LITERAL;
        t->requestText = static_cast<const char16_t*>(value);
        if (zvshrDbiRequest(t) != 0) return false;
        ctx->text += t->requestText;
        return true;
    }
    TFBoundValue bound;
    tfBoundValueOf(bound, col, value);
    std::u16string literal;
    if (zvshrDbiLiteral(t, bound.bind, literal) != 0) return false;
    if (col.type == TF_COL_DECIMAL && ctx->rewriteDecimals) {
        std::u16string rewritten = literal;   // the rewrite never lengthens a decimal's text
        if (zvshrDbiDecimalText(t, rewritten.data()) != 0) return false;
        literal = rewritten.c_str();
    }
    ctx->text += literal;
    return true;
}

void appendNames(std::u16string& out, const std::u16string& name, bool first) {
    if (!first) out += u", ";
    out += name;
}

}  // namespace

bool tfUpdatePrepare(TFUpdateContext* ctx) {
    TFUpdateSite* site = ctx->site;
    if (ZVDbiTransaction* host = site->hostTransaction()) {
        ctx->holder.site = site;
        ctx->holder.transaction = host;
    } else {
        if (!tfAcquireTransaction(site, &ctx->holder)) return false;
        // An owner may hand its own transaction over during the need-transaction
        // event: that one stays the host's to commit or roll back.
        ctx->ownTransaction = ctx->holder.ownTransaction;
        if (ctx->ownTransaction && !tfTransBegin(&ctx->holder)) return false;
    }
    ZVDbiTransaction* t = ctx->holder.transaction;
    TFTableBlock* table = ctx->table;
    ctx->keyInPlace = (table->tableFlags & TF_TABLE_UPDATE_KEY_IN_PLACE) != 0;
    ctx->whereMode = table->updateWhere;
    ctx->datetimeNotInWhere = askFlag(t, ZV_DBI_REQ_DATETIME_NOT_IN_WHERE);
    ctx->rewriteDecimals = askFlag(t, ZV_DBI_REQ_REWRITE_DECIMALS);
    t->requestCode = ZV_DBI_REQ_BIND_STYLE;
    t->resultWord = 0;
    zvshrDbiRequest(t);
    ctx->bindStyle = t->errorCode == 0 ? t->resultWord : 0;
    t->resultWord = 0;
    t->errorCode = 0;

    if (table->updateTable && *table->updateTable && !quoteName(t, table->updateTable, ctx->tableName)) return false;
    const uint32_t n = columnCount(ctx);
    ctx->columnNames.assign(n + 1, std::u16string());
    for (uint32_t c = 1; c <= n; ++c) {
        const TFTableColumn& col = columnOf(ctx, c);
        if (col.computeText || col.type == TF_COL_BLOB || (col.flags & TF_COLF_DELETED)) continue;
        const std::u16string plain = tfColumnNamePart(col.dbName && *col.dbName ? col.dbName : col.name);
        if (!quoteName(t, plain.c_str(), ctx->columnNames[c])) return false;
        if (col.type == TF_COL_TIMESTAMP && ctx->timestampColumn == 0) ctx->timestampColumn = c;
        if (col.flags & TF_COLF_IDENTITY) ctx->identityColumn = c;
    }
    if (ctx->timestampColumn) {
        const std::u16string name = tfColumnNamePart(columnOf(ctx, ctx->timestampColumn).dbName);
        if (!quoteName(t, name.empty() ? u"timestamp" : name.c_str(), ctx->timestampName)) return false;
    }
    return true;
}

bool tfAppendSqlValue(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row, uint32_t column, bool original,
                      bool allowBind) {
    const TFTableColumn& col = columnOf(ctx, column);
    const void* value = buffer->GetItemOriginal(row, column, original);
    bool ok = true;
    if (ctx->bindStyle != 0 && allowBind && !tfIsBlobType(col.type)) {
        tfBindValue(ctx, col, value);
        ctx->text += u'?';
    } else if (value == nullptr) {
        ctx->text += u"NULL";
    } else {
        ok = appendLiteral(ctx, col, value);
    }
    buffer->ReleaseItem(column, value);
    return ok;
}

bool tfAppendWhereClause(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row, bool* ok) {
    *ok = true;
    bool dependent = false;
    bool first = true;
    ctx->text += u" WHERE ";
    const TFRow* r = buffer->row(row);
    auto test = [&](uint32_t c) {
        if (!first) ctx->text += u"AND ";
        first = false;
        ctx->text += ctx->columnNames[c];
        if (isNull(buffer, row, c, true)) {
            ctx->text += u" IS NULL ";
            dependent = true;
            return;
        }
        ctx->text += u" = ";
        if (!tfAppendSqlValue(ctx, buffer, row, c, true, true)) *ok = false;
        ctx->text += u' ';
    };
    const TFTableBlock* table = ctx->table;
    if (ctx->whereMode == 0 || ctx->timestampColumn) {
        for (uint16_t k = 0; k < table->keyCount; ++k) test(table->keyColumns[k]);
        if (ctx->timestampColumn) {
            // Neither back end answers for "tsequal(": the plain comparison it is, with
            // the version the report holds bound or written as a literal.
            const uint32_t ts = ctx->timestampColumn;
            ctx->text.append(u" AND ").append(ctx->timestampName);
            if (buffer->IsItemNull(row, ts, false)) {
                ctx->text += u" IS NULL ";
            } else {
                ctx->text += u" = ";
                if (!tfAppendSqlValue(ctx, buffer, row, ts, false, true)) *ok = false;
                ctx->text += u' ';
            }
            dependent = true;
        }
        return dependent;
    }
    for (uint32_t c = 1; c <= columnCount(ctx); ++c) {
        const TFTableColumn& col = columnOf(ctx, c);
        if (col.computeText || col.type == TF_COL_BLOB || col.type == TF_COL_BLOB2 || (col.flags & TF_COLF_DELETED)) continue;
        const bool key = (col.flags & TF_COLF_KEY) != 0;
        if (!key) {
            if (col.flags & TF_COLF_NO_UPDATEWHERE) continue;
            if (ctx->datetimeNotInWhere && col.type == TF_COL_DATETIME) continue;
            const bool wanted = ctx->whereMode == 1 ? (col.flags & TF_COLF_UPDATE) != 0 : isChanged(r, c);
            if (!wanted) continue;
        }
        test(c);
    }
    return dependent;
}

int tfSqlDelete(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row) {
    // The text is built in place, keeping its room from row to row.
    ctx->text.assign(u"DELETE FROM ").append(ctx->tableName);
    ctx->binds.clear();
    bool ok = true;
    tfAppendWhereClause(ctx, buffer, row, &ok);
    if (!ok) return TF_ROW_FAILED;
    const int sent = tfUpdateExecStatement(ctx, 'D');
    if (sent != TF_ROW_DONE) return sent == TF_ROW_SKIPPED ? TF_ROW_DONE : TF_ROW_FAILED;
    return tfUpdateCheckRowCount(ctx) ? TF_ROW_DONE : TF_ROW_FAILED;
}

int tfSqlInsert(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row) {
    ctx->text.assign(u"INSERT INTO ").append(ctx->tableName);
    ctx->binds.clear();
    std::vector<uint32_t>& columns = ctx->insertColumns;   // keeps its room from row to row
    columns.clear();
    bool anyInsertable = false;
    for (uint32_t c = 1; c <= columnCount(ctx); ++c) {
        if (!takesPart(columnOf(ctx, c), true)) continue;
        anyInsertable = true;
        if (ctx->bindStyle == 0 && isNull(buffer, row, c, false)) continue;
        columns.push_back(c);
    }
    if (!anyInsertable) {
        // Counting such a row as saved would lose it: nothing could ever be sent.
        tfUpdateSetEngineError(ctx, kMsgNoInsertColumn);
        return TF_ROW_FAILED;
    }
    if (columns.empty()) {
        // Every value is null: the database's defaults make the row.
        ctx->text += u" DEFAULT VALUES";
    } else {
        ctx->text += u" ( ";
        for (size_t i = 0; i < columns.size(); ++i) appendNames(ctx->text, ctx->columnNames[columns[i]], i == 0);
        ctx->text += u" ) VALUES ( ";
        for (size_t i = 0; i < columns.size(); ++i) {
            if (i) ctx->text += u", ";
            if (!tfAppendSqlValue(ctx, buffer, row, columns[i], false, true)) return TF_ROW_FAILED;
        }
        ctx->text += u" )";
    }
    const int sent = tfUpdateExecStatement(ctx, 'I');
    if (sent != TF_ROW_DONE) return sent == TF_ROW_SKIPPED ? TF_ROW_DONE : TF_ROW_FAILED;
    // The identity comes first: the version is read back by the row's key.
    if (!tfUpdateFetchIdentity(ctx, buffer, row)) return TF_ROW_FAILED;
    return tfUpdateReselectTimestamp(ctx, buffer, row) ? TF_ROW_DONE : TF_ROW_FAILED;
}

int tfSqlUpdate(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row) {
    ctx->text.assign(u"UPDATE ").append(ctx->tableName).append(u" SET ");
    ctx->binds.clear();
    const TFRow* r = buffer->row(row);
    bool any = false;
    for (uint32_t c = 1; c <= columnCount(ctx); ++c) {
        if (!takesPart(columnOf(ctx, c), false) || !isChanged(r, c)) continue;
        appendNames(ctx->text, ctx->columnNames[c], !any);
        any = true;
        ctx->text += u" = ";
        if (!tfAppendSqlValue(ctx, buffer, row, c, false, true)) return TF_ROW_FAILED;
    }
    if (!any) return TF_ROW_DONE;
    bool ok = true;
    tfAppendWhereClause(ctx, buffer, row, &ok);
    if (!ok) return TF_ROW_FAILED;
    const int sent = tfUpdateExecStatement(ctx, 'U');
    if (sent != TF_ROW_DONE) return sent == TF_ROW_SKIPPED ? TF_ROW_DONE : TF_ROW_FAILED;
    if (!tfUpdateCheckRowCount(ctx)) return TF_ROW_FAILED;
    return tfUpdateNewTimestamp(ctx, buffer, row) ? TF_ROW_DONE : TF_ROW_FAILED;
}
