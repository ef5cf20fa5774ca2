/*
 * The lexer of definition, Modify and expression text (see lexer.h; the token rules
 * are written down in host/README.md, section "Lexer").
 *
 * The lexer scans the next token once into a pending slot (class, extent, position,
 * decoded length) without moving; taking it moves the position past it and only then
 * allocates the token's text. Tokens given back sit on a small stack that is served
 * before the text. Scanning walks the UTF-16 text with a pointer and allocates nothing;
 * a quoted string is decoded straight into its token block.
 */
#include "host/shr/lexer.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cstring>

namespace {

// One scanned token that has not been taken yet.
struct PendingToken {
    int tokenClass;
    const char16_t* start;       // first character of the token
    const char16_t* end;         // one past the last character
    uint32_t line, column;       // of `start`
    uint32_t endLine;            // line and line start after the token
    const char16_t* endLineStart;
    size_t decodedLength;        // quoted strings: characters after escapes
};

// A token given back, with the position it was read at.
struct PushedToken {
    ZVRefString* token;
    int tokenClass;
    uint32_t line, column;
};

// Where recently taken tokens were read, so that a token given back reports its own
// position again.
struct TakenToken {
    const ZVRefString* token;
    uint32_t line, column;
};

constexpr int kHistorySize = 8;
constexpr uint32_t kInlinePushBacks = 4;

} // namespace

struct ZVLexer {
    ZVHeap* heap;
    ZVGroup group;
    const char16_t* pos;          // the text not yet taken
    const char16_t* lineStart;    // first character of the current line
    uint32_t line;
    bool afterColumnNumber;       // the last token taken from the text was "#n"
    bool havePending;
    PendingToken pending;
    PushedToken* pushed;          // inlinePushed or a block on the heap
    uint32_t pushedCount, pushedCapacity;
    PushedToken inlinePushed[kInlinePushBacks];
    TakenToken taken[kHistorySize];
    uint32_t takenNext;
};

