/*
 * The zvshrDbi* calls: they check the record, hand the work to its back end and turn
 * every failure into the record's error code and text. Texts cross in UTF-16; a
 * password given in the settings is blotted out of every error text.
 */
#include "host/db/dbi.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "host/db/backend.h"
#include "host/db/connect_settings.h"
#include "host/db/sql_tokenizer.h"
#include "host/db/value_convert.h"
#include "host/shr/module_registry.h"
#include "host/shr/wstr.h"

namespace {

void setErrorText(ZVDbiTransaction* t, int32_t code, std::string text) { zvdbiSetError(t, code, std::move(text)); }

int fail(ZVDbiTransaction* t, const ZVDbiFailure& f) { return zvdbiSetError(t, f.code, f.text); }

int ok(ZVDbiTransaction* t) { return zvdbiSetOk(t); }

// A fetched cell of the result column at the index that its column cannot take.
[[gnu::noinline]] int failStore(ZVDbiTransaction* t, const std::string& error, size_t index) {
    return fail(t, {ZV_DBI_ERROR, error + " (result column " + std::to_string(index + 1) + ")"});
}

// The record's cursor, or null with an error set when the record is not connected.
ZVDbiCursor* cursorOf(ZVDbiTransaction* t) {
    if (t->state && t->state->connection && t->connected) {
        // One cursor for each record, made on first need and used again by later calls, so a
        // record works on one statement at a time. Asking for it is also how the calls here check
        // for a connection.
        if (!t->state->cursor) t->state->cursor = t->state->connection->newCursor();
        return t->state->cursor.get();
    }
    setErrorText(t, ZV_DBI_ERROR, "The database is not connected.");
    return nullptr;
}

// Makes a text column of the record's own list hold the cell: a fetched text is kept
// whole, however much longer than its declared width.
void growTextBuffer(ZVDbiRecordState* s, ZVDbiResultColumn& column, const ZVDbiCell& cell) {
    // No text has more UTF-16 units than UTF-8 bytes: most texts fit without counting.
    const bool plainText = cell.kind == ZVDbiCellKind::Text && column.binaryMarker != -3;
    // With n bytes the text and its ending NUL need at most (n + 1) * 2 bytes: 10 bytes of UTF-8
    // fit a buffer of 22. Columns marked -3 carry binary data, for which this estimate is not
    // used, so they are measured below.
    if (plainText && column.bufferSize > 0 && (cell.size + 1) * 2 <= size_t(column.bufferSize)) return;
    const int32_t bytes = zvdbiTextBufferBytes(cell, column);
    if (bytes <= column.bufferSize) return;
    auto* block = new uint8_t[size_t(bytes) + size_t(column.prefixSize)]();
    // freeOwnColumns frees what ownBlocks lists, so the new block must take the old one's place
    // there. Otherwise the freed block would be deleted a second time and the new one never.
    for (uint8_t*& kept : s->ownBlocks) {
        if (kept != column.valueBlock) continue;
        delete[] kept;
        kept = block;
        break;
    }
    column.valueBlock = block;
    column.bufferSize = bytes;
}

ZVDbiTransaction* newRecord(ZVHeap* heap) {
    auto* t = new ZVDbiTransaction;
    t->heap = heap;
    t->state = new ZVDbiRecordState;
    return t;
}

// The list is made on ownHeap, so it is destroyed before the heap. It does not own its columns:
// they and their blocks are deleted through ownColumnItems and ownBlocks. The pointers are cleared
// so that the call can be repeated.
void freeOwnColumns(ZVDbiRecordState* s) {
    if (s->ownColumns) zvshrListDestroy(s->ownColumns);
    s->ownColumns = nullptr;
    for (ZVDbiResultColumn* c : s->ownColumnItems) delete c;
    for (uint8_t* b : s->ownBlocks) delete[] b;
    s->ownColumnItems.clear();
    s->ownBlocks.clear();
    if (s->ownHeap) zvshrHeapDestroy(s->ownHeap);
    s->ownHeap = nullptr;
}

// The cursor is released while the state still holds its share of the connection, so it does not
// outlive the connection it came from. Transactions and statements are records of the same kind
// and end alike.
void deleteRecord(ZVDbiTransaction* t) {
    if (t->state) {
        freeOwnColumns(t->state);
        zvshrDbiFreeDescription(t->state->description);
        t->state->cursor.reset();
        delete t->state;
    }
    delete t;
}

int prepareText(ZVDbiTransaction* t, std::u16string_view text) {
    ZVDbiCursor* cursor = cursorOf(t);
    if (!cursor) return t->errorCode;
    ZVDbiRecordState* s = t->state;
    std::u16string owned(text);
    ZVDbiFailure f;
    // The old values are dropped before the prepare, so that a refused statement leaves none of
    // them bound.
    s->params.clear();
    s->paramCount = 0;
    if (!cursor->prepare(owned, &s->paramCount, f)) return fail(t, f);
    s->preparedText = std::move(owned);
    s->params.assign(size_t(s->paramCount), ZVDbiParam{});
    return ok(t);
}

// Converts a list of ZVDbiBind* into the record's parameters, checking their number.
int bindList(ZVDbiTransaction* t, ZVList* binds) {
    ZVDbiRecordState* s = t->state;
    const size_t count = binds ? zvshrListCount(binds) : 0;
    // The number is checked before any value is converted; once it is equal, s->params[i] stays
    // within the slots that prepareText made. A null list counts as 0 and suits a statement
    // without placeholders.
    if (count != size_t(s->paramCount))
        return fail(t, {ZV_DBI_ERROR, "The statement has " + std::to_string(s->paramCount) +
                                          " placeholders but " + std::to_string(count) + " values are bound."});
    // Walked by its cursor: a look-up by position would walk the list again for each.
    size_t i = 0;
    std::string error;
    for (void* item = count ? zvshrListFirst(binds) : nullptr; item != nullptr; item = zvshrListNext(binds), ++i) {
        if (!zvdbiParamFromBind(*static_cast<const ZVDbiBind*>(item), s->params[i], error))
            return fail(t, {ZV_DBI_ERROR, error});
    }
    return ok(t);
}

int executePrepared(ZVDbiTransaction* t) {
    ZVDbiCursor* cursor = cursorOf(t);
    if (!cursor) return t->errorCode;
    if (t->state->preparedText.empty()) return fail(t, {ZV_DBI_ERROR, "No statement has been prepared."});
    ZVDbiFailure f;
    if (!cursor->execute(t->state->params, f)) return fail(t, f);
    return ok(t);
}

// Buffer bytes for a described column fetched by its own type.
int32_t bufferFor(const ZVDbiColumnInfo& c) {
    switch (c.type) {
    // Room for the UTF-16 units and the ending NUL: a length of 10 gives (10 + 1) * 2 = 22 bytes.
    // The cap of 32766 limits a long column to 65534 bytes at first; growTextBuffer enlarges the
    // block when a longer text arrives.
    case ZV_DBI_CHAR: return (std::min(c.length, 32766) + 1) * 2;
    case ZV_DBI_BINARY: return 0;
    case ZV_DBI_DECIMAL: return 160;
    case ZV_DBI_DATE: case ZV_DBI_TIME: case ZV_DBI_DATETIME: return 60;
    default: return 80;
    }
}

}  // namespace

