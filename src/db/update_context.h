/*
 * The state of one SQL update of a report's rows: the transaction, what the database
 * interface answered about literals and binding, the quoted names of the update table
 * and its columns, the statement being built with its bound values, the counters and
 * the row being written. Made and destroyed by tfUpdateRows for one call.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "db/replaced_items.h"

#include "db/transaction.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "rows/row.h"

struct ZVList;

class TFDataBuffer;
class TFUpdateSite;
struct TFReportRecord;
struct TFTableBlock;

// One bound value of the statement being built.
struct TFBoundValue {
    ZVDbiBind bind;
    double number = 0;
    uint32_t whole = 0;   // a long's or ulong's bits
    TFDecimal decimal{};
    TFDateTime dateTime{};
    std::u16string text;
};

// The bound values of the statement being built. A value's address is stable while
// the statement lives (each is a block of its own), and the values stay from statement
// to statement to be used again, so that binding a row's values allocates nothing once
// the first row was bound.
class TFBoundValues {
public:
    // A value after the others, its bind entry as a new one is (no value, a text of
    // length 0) and an empty text. The other values hold what they held: the caller
    // sets the one the entry points at.
    TFBoundValue& add() {
        if (used_ == values_.size()) [[unlikely]]
            return addNew();
        TFBoundValue& b = *values_[used_++];
        b.bind.value = nullptr;
        b.bind.length = 0;
        b.bind.type = ZV_DBI_BIND_TEXT;
        b.bind.scale = 0;
        if (b.bind.name[0] != 0) std::memset(b.bind.name, 0, sizeof b.bind.name);
        b.text.clear();
        return b;
    }
    void clear() { used_ = 0; }
    size_t size() const { return used_; }

    // Walks the values in use, in the order they were added.
    struct Iterator {
        std::unique_ptr<TFBoundValue>* at;
        TFBoundValue& operator*() const { return **at; }
        Iterator& operator++() { return ++at, *this; }
        bool operator!=(const Iterator& other) const { return at != other.at; }
    };
    Iterator begin() { return {values_.data()}; }
    Iterator end() { return {values_.data() + used_}; }

private:
    // The first statement with this many values: a value of its own, kept from then on.
    [[gnu::noinline]] TFBoundValue& addNew() {
        values_.push_back(std::make_unique<TFBoundValue>());
        return *values_[used_++];
    }

    std::vector<std::unique_ptr<TFBoundValue>> values_;
    size_t used_ = 0;
};

// One place of a generated statement: a column's value in SET or VALUES, or its test
// in the WHERE clause (on the original value, by IS NULL when that is null), or the
// test of the row version. The places of a row and its statement kind are the
// statement's shape: with the values bound, rows of one shape have one text.
struct TFStatementPlace {
    enum Role : uint8_t { SetValue, InsertValue, WhereValue, WhereNull, VersionValue, VersionNull };
    uint32_t column = 0;
    Role role = SetValue;
    bool operator==(const TFStatementPlace&) const = default;
};

struct TFUpdateContext {
    TFReportRecord* record = nullptr;
    TFTableBlock* table = nullptr;
    TFUpdateSite* site = nullptr;
    uint32_t deleted = 0, inserted = 0, updated = 0;
    TFTransHolder holder;
    std::u16string text;                 // the statement being built
    bool ownTransaction = false;
    bool storedProcedureTable = false;   // the update table is "Stored Procedure"
    std::u16string tableName;            // quoted update table
    std::vector<std::u16string> columnNames;   // per column (slot 0 unused), quoted
    uint32_t timestampColumn = 0;
    std::u16string timestampName;
    uint32_t whereMode = 0;
    bool keyInPlace = false;
    bool datetimeNotInWhere = false;
    bool rewriteDecimals = false;
    int32_t bindStyle = 0;               // 0 literals; otherwise "?" markers
    TFBoundValues binds;                 // the current statement's parameters
    std::u16string batchText;            // the prepared statement rows may reuse, or empty
    ZVList* batchBinds = nullptr;        // the bind list of the batch's rows (the same values' binds)
    std::vector<uint32_t> setColumns;           // columns an UPDATE may set
    std::vector<uint32_t> insertColumns;        // columns an INSERT writes
    std::vector<uint32_t> comparedColumns;      // columns the where mode may compare
    std::vector<TFStatementPlace> places;       // the shape of the row's statement
    char builtKind = 0;                         // the shape whose text builtText is, when bound
    std::vector<TFStatementPlace> builtPlaces;
    std::u16string builtText;                   // as built, before the statement event
    uint32_t identityColumn = 0;
    int updateBuffer = 0;                // 0 primary, 1 delete, 2 filter
    uint32_t updateRow = 0;              // from 1, 0 outside a row
    std::vector<TFReplacedItem> replaced;   // server-made values and procedure outputs
};

// Results of the statement builders and the sender.
enum : int { TF_ROW_FAILED = 0, TF_ROW_DONE = 1, TF_ROW_SKIPPED = 2 };
