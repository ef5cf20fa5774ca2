/*
 * The SQLite back end. SQLite holds no read transaction between statements here:
 * queries run in autocommit, and the first data-changing statement opens a write
 * transaction with BEGIN IMMEDIATE, which commit and rollback end. A held read lock
 * would block other writers or make the engine's UPDATE fail with "database is
 * locked" instead of finding the changed row. Column types come from the declared
 * type; an expression column takes the type its caller wants for it, or else is typed
 * by its first value that is not null, which describe steps to with the values bound
 * so far, keeping the first row for the first fetch.
 */
#include <sqlite3.h>

#include <string>
#include <vector>

#include "host/db/backend.h"
#include "host/db/sql_tokenizer.h"
#include "host/db/value_convert.h"

namespace {

// True when what follows a statement holds no further SQL.
bool onlyBlanks(const char* tail) {
    if (tail == nullptr) return true;
    const std::u16string rest = zvdbiUtf16(tail);
    ZVSqlTokenizer tokens(rest);
    ZVSqlToken t;
    while (tokens.next(&t)) {
        if (t.kind == ZVSqlTokenKind::Blank || t.kind == ZVSqlTokenKind::Comment) continue;
        if (t.kind == ZVSqlTokenKind::Other && rest[t.begin] == u';') continue;
        return false;
    }
    return true;
}

void failFrom(sqlite3* db, ZVDbiFailure& f) {
    f.code = sqlite3_extended_errcode(db);
    if (f.code == 0) f.code = ZV_DBI_ERROR;
    f.text = sqlite3_errmsg(db);
}

class SqliteCursor final : public ZVDbiCursor {
public:
    explicit SqliteCursor(sqlite3* db) : db_(db) {}
    ~SqliteCursor() override { sqlite3_finalize(stmt_); }