int zvdbiSetError(ZVDbiTransaction* t, int32_t code, std::string text) {
    // An empty password must be skipped, since find would match it at every position and the loop
    // would not end. A record without a state has no password to hide.
    if (t->state && !t->state->spec.password.empty()) {
        const std::string& pw = t->state->spec.password;
        // The search goes on after the 8 asterisks just written, so a password made of asterisks
        // is not found again in its own replacement.
        for (size_t at = text.find(pw); at != std::string::npos; at = text.find(pw, at + 8))
            text.replace(at, pw.size(), "********");
    }
    // A failure that carries no code is given the general one, because callers take 0 for success.
    t->errorCode = code == 0 ? ZV_DBI_ERROR : code;
    const size_t n = zvdbiUtf8ToUtf16(text.data(), text.size(), t->errorText, std::size(t->errorText));
    t->errorText[n] = 0;
    return t->errorCode;
}

int zvdbiSetOk(ZVDbiTransaction* t) {
    t->errorCode = 0;
    t->errorText[0] = 0;
    return 0;
}

ZVDbiTransaction* zvshrDbiCreateTransaction(ZVHeap* heap, const char16_t* const settings[ZV_DBI_SETTING_COUNT]) {
    ZVDbiTransaction* t = newRecord(heap);
    std::string error;
    // Refused settings do not stop the record from being made: the error waits in it,
    // zvshrDbiConnect answers with it, and the caller still has to destroy the record.
    if (!zvdbiSpecFromSettings(settings, t->state->spec, error)) setErrorText(t, ZV_DBI_ERROR, error);
    return t;
}

