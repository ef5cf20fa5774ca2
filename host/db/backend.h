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
#include <string>
#include <vector>

#include "db/dbi.h"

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

enum class ZVDbiCellKind { Null, Integer, Real, Text, Bytes };

struct ZVDbiCell {
    ZVDbiCellKind kind = ZVDbiCellKind::Null;
    int64_t integer = 0;
    double real = 0;
    const char* data = nullptr;   // Text (UTF-8) or Bytes, valid until the next fetch
    size_t size = 0;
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
    // Describes the prepared statement's result columns without running it.
    virtual bool describe(std::vector<ZVDbiColumnInfo>& out, ZVDbiFailure& f) = 0;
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
    // Text for a retrieval procedure call: name and argument text; false when none.
    virtual bool procedureSelect(const std::u16string& name, const std::u16string& args,
                                 std::u16string& out, ZVDbiFailure& f) = 0;
    virtual bool primaryKey(const std::u16string& table, std::vector<std::u16string>& out,
                            ZVDbiFailure& f) = 0;
    virtual bool identity(const std::u16string& table, const std::u16string& column,
                          std::string& out, bool& found, ZVDbiFailure& f) = 0;
};

std::unique_ptr<ZVDbiConnection> zvdbiNewSqliteConnection();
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
