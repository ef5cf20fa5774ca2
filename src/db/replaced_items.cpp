/*
 * Items an update overwrote, put back when it fails (replaced_items.h).
 */
#include "db/replaced_items.h"

#include "host/shr/wstr.h"
#include "rows/data_buffer.h"
#include "rows/item_value.h"

TFReplacedItem tfRememberItem(TFDataBuffer* buffer, uint32_t row, uint32_t column, uint8_t type) {
    TFReplacedItem item;
    item.buffer = buffer;
    item.row = buffer->row(row);
    item.column = column;
    const void* v = buffer->GetItem(row, column);
    if (v != nullptr) {
        const auto* bytes = static_cast<const uint8_t*>(v);
        const size_t size = tfIsTextType(type) ? (wcslen(static_cast<const char16_t*>(v)) + 1) * 2
                                               : tfItemValueFixedSize(type);
        item.before.assign(bytes, bytes + size);
        item.wasNull = false;
    }
    buffer->ReleaseItem(column, v);
    return item;
}

void tfPutBackItems(std::vector<TFReplacedItem>& items) {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        TFDataBuffer* buffer = it->buffer;
        for (uint32_t i = 0; i < buffer->rowCount(); ++i) {
            if (buffer->row(i) != it->row) continue;
            // Should the large-value file refuse the old value, the server's stays:
            // the next update then fails its version test instead of writing blindly.
            buffer->PutItem(i, it->column, it->wasNull ? nullptr : it->before.data());
            break;
        }
    }
    items.clear();
}