namespace {

// Character kinds of the ASCII range, looked up once per character.
enum : uint8_t { kBlank = 1, kWordStart = 2, kWord = 4, kDigit = 8 };

constexpr auto kAsciiKinds = [] {
    struct Table { uint8_t kind[128]; } t{};
    for (char c : {' ', '\t', '\n', '\r', '\f', '\v'}) t.kind[int(c)] = kBlank;
    for (int c = 'a'; c <= 'z'; ++c) t.kind[c] = kWordStart | kWord;
    for (int c = 'A'; c <= 'Z'; ++c) t.kind[c] = kWordStart | kWord;
    t.kind[int('_')] = t.kind[int('$')] = kWordStart | kWord;
    for (int c = '0'; c <= '9'; ++c) t.kind[c] = kWord | kDigit;
    t.kind[int('.')] = kWord;
    return t;
}();

bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Blanks between tokens: ASCII white space, the byte-order mark and Unicode spaces.
bool isBlank(char16_t c) {
    if (c < 0x80) return kAsciiKinds.kind[c] & kBlank;
    return c == 0xFEFF || u_isUWhiteSpace(c);
}

// A word begins with a letter, "_", "$" or any non-ASCII character that is no blank.
bool isWordStart(char16_t c) {
    if (c < 0x80) return kAsciiKinds.kind[c] & kWordStart;
    return !isBlank(c);
}

// Words go on over digits and dots as well.
bool isWordChar(char16_t c) {
    if (c < 0x80) return kAsciiKinds.kind[c] & kWord;
    return !isBlank(c);
}

const char16_t* skipDigits(const char16_t* p) {
    while (isAsciiDigit(*p)) ++p;
    return p;
}

// Exactly `n` digits at p.
bool digitsAt(const char16_t* p, int n) {
    for (int i = 0; i < n; ++i)
        if (!isAsciiDigit(p[i])) return false;
    return true;
}

// A time at p: H or HH ":" MM, optionally ":" SS and then ":" or "." and 1 to 6 digits
// of microseconds. Answers the end, or null when there is none.
const char16_t* matchTime(const char16_t* p) {
    const char16_t* q = p;
    if (!isAsciiDigit(*q)) return nullptr;
    ++q;
    if (isAsciiDigit(*q)) ++q;
    if (*q != u':' || !digitsAt(q + 1, 2)) return nullptr;
    q += 3;
    if (*q == u':' && digitsAt(q + 1, 2)) {
        q += 3;
        if ((*q == u':' || *q == u'.') && isAsciiDigit(q[1])) {
            const char16_t* f = q + 1;
            const char16_t* e = skipDigits(f);
            if (e - f <= 6) q = e;
        }
    }
    if (isWordChar(*q) && *q != u'.') return nullptr;
    if (*q == u'.' && isAsciiDigit(q[1])) return nullptr;
    return q;
}

// A date at p: YYYY "-" MM "-" DD. Answers the end, or null.
const char16_t* matchDate(const char16_t* p) {
    if (!digitsAt(p, 4) || p[4] != u'-' || !digitsAt(p + 5, 2) || p[7] != u'-' || !digitsAt(p + 8, 2))
        return nullptr;
    const char16_t* q = p + 10;
    if (isWordChar(*q) && *q != u'.') return nullptr;
    return q;
}

// A number at p (a digit, or "." and a digit): integer, real (fraction or exponent) or
// decimal (either followed by the suffix "D" or "d"). Sets the class; answers the end.
const char16_t* scanNumber(const char16_t* p, int& tokenClass) {
    tokenClass = ZV_TOKEN_INTEGER;
    const char16_t* q = skipDigits(p);
    if (*q == u'.' && isAsciiDigit(q[1])) {
        q = skipDigits(q + 1);
        tokenClass = ZV_TOKEN_REAL;
    }
    if (*q == u'e' || *q == u'E') {
        const char16_t* e = q + 1;
        if (*e == u'+' || *e == u'-') ++e;
        if (isAsciiDigit(*e)) {
            q = skipDigits(e);
            tokenClass = ZV_TOKEN_REAL;
        }
    }
    if ((*q == u'd' || *q == u'D') && !isWordChar(q[1])) {
        ++q;
        tokenClass = ZV_TOKEN_DECIMAL;
    }
    return q;
}

// A quoted string starting at the quote p. Fills the decoded length, the end (past the
// closing quote) and the line state; answers false when the text ends first.
bool scanString(const char16_t* p, PendingToken& t) {
    const char16_t quote = *p;
    const char16_t* q = p + 1;
    size_t length = 0;
    for (;;) {
        char16_t c = *q;
        if (c == 0) {
            t.end = q;
            return false;
        }
        if (c == quote) break;
        if (c == u'~') {
            if (q[1] == 0) {
                t.end = q + 1;
                return false;
            }
            c = *++q;
        }
        if (c == u'\n' || (c == u'\r' && q[1] != u'\n')) {
            ++t.endLine;
            t.endLineStart = q + 1;
        }
        ++q;
        ++length;
    }
    t.end = q + 1;
    t.decodedLength = length;
    return true;
}

// Writes the text between the quotes of a scanned string with its escapes resolved.
void decodeString(const PendingToken& t, char16_t* out) {
    const char16_t* q = t.start + 1;
    const char16_t* last = t.end - 1;
    while (q < last) {
        char16_t c = *q++;
        if (c == u'~') {
            c = *q++;
            if (c == u't') c = u'\t';
            else if (c == u'n') c = u'\n';
            else if (c == u'r') c = u'\r';
        }
        *out++ = c;
    }
}

// Scans the token at the lexer's position into the pending slot.
void scan(ZVLexer* lx) {
    PendingToken& t = lx->pending;
    const char16_t* p = lx->pos;
    const char16_t* lineStart = lx->lineStart;
    uint32_t line = lx->line;
    while (isBlank(*p)) {
        if (*p == u'\n' || (*p == u'\r' && p[1] != u'\n')) {
            ++line;
            lineStart = p + 1;
        }
        ++p;
    }
    const bool adjacent = p == lx->pos;
    t.start = p;
    t.line = line;
    t.column = uint32_t(p - lineStart) + 1;
    t.endLine = line;
    t.endLineStart = lineStart;
    t.decodedLength = 0;
    lx->havePending = true;

    const char16_t c = *p;
    if (c == 0) {
        t.tokenClass = ZV_TOKEN_END;
        t.end = p;
        return;
    }
    if (c == u'"' || c == u'\'') {
        t.tokenClass = scanString(p, t) ? ZV_TOKEN_STRING : ZV_TOKEN_INVALID;
        return;
    }
    if (c == u'.' && adjacent && lx->afterColumnNumber) {
        t.tokenClass = ZV_TOKEN_COLUMN_DOT;
        t.end = p + 1;
        return;
    }
    if (isAsciiDigit(c)) {
        if (const char16_t* d = matchDate(p)) {
            const char16_t* tm = *d == u' ' ? matchTime(d + 1) : nullptr;
            t.tokenClass = tm ? ZV_TOKEN_DATETIME : ZV_TOKEN_DATE;
            t.end = tm ? tm : d;
            return;
        }
        if (const char16_t* tm = matchTime(p)) {
            t.tokenClass = ZV_TOKEN_TIME;
            t.end = tm;
            return;
        }
        t.end = scanNumber(p, t.tokenClass);
        return;
    }
    if (c == u'.' && isAsciiDigit(p[1])) {
        t.end = scanNumber(p, t.tokenClass);
        return;
    }
    if (isWordStart(c) || (c == u'.' && isWordStart(p[1]))) {
        const char16_t* q = p + 1;
        while (isWordChar(*q)) ++q;
        t.tokenClass = ZV_TOKEN_WORD;
        t.end = q;
        return;
    }
    if (c == u'#' && isAsciiDigit(p[1])) {
        t.tokenClass = ZV_TOKEN_COLUMN_NUMBER;
        t.end = skipDigits(p + 1);
        return;
    }
    t.end = p + 1;
    if (c == u'(') {
        t.tokenClass = ZV_TOKEN_OPEN;
        return;
    }
    if (c == u')') {
        t.tokenClass = ZV_TOKEN_CLOSE;
        return;
    }
    if (c < 0x20 || c == 0x7F) {
        t.tokenClass = ZV_TOKEN_INVALID;
        return;
    }
    t.tokenClass = ZV_TOKEN_OPERATOR;
    const char16_t n = p[1];
    if ((c == u'<' && (n == u'=' || n == u'>')) || (c == u'>' && n == u'=') || (c == u'[' && n == u'-'))
        t.end = p + 2;
}

const PendingToken& pendingToken(ZVLexer* lx) {
    if (!lx->havePending) scan(lx);
    return lx->pending;
}

void remember(ZVLexer* lx, const ZVRefString* token, uint32_t line, uint32_t column) {
    lx->taken[lx->takenNext % kHistorySize] = {token, line, column};
    ++lx->takenNext;
}

// Moves past the pending token.
void advance(ZVLexer* lx) {
    const PendingToken& t = lx->pending;
    lx->pos = t.end;
    lx->line = t.endLine;
    lx->lineStart = t.endLineStart;
    lx->afterColumnNumber = t.tokenClass == ZV_TOKEN_COLUMN_NUMBER;
    lx->havePending = false;
}

// The text of the pending token as a new reference-counted string.
ZVRefString* makeToken(ZVLexer* lx, const PendingToken& t) {
    if (t.tokenClass == ZV_TOKEN_STRING) {
        ZVRefString* s = zvshrRefStringCreate(lx->heap, lx->group, nullptr, t.decodedLength);
        decodeString(t, s->text);
        return s;
    }
    const char16_t* start = t.tokenClass == ZV_TOKEN_COLUMN_NUMBER ? t.start + 1 : t.start;
    return zvshrRefStringCreate(lx->heap, lx->group, start, size_t(t.end - start));
}

uint16_t clamp16(uint32_t v) { return uint16_t(std::min<uint32_t>(v, 0xFFFF)); }

} // namespace

