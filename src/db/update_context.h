/*
 * The state of one SQL update of a report's rows: the transaction, what the database
 * interface answered about literals and binding, the quoted names of the update table
 * and its columns, the statement being built with its bound values, the counters and
 * the row being written. Made and destroyed by tfUpdateRows for one call.
 */
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "db/replaced_items.h"

#include "db/transaction.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "rows/row.h"

class TFDataBuffer;
class TFUpdateSite;
struct TFReportRecord;
struct TFTableBlock;

// One bound value of the statement being built; its address is stable while the
// statement lives (the values sit in a deque).
struct TFBoundValue {
    ZVDbiBind bind;
    double number = 0;
    TFDecimal decimal{};
    TFDateTime dateTime{};
    std::u16string text;
};

struct TFUpdateContext {
    TFReportRecord* record = nullptr;
    TFTableBlock* table = nullptr;
    TFUpdateSite* site = nullptr;
    uint32_t deleted = 0, inserted = 0, updated = 0;
    TFTransHolder holder;
    std::u16string text;                 // the statement being built
    bool ownTransaction = false;
    std::u16string tableName;            // quoted update table
    std::vector<std::u16string> columnNames;   // per column (slot 0 unused), quoted
    uint32_t timestampColumn = 0;
    std::u16string timestampName;
    uint32_t whereMode = 0;
    bool keyInPlace = false;
    bool datetimeNotInWhere = false;
    bool rewriteDecimals = false;
    int32_t bindStyle = 0;               // 0 literals; otherwise "?" markers
    std::deque<TFBoundValue> binds;      // the current statement's parameters
    std::u16string batchText;            // the prepared statement rows may reuse, or empty
    uint32_t identityColumn = 0;
    int updateBuffer = 0;                // 0 primary, 1 delete, 2 filter
    uint32_t updateRow = 0;              // from 1, 0 outside a row
    std::vector<TFReplacedItem> replaced;   // server-made values and procedure outputs
};

// Results of the statement builders and the sender.
enum : int { TF_ROW_FAILED = 0, TF_ROW_DONE = 1, TF_ROW_SKIPPED = 2 };
