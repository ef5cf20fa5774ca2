/*
 * The database site of a report record, serving its retrieve and its update: its data
 * source, the host's transaction given with tfSetTrans, its stored connection
 * settings, its heap, title and prompt setting, its last database error, the
 * update events, the repaint of server-made values, and the statement event of a retrieve or an update (whose text the
 * owner may replace), sent through the event sender when the owner asked for them.
 */
#pragma once
#include <string>

#include "db/transaction.h"
#include "db/update_site.h"

struct TFReportRecord;

// The transaction an operation of the record runs on for a scope: the host's (given
// with tfSetTrans), or one of the report's own, released at the end. Null when none
// can be had (the failure has been reported).
struct TFRecordTransaction {
    TFTransHolder holder;
    ZVDbiTransaction* transaction = nullptr;
    explicit TFRecordTransaction(TFReportRecord* record);
    ~TFRecordTransaction();
    TFRecordTransaction(const TFRecordTransaction&) = delete;
    TFRecordTransaction& operator=(const TFRecordTransaction&) = delete;
};

// A select's database error on the report's database-failure road: message 48 with
// the database's text (or the given message alone), kept for tfGetDBError, told to
// the owner with the statement, shown unless the owner handled it.
void tfReportSelectError(TFReportRecord* record, int32_t code, const char16_t* dbText, const char16_t* statement,
                         int16_t message = 48);

class TFReportUpdateSite : public TFUpdateSite {
public:
    // Made while the record lives, inside the jump frame the record's operation armed.
    explicit TFReportUpdateSite(TFReportRecord* record);

    uint8_t sourceKind() const override;
    const char16_t* const* storedSettings() const override;
    ZVDbiTransaction* hostTransaction() const override;
    ZVHeap* heap() const override;
    uint32_t eventMask() const override;
    int notify(int event, int32_t code, const char16_t* message) override;
    bool promptsAllowed() const override;
    const char16_t* title() const override;
    void checkAlive(int code) override;
    void setLastError(int32_t code, const char16_t* text) override;

    int updateStart() override;
    int statement(int type, std::u16string& text, int buffer, uint32_t row) override;
    void counts(uint32_t inserted, uint32_t updated, uint32_t deleted) override;
    bool dbError(int32_t code, const char16_t* message, const char16_t* text, int buffer, uint32_t row,
                 int* answer) override;
    void serverValueStored(TFDataBuffer* buffer, uint32_t row, uint32_t column) override;

private:
    TFReportRecord* record_;
    bool frameArmed_;   // read while the record lived: a dead record is never read
};

// What a statement event is sent for (its first argument).
enum : int { TF_STATEMENT_RETRIEVE = 1, TF_STATEMENT_RESELECT = 2, TF_STATEMENT_UPDATE = 3 };

// Sends the statement event (0x90F) before a statement of the record runs, when the
// owner asked for it: request as above, type 1 select, 2 insert, 3 delete, 4 update;
// buffer 0 primary, 1 delete, 2 filter; row from 1 (0: none). While the event runs,
// tfReplaceStatement may change text, which is then the statement sent. Answers the
// owner's answer (0 when not sent; 1 when the report died without a frame).
int tfNotifyStatement(TFReportRecord* record, int request, int type, std::u16string& text, int buffer, uint32_t row);

// The text of the statement whose event runs for the record, or null.
std::u16string* tfStatementInEvent(const TFReportRecord* record);
// During the statement event of a retrieve or an update of the record: replaces the
// statement text that will be sent and answers true; false when no such event runs.
bool tfReplaceStatement(const TFReportRecord* record, const char16_t* text);