ZVLexer* zvshrLexCreate(ZVHeap* heap, ZVGroup group, const char16_t* text) {
    auto* lx = static_cast<ZVLexer*>(zvshrPoolAlloc(heap, sizeof(ZVLexer), group));
    static const char16_t kEmpty[1] = {0};
    lx->heap = heap;
    lx->group = group;
    lx->pos = text ? text : kEmpty;
    lx->lineStart = lx->pos;
    lx->line = 1;
    lx->pushed = lx->inlinePushed;
    lx->pushedCapacity = kInlinePushBacks;
    return lx;
}

void zvshrLexDestroy(ZVLexer* lexer) {
    if (!lexer) return;
    for (uint32_t i = 0; i < lexer->pushedCount; ++i) zvshrRefStringRelease(lexer->heap, lexer->pushed[i].token);
    if (lexer->pushed != lexer->inlinePushed) zvshrPoolFree(lexer->heap, lexer->pushed);
    zvshrPoolFree(lexer->heap, lexer);
}

int zvshrLexPeekClass(ZVLexer* lexer) {
    if (lexer->pushedCount) return lexer->pushed[lexer->pushedCount - 1].tokenClass;
    return pendingToken(lexer).tokenClass;
}

ZVRefString* zvshrLexNextToken(ZVLexer* lexer, int tokenClass) {
    if (lexer->pushedCount) {
        PushedToken& top = lexer->pushed[lexer->pushedCount - 1];
        if (top.tokenClass != tokenClass) return nullptr;
        --lexer->pushedCount;
        remember(lexer, top.token, top.line, top.column);
        return top.token;
    }
    const PendingToken& t = pendingToken(lexer);
    if (t.tokenClass != tokenClass || t.tokenClass == ZV_TOKEN_END) return nullptr;
    ZVRefString* token = makeToken(lexer, t);
    remember(lexer, token, t.line, t.column);
    advance(lexer);
    return token;
}