    bool prepare(const std::u16string& text, int* paramCount, ZVDbiFailure& f) override {
        close();
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        placeholders_ = 0;
        const std::string utf8 = zvdbiUtf8(text);
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db_, utf8.c_str(), int(utf8.size()), &stmt_, &tail) != SQLITE_OK) {
            failFrom(db_, f);
            return false;
        }
        if (stmt_ == nullptr) {
            f = {ZV_DBI_ERROR, "The statement is empty."};
            return false;
        }
        if (!onlyBlanks(tail)) {   // a second statement would otherwise be dropped unseen
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            f = {ZV_DBI_ERROR, "Only one statement can be prepared at a time."};
            return false;
        }
        *paramCount = placeholders_ = sqlite3_bind_parameter_count(stmt_);
        givesRows_ = sqlite3_column_count(stmt_) != 0;
        readOnly_ = sqlite3_stmt_readonly(stmt_) != 0;
        return true;
    }

    bool describe(const std::vector<ZVDbiParam>& params, std::span<const ZVDbiWantedType> wanted,
                  std::vector<ZVDbiColumnInfo>& out, ZVDbiFailure& f) override {
        out.clear();
        const int n = sqlite3_column_count(stmt_);
        bool needRow = false;
        for (int i = 0; i < n; ++i) {
            ZVDbiColumnInfo info;
            info.name = zvdbiUtf16(sqlite3_column_name(stmt_, i));
            if (const char* table = sqlite3_column_table_name(stmt_, i)) {
                info.table = zvdbiUtf16(table);
                // A column of a table takes nulls unless it is declared NOT NULL; an
                // expression always does.
                int notNull = 0;
                if (sqlite3_table_column_metadata(db_, sqlite3_column_database_name(stmt_, i), table,
                                                  sqlite3_column_origin_name(stmt_, i), nullptr, nullptr, &notNull,
                                                  nullptr, nullptr) == SQLITE_OK)
                    info.nullable = notNull == 0;
            }
            const char* decl = sqlite3_column_decltype(stmt_, i);
            zvdbiTypeFromDeclared(decl ? decl : "", info);
            if (info.type == 0 && size_t(i) < wanted.size() && wanted[size_t(i)].type != 0)
                zvdbiTypeFromWanted(wanted[size_t(i)], info);
            if (info.type == 0) needRow = true;
            out.push_back(std::move(info));
        }
        // Only a query is stepped to type its expressions: stepping anything else would
        // run it. Their columns are then text.
        if (!needRow || !readOnly_) {
            for (ZVDbiColumnInfo& info : out)
                if (info.type == 0) info.type = ZV_DBI_CHAR, info.columnType = 1, info.length = 32766;
            return true;
        }
        // Expressions: step with the values bound so far (unbound placeholders would
        // read as null and give no row) and type each by its first value that is not
        // null; a statement stepped for it starts again at its first row, which is kept
        // for the first fetch.
        const bool ownRun = !executed_;
        if (ownRun && (!bind(params, f) || !step(f))) return false;
        std::vector<int> kinds(size_t(n), SQLITE_NULL);
        std::vector<sqlite3_int64> integers(size_t(n), 0);
        auto look = [&] {
            bool missing = false;
            for (int i = 0; i < n; ++i) {
                if (out[size_t(i)].type != 0 || kinds[size_t(i)] != SQLITE_NULL) continue;
                kinds[size_t(i)] = haveRow_ ? sqlite3_column_type(stmt_, i) : SQLITE_NULL;
                if (kinds[size_t(i)] == SQLITE_INTEGER) integers[size_t(i)] = sqlite3_column_int64(stmt_, i);
                missing = missing || kinds[size_t(i)] == SQLITE_NULL;
            }
            return missing;
        };
        bool stepped = false;
        while (look() && ownRun && haveRow_) {
            if (!step(f)) return false;
            stepped = true;
        }
        if (stepped) {
            sqlite3_reset(stmt_);
            executed_ = haveRow_ = kept_ = false;
            if (!step(f)) return false;
        }
        for (int i = 0; i < n; ++i) {
            ZVDbiColumnInfo& info = out[size_t(i)];
            if (info.type != 0) continue;
            const int kind = kinds[size_t(i)];
            if (kind == SQLITE_INTEGER) {
                const sqlite3_int64 v = integers[size_t(i)];
                if (v >= INT32_MIN && v <= INT32_MAX) info.type = ZV_DBI_LONG, info.columnType = 12;
                else info.type = ZV_DBI_DECIMAL, info.columnType = 10, info.length = 19;
            } else if (kind == SQLITE_FLOAT) {
                info.type = ZV_DBI_NUMBER, info.columnType = 2;
            } else if (kind == SQLITE_BLOB) {
                info.type = ZV_DBI_BINARY, info.columnType = 7;
            } else {
                info.type = ZV_DBI_CHAR, info.columnType = 1, info.length = 32766;   // text, or no value at all
            }
        }
        return true;
    }

    bool execute(const std::vector<ZVDbiParam>& params, ZVDbiFailure& f) override {
        if (!bind(params, f)) return false;
        changes_ = 0;
        if (!readOnly_ && sqlite3_get_autocommit(db_)) {
            if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
                failFrom(db_, f);
                return false;
            }
        }
        if (!step(f)) return false;
        if (!readOnly_) changes_ = sqlite3_changes64(db_);
        return true;
    }

    bool fetch(std::vector<ZVDbiCell>& cells, ZVDbiFailure& f) override {
        f.code = 0;
        f.text.clear();
        if (!executed_) { f = {ZV_DBI_ERROR, "The statement has not been executed."}; return false; }
        if (kept_) kept_ = false;
        else if (haveRow_ && !step(f)) return false;
        if (!haveRow_) return false;
        const int n = sqlite3_data_count(stmt_);
        if (cells.size() != size_t(n)) cells.resize(size_t(n));
        // Each column's value once, then read by its type: the column calls would
        // look the column up again for every property. The connection is used by
        // one thread at a time, so the value needs no lock of its own.
        for (int i = 0; i < n; ++i) {
            ZVDbiCell& c = cells[size_t(i)];
            sqlite3_value* v = sqlite3_column_value(stmt_, i);
            switch (sqlite3_value_type(v)) {
            case SQLITE_NULL: c.kind = ZVDbiCellKind::Null; break;
            case SQLITE_INTEGER: c.kind = ZVDbiCellKind::Integer; c.integer = sqlite3_value_int64(v); break;
            case SQLITE_FLOAT: c.kind = ZVDbiCellKind::Real; c.real = sqlite3_value_double(v); break;
            case SQLITE_BLOB:
                c.kind = ZVDbiCellKind::Bytes;
                c.data = static_cast<const char*>(sqlite3_value_blob(v));
                c.size = size_t(sqlite3_value_bytes(v));
                break;
            default:
                c.kind = ZVDbiCellKind::Text;
                c.data = reinterpret_cast<const char*>(sqlite3_value_text(v));
                c.size = size_t(sqlite3_value_bytes(v));
            }
        }
        return true;
    }

    void close() override {
        if (stmt_) sqlite3_reset(stmt_);
        executed_ = haveRow_ = kept_ = false;
    }

    int64_t rowsAffected() const override { return changes_; }

