/*
 * The engine's text holder (string_holder.h).
 */
#include "graph/engine/string_holder.h"

#include <cstring>

#include "base/message_lookup.h"
#include "graph/engine/report_item_calls.h"

// Keeps a private copy of a text together with its length. Assigning and appending both build the
// new block first and free the old one last, so a source that points into the current text stays
// readable while it is copied. Message and report item loads pass through a zeroed local buffer
// and end in the same two paths.
int32_t bgrLength(const char16_t* text) {
    int32_t n = 0;
    if (text)
        while (text[n]) ++n;
    return n;
}

void BGRString::Destroy(int flag) {
    Free(text);
    text = nullptr;
    length = 0;
    BGRObject::Destroy(flag);
}

void BGRString::Assign(const char16_t* source) {
    // Assigning the holder's own text changes nothing. A null source is not a no-op: it leaves an
    // empty text of length 0, not an absent one.
    if (source == text && text) return;
    const int32_t n = bgrLength(source);
    auto* copy = static_cast<char16_t*>(Alloc(size_t(n + 1) * sizeof(char16_t)));
    if (n) std::memcpy(copy, source, size_t(n) * sizeof(char16_t));
    Free(text);
    text = copy;
    length = n;
}

void BGRString::Append(const char16_t* source) {
    const int32_t n = bgrLength(source);
    auto* joined = static_cast<char16_t*>(Alloc(size_t(length + n + 1) * sizeof(char16_t)));
    if (length) std::memcpy(joined, text, size_t(length) * sizeof(char16_t));
    if (n) std::memcpy(joined + length, source, size_t(n) * sizeof(char16_t));
    Free(text);
    text = joined;
    length += n;
}

void BGRString::AssignMessage(int id) {
    char16_t buffer[1024] = {};
    tfLoadString(int16_t(id), buffer, 1024);
    Assign(buffer);
}

void BGRString::AppendMessage(int id) {
    char16_t buffer[1024] = {};
    tfLoadString(int16_t(id), buffer, 1024);
    Append(buffer);
}

int16_t BGRString::AssignItem(HWND__* report, int32_t row, int32_t column) {
    char16_t buffer[1024] = {};
    char16_t* out = buffer;
    const int16_t status = tfGraphGetItemString(report, row, column, &out, 1024, nullptr, 0);
    Assign(buffer);
    return status;
}

const char16_t* BGRString::Text() {
    if (!text) Assign(u"");
    return text;
}

int BGRString::Compare(const char16_t* a, const char16_t* b) {
    // With one side absent, (null, "a") gives 0 - 1 = -1; two absent texts give 0.
    if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
    for (;; ++a, ++b) {
        if (*a != *b) return *a < *b ? -1 : 1;
        if (!*a) return 0;
    }
}
