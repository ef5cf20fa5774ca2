/*
 * The page range reader over the host lexer (see page_ranges.h).
 */
#include "paint/print/page_ranges.h"

#include "host/shr/lexer.h"
#include "host/shr/refstring.h"

namespace {

// The leading digits of a token as a page number.
int32_t pageNumber(const char16_t* text) {
    int64_t n = 0;
    for (const char16_t* p = text; *p >= u'0' && *p <= u'9'; ++p) {
        n = n * 10 + (*p - u'0');
        if (n > INT32_MAX) return INT32_MAX;
    }
    return int32_t(n);
}

// The next token of whatever class as a page number; false at the end of the text.
bool nextPage(ZVHeap* heap, ZVLexer* lexer, int32_t* page) {
    const int kind = zvshrLexPeekClass(lexer);
    if (kind == ZV_TOKEN_END) return false;
    ZVRefString* token = zvshrLexNextToken(lexer, kind);
    if (!token) return false;
    *page = pageNumber(token->text);
    zvshrRefStringRelease(heap, token);
    return true;
}

bool acceptOperator(ZVHeap* heap, ZVLexer* lexer, const char16_t* op) {
    ZVRefString* token = zvshrLexNextToken(lexer, ZV_TOKEN_OPERATOR);
    if (!token) return false;
    if (token->text[0] == op[0] && token->text[1] == 0) {
        zvshrRefStringRelease(heap, token);
        return true;
    }
    zvshrLexPushBack(lexer, token, ZV_TOKEN_OPERATOR);
    return false;
}

} // namespace

int tfParsePageRanges(ZVHeap* heap, const char16_t* text, std::vector<TFPageRange>* ranges) {
    ranges->clear();
    if (!text || !*text) return 1;
    ZVLexer* lexer = zvshrLexCreate(heap, 0, text);
    if (!lexer) return 0;
    int ok = 1;
    int32_t first = 0;
    while (nextPage(heap, lexer, &first)) {
        if (acceptOperator(heap, lexer, u",")) {
            ranges->push_back({first, first});
            continue;
        }
        if (!acceptOperator(heap, lexer, u"-")) {
            // The end, or the next item without a comma.
            ranges->push_back({first, first});
            continue;
        }
        int32_t last = 0;
        if (!nextPage(heap, lexer, &last)) {
            ok = 0;
            break;
        }
        ranges->push_back({first, last});
        if (zvshrLexPeekClass(lexer) == ZV_TOKEN_END) break;
        if (!acceptOperator(heap, lexer, u",")) {
            ok = 0;
            break;
        }
    }
    zvshrLexDestroy(lexer);
    return ok;
}

bool tfPageSelected(const std::vector<TFPageRange>& ranges, uint16_t include, int32_t n) {
    if (include == 1 && n % 2 != 0) return false;
    if (include == 2 && n % 2 == 0) return false;
    if (ranges.empty()) return true;
    for (const TFPageRange& r : ranges)
        if (r.from <= n && n <= r.to) return true;
    return false;
}
