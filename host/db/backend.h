/*
 * Inside the database layer: what a back end (SQLite, PostgreSQL) provides to the
 * zvshrDbi* calls. A connection is shared by the transaction record and the statement
 * records opened on it; each record has its own cursor. Values cross this boundary as
 * cells (null, 64-bit integer, double, UTF-8 text or bytes) so that one conversion
 * (value_convert.h) serves both back ends.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/db/dbi.h"

enum class ZVDbiBackendKind { SQLite, PostgreSQL };

// The connection settings after parsing: the back end, the SQLite path or the libpq
// keywords, and the layer's own options.
struct ZVDbiConnectSpec {
    ZVDbiBackendKind kind = ZVDbiBackendKind::SQLite;
    std::string path;                                          // SQLite file
    std::vector<std::pair<std::string, std::string>> keywords; // libpq keyword=value
    std::string password;                                      // kept to scrub texts
    bool bind = true;          // option bind=no: the layer advertises no binding
    bool create = false;       // option create=yes: SQLite may create the file
    int busyTimeoutMs = 5000;  // option busy_timeout=MS
};

// A failure of a back-end call: the code and the database's own text (UTF-8).
struct ZVDbiFailure {
    int32_t code = 0;
    std::string text;
};

// A value to bind, already in the back end's text or native form.
struct ZVDbiParam {
    ZVDbiCellKind kind = ZVDbiCellKind::Null;
    int64_t integer = 0;
    double real = 0;
    std::string text;
};

class ZVDbiCursor {
public:
    virtual ~ZVDbiCursor() = default;
    // Prepares text with "?" placeholders; *paramCount receives their number.
    virtual bool prepare(const std::u16string& text, int* paramCount, ZVDbiFailure& f) = 0;
    // Describes the prepared statement's result columns without running it, the
    // parameters bound so far standing in for its placeholders (a back end that types
    // expressions by their first row steps the statement with them). A column the
    // database gives no type of its own takes wanted[i] when that wants one, and the
    // statement is not stepped for it.
    virtual bool describe(const std::vector<ZVDbiParam>& params, std::span<const ZVDbiWantedType> wanted,
                          std::vector<ZVDbiColumnInfo>& out, ZVDbiFailure& f) = 0;
    virtual bool execute(const std::vector<ZVDbiParam>& params, ZVDbiFailure& f) = 0;
    // The next row: true with its cells, false at the end (f.code 0) or on error.
    virtual bool fetch(std::vector<ZVDbiCell>& cells, ZVDbiFailure& f) = 0;
    virtual void close() = 0;
    virtual int64_t rowsAffected() const = 0;
};

class ZVDbiConnection {
public:
    virtual ~ZVDbiConnection() = default;
    virtual bool connect(const ZVDbiConnectSpec& spec, ZVDbiFailure& f) = 0;
    virtual std::unique_ptr<ZVDbiCursor> newCursor() = 0;
    virtual bool commit(ZVDbiFailure& f) = 0;
    virtual bool rollback(ZVDbiFailure& f) = 0;
    // The answer to a request code with no action (see README).
    virtual int32_t answer(int32_t code, bool bind) const = 0;
    virtual ZVDbiBackendKind kind() const = 0;
    // Text for a retrieval procedure call: the name as written in SQL (quoted) and the
    // argument text; false when none.
    virtual bool procedureSelect(const std::u16string& name, const std::u16string& args,
                                 std::u16string& out, ZVDbiFailure& f) = 0;
    // The key columns of the table of that exact name and owner (empty: the
    // connection's own).
    virtual bool primaryKey(const std::u16string& table, const std::u16string& owner,
                            std::vector<std::u16string>& out, ZVDbiFailure& f) = 0;
    // The value the server gave column (as written in SQL) of the row last inserted
    // into table (as written in SQL, qualified or not) on this connection.
    virtual bool identity(const std::u16string& table, const std::u16string& column,
                          std::string& out, bool& found, ZVDbiFailure& f) = 0;
};

std::unique_ptr<ZVDbiConnection> zvdbiNewSqliteConnection();
// Null when the PostgreSQL back end's module cannot be loaded (zvshrModuleFailure
// says why).
std::unique_ptr<ZVDbiConnection> zvdbiNewPostgresConnection();

// The record's private side: the shared connection, its own cursor, what it prepared.
struct ZVDbiRecordState {
    std::shared_ptr<ZVDbiConnection> connection;
    ZVDbiConnectSpec spec;
    bool ownsConnection = false;
    std::unique_ptr<ZVDbiCursor> cursor;
    std::u16string preparedText;
    int paramCount = 0;
    std::vector<ZVDbiParam> params;
    bool executed = false;
    std::vector<ZVDbiCell> cells;
    ZVHeap* ownHeap = nullptr;              // holds ownColumns
    ZVList* ownColumns = nullptr;           // made by zvshrDbiBindInput
    std::vector<ZVDbiResultColumn*> ownColumnItems;
    std::vector<uint8_t*> ownBlocks;
    ZVDbiDescription* description = nullptr;
};

// The record's error: code (0 becomes ZV_DBI_ERROR) and text (UTF-8, a password of
// the settings blotted out); answers the code. SetOk clears it and answers 0.
int zvdbiSetError(ZVDbiTransaction* t, int32_t code, std::string text);
int zvdbiSetOk(ZVDbiTransaction* t);

// Text forms shared by the literal writer and the back ends (sql_literal.cpp): the
// shortest text that reads back to the same double, a whole number of 32-bit range
// in its digits (empty when it cannot be written),
// bytes as upper-case hexadecimal digits, and a binary literal of the back end.
std::string zvdbiNumberText(double value);
std::string zvdbiHexText(std::string_view bytes);
std::u16string zvdbiBinaryLiteral(ZVDbiBackendKind kind, std::string_view bytes);
// The exact name of one identifier as written in SQL: a quoted one without its quotes
// (doubled quotes undone), a plain one as it stands or, where the back end folds
// plain names (foldsToLower), in lower case. False for a badly quoted name.
bool zvdbiExactName(std::u16string_view written, bool foldsToLower, std::u16string& exact);
