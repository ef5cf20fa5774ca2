/*
 * Texts into callers' buffers (text_copy.h).
 */
#include "base/text_copy.h"

#include <algorithm>

// Capacity counts the terminator: with capacity 4, "abcdef" is stored as "abc" and 3 is answered.
int32_t tfCopyTextCut(std::u16string_view text, char16_t* buffer, int32_t capacity) {
    if (!buffer || capacity < 1) return 0;
    const size_t copied = std::min(text.size(), size_t(capacity - 1));
    text.copy(buffer, copied);
    buffer[copied] = 0;
    return int32_t(copied);
}
