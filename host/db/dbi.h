/*
 * The host's database interface: one record type (ZVDbiTransaction) that is a
 * connection with its transaction or a further statement on it, and the zvshrDbi*
 * calls the engine, the definition generators, the blob sites, the web updates and
 * the XML import make on it. Two back ends stand behind it: SQLite (embedded) and
 * PostgreSQL. After every call the caller tests the record's errorCode: 0 success,
 * 1 end of data, anything else an error whose text is in errorText (the database's
 * own words; a password never appears in it).
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/heap.h"
#include "host/shr/list.h"

// Interface type codes of values bound and fetched.
enum : int32_t {
    ZV_DBI_CHAR = 1,        // UTF-16 text, terminated, in bufferSize bytes
    ZV_DBI_NUMBER = 3,      // double
    ZV_DBI_DECIMAL = 4,     // TFDecimal at the column's places
    ZV_DBI_DATE = 7,        // TFDateTime, time part null
    ZV_DBI_TIME = 8,        // TFDateTime, date part null
    ZV_DBI_DATETIME = 9,    // TFDateTime
    ZV_DBI_BINARY = 15,     // bytes (described only; blobs are read by their own calls)
    ZV_DBI_TIMESTAMP = 18,  // row-version text (never produced by these back ends)
    ZV_DBI_ULONG = 20,      // uint32_t
    ZV_DBI_REAL = 21,       // float
    ZV_DBI_LONG = 22,       // int32_t
};

// Host bind types of a bind entry (the retrieve statement's bind list).
enum : int32_t {
    ZV_DBI_BIND_TEXT = 2,
    ZV_DBI_BIND_DOUBLE = 3,
    ZV_DBI_BIND_DECIMAL = 4,
    ZV_DBI_BIND_DATE = 7,
    ZV_DBI_BIND_TIME = 8,
    ZV_DBI_BIND_DATETIME = 9,
    ZV_DBI_BIND_ULONG = 20,
    ZV_DBI_BIND_LONG = 22,
};

// Request codes (zvshrDbiRequest / zvshrDbiRequest2); README lists the answers.
enum : int32_t {
    ZV_DBI_REQ_DATETIME_NOT_IN_WHERE = 194,
    ZV_DBI_REQ_REWRITE_DECIMALS = 221,
    ZV_DBI_REQ_PLACEHOLDER_STYLE = 223,
    ZV_DBI_REQ_BIND_STYLE = 242,
    ZV_DBI_REQ_PREPARE_TEXT = 243,
    ZV_DBI_REQ_BIND_BLOCK = 244,
    ZV_DBI_REQ_EXECUTE = 245,
    ZV_DBI_REQ_END_BATCH = 246,
    ZV_DBI_REQ_PROCEDURES = 249,
    ZV_DBI_REQ_PROCEDURE_DESCRIPTION = 275,
    ZV_DBI_REQ_BLOB_STATEMENT = 277,
    ZV_DBI_REQ_QUOTE_TIMESTAMP_LITERAL = 289,
    ZV_DBI_REQ_QUOTE_TIMESTAMP_NAME = 290,
    ZV_DBI_REQ_BINARY_IN_WHERE = 378,
    ZV_DBI_REQ_BINARY_LITERAL = 379,
    ZV_DBI_REQ_NO_TSEQUAL = 382,
    ZV_DBI_REQ_BIND_ALL_OR_NOTHING = 391,
    ZV_DBI_REQ_LENIENT_BINDING = 392,
};

// Error codes the layer itself sets (the back ends' own codes pass through as they are).
enum : int32_t {
    ZV_DBI_OK = 0,
    ZV_DBI_END_OF_DATA = 1,
    ZV_DBI_ERROR = -1,           // a database or layer error; the text says which
    ZV_DBI_NOT_SUPPORTED = -2,   // the back end has no such thing (procedures on SQLite)
};

// One bind entry: the value pointer, its length in characters (-1 null) for text, the
// bind type, and the decimal scale. Numbers point at a double, whole numbers at their
// 32-bit integer (long signed, ulong unsigned), decimals at a TFDecimal, dates and
// times at a TFDateTime.
struct ZVDbiBind {
    const void* value = nullptr;
    int32_t length = 0;
    int32_t type = ZV_DBI_BIND_TEXT;
    int32_t scale = 0;
    char16_t name[128] = {};
};

// A fetched value as the back end gives it.
enum class ZVDbiCellKind { Null, Integer, Real, Text, Bytes };

struct ZVDbiCell {
    ZVDbiCellKind kind = ZVDbiCellKind::Null;
    int64_t integer = 0;
    double real = 0;
    const char* data = nullptr;   // Text (UTF-8) or Bytes, valid until the next fetch
    size_t size = 0;
};

// One result column handed to zvshrDbiFetch. valueBlock starts with a 32-bit indicator
// (negative null, else the value's byte length); the value follows at prefixSize.
// A text comes as UTF-16; a char column that takes one-byte texts (oneByteText) gets a
// fetched text whose characters all lie below U+0100 one byte a character instead
// (ISO 8859-1, terminated by a zero byte), and textUnitBytes tells which form each
// fetch stored.
struct ZVDbiResultColumn {
    int32_t bufferSize = 0;
    int32_t binaryMarker = 0;   // -3: a char column read as hexadecimal text
    int32_t type = 0;           // interface type code
    int32_t places = 0;         // decimal places of decimal columns
    uint8_t* valueBlock = nullptr;
    int32_t prefixSize = 4;
    int32_t binaryChars = 0;
    bool oneByteText = false;
    int32_t textUnitBytes = 2;
};

// A column of a statement's description.
struct ZVDbiColumnInfo {
    std::u16string name;
    std::u16string table;        // empty for expressions
    int32_t type = 0;            // interface type code
    int32_t columnType = 0;      // the engine's column type code (1 char ... 12 long)
    int32_t length = 0;          // characters of char columns, precision of decimals
    int32_t places = 0;          // scale of decimals
    bool nullable = true;
    int32_t subType = 0;         // -2, -3 or -4 with type 14: a binary column
    bool identity = false;       // the server gives the column its values
    std::u16string owner;        // the table's schema when not the connection's own (PostgreSQL)
};

// The type a caller wants a result column fetched as when the database gives the
// column no type of its own (an expression on SQLite): an interface type code and,
// for a decimal, its places; type 0 wants nothing.
struct ZVDbiWantedType {
    int32_t type = 0;
    int32_t places = 0;
};

struct ZVDbiDescription {
    std::vector<ZVDbiColumnInfo> columns;
};

struct ZVDbiRecordState;   // the back end's connection and statement (opaque)

struct ZVDbiTransaction {
    char16_t errorText[1024] = {};
    int32_t requestCode = 0;
    int32_t errorCode = 0;
    int32_t connected = 0;
    int32_t resultWord = 0;
    std::u16string requestText;        // in: requests 243 and 379; out: 379
    // After a failed update-blob: the quoted column it was writing, for the caller's
    // error text; empty otherwise.
    std::u16string extraText;
    int32_t requestWord = 0;
    ZVList* requestBlock = nullptr;    // request 244: the bind list (ZVDbiBind*)
    ZVList* resultColumns = nullptr;   // ZVDbiResultColumn* of the statement
    ZVHeap* heap = nullptr;
    ZVGroup group = 0;
    uint32_t fetchMode = 0;
    uint32_t yieldWord = 0;
    char16_t identifierQuote = u'"';
    char16_t decimalSeparator = u'.';
    uint8_t keepNullsBound = 0;
    // Set by a caller that has described the statement already: the definition
    // generators then take the description the record holds (zvshrDbiHeldDescription).
    uint8_t describeAhead = 0;
    ZVDbiRecordState* state = nullptr;
};

// The stored connection settings, in order: DBMS ("SQLite" or "PostgreSQL"), database
// (SQLite file path, PostgreSQL dbname), user, password, login user, login password,
// server (PostgreSQL host), options (keyword=value pairs). A null entry is missing.
constexpr int ZV_DBI_SETTING_COUNT = 8;

// Records. Create makes an unconnected record (errorCode set on bad settings); Connect
// opens it; Destroy frees an unconnected record; FreeStatement releases any record
// (a transaction record also disconnects, rolling back what is uncommitted).
ZVDbiTransaction* zvshrDbiCreateTransaction(ZVHeap* heap, const char16_t* const settings[ZV_DBI_SETTING_COUNT]);
// The host program's form: "sqlite:PATH" or "postgresql:CONNINFO" (keyword=value pairs).
ZVDbiTransaction* zvshrDbiCreateTransactionFromSpec(ZVHeap* heap, const char16_t* spec);
int zvshrDbiConnect(ZVDbiTransaction* t);
void zvshrDbiDestroyTransaction(ZVDbiTransaction* t);
void zvshrDbiFreeStatement(ZVDbiTransaction* t);
// A further statement record on the same connection and transaction.
int zvshrDbiNewStatement(ZVDbiTransaction* t, ZVDbiTransaction** out);
int zvshrDbiNewBlobStatement(ZVDbiTransaction* t, ZVDbiTransaction** out);

// Transactions. Begin is a no-op when one is already open; Commit and Rollback end the
// changes made since. Each answers the error code.
int zvshrDbiBegin(ZVDbiTransaction* t);
int zvshrDbiCommit(ZVDbiTransaction* t);
int zvshrDbiRollback(ZVDbiTransaction* t);

// Requests: set requestCode, call, read resultWord (and requestText for 379).
int zvshrDbiRequest(ZVDbiTransaction* t);
int zvshrDbiRequest2(ZVDbiTransaction* t);

// Statements. Prepare takes "?" placeholders; PrepareBound binds a list of ZVDbiBind*
// to them in order; PrepareProcedure prepares a procedure call for retrieval with its
// result-set number. Execute runs the prepared statement; ExecuteDirect runs the last
// prepared statement again. Fetch fills the result columns of the next row (errorCode 1
// at the end); CloseCursor ends the rows early.
int zvshrDbiPrepare(ZVDbiTransaction* t, const char16_t* text, int mode);
int zvshrDbiPrepareBound(ZVDbiTransaction* t, const char16_t* text, ZVList* binds, int mode);
int zvshrDbiPrepareProcedure(ZVDbiTransaction* t, const char16_t* text, int resultSet);
int zvshrDbiExecute(ZVDbiTransaction* t, int mode, const char16_t* text);
int zvshrDbiExecuteDirect(ZVDbiTransaction* t);
int zvshrDbiFetch(ZVDbiTransaction* t, ZVList* columns);
// The next row's cells as the back end gave them, left unstored (*cells points at
// *count of them until the next fetch or close): a caller that reads most values
// straight from them stores the others with zvshrDbiStoreOwnCell, into the record's
// own result columns as zvshrDbiFetch would. END_OF_DATA after the last row.
int zvshrDbiFetchCells(ZVDbiTransaction* t, const ZVDbiCell** cells, size_t* count);
int zvshrDbiStoreOwnCell(ZVDbiTransaction* t, size_t index);
// The date, time or datetime a fetched cell holds for a result column of the interface
// type (DATE, TIME or DATETIME), read as zvshrDbiFetch reads it (a text cell only, by
// zvdbiParseDateTime); false when it holds none.
bool zvshrDbiCellDateTime(const ZVDbiCell& cell, int32_t type, TFDateTime* out);
int zvshrDbiCloseCursor(ZVDbiTransaction* t);
int zvshrDbiRowCount(ZVDbiTransaction* t, int32_t* out);

// Describing. DescribeSelect prepares the text and describes its result without
// running it (*out is the caller's, freed with zvshrDbiFreeDescription). BindInput
// makes the record's own result-column list from the prepared statement's description.
int zvshrDbiDescribeSelect(ZVDbiTransaction* t, const char16_t* text, ZVDbiDescription** out, int mode);
int zvshrDbiSetDescription(ZVDbiTransaction* t, ZVDbiDescription* description);
// The description the record holds (set by SetDescription or DescribeProcedure), or null.
const ZVDbiDescription* zvshrDbiHeldDescription(ZVDbiTransaction* t);
void zvshrDbiFreeDescription(ZVDbiDescription* description);
int zvshrDbiDescribePrepared(ZVDbiTransaction* t, ZVDbiDescription* out);
// Describes the prepared procedure call and keeps the description with the record.
int zvshrDbiDescribeProcedure(ZVDbiTransaction* t);
int zvshrDbiBindInput(ZVDbiTransaction* t, int mode, const int* block);
// The same list for a caller that knows what it fetches: result column i takes
// wanted[i] when the database gives it no type of its own, described so without
// stepping the statement; any other column is typed as BindInput types it.
int zvshrDbiBindInputAs(ZVDbiTransaction* t, const ZVDbiWantedType* wanted, size_t count);
// The result-column list BindInput made (ZVDbiResultColumn*), owned by the record.
ZVList* zvshrDbiOwnColumns(ZVDbiTransaction* t);

// Server-made values. NewTimestamp answers resultWord 0: neither back end keeps a
// row-version column. IdentityValue reads the value the server gave the column of the
// row last inserted on the connection, as text into buffer (found 0 when there is
// none); table and column are written as in SQL (zvshrDbiQuoteName).
int zvshrDbiNewTimestamp(ZVDbiTransaction* t, std::u16string& out);
int zvshrDbiIdentityValue(ZVDbiTransaction* t, char16_t* buffer, size_t capacity, int type,
                          const char16_t* table, const char16_t* column, int places, int* found);
// A procedure call for updates (the name quoted by zvshrDbiQuoteName) with bound
// arguments (ZVDbiBind*, one per parameter, output parameters included); SQLite
// refuses. outputs is null or holds one
// ZVDbiResultColumn* per output (out or inout) parameter in parameter order; a
// successful call fills them as zvshrDbiFetch fills result columns, and fails when the
// procedure gave back fewer values. resultWord: 1 when zvshrDbiRowCount then gives the
// rows the call touched, 0 when the back end counts none (PostgreSQL reports no count
// for CALL).
int zvshrDbiCallProcedure(ZVDbiTransaction* t, const char16_t* name, ZVList* arguments, int, ZVList* outputs,
                          int);

// Literals and names in the back end's syntax (sql_literal.cpp). Each answers the
// error code; a failure leaves out empty and says why in the record's error.
//
// The one literal writer: a value given as a bind entry (type, value and length as
// zvshrDbiPrepareBound takes them; a null entry, a null decimal or a null date part
// writes NULL) as an SQL literal: a text between single quotes with each quote
// doubled (a NUL character is refused); a double in the shortest text that reads back
// to the same double (not finite: refused); a decimal by its digits; a date, time or
// date-time as zvshrDbiDateLiteral writes it.
int zvshrDbiLiteral(ZVDbiTransaction* t, const ZVDbiBind& value, std::u16string& out);
// A date, a time or a date-time (by which parts are null): SQLite '2024-03-01',
// PostgreSQL DATE '2024-03-01', TIME '...', TIMESTAMP '...'. DateTimeLiteral and
// FormatDateTime are the same.
int zvshrDbiDateLiteral(ZVDbiTransaction* t, const TFDateTime* value, std::u16string& out);
int zvshrDbiDateTimeLiteral(ZVDbiTransaction* t, const TFDateTime* value, std::u16string& out);
int zvshrDbiFormatDateTime(ZVDbiTransaction* t, const TFDateTime* value, std::u16string& out);
// A text literal, as zvshrDbiLiteral writes one.
int zvshrDbiStringText(ZVDbiTransaction* t, const char16_t* text, std::u16string& out);
// Rewrites a number text in place for the database (the C form: "-", digits, ".",
// digits, exponent). The text must be a well-formed number with separator as its
// decimal separator (0: ".") and groupSeparator as its grouping character (0: "," or,
// when the decimal separator is ",", "."); anything else is refused and left as it is.
int zvshrDbiNumberText(ZVDbiTransaction* t, char16_t* text, size_t capacity, char16_t separator, int groupSeparator,
                       int);
int zvshrDbiDecimalText(ZVDbiTransaction* t, char16_t* text);

// One identifier by its exact name: an empty text for a simple name
// ([A-Za-z_][A-Za-z0-9_]* and no word either back end reserves, such as SELECT or
// ORDER), else the name between double quotes with each quote
// doubled. An empty name or one holding a control character is refused.
int zvshrDbiQuoteIdentifier(ZVDbiTransaction* t, const char16_t* name, std::u16string& out);
// A name as it is written in SQL, qualified or not ("dbo.emp"): each part between the
// dots a simple name as it stands, a part already between double quotes as it stands,
// any other part quoted. An empty part, a control character or a badly quoted part is
// refused. Writing an answer again gives the same answer.
int zvshrDbiQuoteName(ZVDbiTransaction* t, const char16_t* name, std::u16string& out);

// Blob columns of one row. Names are as written in SQL (quoted here by
// zvshrDbiQuoteName); where is the row's condition (without the word WHERE), SQL the
// caller writes. SelectBlob answers in *out a block on heap and group (u32 byte count,
// then the bytes), null when the value is null or no row matches. UpdateBlob stores
// such a block (null data stores null) and fails when the condition matches no row
// (resultWord 100 then) or more than one; a failure after the names were quoted
// leaves the quoted column in extraText.
int zvshrDbiSelectBlob(ZVDbiTransaction* t, ZVHeap* heap, ZVGroup group, const char16_t* column,
                       const char16_t* table, const char16_t* where, uint8_t** out);
int zvshrDbiUpdateBlob(ZVDbiTransaction* t, ZVHeap* heap, ZVGroup group, const char16_t* column,
                       const char16_t* table, const char16_t* where, const uint8_t* data);

// The key columns of a table, named exactly as a description gives it with its owner
// (null or empty: the connection's own), names in key order; and the tables a select
// reads.
int zvshrDbiPrimaryKey(ZVDbiTransaction* t, const char16_t* table, std::vector<std::u16string>& out,
                       const char16_t* owner = nullptr);
int zvshrDbiStatementTables(ZVDbiTransaction* t, const char16_t* text, std::vector<std::u16string>& out);
