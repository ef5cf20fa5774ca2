/*
 * The module of the PostgreSQL back end (libzvdbpg.so), over libpq, opened by the
 * database layer at the first PostgreSQL connection. It connects with keyword arrays (never a
 * concatenated connection string), sets UTF-8, standard conforming strings and the
 * UTC time zone, and keeps a transaction open: BEGIN at connect and after every commit
 * or rollback. Statements are prepared unnamed with "?" numbered to $n, described
 * without running (PQdescribePrepared), and executed with text parameters.
 */
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/db/backend.h"
#include "host/shr/optional_modules.h"
#include "host/db/sql_tokenizer.h"
#include "host/db/value_convert.h"

namespace {

// Type oids of the built-in types this layer maps.
enum : Oid {
    OID_BOOL = 16, OID_BYTEA = 17, OID_CHAR = 18, OID_NAME = 19, OID_INT8 = 20, OID_INT2 = 21,
    OID_INT4 = 23, OID_TEXT = 25, OID_OID = 26, OID_FLOAT4 = 700, OID_FLOAT8 = 701,
    OID_BPCHAR = 1042, OID_VARCHAR = 1043, OID_DATE = 1082, OID_TIME = 1083,
    OID_TIMESTAMP = 1114, OID_TIMESTAMPTZ = 1184, OID_TIMETZ = 1266, OID_NUMERIC = 1700,
};

// The modifier mod is -1 for a type declared without length or precision; PostgreSQL adds 4 to the
// values it does carry, hence the tests for mod >= 4 and the subtractions.
void typeFromOid(Oid oid, int mod, ZVDbiColumnInfo& info) {
    auto set = [&](int32_t type, int32_t columnType, int32_t length, int32_t places) {
        info.type = type;
        info.columnType = columnType;
        info.length = length;
        info.places = places;
    };
    switch (oid) {
    case OID_BOOL: case OID_INT2: case OID_INT4: return set(ZV_DBI_LONG, 12, 0, 0);
    case OID_OID: return set(ZV_DBI_ULONG, 13, 0, 0);
    // A bigint has up to 19 digits and the interface's long holds 32 bits, so it travels as a
    // decimal without places.
    case OID_INT8: return set(ZV_DBI_DECIMAL, 10, 19, 0);
    case OID_FLOAT4: return set(ZV_DBI_REAL, 11, 0, 0);
    case OID_FLOAT8: return set(ZV_DBI_NUMBER, 2, 0, 0);
    case OID_NUMERIC:
        // Precision sits in the high 16 bits, scale in the low ones. NUMERIC(12,2) arrives as
        // 786438; less 4 that is 786434, which splits into 12 and 2.
        if (mod >= 4) return set(ZV_DBI_DECIMAL, 10, ((mod - 4) >> 16) & 0xFFFF, (mod - 4) & 0xFFFF);
        return set(ZV_DBI_NUMBER, 2, 0, 0);
    case OID_DATE: return set(ZV_DBI_DATE, 4, 0, 0);
    case OID_TIME: case OID_TIMETZ: return set(ZV_DBI_TIME, 5, 0, 0);
    case OID_TIMESTAMP: case OID_TIMESTAMPTZ: return set(ZV_DBI_DATETIME, 3, 0, 0);
    case OID_BYTEA: return set(ZV_DBI_BINARY, 7, 0, 0);
    // VARCHAR(20) arrives with mod 24 and gives length 20; one without a declared length gets
    // 32766.
    case OID_BPCHAR: case OID_VARCHAR: return set(ZV_DBI_CHAR, 1, mod >= 4 ? mod - 4 : 32766, 0);
    case OID_CHAR: return set(ZV_DBI_CHAR, 1, 1, 0);
    case OID_NAME: return set(ZV_DBI_CHAR, 1, 63, 0);
    default: return set(ZV_DBI_CHAR, 1, 32766, 0);   // text and every other type as text
    }
}

// libpq ends its messages with a newline, which would show up in the host's error text. A null
// message gives an empty text.
std::string trimmed(const char* message) {
    std::string s = message ? message : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

// Takes the statement's own message first and falls back to the connection's when there is no
// result (libpq ran out of memory or lost the server) or its message is empty. The code stays
// ZV_DBI_ERROR when no SQLSTATE is present.
void failFrom(PGconn* conn, const PGresult* r, ZVDbiFailure& f) {
    f.code = ZV_DBI_ERROR;
    if (r) {
        // "42P01" becomes 6844177; even "ZZZZZ" gives only 60466175, so five base-36 digits fit
        // the 32-bit code.
        const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        // The SQLSTATE's five characters as a base-36 number: nonzero and stable.
        if (state && std::strlen(state) == 5) f.code = int32_t(std::strtol(state, nullptr, 36));
        f.text = trimmed(PQresultErrorMessage(r));
    }
    if (f.text.empty()) f.text = trimmed(PQerrorMessage(conn));
}

// PGresult owned for one scope.
struct Result {
    PGresult* r;
    explicit Result(PGresult* res) : r(res) {}
    // PQclear accepts null, so a call that produced no result needs no check.
    ~Result() { PQclear(r); }
    // A copy would clear the same PGresult twice.
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
};

class PgConnection;

// One server-side prepared statement and the rows of its last execution, held complete in client
// memory. It uses the owner's session to the end, its destructor included, so it must be destroyed
// before the connection.
class PgCursor final : public ZVDbiCursor {
public:
    PgCursor(PgConnection& owner, PGconn* conn, int number)
        : owner_(owner), conn_(conn), name_("zv" + std::to_string(number)) {}
    ~PgCursor() override;

    bool prepare(const std::u16string& text, int* paramCount, ZVDbiFailure& f) override;
    bool describe(const std::vector<ZVDbiParam>& params, std::span<const ZVDbiWantedType> wanted,
                  std::vector<ZVDbiColumnInfo>& out, ZVDbiFailure& f) override;
    bool execute(const std::vector<ZVDbiParam>& params, ZVDbiFailure& f) override;
    bool fetch(std::vector<ZVDbiCell>& cells, ZVDbiFailure& f) override;
    // Frees the rows, and with them the memory that fetched cells point into. The prepared
    // statement survives, so execute can follow again. Repeating the call is harmless, as PQclear
    // ignores null.
    void close() override {
        PQclear(result_);
        result_ = nullptr;
        row_ = 0;
    }
    // The count of the last successful execute; close and a failed execute leave it as it was.
    int64_t rowsAffected() const override { return affected_; }

private:
    void deallocate();

    PgConnection& owner_;
    PGconn* conn_;
    std::string name_;
    bool prepared_ = false;
    // Set by prepare from the statement text; execute marks the transaction changed when it is
    // false.
    bool query_ = false;
    int paramCount_ = 0;
    PGresult* result_ = nullptr;
    int row_ = 0;
    int64_t affected_ = 0;
    // Decoded bytea values of the current row, one slot a column. Cells point into them, so the
    // next fetch overwrites what they show.
    std::vector<std::string> bytea_;
};

// One session that is kept inside a transaction. The flag changed_ records whether a statement
// other than a query has succeeded since the last BEGIN, which decides if a failure may be
// answered with a silent restart.
class PgConnection final : public ZVDbiConnection {
public:
    ~PgConnection() override {
        if (conn_) PQfinish(conn_);   // the open transaction rolls back with the session
    }

    bool connect(const ZVDbiConnectSpec& spec, ZVDbiFailure& f) override {
        // The arrays borrow the strings of spec.keywords and end with a null key, as
        // PQconnectdbParams requires.
        std::vector<const char*> keys, values;
        for (const auto& [k, v] : spec.keywords) {
            if (k == "client_encoding" || k == "options") continue;   // the layer's own
            keys.push_back(k.c_str());
            values.push_back(v.c_str());
        }
        // With standard conforming strings a backslash in a '...' literal is an ordinary
        // character. With the zone at UTC, a timestamptz comes back ending in "+00", which
        // zvdbiParseDateTime takes off; it refuses other zones.
        static const char options[] = "-c standard_conforming_strings=on -c TimeZone=UTC";
        keys.push_back("options");
        values.push_back(options);
        keys.push_back("client_encoding");
        values.push_back("UTF8");
        // libpq uses this name only when the caller's keywords set no application_name.
        keys.push_back("fallback_application_name");
        values.push_back("tabulaform");
        keys.push_back(nullptr);
        values.push_back(nullptr);
        // The final 0 keeps libpq from expanding a dbname value as a whole connection string.
        conn_ = PQconnectdbParams(keys.data(), values.data(), 0);
        if (conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK) {
            f.code = ZV_DBI_ERROR;
            f.text = conn_ ? trimmed(PQerrorMessage(conn_)) : "out of memory";
            PQfinish(conn_);   // a failed connect leaves no session behind
            // Without this the destructor would finish the same connection a second time.
            conn_ = nullptr;
            return false;
        }
        // Server notices ("table does not exist, skipping") are not errors; they are
        // not written to the program's output.
        PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
        return run("BEGIN", f);
    }

    std::unique_ptr<ZVDbiCursor> newCursor() override {
        // The number only grows, so statement names ("zv1", "zv2") stay distinct within the
        // session and several cursors can be prepared side by side.
        return std::make_unique<PgCursor>(*this, conn_, ++cursors_);
    }

    bool commit(ZVDbiFailure& f) override { return end("COMMIT", f); }
    bool rollback(ZVDbiFailure& f) override { return end("ROLLBACK", f); }

    int32_t answer(int32_t code, bool bind) const override {
        switch (code) {
        case ZV_DBI_REQ_PLACEHOLDER_STYLE:
        case ZV_DBI_REQ_BIND_STYLE: return bind ? 2 : 0;
        case ZV_DBI_REQ_PROCEDURES: return 1;
        case ZV_DBI_REQ_QUOTE_TIMESTAMP_LITERAL: return 1;
        case ZV_DBI_REQ_NO_TSEQUAL: return 1;
        case ZV_DBI_REQ_BINARY_IN_WHERE: return 1;
        default: return 0;
        }
    }

    ZVDbiBackendKind kind() const override { return ZVDbiBackendKind::PostgreSQL; }

    // Calls the procedure as a table function: name f with arguments "1, 2" gives SELECT * FROM
    // f(1, 2), and empty arguments give f().
    bool procedureSelect(const std::u16string& name, const std::u16string& args, std::u16string& out,
                         ZVDbiFailure&) override {
        out = u"SELECT * FROM " + name + u"(" + args + u")";
        return true;
    }

    // An empty owner leaves the table to the server's search path. Names pass through quote_ident
    // and so match in their exact case. The columns come in key order, not table order. An unknown
    // table makes to_regclass null, so the answer is true with out empty, just as for a table
    // without a primary key.
    bool primaryKey(const std::u16string& table, const std::u16string& owner, std::vector<std::u16string>& out,
                    ZVDbiFailure& f) override {
        out.clear();
        const std::string name = zvdbiUtf8(table), schema = zvdbiUtf8(owner);
        const char* values[] = {name.c_str(), schema.c_str()};
        Result r(PQexecParams(conn_,
                              "SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid"
                              " AND a.attnum = ANY(i.indkey) WHERE i.indisprimary AND i.indrelid = to_regclass("
                              "CASE WHEN $2 = '' THEN quote_ident($1) ELSE quote_ident($2) || '.' || quote_ident($1) END)"
                              " ORDER BY array_position(i.indkey, a.attnum)",
                              2, nullptr, values, nullptr, nullptr, 0));
        if (PQresultStatus(r.r) != PGRES_TUPLES_OK) return failed(r.r, f);
        for (int i = 0; i < PQntuples(r.r); ++i) out.push_back(zvdbiUtf16(PQgetvalue(r.r, i, 0)));
        return true;
    }

    bool identity(const std::u16string& table, const std::u16string& column, std::string& out, bool& found,
                  ZVDbiFailure& f) override {
        found = false;
        // The table is parsed by the server as SQL names are; the column is taken as
        // its exact name, which a plain name folds to in lower case.
        std::u16string exact;
        if (!zvdbiExactName(column, true, exact)) {
            f = {ZV_DBI_ERROR, "The identity column's name is badly quoted."};
            return false;
        }
        const std::string t = zvdbiUtf8(table), c = zvdbiUtf8(exact);
        const char* values[] = {t.c_str(), c.c_str()};
        // A column that owns no sequence yields null, which leaves found false and still answers
        // true. A sequence not yet used in this session makes currval raise an error instead,
        // which takes the failure path.
        Result r(PQexecParams(conn_, "SELECT currval(pg_get_serial_sequence($1, $2))", 2, nullptr, values,
                              nullptr, nullptr, 0));
        if (PQresultStatus(r.r) != PGRES_TUPLES_OK) return failed(r.r, f);
        if (PQntuples(r.r) == 1 && !PQgetisnull(r.r, 0, 0)) {
            found = true;
            out = PQgetvalue(r.r, 0, 0);
        }
        return true;
    }

    // A failed statement aborts the open transaction. When nothing was changed since
    // it began, start it afresh so that a failed query does not stop the next one;
    // otherwise it stays aborted until the host rolls back.
    void afterFailure() {
        if (PQtransactionStatus(conn_) != PQTRANS_INERROR || changed_) return;
        // The caller's failure record already holds the statement's error; the outcome of this
        // rollback must not replace it.
        ZVDbiFailure ignored;
        end("ROLLBACK", ignored);
    }

    void markChanged() { changed_ = true; }

    bool failed(const PGresult* r, ZVDbiFailure& f) {
        // The message must be read before afterFailure, whose ROLLBACK and BEGIN overwrite the
        // connection's error text.
        failFrom(conn_, r, f);
        afterFailure();
        return false;
    }

private:
    // For commands that return no rows. It reports through failFrom rather than failed, because
    // failed can lead to end, which calls back here.
    bool run(const char* sql, ZVDbiFailure& f) {
        Result r(PQexec(conn_, sql));
        if (PQresultStatus(r.r) == PGRES_COMMAND_OK) return true;
        failFrom(conn_, r.r, f);
        return false;
    }

    // Ends the transaction and begins the next one even when the first command failed. The first
    // failure is the one reported; that of BEGIN reaches f only when the command before it
    // succeeded.
    bool end(const char* sql, ZVDbiFailure& f) {
        const bool ok = run(sql, f);
        changed_ = false;
        ZVDbiFailure again;
        const bool begun = run("BEGIN", again);
        if (ok && !begun) f = again;
        return ok && begun;
    }

    PGconn* conn_ = nullptr;
    int cursors_ = 0;
    bool changed_ = false;
};

PgCursor::~PgCursor() {
    close();
    deallocate();
}

void PgCursor::deallocate() {
    if (!prepared_) return;
    // Cleared before the command is sent, so a further call does nothing whatever the server
    // answers.
    prepared_ = false;
    const std::string sql = "DEALLOCATE " + name_;
    PQclear(PQexec(conn_, sql.c_str()));
}

bool PgCursor::prepare(const std::u16string& text, int* paramCount, ZVDbiFailure& f) {
    close();
    // The name is reused for the new text, and the server refuses to prepare a name that still
    // exists.
    deallocate();
    // This call also sets paramCount_, which PQprepare reads below, so it has to come first.
    const std::string sql = zvdbiUtf8(zvshrSqlNumberPlaceholders(text, &paramCount_));
    query_ = zvshrSqlIsQuery(text);
    // No parameter types are given; the server infers each from its place in the statement.
    Result r(PQprepare(conn_, name_.c_str(), sql.c_str(), paramCount_, nullptr));
    // On failure prepared_ stays false, so no DEALLOCATE is sent for a statement the server never
    // stored.
    if (PQresultStatus(r.r) != PGRES_COMMAND_OK) return owner_.failed(r.r, f);
    prepared_ = true;
    *paramCount = paramCount_;
    return true;
}

// The server types every column, expressions included: nothing is wanted of the caller.
bool PgCursor::describe(const std::vector<ZVDbiParam>&, std::span<const ZVDbiWantedType>,
                        std::vector<ZVDbiColumnInfo>& out, ZVDbiFailure& f) {
    out.clear();
    Result r(PQdescribePrepared(conn_, name_.c_str()));
    if (PQresultStatus(r.r) != PGRES_COMMAND_OK) return owner_.failed(r.r, f);
    // Kept as text because they go back to the server as text parameters of the lookup below, at
    // the same index as their column in out.
    std::vector<std::string> tableOids, tableColumns;
    for (int i = 0; i < PQnfields(r.r); ++i) {
        ZVDbiColumnInfo info;
        info.name = zvdbiUtf16(PQfname(r.r, i));
        typeFromOid(PQftype(r.r, i), PQfmod(r.r, i), info);
        tableOids.push_back(std::to_string(PQftable(r.r, i)));
        tableColumns.push_back(std::to_string(PQftablecol(r.r, i)));
        out.push_back(std::move(info));
    }
    // A column of a table takes nulls unless it is declared NOT NULL; an expression
    // always does.
    for (size_t i = 0; i < out.size(); ++i) {
        // PQftable gives 0 for a column that is no plain table column, such as an expression;
        // table, owner and nullable then keep their initial values.
        if (tableOids[i] == "0") continue;
        const char* values[] = {tableOids[i].c_str(), tableColumns[i].c_str()};
        // One round trip for each column that comes from a table. The owner stays empty for a
        // table in the current schema, and "t" is the server's text for true.
        Result t(PQexecParams(conn_,
                              "SELECT c.relname, CASE WHEN n.nspname = current_schema() THEN '' ELSE n.nspname END,"
                              " COALESCE((SELECT a.attnotnull FROM pg_attribute a"
                              " WHERE a.attrelid = c.oid AND a.attnum = $2::int2), false)"
                              " FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = $1::oid",
                              2, nullptr, values, nullptr, nullptr, 0));
        if (PQresultStatus(t.r) != PGRES_TUPLES_OK) return owner_.failed(t.r, f);
        if (PQntuples(t.r) == 1) {
            out[i].table = zvdbiUtf16(PQgetvalue(t.r, 0, 0));
            out[i].owner = zvdbiUtf16(PQgetvalue(t.r, 0, 1));
            out[i].nullable = std::string(PQgetvalue(t.r, 0, 2)) != "t";
        }
    }
    return true;
}

bool PgCursor::execute(const std::vector<ZVDbiParam>& params, ZVDbiFailure& f) {
    close();
    std::vector<const char*> values;
    // A null pointer is SQL NULL to libpq. Text parameters are passed in place, without a copy, so
    // params must outlive the call.
    for (const ZVDbiParam& p : params) values.push_back(p.kind == ZVDbiCellKind::Null ? nullptr : p.text.c_str());
    // Sized in full beforehand: values keeps pointers into these strings, and a vector growing
    // during the loop would move them.
    std::vector<std::string> converted(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        if (params[i].kind == ZVDbiCellKind::Integer) {
            converted[i] = std::to_string(params[i].integer);
        } else if (params[i].kind == ZVDbiCellKind::Real) {
            converted[i] = zvdbiNumberText(params[i].real);
        } else if (params[i].kind == ZVDbiCellKind::Bytes) {
            // The hexadecimal input form of bytea: a backslash, an x, then two digits a byte.
            converted[i] = "\\x" + zvdbiHexText(params[i].text);
        } else {
            continue;
        }
        values[i] = converted[i].c_str();
    }
    // The last argument asks for results in text format, which fetch and the cell conversions
    // count on.
    PGresult* r = PQexecPrepared(conn_, name_.c_str(), int(values.size()), values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        owner_.failed(r, f);
        // Only now, since failed still reads the SQLSTATE and message from r.
        PQclear(r);
        return false;
    }
    // Reached only by a statement that succeeded; after this a later failure leaves the
    // transaction aborted until the host rolls back.
    if (!query_) owner_.markChanged();
    const char* tuples = PQcmdTuples(r);
    // Commands without a row count, such as CREATE TABLE, give an empty string here, which counts
    // as 0.
    affected_ = tuples && *tuples ? std::atoll(tuples) : 0;
    result_ = r;
    row_ = 0;
    return true;
}

bool PgCursor::fetch(std::vector<ZVDbiCell>& cells, ZVDbiFailure& f) {
    // The end of the rows also answers false; the emptied failure record tells it from an error.
    f = {};
    if (result_ == nullptr || row_ >= PQntuples(result_)) return false;
    const int n = PQnfields(result_);
    cells.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        ZVDbiCell& c = cells[size_t(i)];
        if (PQgetisnull(result_, row_, i)) {
            // Only the kind is set: data and size may still be those of an earlier row, so the
            // kind has to be looked at first.
            c.kind = ZVDbiCellKind::Null;
            continue;
        }
        // Points into result_ without a copy and holds until close, or a prepare or execute, which
        // both begin with close.
        c.data = PQgetvalue(result_, row_, i);
        c.size = size_t(PQgetlength(result_, row_, i));
        c.kind = ZVDbiCellKind::Text;
        if (PQftype(result_, i) == OID_BYTEA) {
            size_t len = 0;
            unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(c.data), &len);
            // Takes effect at the first bytea column of a row at most; later calls find the size
            // unchanged, so cells already pointing into other slots stay valid.
            bytea_.resize(size_t(n));
            bytea_[size_t(i)].assign(reinterpret_cast<char*>(bytes), len);
            // libpq allocated the decoded bytes, so libpq's own function must free them; the slot
            // holds a copy by then.
            PQfreemem(bytes);
            c.kind = ZVDbiCellKind::Bytes;
            c.data = bytea_[size_t(i)].data();
            c.size = len;
        }
    }
    ++row_;
    return true;
}

}  // namespace

// The caller owns the new object, which has no session until connect; destroying it unconnected
// does nothing on the server.
extern "C" ZVDbiConnection* zvdbiPostgresModuleConnection() { return new PgConnection(); }