private:
    // Binds the parameters afresh (the statement starts again from its first row).
    // SQLite is never asked to copy a text or bytes (an update binds every row's
    // values again): a statement that gives rows binds copies in the cursor's own
    // room, which stays as it is until the next bind or the statement's end, so that
    // values bound for the next run cannot change the rows still to come; any other
    // statement reads its values only while it runs, and binds the parameters' own.
    // The parameters are one for each placeholder, so each binding is replaced and
    // none needs clearing first.
    bool bind(const std::vector<ZVDbiParam>& params, ZVDbiFailure& f) {
        sqlite3_reset(stmt_);
        if (params.size() < size_t(placeholders_)) sqlite3_clear_bindings(stmt_);
        executed_ = haveRow_ = kept_ = false;
        if (bound_.size() < params.size()) bound_.resize(params.size());
        for (size_t i = 0; i < params.size(); ++i) {
            const ZVDbiParam& p = params[i];
            const int at = int(i) + 1;
            int rc = SQLITE_OK;
            if (p.kind == ZVDbiCellKind::Null) rc = sqlite3_bind_null(stmt_, at);
            else if (p.kind == ZVDbiCellKind::Integer) rc = sqlite3_bind_int64(stmt_, at, p.integer);
            else if (p.kind == ZVDbiCellKind::Real) rc = sqlite3_bind_double(stmt_, at, p.real);
            else {
                const char* data = givesRows_ ? bound_[i].assign(p.text).data() : p.text.data();
                if (p.kind == ZVDbiCellKind::Bytes) rc = sqlite3_bind_blob(stmt_, at, data, int(p.text.size()), SQLITE_STATIC);
                else rc = sqlite3_bind_text(stmt_, at, data, int(p.text.size()), SQLITE_STATIC);
            }
            if (rc != SQLITE_OK) {
                failFrom(db_, f);
                return false;
            }
        }
        return true;
    }

    // One step; haveRow_ says whether it gave a row. The first step after execute
    // keeps its row for the first fetch.
    bool step(ZVDbiFailure& f) {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            const bool first = !executed_;
            executed_ = haveRow_ = true;
            kept_ = first;
            return true;
        }
        executed_ = true;
        haveRow_ = kept_ = false;
        if (rc == SQLITE_DONE) return true;
        failFrom(db_, f);
        sqlite3_reset(stmt_);
        return false;
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    std::vector<std::string> bound_;   // the bound texts and bytes, by parameter
    bool givesRows_ = false;           // the prepared statement has result columns
    int placeholders_ = 0;             // and this many parameters
    bool readOnly_ = false;            // and changes nothing
    bool executed_ = false;
    bool haveRow_ = false;
    bool kept_ = false;
    int64_t changes_ = 0;
};

