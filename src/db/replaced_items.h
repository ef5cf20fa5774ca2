/*
 * Items an update overwrote with what the server gave back (identities, row
 * versions, output arguments of procedure calls). The server's values belong to a
 * transaction that may still roll back; when the update fails, every such item gets
 * its value from before, so the report shows what the database holds and a retry
 * asks the server anew.
 */
#pragma once
#include <cstdint>
#include <vector>

class TFDataBuffer;
struct TFRow;

// One overwritten item: its row (known by its record, which stays put while the
// update runs, not by its index) and the memory form of its earlier value.
struct TFReplacedItem {
    TFDataBuffer* buffer = nullptr;
    TFRow* row = nullptr;
    uint32_t column = 0;
    bool wasNull = true;
    std::vector<uint8_t> before;
};

// The item's current value, taken before it is overwritten.
TFReplacedItem tfRememberItem(TFDataBuffer* buffer, uint32_t row, uint32_t column, uint8_t type);

// Gives the items their earlier values back, the last overwritten first, and empties
// the list. Rows no longer in their buffer are passed over.
void tfPutBackItems(std::vector<TFReplacedItem>& items);
