/*
 * Character replacement (see replace_char.h).
 */
#include "base/replace_char.h"

#include <string>

#include "host/shr/wstr.h"

// Expands the text in a local string and copies it to the heap once, at its final length.
char16_t* tfReplaceCharWithString(ZVHeap* heap, const char16_t* text, char16_t c, const char16_t* replacement) {
    if (!text) return nullptr;
    // A zero c is tested first because wcschr would match it at the terminator.
    if (c == 0 || !wcschr(text, c)) return zvshrPoolStrDup(heap, text, 0);
    const std::u16string_view with = replacement ? std::u16string_view(replacement) : std::u16string_view();
    std::u16string out;
    for (const char16_t* p = text; *p; ++p) {
        if (*p == c)
            out += with;
        else
            out += *p;
    }
    return zvshrPoolStrDup(heap, out.c_str(), 0);
}
