/*
 * Operator tokens of a given text (see operator_token.h).
 */
#include "base/operator_token.h"

#include "host/shr/lexer.h"
#include "host/shr/refstring.h"
#include "host/shr/wstr.h"

// Takes the next operator token, compares its whole text and either releases it or pushes it back;
// the sign reader tries minus and then plus through the same step.
bool tfAcceptOperatorToken(ZVLexer* lexer, ZVHeap* heap, const char16_t* text) {
    ZVRefString* token = zvshrLexNextToken(lexer, ZV_TOKEN_OPERATOR);
    if (!token) return false;
    if (wcscmp(token->text, text) != 0) {
        zvshrLexPushBack(lexer, token, ZV_TOKEN_OPERATOR);
        return false;
    }
    zvshrRefStringRelease(heap, token);
    return true;
}

bool tfAcceptNumberSign(ZVLexer* lexer, ZVHeap* heap, bool* negative) {
    *negative = false;
    if (tfAcceptOperatorToken(lexer, heap, u"-")) {
        *negative = true;
        return true;
    }
    if (tfAcceptOperatorToken(lexer, heap, u"+")) return true;
    // Neither sign matched here: another operator gives false, any other class true with *negative
    // still false.
    return zvshrLexPeekClass(lexer) != ZV_TOKEN_OPERATOR;
}
