/*
 * Search for the closing parenthesis (see closing_paren.h).
 */
#include "base/closing_paren.h"

const char16_t* tfFindClosingParen(const char16_t* text) {
    if (!text) return nullptr;
    bool quoted = false;
    int open = 0;
    for (const char16_t* p = text; *p; ++p) {
        if (*p == u'\'') {
            if (p[1] == u'\'')
                ++p;
            else
                quoted = !quoted;
            continue;
        }
        if (quoted) continue;
        if (*p == u'(') ++open;
        // In "f(a,')')+1" the quoted ")" is skipped by the test above, so the last ")" takes the
        // count from 1 to 0 and the answer points at "+1".
        if (*p == u')' && --open == 0) return p + 1;
    }
    return nullptr;
}
