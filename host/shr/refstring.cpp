/*
 * Reference-counted host strings; see refstring.h.
 */
#include "host/shr/refstring.h"

#include <cstddef>
#include <cstring>

ZVRefString* zvshrRefStringCreate(ZVHeap* heap, ZVGroup group, const char16_t* text, size_t length) {
    size_t bytes = offsetof(ZVRefString, text) + (length + 1) * sizeof(char16_t);
    auto* s = static_cast<ZVRefString*>(zvshrPoolAlloc(heap, bytes, group));
    s->count = 1;
    if (text && length) std::memcpy(s->text, text, length * sizeof(char16_t));
    s->text[length] = 0;
    return s;
}

ZVRefString* zvshrRefStringFromText(ZVHeap* heap, ZVGroup group, const char16_t* text) {
    size_t n = 0;
    if (text) while (text[n]) ++n;
    return zvshrRefStringCreate(heap, group, text, n);
}

void zvshrRefStringAddRef(ZVRefString* s) {
    if (s) ++s->count;
}

void zvshrRefStringRelease(ZVHeap* heap, ZVRefString* s) {
    if (s && --s->count == 0) zvshrPoolFree(heap, s);
}