ZVDbiTransaction* zvshrDbiCreateTransactionFromSpec(ZVHeap* heap, const char16_t* spec) {
    ZVDbiTransaction* t = newRecord(heap);
    std::string error;
    if (!zvdbiSpecFromText(zvdbiUtf8(spec ? spec : u""), t->state->spec, error)) setErrorText(t, ZV_DBI_ERROR, error);
    return t;
}

int zvshrDbiConnect(ZVDbiTransaction* t) {
    if (t->errorCode != 0) return t->errorCode;   // the settings were refused
    if (t->connected) return ok(t);
    ZVDbiRecordState* s = t->state;
    // The connection stays local until connect has succeeded, so a failed attempt leaves the
    // record unconnected and frees the object on return.
    std::unique_ptr<ZVDbiConnection> c = s->spec.kind == ZVDbiBackendKind::SQLite ? zvdbiNewSqliteConnection()
                                                                                 : zvdbiNewPostgresConnection();
    ZVDbiFailure f;
    if (!c) {
        setErrorText(t, ZV_DBI_ERROR, zvshrUtf16ToUtf8(zvshrModuleFailure()));
        return t->errorCode;
    }
    if (!c->connect(s->spec, f)) return fail(t, f);
    s->connection = std::move(c);
    s->ownsConnection = true;
    t->connected = 1;
    t->identifierQuote = u'"';
    t->decimalSeparator = u'.';
    return ok(t);
}

void zvshrDbiDestroyTransaction(ZVDbiTransaction* t) {
    if (t) deleteRecord(t);
}

void zvshrDbiFreeStatement(ZVDbiTransaction* t) {
    if (t) deleteRecord(t);
}

int zvshrDbiNewStatement(ZVDbiTransaction* t, ZVDbiTransaction** out) {
    *out = nullptr;
    if (!cursorOf(t)) return t->errorCode;
    ZVDbiTransaction* s = newRecord(t->heap);
    // The connection object is shared, not copied, so a commit or rollback on either record goes
    // to the same connection. It lives until the last record that holds it is deleted or lets it
    // go.
    s->state->connection = t->state->connection;
    // The settings go along because zvdbiSetError needs the password to hide and zvshrDbiRequest
    // needs the bind option.
    s->state->spec = t->state->spec;
    s->connected = 1;
    *out = s;
    return ok(t);
}

int zvshrDbiNewBlobStatement(ZVDbiTransaction* t, ZVDbiTransaction** out) { return zvshrDbiNewStatement(t, out); }

// Sends nothing to the database itself; it only tells whether the record is connected.
int zvshrDbiBegin(ZVDbiTransaction* t) {
    if (!cursorOf(t)) return t->errorCode;
    return ok(t);
}

