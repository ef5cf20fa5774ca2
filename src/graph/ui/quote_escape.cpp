/*
 * The double-quote escape of graph texts (quote_escape.h). Only double quotes are
 * escaped, as the graph's own definition text reads them; the definition
 * language's full escape is model/syntax_escape.h.
 */
#include "graph/ui/quote_escape.h"

int32_t BGRQuoteEscape(const char16_t* text, char16_t* buffer, int32_t capacity) {
    if (!text || !buffer) return -1;
    if (capacity < 1) return -2;
    int32_t written = 0;
    for (; *text; ++text) {
        const int32_t needed = *text == u'"' ? 2 : 1;
        if (written + needed >= capacity) {
            buffer[written] = 0;
            return -3;
        }
        if (*text == u'"') buffer[written++] = u'~';
        buffer[written++] = *text;
    }
    buffer[written] = 0;
    return 0;
}
