/*
 * Decoding of the tilde escapes (text_escapes.h).
 */
#include "graph/engine/text_escapes.h"

namespace {

// Walks the text once, copying plain characters and turning each tilde sequence into one character
// code. The numeric forms stop at the first character that is not a digit of their base, so fewer
// digits than the maximum are accepted.
int digitValue(char16_t c, int base) {
    if (c >= '0' && c <= '9' && c - '0' < base) return c - '0';
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads up to `most` digits of the base; answers the code and moves `p` past them.
int readCode(const char16_t*& p, int base, int most) {
    int code = 0;
    for (int i = 0; i < most; ++i) {
        const int d = digitValue(*p, base);
        if (d < 0) break;
        code = code * base + d;
        ++p;
    }
    return code;
}

}  // namespace

std::u16string BGRDecodeEscapes(const char16_t* text) {
    std::u16string out;
    if (!text) return out;
    for (const char16_t* p = text; *p;) {
        if (*p != '~') {
            out += *p++;
            continue;
        }
        ++p;
        const char16_t c = *p;
        // A lone tilde at the end is dropped.
        if (!c) break;
        int code;
        if (c >= '0' && c <= '9') {
            // Three digits can exceed a byte: ~300 gives 300 % 256 = 44, a comma, and ~256 gives
            // 0, which ends the text.
            code = readCode(p, 10, 3) % 256;
        } else if (c == 'h' || c == 'H') {
            ++p;
            code = readCode(p, 16, 2);
        } else if (c == 'o' || c == 'O') {
            ++p;
            code = readCode(p, 8, 3);
        } else {
            ++p;
            switch (c) {
            case 'b': case 'B': code = 8; break;
            case 't': case 'T': code = 9; break;
            case 'n': case 'N': code = 10; break;
            case 'f': case 'F': case 'v': case 'V': code = 11; break;
            case 'r': case 'R': code = 13; break;
            // This also makes ~~ a single tilde.
            default: code = c;
            }
        }
        if (code == 0) break;
        out += char16_t(code);
    }
    return out;
}