int zvshrDbiCommit(ZVDbiTransaction* t) {
    if (!cursorOf(t)) return t->errorCode;
    ZVDbiFailure f;
    if (!t->state->connection->commit(f)) return fail(t, f);
    return ok(t);
}

int zvshrDbiRollback(ZVDbiTransaction* t) {
    if (!cursorOf(t)) return t->errorCode;
    ZVDbiFailure f;
    if (!t->state->connection->rollback(f)) return fail(t, f);
    return ok(t);
}

int zvshrDbiRequest(ZVDbiTransaction* t) {
    if (!cursorOf(t)) return t->errorCode;
    const ZVDbiConnection& c = *t->state->connection;
    // Cleared first, so that a request without a number to give does not leave the answer of the
    // one before.
    t->resultWord = 0;
    switch (t->requestCode) {
    case ZV_DBI_REQ_PREPARE_TEXT: return prepareText(t, t->requestText);
    case ZV_DBI_REQ_BIND_BLOCK: return bindList(t, t->requestBlock);
    case ZV_DBI_REQ_EXECUTE: return executePrepared(t);
    case ZV_DBI_REQ_END_BATCH: return ok(t);
    case ZV_DBI_REQ_BINARY_LITERAL:
        // The request text is both input and output here: it is replaced by the literal in the
        // form of this back end, and resultWord 1 says so.
        t->requestText = zvdbiBinaryLiteral(c.kind(), zvdbiUtf8(t->requestText));
        t->resultWord = 1;
        return ok(t);
    default:
        t->resultWord = c.answer(t->requestCode, t->state->spec.bind);
        return ok(t);
    }
}

int zvshrDbiRequest2(ZVDbiTransaction* t) { return zvshrDbiRequest(t); }

int zvshrDbiPrepare(ZVDbiTransaction* t, const char16_t* text, int) {
    return prepareText(t, text ? text : u"");
}

int zvshrDbiPrepareBound(ZVDbiTransaction* t, const char16_t* text, ZVList* binds, int) {
    if (prepareText(t, text ? text : u"") != 0) return t->errorCode;
    return bindList(t, binds);
}

int zvshrDbiPrepareProcedure(ZVDbiTransaction* t, const char16_t* text, int resultSet) {
    if (!cursorOf(t)) return t->errorCode;
    std::u16string_view rest(text ? text : u"");
    auto skipBlanks = [&] { while (!rest.empty() && rest.front() == u' ') rest.remove_prefix(1); };
    skipBlanks();
    // At most one lead is removed, in any letter case. Each ends in a blank, so "exec " does not
    // match "execute ", and a procedure called executor keeps its name.
    for (std::u16string_view lead : {std::u16string_view(u"execute "), std::u16string_view(u"exec "),
                                     std::u16string_view(u"use proc ")}) {
        if (rest.size() >= lead.size() && _wcsnicmp(std::u16string(rest.substr(0, lead.size())).c_str(),
                                                     std::u16string(lead).c_str(), lead.size()) == 0) {
            rest.remove_prefix(lead.size());
            break;
        }
    }
    skipBlanks();
    // The name: words, quoted identifiers and the dots between them.
    size_t nameEnd = 0;
    // For "exec sales.totals (1, 2)" the name grows over sales, the dot and totals and stops at
    // the parenthesis, which leaves " (1, 2)" for the arguments.
    ZVSqlTokenizer tokens(rest);
    for (ZVSqlToken token; tokens.next(&token);) {
        const bool part = token.kind == ZVSqlTokenKind::Word || token.kind == ZVSqlTokenKind::Identifier ||
                          (token.kind == ZVSqlTokenKind::Other && rest[token.begin] == u'.');
        if (!part) break;
        nameEnd = token.end;
    }
    const std::u16string name(rest.substr(0, nameEnd));
    std::u16string_view args = rest.substr(nameEnd);
    while (!args.empty() && args.front() == u' ') args.remove_prefix(1);
    while (!args.empty() && args.back() == u' ') args.remove_suffix(1);
    // One enclosing pair of parentheses is taken off, so "(1, 2)" and "1, 2" both arrive as "1,
    // 2".
    if (args.size() >= 2 && args.front() == u'(' && args.back() == u')') args = args.substr(1, args.size() - 2);
    if (name.empty()) return fail(t, {ZV_DBI_ERROR, "The procedure call names no procedure."});
    if (resultSet != 1) return fail(t, {ZV_DBI_NOT_SUPPORTED, "Only the first result set of a procedure can be retrieved."});
    std::u16string quoted;
    if (zvshrDbiQuoteName(t, name.c_str(), quoted) != 0) return t->errorCode;
    std::u16string select;
    ZVDbiFailure f;
    // The back end turns the call into a statement that prepareText can take, so the rows are then
    // described and fetched like those of a query. It replaces the statement prepared on this
    // record before.
    if (!t->state->connection->procedureSelect(quoted, std::u16string(args), select, f)) return fail(t, f);
    return prepareText(t, select);
}

