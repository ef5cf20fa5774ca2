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
#include "rows/row_cells.h"
#include "rows/row_values.h"

namespace {

constexpr int16_t kMsgNoInsertColumn = 3210;
constexpr int16_t kMsgNoRowTest = 3219;

const TFTableColumn& columnOf(const TFUpdateContext* ctx, uint32_t c) { return ctx->table->columns[c]; }

uint32_t columnCount(const TFUpdateContext* ctx) { return ctx->table->descriptorCount - 1u; }

// Whether a column is written by INSERT (insert) or UPDATE.
bool takesPart(const TFTableColumn& col, bool insert) {
    if (!(col.flags & TF_COLF_UPDATE) || col.computeText || (col.flags & TF_COLF_DELETED)) return false;
    if (col.type == TF_COL_BLOB || col.type == TF_COL_BLOB2 || col.type == TF_COL_TIMESTAMP) return false;
    return !(insert && (col.flags & TF_COLF_IDENTITY));
}

// An item counts as changed when the row keeps no originals at all or keeps one for it.
bool isChanged(const TFRowValues& values, uint32_t c) {
    const unsigned char* kept = tfRowOriginals(values.cells, values.row);
    return kept == nullptr || tfKeptBitSet(kept, c);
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

namespace {

// Fills b with a text in either form (null units for null), copied into b's own room.
void boundTextOf(TFBoundValue& b, const TFTableColumn& col, const TFTextUnits& text) {
    b.bind.type = ZV_DBI_BIND_TEXT;
    b.bind.scale = col.places;
    b.bind.length = -1;
    b.text.clear();   // the room is kept from row to row
    if (text) {
        if (text.narrow) tfWidenedText(text, b.text);
        else b.text = text.wide();
        b.bind.length = int32_t(b.text.size());
    }
    b.bind.value = b.text.c_str();
}

}  // namespace

void tfBoundValueOf(TFBoundValue& b, const TFTableColumn& col, const void* value) {
    b.bind.length = value ? 0 : -1;
    b.bind.scale = col.places;
    switch (col.type) {
    case TF_COL_CHAR:
    case TF_COL_TIMESTAMP:   // a row-version text
        boundTextOf(b, col, {value, false});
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
    case TF_COL_LONG:
    case TF_COL_ULONG:
        // Whole numbers travel as whole numbers, as their literals read: a double would
        // reach a text column as "5.0" and test it against that.
        b.bind.type = col.type == TF_COL_LONG ? ZV_DBI_BIND_LONG : ZV_DBI_BIND_ULONG;
        if (value) std::memcpy(&b.whole, value, sizeof b.whole);
        b.bind.value = &b.whole;
        break;
    default:   // number and real travel as a double, which holds a float exactly
        b.bind.type = ZV_DBI_BIND_DOUBLE;
        if (value) {
            if (col.type == TF_COL_REAL) b.number = *static_cast<const float*>(value);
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

// The columns an UPDATE may set, an INSERT writes and the where mode may compare
// (keys always, other columns by the mode; see addWherePlaces), once for the update.
void listColumns(TFUpdateContext* ctx) {
    ctx->setColumns.clear();
    ctx->insertColumns.clear();
    ctx->comparedColumns.clear();
    for (uint32_t c = 1; c <= columnCount(ctx); ++c) {
        const TFTableColumn& col = columnOf(ctx, c);
        if (takesPart(col, false)) ctx->setColumns.push_back(c);
        if (takesPart(col, true)) ctx->insertColumns.push_back(c);
        if (col.computeText || col.type == TF_COL_BLOB || col.type == TF_COL_BLOB2 || (col.flags & TF_COLF_DELETED)) continue;
        if (!(col.flags & TF_COLF_KEY)) {
            if (col.flags & TF_COLF_NO_UPDATEWHERE) continue;
            if (ctx->datetimeNotInWhere && col.type == TF_COL_DATETIME) continue;
            if (ctx->whereMode == 1 && !(col.flags & TF_COLF_UPDATE)) continue;
        }
        ctx->comparedColumns.push_back(c);
    }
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
    listColumns(ctx);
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

namespace {

using Place = TFStatementPlace;

// Adds the places of the row's WHERE clause: the keys (and the version) or the
// columns the where mode compares, each tested on its original value.
void addWherePlaces(TFUpdateContext* ctx, const TFRowValues& values) {
    auto test = [&](uint32_t c) {
        ctx->places.push_back({c, values.isNull(c, true) ? Place::WhereNull : Place::WhereValue});
    };
    const TFTableBlock* table = ctx->table;
    if (ctx->whereMode == 0 || ctx->timestampColumn) {
        for (uint16_t k = 0; k < table->keyCount; ++k) test(table->keyColumns[k]);
        if (const uint32_t ts = ctx->timestampColumn)
            ctx->places.push_back({ts, values.isNull(ts, false) ? Place::VersionNull : Place::VersionValue});
        return;
    }
    // Mode 1 compares every updatable column, mode 2 the modified ones.
    for (uint32_t c : ctx->comparedColumns)
        if (ctx->whereMode == 1 || (columnOf(ctx, c).flags & TF_COLF_KEY) || isChanged(values, c)) test(c);
}

// Whether the WHERE clause tests a column: without one the statement would reach
// every row of the table (or, with a version alone, not even be SQL).
bool testsAColumn(const TFUpdateContext* ctx) {
    for (const Place& p : ctx->places)
        if (p.role == Place::WhereValue || p.role == Place::WhereNull) return true;
    return false;
}

// Refuses the row's statement, before anything is sent, when its WHERE clause would
// test no column.
bool refusedForNoTest(TFUpdateContext* ctx) {
    if (testsAColumn(ctx)) return false;
    tfUpdateSetEngineError(ctx, kMsgNoRowTest);
    return true;
}

bool hasValue(Place::Role role) { return role != Place::WhereNull && role != Place::VersionNull; }

// A where test compares the original value; every other place writes the current one.
bool readsOriginal(Place::Role role) { return role == Place::WhereValue; }

// Appends the value of a place, bound or as a literal.
bool appendValue(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row, const Place& p) {
    return tfAppendSqlValue(ctx, buffer, row, p.column, readsOriginal(p.role), true);
}

// Appends " WHERE " and the tests of the places from `from` on; false when a value
// cannot be written (the clause is still written whole, for the failure's report).
bool appendWhere(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row, size_t from) {
    std::u16string& text = ctx->text;
    text += u" WHERE ";
    bool first = true, ok = true;
    for (size_t i = from; i < ctx->places.size(); ++i) {
        const Place& p = ctx->places[i];
        if (p.role == Place::VersionValue || p.role == Place::VersionNull) {
            // Neither back end answers for "tsequal(": the plain comparison it is, with
            // the version the report holds bound or written as a literal.
            text.append(u" AND ").append(ctx->timestampName);
        } else {
            if (!first) text += u"AND ";
            first = false;
            text += ctx->columnNames[p.column];
        }
        if (!hasValue(p.role)) {
            text += u" IS NULL ";
            continue;
        }
        text += u" = ";
        if (!appendValue(ctx, buffer, row, p)) ok = false;
        text += u' ';
    }
    return ok;
}

// Writes the text of the row's statement of the given kind from its places, binding
// its values or writing them as literals; false when a value cannot be written.
bool writeStatement(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row, char kind) {
    std::u16string& text = ctx->text;   // built in place, keeping its room from row to row
    const std::vector<Place>& places = ctx->places;
    size_t i = 0;
    if (kind == 'D') {
        text.assign(u"DELETE FROM ").append(ctx->tableName);
    } else if (kind == 'I') {
        text.assign(u"INSERT INTO ").append(ctx->tableName);
        if (places.empty()) {
            // Every value is null: the database's defaults make the row.
            text += u" DEFAULT VALUES";
            return true;
        }
        text += u" ( ";
        for (const Place& p : places) appendNames(text, ctx->columnNames[p.column], &p == &places.front());
        text += u" ) VALUES ( ";
        for (const Place& p : places) {
            if (&p != &places.front()) text += u", ";
            if (!appendValue(ctx, buffer, row, p)) return false;
        }
        text += u" )";
        return true;
    } else {
        text.assign(u"UPDATE ").append(ctx->tableName).append(u" SET ");
        for (; i < places.size() && places[i].role == Place::SetValue; ++i) {
            appendNames(text, ctx->columnNames[places[i].column], i == 0);
            text += u" = ";
            if (!appendValue(ctx, buffer, row, places[i])) return false;
        }
    }
    return appendWhere(ctx, buffer, row, i);
}

// Whether the text of a shape holds none of its values: every value is bound (blobs
// are never bound).
bool textHoldsNoValue(const TFUpdateContext* ctx) {
    if (ctx->bindStyle == 0) return false;
    for (const Place& p : ctx->places)
        if (hasValue(p.role) && tfIsBlobType(columnOf(ctx, p.column).type)) return false;
    return true;
}

// Makes the text and the bound values of the row's statement from its places. A row
// of the shape whose text was built last takes that text and binds only its values;
// otherwise the text is written and, when it holds no value, kept for the next rows.
bool buildStatement(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row, const TFRowValues& values, char kind) {
    ctx->binds.clear();
    if (ctx->builtKind == kind && ctx->builtPlaces == ctx->places) {
        ctx->text = ctx->builtText;
        for (const Place& p : ctx->places) {
            if (!hasValue(p.role)) continue;
            const TFTableColumn& col = columnOf(ctx, p.column);
            const bool original = readsOriginal(p.role);
            // A text kept in the row is copied straight into its bound value, a one-byte
            // text widened on the way, and its cell left as it is.
            if (tfIsTextType(col.type) && values.keepsText(p.column)) {
                boundTextOf(ctx->binds.add(), col, values.text(p.column, original));
                continue;
            }
            const void* value = values.load(p.column, original);
            tfBindValue(ctx, col, value);
            values.release(p.column, value);
        }
        return true;
    }
    if (!writeStatement(ctx, buffer, row, kind)) return false;
    if (textHoldsNoValue(ctx)) {
        ctx->builtKind = kind;
        ctx->builtPlaces = ctx->places;
        ctx->builtText = ctx->text;
    } else {
        ctx->builtKind = 0;
    }
    return true;
}

}  // namespace

int tfSqlDelete(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row) {
    const TFRowValues values(buffer, row);
    ctx->places.clear();
    addWherePlaces(ctx, values);
    if (refusedForNoTest(ctx) || !buildStatement(ctx, buffer, row, values, 'D')) return TF_ROW_FAILED;
    const int sent = tfUpdateExecStatement(ctx, 'D');
    if (sent != TF_ROW_DONE) return sent == TF_ROW_SKIPPED ? TF_ROW_DONE : TF_ROW_FAILED;
    return tfUpdateCheckRowCount(ctx) ? TF_ROW_DONE : TF_ROW_FAILED;
}

int tfSqlInsert(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row) {
    if (ctx->insertColumns.empty()) {
        // Counting such a row as saved would lose it: nothing could ever be sent.
        tfUpdateSetEngineError(ctx, kMsgNoInsertColumn);
        return TF_ROW_FAILED;
    }
    const TFRowValues values(buffer, row);
    ctx->places.clear();
    for (uint32_t c : ctx->insertColumns)
        if (ctx->bindStyle != 0 || !values.isNull(c, false)) ctx->places.push_back({c, Place::InsertValue});
    if (!buildStatement(ctx, buffer, row, values, 'I')) return TF_ROW_FAILED;
    const int sent = tfUpdateExecStatement(ctx, 'I');
    if (sent != TF_ROW_DONE) return sent == TF_ROW_SKIPPED ? TF_ROW_DONE : TF_ROW_FAILED;
    // The identity comes first: the version is read back by the row's key.
    if (!tfUpdateFetchIdentity(ctx, buffer, row)) return TF_ROW_FAILED;
    return tfUpdateReselectTimestamp(ctx, buffer, row) ? TF_ROW_DONE : TF_ROW_FAILED;
}

int tfSqlUpdate(TFUpdateContext* ctx, TFDataBuffer* buffer, uint32_t row) {
    const TFRowValues values(buffer, row);
    ctx->places.clear();
    for (uint32_t c : ctx->setColumns)
        if (isChanged(values, c)) ctx->places.push_back({c, Place::SetValue});
    if (ctx->places.empty()) return TF_ROW_DONE;
    addWherePlaces(ctx, values);
    if (refusedForNoTest(ctx) || !buildStatement(ctx, buffer, row, values, 'U')) return TF_ROW_FAILED;
    const int sent = tfUpdateExecStatement(ctx, 'U');
    if (sent != TF_ROW_DONE) return sent == TF_ROW_SKIPPED ? TF_ROW_DONE : TF_ROW_FAILED;
    if (!tfUpdateCheckRowCount(ctx)) return TF_ROW_FAILED;
    return tfUpdateNewTimestamp(ctx, buffer, row) ? TF_ROW_DONE : TF_ROW_FAILED;
}
