/*
 * Headings from names and the trailing-blank trims (see name_text.h).
 */
#include "host/shr/name_text.h"

#include <unicode/uchar.h>

#include "host/shr/wstr.h"

// Both trims and the heading maker work on terminated UTF-16 text and change it unit for unit, so
// each can run in place.
int zvshrNameToHeading(const char16_t* name, char16_t* out, uint32_t capacity) {
    if (!out) return -1;
    if (!name) {
        out[0] = 0;
        return 0;
    }
    size_t length = wcslen(name);
    // With a capacity of 5, "order_date" gives "Order" and the answer -1.
    bool cut = length > capacity;
    if (cut) length = capacity;
    // A cut between the halves of a surrogate pair would leave a lone lead unit, so it is dropped
    // too.
    if (cut && length > 0 && U16_IS_LEAD(name[length - 1])) --length;
    bool wordStart = true;
    for (size_t i = 0; i < length; ++i) {
        char16_t c = name[i] == u'_' ? u' ' : name[i];
        if (c == u' ') {
            wordStart = true;
        } else {
            c = wordStart ? zvshrCharToUpper(c) : zvshrCharToLower(c);
            wordStart = false;
        }
        out[i] = c;
    }
    out[length] = 0;
    return cut ? -1 : int(length);
}

static bool isBlank(char16_t c, int mode) {
    if (mode == 0) return c == u' ';
    // Every mode other than 0 comes here.
    return u_isUWhiteSpace(c) || c == 0x00A0;
}

size_t zvshrTrimRight(char16_t* text, int mode) {
    if (!text) return 0;
    size_t length = wcslen(text);
    while (length > 0 && isBlank(text[length - 1], mode)) --length;
    text[length] = 0;
    return length;
}

size_t zvshrTrimTrailing(char16_t* text, int mode) {
    return zvshrTrimRight(text, mode);
}
