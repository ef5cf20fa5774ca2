/*
 * Attribute values of layout objects (see object_values.h).
 */
#include "objects/object_values.h"

#include "expr/attr_value.h"
#include "host/shr/lexer.h"
#include "model/attr_parse.h"
#include "model/definition_readers.h"
#include "model/parse_context.h"

// A value with a unit is returned unshared. Otherwise the result of tfParseRegisterExpr must be
// used in place of the value passed in, since it may be an equal value already registered.
TFAttrValue* tfObjCompileText(TFParseContext* ctx, const char16_t* text, int kind, uint16_t unit) {
    TFAttrValue* value = tfCompileAttrText(ctx, text, kind);
    if (unit) {
        value->unit = unit;
        return value;
    }
    return tfParseRegisterExpr(ctx, value);
}

int tfObjReadValue(TFParseContext* ctx, int kind, uint16_t unit, TFAttrValue** slot) {
    char16_t* text = tfParseString(ctx);
    if (!text) {
        ZVRefString* number = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_INTEGER);
        if (!number) return 1;
        // The number is copied to the pool so that both ways of reading end in the same free
        // below.
        text = zvshrPoolStrDup(ctx->heap, number->text, ctx->recordGroup);
        zvshrRefStringRelease(ctx->heap, number);
    }
    *slot = tfObjCompileText(ctx, text, kind, unit);
    zvshrPoolFree(ctx->heap, text);
    return 0;
}

