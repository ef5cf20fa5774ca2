/*
 * Readers of values in definition text (see definition_readers.h).
 */
#include "model/definition_readers.h"

#include "base/operator_token.h"
#include "host/shr/lexer.h"
#include "host/shr/refstring.h"
#include "host/shr/wstr.h"
#include "model/definition_keywords.h"
#include "model/parse_context.h"
#include "model/whole_number.h"

namespace {

// An integer token converted; an overflowing one is given back.
int readInteger(TFParseContext* ctx, bool negative, int32_t* out) {
    ZVRefString* number = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_INTEGER);
    if (!number) return 1;
    // The sign goes into the conversion because a magnitude of 2147483648 fits 32 bits only when
    // negative.
    if (!tfWholeNumberFromDigits(number->text, negative, out)) {
        zvshrLexPushBack(ctx->lexer, number, ZV_TOKEN_INTEGER);
        return 1;
    }
    zvshrRefStringRelease(ctx->heap, number);
    return 0;
}

} // namespace

// For "(-12)" the parenthesis is remembered, the sign sets negative and readInteger stores -12
// before the closing check. The value in out therefore counts only when the result is 0.
int tfParseLong(TFParseContext* ctx, int32_t* out) {
    const bool parenthesised = zvshrLexAccept(ctx->lexer, ZV_TOKEN_OPEN) != 0;
    bool negative = false;
    if (!tfAcceptNumberSign(ctx->lexer, ctx->heap, &negative)) return 1;
    if (readInteger(ctx, negative, out) != 0) return 1;
    // Without an opening parenthesis a ")" is left unread for the caller.
    if (parenthesised && !zvshrLexAccept(ctx->lexer, ZV_TOKEN_CLOSE)) return 1;
    return 0;
}

int tfParseNumberToken(TFParseContext* ctx, int32_t* out) { return readInteger(ctx, false, out); }

char16_t* tfParseString(TFParseContext* ctx) {
    ZVRefString* token = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_STRING);
    if (!token) return nullptr;
    // The text is copied while the token is still held, since the release may free it.
    char16_t* copy = zvshrPoolStrDup(ctx->heap, token->text, ctx->recordGroup);
    zvshrRefStringRelease(ctx->heap, token);
    return copy;
}

// Since 0 is also the value of FALSE, only *err tells failure. It is not cleared on success, so
// the caller sets it to 0 beforehand.
int tfParseBoolean(TFParseContext* ctx, int* err) {
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!word) {
        *err = 1;
        return 0;
    }
    uint16_t id = tfLookupKeyword(word->text, tfBooleanKeywords, tfBooleanKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) {
        zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
        *err = 1;
        return 0;
    }
    zvshrRefStringRelease(ctx->heap, word);
    return id;
}

char16_t* tfParseLowerWord(TFParseContext* ctx, int* err) {
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    if (!word) {
        *err = 1;
        return nullptr;
    }
    // _wcslwr changes its argument in place, so it is given the copy and the token keeps its own
    // spelling.
    char16_t* copy = _wcslwr(zvshrPoolStrDup(ctx->heap, word->text, ctx->recordGroup));
    zvshrRefStringRelease(ctx->heap, word);
    *err = 0;
    return copy;
}

// Here 1 means found, the reverse of tfParseLong, where 0 is success.
int tfParseEquals(TFParseContext* ctx) { return tfAcceptOperatorToken(ctx->lexer, ctx->heap, u"=") ? 1 : 0; }

int tfParseComma(TFParseContext* ctx) { return tfAcceptOperatorToken(ctx->lexer, ctx->heap, u",") ? 1 : 0; }