int zvshrDbiExecute(ZVDbiTransaction* t, int, const char16_t* text) {
    // The text counts only while nothing has been prepared; after a prepare it is ignored and the
    // prepared statement runs with its bound values.
    if (t->state && t->state->preparedText.empty() && text && *text && prepareText(t, text) != 0)
        return t->errorCode;
    return executePrepared(t);
}

int zvshrDbiExecuteDirect(ZVDbiTransaction* t) { return executePrepared(t); }

namespace {

// Fetches the next row's cells into the record's cell array; END_OF_DATA after the
// last row.
int fetchCells(ZVDbiTransaction* t) {
    ZVDbiCursor* cursor = cursorOf(t);
    if (!cursor) return t->errorCode;
    ZVDbiFailure f;
    if (!cursor->fetch(t->state->cells, f)) {
        // fetch answers false for a failure and for the end of the rows alike; only a failure
        // carries a code. The end is set by hand, because it is a state for the caller to test and
        // not an error with a text.
        if (f.code != 0) return fail(t, f);
        t->errorCode = ZV_DBI_END_OF_DATA;
        t->errorText[0] = 0;
        return t->errorCode;
    }
    return ok(t);
}

// Stores the fetched cell into the record's own result column at the index (a row's
// cells are read through it, a text kept whole however long).
int storeOwnCell(ZVDbiTransaction* t, size_t index, std::string& error) {
    ZVDbiRecordState* s = t->state;
    ZVDbiResultColumn& column = *s->ownColumnItems[index];
    // Must come before the store, because growing replaces valueBlock. Binary columns pass here
    // too, since bindOwnColumns gives them the type ZV_DBI_CHAR.
    if (column.type == ZV_DBI_CHAR) growTextBuffer(s, column, s->cells[index]);
    if (!zvdbiStoreCell(s->cells[index], column, error)) [[unlikely]]
        return failStore(t, error, index);
    return 0;
}

int tooManyBound(ZVDbiTransaction* t) {
    return fail(t, {ZV_DBI_ERROR, "More result columns are bound than the statement has."});
}

}  // namespace

