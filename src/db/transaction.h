/*
 * The transaction of one database operation of a report: the host's transaction, or
 * one the engine connects itself from the report's stored connection settings and
 * releases afterwards; begin, commit, rollback and statement execution on it. A
 * failure to get one is reported on the database-failure road (db_error_report.h).
 */
#pragma once
#include <cstdint>

#include "host/db/dbi.h"

// What a report offers these services. The report record's adapter implements it;
// the events reach the owner through it and it checks afterwards that the control
// still lives (leaving through the report's jump frame when not).
class TFDbSite {
public:
    virtual ~TFDbSite() = default;
    virtual uint8_t sourceKind() const = 0;                 // data-source kind of the table
    virtual const char16_t* const* storedSettings() const = 0;   // 8 entries, null missing
    virtual ZVDbiTransaction* hostTransaction() const = 0;  // set by tfSetTrans, or null
    virtual ZVHeap* heap() const = 0;
    virtual uint32_t eventMask() const = 0;                 // the first event-mask word
    // Raises an event to the owner with a code and a message (0 and null when the
    // event has none); answers the owner's answer.
    virtual int notify(int event, int32_t code, const char16_t* message) = 0;
    // The database-error event (1536) with the failure's code, message, statement text
    // (null: none), update buffer and row: true when the owner asked for it, its
    // answer in *answer (nonzero: handled, no message box). By default raised through
    // notify with the code and the message when the event mask asks for it.
    virtual bool dbError(int32_t code, const char16_t* message, const char16_t* statement, int buffer, uint32_t row,
                         int* answer);
    virtual bool promptsAllowed() const = 0;
    virtual const char16_t* title() const = 0;              // null or empty: none
    virtual void checkAlive(int code) = 0;
    virtual void setLastError(int32_t code, const char16_t* text) = 0;
};

// Made by the caller, filled here.
struct TFTransHolder {
    TFDbSite* site = nullptr;
    ZVDbiTransaction* transaction = nullptr;
    ZVDbiTransaction* statement = nullptr;   // a second statement a caller may open
    bool ownTransaction = false;             // connected here, released by tfReleaseTransaction
};

// Fills the holder; answers nonzero when a transaction is available, 0 otherwise (the
// failure has been reported). Only select, procedure and unbound sources have one.
int tfAcquireTransaction(TFDbSite* site, TFTransHolder* holder);
// Closes and frees the holder's statement and the transaction connected by
// tfAcquireTransaction (a host transaction stays the host's); answers 1.
int tfReleaseTransaction(TFTransHolder* holder);

// True when the interface left no error.
bool tfTransBegin(TFTransHolder* holder);
bool tfTransCommit(TFTransHolder* holder);
bool tfTransRollback(TFTransHolder* holder);
// Prepares and executes text on the holder's transaction.
bool tfTransExecuteSql(TFTransHolder* holder, const char16_t* text);