class SqliteConnection final : public ZVDbiConnection {
public:
    ~SqliteConnection() override {
        if (db_) sqlite3_close_v2(db_);   // an open write transaction rolls back
    }

    bool connect(const ZVDbiConnectSpec& spec, ZVDbiFailure& f) override {
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
        if (spec.create) flags |= SQLITE_OPEN_CREATE;
        if (sqlite3_open_v2(spec.path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            f.code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM;
            f.text = db_ ? sqlite3_errmsg(db_) : "out of memory";
            f.text += " (" + spec.path + ")";
            sqlite3_close_v2(db_);
            db_ = nullptr;
            return false;
        }
        sqlite3_busy_timeout(db_, spec.busyTimeoutMs);
        sqlite3_extended_result_codes(db_, 1);
        // A double-quoted name is a name only: one that names nothing is an error, not
        // a string literal that every row would read as its value.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        return true;
    }

    std::unique_ptr<ZVDbiCursor> newCursor() override { return std::make_unique<SqliteCursor>(db_); }

    bool commit(ZVDbiFailure& f) override { return end("COMMIT", f); }
    bool rollback(ZVDbiFailure& f) override { return end("ROLLBACK", f); }

    int32_t answer(int32_t code, bool bind) const override {
        switch (code) {
        case ZV_DBI_REQ_PLACEHOLDER_STYLE:
        case ZV_DBI_REQ_BIND_STYLE: return bind ? 2 : 0;
        case ZV_DBI_REQ_QUOTE_TIMESTAMP_LITERAL: return 1;
        case ZV_DBI_REQ_NO_TSEQUAL: return 1;
        case ZV_DBI_REQ_BINARY_IN_WHERE: return 1;
        default: return 0;
        }
    }

    ZVDbiBackendKind kind() const override { return ZVDbiBackendKind::SQLite; }

    bool procedureSelect(const std::u16string&, const std::u16string&, std::u16string&,
                         ZVDbiFailure& f) override {
        f = {ZV_DBI_NOT_SUPPORTED, "SQLite has no stored procedures."};
        return false;
    }

    // SQLite's tables have no owner.
    bool primaryKey(const std::u16string& table, const std::u16string&, std::vector<std::u16string>& out,
                    ZVDbiFailure& f) override {
        out.clear();
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT name, pk FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk",
                               -1, &s, nullptr) != SQLITE_OK) {
            failFrom(db_, f);
            return false;
        }
        const std::string name = zvdbiUtf8(table);
        sqlite3_bind_text(s, 1, name.data(), int(name.size()), SQLITE_TRANSIENT);
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
            out.push_back(zvdbiUtf16(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))));
        if (rc != SQLITE_DONE) failFrom(db_, f);
        sqlite3_finalize(s);
        return rc == SQLITE_DONE;
    }

    // The column's value in the row last inserted, read back by its rowid: the rowid
    // itself for the rowid alias, the value a default or a trigger gave any other.
    bool identity(const std::u16string& table, const std::u16string& column, std::string& out, bool& found,
                  ZVDbiFailure& f) override {
        found = false;
        const sqlite3_int64 rowid = sqlite3_last_insert_rowid(db_);
        if (rowid == 0) return true;   // nothing was inserted on this connection
        const std::string sql = "SELECT " + zvdbiUtf8(column) + " FROM " + zvdbiUtf8(table) + " WHERE rowid = ?";
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &s, nullptr) != SQLITE_OK) {
            failFrom(db_, f);
            return false;
        }
        sqlite3_bind_int64(s, 1, rowid);
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL) {
            found = true;
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        }
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) failFrom(db_, f);
        sqlite3_finalize(s);
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    }

private:
    bool end(const char* sql, ZVDbiFailure& f) {
        if (sqlite3_get_autocommit(db_)) return true;   // nothing was changed
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        failFrom(db_, f);
        return false;
    }

    sqlite3* db_ = nullptr;
};

}  // namespace

std::unique_ptr<ZVDbiConnection> zvdbiNewSqliteConnection() { return std::make_unique<SqliteConnection>(); }