int zvshrDbiFetch(ZVDbiTransaction* t, ZVList* columns) {
    if (fetchCells(t) != 0) return t->errorCode;
    ZVDbiRecordState* s = t->state;
    // The caller's list comes first, then the record's resultColumns, then the list made by
    // bindOwnColumns. With none of them the row is passed over and the call still succeeds.
    if (!columns) columns = t->resultColumns ? t->resultColumns : s->ownColumns;
    std::string error;
    // The own list is recognised by its pointer and stored by index through storeOwnCell, which
    // may enlarge the text blocks. The blocks of other lists are not the record's to replace, so
    // below they are used at the size they have.
    if (columns != nullptr && columns == s->ownColumns) {
        if (s->ownColumnItems.size() > s->cells.size()) return tooManyBound(t);
        for (size_t i = 0; i < s->ownColumnItems.size(); ++i)
            if (storeOwnCell(t, i, error) != 0) return t->errorCode;
        return ok(t);
    }
    size_t i = 0;
    for (void* item = columns ? zvshrListFirst(columns) : nullptr; item; item = zvshrListNext(columns), ++i) {
        // Fewer columns than cells is allowed and leaves the rest unread; a column beyond the last
        // cell is an error.
        if (i >= s->cells.size()) return tooManyBound(t);
        if (!zvdbiStoreCell(s->cells[i], *static_cast<ZVDbiResultColumn*>(item), error)) return failStore(t, error, i);
    }
    return ok(t);
}

int zvshrDbiFetchCells(ZVDbiTransaction* t, const ZVDbiCell** cells, size_t* count) {
    *cells = nullptr;
    *count = 0;
    if (fetchCells(t) != 0) return t->errorCode;
    const ZVDbiRecordState* s = t->state;
    // Checked once for the row, so each own column has a cell when the caller goes on to
    // zvshrDbiStoreOwnCell. The cells handed out belong to the record, and the next fetch
    // overwrites them.
    if (s->ownColumnItems.size() > s->cells.size()) return tooManyBound(t);
    *cells = s->cells.data();
    *count = s->cells.size();
    return 0;
}

int zvshrDbiStoreOwnCell(ZVDbiTransaction* t, size_t index) {
    if (t->state == nullptr || index >= t->state->ownColumnItems.size() || index >= t->state->cells.size())
        return tooManyBound(t);
    std::string error;
    if (storeOwnCell(t, index, error) != 0) return t->errorCode;
    return ok(t);
}

int zvshrDbiCloseCursor(ZVDbiTransaction* t) {
    if (t->state && t->state->cursor) t->state->cursor->close();
    return ok(t);
}

int zvshrDbiRowCount(ZVDbiTransaction* t, int32_t* out) {
    *out = 0;
    ZVDbiCursor* cursor = cursorOf(t);
    if (!cursor) return t->errorCode;
    // Kept as 64 bits until it is capped: 3000000000 rows are reported as 2147483647 instead of
    // wrapping to a negative number.
    const int64_t n = cursor->rowsAffected();
    *out = n > INT32_MAX ? INT32_MAX : int32_t(n);
    return ok(t);
}

// Prepares the text on this record, so the statement prepared before is gone. The description
// passes to the caller, who frees it with zvshrDbiFreeDescription.
int zvshrDbiDescribeSelect(ZVDbiTransaction* t, const char16_t* text, ZVDbiDescription** out, int) {
    *out = nullptr;
    if (prepareText(t, text ? text : u"") != 0) return t->errorCode;
    auto* d = new ZVDbiDescription;
    if (zvshrDbiDescribePrepared(t, d) != 0) {
        delete d;
        return t->errorCode;
    }
    *out = d;
    return 0;
}

