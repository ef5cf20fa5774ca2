/*
 * Lookup in the generated string table (see message_lookup.h). The table is
 * sorted by id, so a binary search finds a message.
 */
#include "base/message_lookup.h"

#include <algorithm>

#include "base/message_table.h"

int tfLoadString(int16_t id, char16_t* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = 0;
    const TFMessageEntry* end = tfMessageTable + tfMessageTableCount;
    const TFMessageEntry* entry =
        std::lower_bound(tfMessageTable, end, id, [](const TFMessageEntry& e, int16_t key) { return e.id < key; });
    if (entry == end || entry->id != id) return 0;
    int n = 0;
    for (; n < size - 1 && entry->text[n]; ++n) buffer[n] = entry->text[n];
    buffer[n] = 0;
    return n;
}
