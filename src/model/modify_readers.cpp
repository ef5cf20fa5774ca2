/*
 * Readers of values in Modify text (see modify_readers.h).
 */
#include "model/modify_readers.h"

#include "base/operator_token.h"
#include "host/shr/lexer.h"
#include "host/shr/refstring.h"
#include "model/definition_keywords.h"
#include "model/modify_context.h"
#include "model/whole_number.h"

namespace {

// A quoted whole number: an optional sign and digits only.
bool quotedWholeNumber(const char16_t* text, bool negative, int32_t* out) {
    // A sign inside the quotes combines with one read before them: - "-5" arrives with negative
    // true, is flipped to false and gives 5.
    if (*text == u'+' || *text == u'-') {
        if (*text == u'-') negative = !negative;
        ++text;
    }
    return tfWholeNumberFromDigits(text, negative, out);
}

} // namespace

int tfModifyParseLong(TFModifyContext* ctx, int32_t* out) {
    bool negative = false;
    if (!tfAcceptNumberSign(ctx->lexer, ctx->heap, &negative)) return 0;
    // The class is kept beside the token because it decides how the text is converted and must be
    // handed back with the token if it is refused.
    int tokenClass = ZV_TOKEN_INTEGER;
    ZVRefString* token = zvshrLexNextToken(ctx->lexer, tokenClass);
    if (!token) {
        tokenClass = ZV_TOKEN_STRING;
        token = zvshrLexNextToken(ctx->lexer, tokenClass);
    }
    if (!token) return 0;
    bool ok = tokenClass == ZV_TOKEN_INTEGER ? tfWholeNumberFromDigits(token->text, negative, out)
                                             : quotedWholeNumber(token->text, negative, out);
    if (!ok) {
        // The token goes back to the lexer, so it must not be released on this path.
        zvshrLexPushBack(ctx->lexer, token, tokenClass);
        return 0;
    }
    zvshrRefStringRelease(ctx->heap, token);
    return 1;
}

// The answer 0 stands for both "no" and failure, so callers must look at *err. It is set only on
// failure and never cleared here, which means it has to be 0 before the call.
int tfModifyParseBoolean(TFModifyContext* ctx, int* err) {
    int tokenClass = ZV_TOKEN_WORD;
    ZVRefString* token = zvshrLexNextToken(ctx->lexer, tokenClass);
    if (!token) {
        tokenClass = ZV_TOKEN_STRING;
        token = zvshrLexNextToken(ctx->lexer, tokenClass);
    }
    if (!token) {
        *err = 1;
        return 0;
    }
    uint16_t id = tfLookupKeyword(token->text, tfBooleanKeywords, tfBooleanKeywordCount);
    if (id == TF_KEYWORD_UNKNOWN) {
        zvshrLexPushBack(ctx->lexer, token, tokenClass);
        *err = 1;
        return 0;
    }
    zvshrRefStringRelease(ctx->heap, token);
    // The id found in the keyword table is itself the boolean value.
    return id;
}

int tfModifyParseOperator(TFModifyContext* ctx, const char16_t* text) {
    return tfAcceptOperatorToken(ctx->lexer, ctx->heap, text) ? 1 : 0;
}

int tfModifyParseEquals(TFModifyContext* ctx) { return tfModifyParseOperator(ctx, u"="); }

char16_t* tfParseStringInModify(TFModifyContext* ctx) {
    ZVRefString* token = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_STRING);
    if (!token) return nullptr;
    // The text belongs to the token, so it is copied before the token is released. The copy is the
    // caller's: readExpression for Modify text, for one, frees it after compiling.
    char16_t* copy = zvshrPoolStrDup(ctx->heap, token->text, ctx->recordGroup);
    zvshrRefStringRelease(ctx->heap, token);
    return copy;
}
