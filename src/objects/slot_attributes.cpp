/*
 * The sub-object attribute tables (see slot_attributes.h).
 */
#include "objects/slot_attributes.h"

#include "expr/attr_value.h"
#include "host/shr/lexer.h"
#include "model/definition_readers.h"
#include "model/describe_append.h"
#include "model/describe_context.h"
#include "model/modify_attr.h"
#include "model/modify_context.h"
#include "model/parse_context.h"
#include "model/syntax_escape.h"
#include "objects/object_values.h"

// Goes from name to id through the keywords, then from id to slot by a linear search. A keyword
// without a slot also gives null, so callers treat it as a name that is not theirs.
const TFSlotAttr* TFSlotAttrTable::Find(const char16_t* name) const {
    uint16_t id = tfLookupKeyword(name, keywords_, keywordCount_);
    if (id == TF_KEYWORD_UNKNOWN) return nullptr;
    for (uint16_t i = 0; i < slotCount_; ++i)
        if (slots_[i].id == id) return &slots_[i];
    return nullptr;
}

void TFSlotAttrTable::List(TFTextBuffer* answer) const {
    tfDescribeAppendTreeIcon(answer, keywords_, keywordCount_, 0, nullptr);
}

int TFSlotAttrTable::ReadName(TFParseContext* ctx, const TFSlotAttr** attr) const {
    ZVRefString* word = zvshrLexNextToken(ctx->lexer, ZV_TOKEN_WORD);
    // No word was taken, so there is nothing to give back.
    if (!word) return -1;
    *attr = Find(word->text);
    if (!*attr) {
        // Giving the word back lets the caller try it with another reader, as the shapes do with
        // background, brush and pen.
        zvshrLexPushBack(ctx->lexer, word, ZV_TOKEN_WORD);
        return -1;
    }
    // The entry found points into the table, not into the word, so it stays valid after this
    // release.
    zvshrRefStringRelease(ctx->heap, word);
    return tfParseEquals(ctx) ? 1 : 0;
}

int TFSlotAttrTable::ReadValue(TFParseContext* ctx, const TFSlotAttr& attr, TFAttrValue** slot) {
    // tfObjReadValue answers 0 for success, so the result is turned round to the 1 that Parse
    // returns.
    return tfObjReadValue(ctx, attr.kind, attr.unit, slot) ? 0 : 1;
}

void TFSlotAttrTable::AppendValue(TFDescribeContext& ctx, const TFAttrValue* value) {
    tfDescribeAppendAttr(&ctx.answer, value);
}

bool TFSlotAttrTable::ReplaceValue(TFModifyContext& ctx, const TFSlotAttr& attr, TFAttrValue** slot) {
    return tfModifyReplaceAttrValue(&ctx, attr.kind, attr.unit, slot) == 0;
}

void TFSlotAttrTable::WriteValue(TFTextBuffer& out, const TFSlotAttr& attr, const TFAttrValue* value) {
    tfWriteAttr(&out, value, attr.name);
}