namespace {

int describeWanting(ZVDbiTransaction* t, std::span<const ZVDbiWantedType> wanted, ZVDbiDescription* out) {
    ZVDbiCursor* cursor = cursorOf(t);
    if (!cursor) return t->errorCode;
    ZVDbiFailure f;
    if (!cursor->describe(t->state->params, wanted, out->columns, f)) return fail(t, f);
    return ok(t);
}

// The record's own result-column list from the prepared statement's description.
int bindOwnColumns(ZVDbiTransaction* t, std::span<const ZVDbiWantedType> wanted) {
    ZVDbiDescription d;
    // Described into a local first: when that fails, the old columns are still whole.
    if (describeWanting(t, wanted, &d) != 0) return t->errorCode;
    ZVDbiRecordState* s = t->state;
    freeOwnColumns(s);
    s->ownHeap = zvshrHeapCreate(0);
    s->ownColumns = zvshrListCreate(s->ownHeap, 0);
    for (const ZVDbiColumnInfo& info : d.columns) {
        auto* c = new ZVDbiResultColumn;
        s->ownColumnItems.push_back(c);
        // Binary data is delivered through a text column: the marker -3 is what growTextBuffer
        // looks for, and the block starts at 65536 bytes instead of a size from bufferFor.
        c->type = info.type == ZV_DBI_BINARY ? ZV_DBI_CHAR : info.type;
        c->binaryMarker = info.type == ZV_DBI_BINARY ? -3 : 0;
        c->bufferSize = info.type == ZV_DBI_BINARY ? 65536 : bufferFor(info);
        c->places = info.places;
        c->valueBlock = new uint8_t[size_t(c->bufferSize + c->prefixSize)]();
        s->ownBlocks.push_back(c->valueBlock);
        zvshrListAppend(s->ownColumns, c);
    }
    return ok(t);
}

}  // namespace

int zvshrDbiDescribePrepared(ZVDbiTransaction* t, ZVDbiDescription* out) { return describeWanting(t, {}, out); }

int zvshrDbiSetDescription(ZVDbiTransaction* t, ZVDbiDescription* description) {
    // The record takes the description over and frees it when it is deleted. Setting the same
    // pointer again must not free it.
    if (t->state->description != description) zvshrDbiFreeDescription(t->state->description);
    t->state->description = description;
    return ok(t);
}

void zvshrDbiFreeDescription(ZVDbiDescription* description) { delete description; }

const ZVDbiDescription* zvshrDbiHeldDescription(ZVDbiTransaction* t) {
    return t != nullptr && t->state != nullptr ? t->state->description : nullptr;
}

int zvshrDbiDescribeProcedure(ZVDbiTransaction* t) {
    auto* d = new ZVDbiDescription;
    if (zvshrDbiDescribePrepared(t, d) != 0) {
        delete d;
        return t->errorCode;
    }
    return zvshrDbiSetDescription(t, d);
}

int zvshrDbiBindInput(ZVDbiTransaction* t, int, const int*) { return bindOwnColumns(t, {}); }

int zvshrDbiBindInputAs(ZVDbiTransaction* t, const ZVDbiWantedType* wanted, size_t count) {
    // A null list turns the count to 0, which makes this the same as zvshrDbiBindInput.
    return bindOwnColumns(t, std::span<const ZVDbiWantedType>(wanted, wanted ? count : 0));
}

ZVList* zvshrDbiOwnColumns(ZVDbiTransaction* t) { return t->state ? t->state->ownColumns : nullptr; }

// Asks the database for nothing: success comes with an empty text and resultWord 0.
int zvshrDbiNewTimestamp(ZVDbiTransaction* t, std::u16string& out) {
    out.clear();
    t->resultWord = 0;
    return ok(t);
}

int zvshrDbiIdentityValue(ZVDbiTransaction* t, char16_t* buffer, size_t capacity, int, const char16_t* table,
                          const char16_t* column, int, int* found) {
    *found = 0;
    if (!cursorOf(t)) return t->errorCode;
    // Written again by the quoting, which keeps what it wrote: whatever the caller
    // passes reaches the back end as names only.
    std::u16string quotedTable, quotedColumn;
    if (zvshrDbiQuoteName(t, table, quotedTable) != 0 || zvshrDbiQuoteName(t, column, quotedColumn) != 0)
        return t->errorCode;
    std::string value;
    bool have = false;
    ZVDbiFailure f;
    if (!t->state->connection->identity(quotedTable, quotedColumn, value, have, f)) return fail(t, f);
    if (have) {
        // UTF-16 never needs more units than UTF-8 has bytes, so the byte count plus one for the
        // NUL is enough to test against capacity, which counts units.
        if (value.size() + 1 > capacity) return fail(t, {ZV_DBI_ERROR, "The identity value does not fit its buffer."});
        zvdbiUtf8ToUtf16(value.data(), value.size(), buffer, capacity);
        *found = 1;
    }
    return ok(t);
}