int zvshrLexAccept(ZVLexer* lexer, int tokenClass) {
    if (lexer->pushedCount) {
        PushedToken& top = lexer->pushed[lexer->pushedCount - 1];
        if (top.tokenClass != tokenClass) return 0;
        --lexer->pushedCount;
        zvshrRefStringRelease(lexer->heap, top.token);
        return 1;
    }
    const PendingToken& t = pendingToken(lexer);
    if (t.tokenClass != tokenClass) return 0;
    if (t.tokenClass != ZV_TOKEN_END) advance(lexer);
    return 1;
}

void zvshrLexPushBack(ZVLexer* lexer, ZVRefString* token, int tokenClass) {
    if (!token) return;
    uint32_t line = 0, column = 0;
    for (uint32_t i = 1; i <= kHistorySize && i <= lexer->takenNext; ++i) {
        const TakenToken& h = lexer->taken[(lexer->takenNext - i) % kHistorySize];
        if (h.token == token) {
            line = h.line;
            column = h.column;
            break;
        }
    }
    if (line == 0) {
        line = zvshrLexLine(lexer);
        column = zvshrLexColumn(lexer);
    }
    if (lexer->pushedCount == lexer->pushedCapacity) {
        uint32_t capacity = lexer->pushedCapacity * 2;
        auto* grown = static_cast<PushedToken*>(zvshrPoolAlloc(lexer->heap, capacity * sizeof(PushedToken), lexer->group));
        std::memcpy(grown, lexer->pushed, lexer->pushedCount * sizeof(PushedToken));
        if (lexer->pushed != lexer->inlinePushed) zvshrPoolFree(lexer->heap, lexer->pushed);
        lexer->pushed = grown;
        lexer->pushedCapacity = capacity;
    }
    lexer->pushed[lexer->pushedCount++] = {token, tokenClass, line, column};
}

uint16_t zvshrLexLine(ZVLexer* lexer) {
    if (lexer->pushedCount) return clamp16(lexer->pushed[lexer->pushedCount - 1].line);
    return clamp16(pendingToken(lexer).line);
}

uint16_t zvshrLexColumn(ZVLexer* lexer) {
    if (lexer->pushedCount) return clamp16(lexer->pushed[lexer->pushedCount - 1].column);
    return clamp16(pendingToken(lexer).column);
}

char16_t zvshrLexCurrentChar(ZVLexer* lexer) { return *lexer->pos; }

bool zvshrLexIsBlank(char16_t c) { return isBlank(c); }

const char16_t* zvshrLexRemaining(ZVLexer* lexer) { return lexer->pos; }

char16_t zvshrLexEscapeLetter(char16_t c) {
    switch (c) {
    case u'"': case u'\\': case u'~': return c;
    case u'\n': return u'n';
    case u'\r': return u'r';
    default: return 0;
    }
}

std::u16string zvshrLexEscaped(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (const char16_t letter = zvshrLexEscapeLetter(c)) {
            out += u'~';
            out += letter;
        } else {
            out += c;
        }
    }
    return out;
}

std::u16string zvshrLexQuoted(std::u16string_view text) { return u'"' + zvshrLexEscaped(text) + u'"'; }
