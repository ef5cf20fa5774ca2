/*
 * What an update needs from the report beyond its transaction services: the owner's
 * events of an update (start, each statement, the counts at the end), the repaint of
 * an item the server gave a value, and the regional decimal separator. The report
 * record's adapter implements it; the defaults answer every event with 0, as an owner
 * that asked for none, and repaint nothing.
 */
#pragma once
#include <cstdint>
#include <string>

#include "db/transaction.h"

class TFDataBuffer;

class TFUpdateSite : public TFDbSite {
public:
    // Update-start event: nonzero refuses the update.
    virtual int updateStart() { return 0; }
    // Statement event, before a statement is sent: type 2 insert, 3 delete, 4 update,
    // 1 select; buffer 0 primary, 1 delete, 2 filter; row from 1. The handler may
    // replace the text, which is then the one sent. 0 send, 1 fail the row, 2 skip it.
    virtual int statement(int type, std::u16string& text, int buffer, uint32_t row) {
        (void)type, (void)text, (void)buffer, (void)row;
        return 0;
    }
    // Counts event at the end of every update (zeros after a failure).
    virtual void counts(uint32_t inserted, uint32_t updated, uint32_t deleted) {
        (void)inserted, (void)updated, (void)deleted;
    }
    // A value the server made (an identity, a new row version) was stored into the
    // item of the buffer's row (from 0) and column: whatever shows it is repainted.
    virtual void serverValueStored(TFDataBuffer* buffer, uint32_t row, uint32_t column) {
        (void)buffer, (void)row, (void)column;
    }
};