int zvshrDbiCallProcedure(ZVDbiTransaction* t, const char16_t* name, ZVList* arguments, int, ZVList* outputs,
                          int) {
    t->resultWord = 0;
    if (!cursorOf(t)) return t->errorCode;
    if (t->state->connection->kind() == ZVDbiBackendKind::SQLite)
        return fail(t, {ZV_DBI_NOT_SUPPORTED, "SQLite has no stored procedures."});
    std::u16string text;
    if (zvshrDbiQuoteName(t, name, text) != 0) return t->errorCode;
    text = u"CALL " + text + u"(";
    const size_t n = arguments ? zvshrListCount(arguments) : 0;
    // One placeholder for each argument: three give "?, ?, ?", and none gives empty parentheses.
    for (size_t i = 0; i < n; ++i) text += i ? u", ?" : u"?";
    text += u")";
    if (zvshrDbiPrepareBound(t, text.c_str(), arguments, 0) != 0) return t->errorCode;
    if (executePrepared(t) != 0) return t->errorCode;
    const size_t wanted = outputs ? zvshrListCount(outputs) : 0;
    if (wanted == 0) return ok(t);
    // The server answers a call with output parameters by one row holding their
    // values in the order of the parameters.
    ZVDbiRecordState* s = t->state;
    ZVDbiFailure f;
    const bool have = s->cursor->fetch(s->cells, f);
    // No row at all counts as 0 values. Extra values are let through; too few would make the loop
    // below read past the cells.
    if (f.code == 0 && (!have || s->cells.size() < wanted))
        f = {ZV_DBI_ERROR, "The procedure gave back " + std::to_string(have ? s->cells.size() : 0) + " values but " +
                               std::to_string(wanted) + " output arguments are bound."};
    // A failure is kept in f instead of returned, which ends the loop and lets the cursor be
    // closed before the error is reported.
    for (size_t i = 0; f.code == 0 && i < wanted; ++i) {
        auto* column = static_cast<ZVDbiResultColumn*>(zvshrListAt(outputs, i));
        std::string error;
        if (!zvdbiStoreCell(s->cells[i], *column, error))
            f = {ZV_DBI_ERROR, error + " (output argument " + std::to_string(i + 1) + ")"};
    }
    s->cursor->close();   // the cells point into the answer until here
    return f.code == 0 ? ok(t) : fail(t, f);
}

int zvshrDbiPrimaryKey(ZVDbiTransaction* t, const char16_t* table, std::vector<std::u16string>& out,
                       const char16_t* owner) {
    out.clear();
    if (!cursorOf(t)) return t->errorCode;
    ZVDbiFailure f;
    if (!t->state->connection->primaryKey(table ? table : u"", owner ? owner : u"", out, f)) return fail(t, f);
    return ok(t);
}

int zvshrDbiStatementTables(ZVDbiTransaction* t, const char16_t* text, std::vector<std::u16string>& out) {
    out.clear();
    ZVDbiDescription* d = nullptr;
    // Describing replaces the statement prepared on this record with this text.
    if (zvshrDbiDescribeSelect(t, text, &d, 0) != 0) return t->errorCode;
    for (const ZVDbiColumnInfo& c : d->columns) {
        // Columns that name no table are skipped. The names keep the order of first appearance:
        // orders, items, orders gives orders, items. A table that gives no result column is not
        // listed.
        if (c.table.empty()) continue;
        bool seen = false;
        for (const std::u16string& have : out) seen = seen || have == c.table;
        if (!seen) out.push_back(c.table);
    }
    zvshrDbiFreeDescription(d);
    return ok(t);
}
