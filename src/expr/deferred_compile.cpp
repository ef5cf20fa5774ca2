/*
 * The deferred compile of attribute values (see deferred_compile.h): a list of
 * stand-in constants and their kinds, compiled again pass after pass at the end of a
 * definition until a pass changes nothing.
 */
#include "expr/deferred_compile.h"

#include "expr/attr_value.h"
#include "expr/expr_compile.h"
#include "expr/expr_context.h"

struct TFDeferredEntry {
    TFAttrValue* value;
    int kind;
};

struct TFDeferredAttrs {
    ZVHeap* heap;
    ZVGroup group;
    uint32_t count;
    uint32_t capacity;
    TFDeferredEntry* entries;
};

TFDeferredAttrs* tfNewDeferredAttrs(ZVHeap* heap, ZVGroup group) {
    auto* list = static_cast<TFDeferredAttrs*>(zvshrPoolAlloc(heap, sizeof(TFDeferredAttrs), group));
    list->heap = heap;
    list->group = group;
    return list;
}

TFAttrValue* tfDeferAttr(TFExprContext* ctx, TFDeferredAttrs* list, int kind) {
    TFAttrValue* value = tfNewExprConstant(ctx, kind);
    value->flags |= TF_NODE_COMPILE_LATER;
    if (list == nullptr)
        return value;
    if (list->count == list->capacity) {
        uint32_t capacity = list->capacity + 16;
        list->entries = static_cast<TFDeferredEntry*>(zvshrPoolRealloc(
            list->heap, list->entries, capacity * sizeof(TFDeferredEntry), list->group));
        list->capacity = capacity;
    }
    list->entries[list->count++] = {value, kind};
    return value;
}

namespace {

// Compiles one waiting value again; on success overwrites it in place. Values are
// split as when they were first read: every kind but 35 and 175.
bool compileAgain(TFExprContext* ctx, TFDeferredEntry& entry) {
    TFAttrValue* old = entry.value;
    const char16_t* saved = ctx->text;
    ctx->text = old->text;
    char16_t error[TF_EXPR_ERROR_SIZE];
    bool split = entry.kind != TF_ATTR_NUMBER && entry.kind != TF_ATTR_ANY;
    TFAttrValue* compiled = tfCompileExpr(ctx, entry.kind, split, error);
    ctx->text = saved;
    if (compiled == nullptr)
        return false;
    if (compiled->opcode == TF_OP_ATTR_WHOLE && old->opcode == TF_OP_ATTR_WHOLE)
        compiled->unit = old->unit;
    compiled->shared = old->shared;
    zvshrPoolFree(ctx->heap, old->text);
    *old = *compiled;
    zvshrPoolFree(ctx->heap, compiled);
    return true;
}

}  // namespace

uint32_t tfCompileDeferredAttrs(TFExprContext* ctx, TFDeferredAttrs* list) {
    if (list == nullptr)
        return 0;
    for (bool changed = true; changed && list->count > 0;) {
        changed = false;
        for (uint32_t i = 0; i < list->count;) {
            if (!compileAgain(ctx, list->entries[i])) {
                ++i;
                continue;
            }
            list->entries[i] = list->entries[--list->count];
            changed = true;
        }
    }
    return list->count;
}
