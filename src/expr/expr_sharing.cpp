/*
 * Sharing of compiled attribute values (see expr_sharing.h): a keyed table of the
 * values entered so far, by their text.
 */
#include "expr/expr_sharing.h"

#include "base/hash_size.h"
#include "expr/attr_value.h"
#include "host/shr/hash.h"

struct TFExprShareTable {
    ZVHeap* heap;
    ZVHash* values;
};

namespace {

const void* textOf(const void* value) { return static_cast<const TFAttrValue*>(value)->text; }

// Whether an entered value can stand for the new one.
bool matches(const TFAttrValue* entry, const TFAttrValue* value) {
    if (entry->opcode != value->opcode || tfAttrIsCompileLater(entry))
        return false;
    switch (value->opcode) {
    case TF_OP_ATTR_WHOLE: return entry->unit == value->unit;
    case TF_OP_ATTR_TEXT:
    case TF_OP_ATTR_POINTER: return tfAttrHasExpr(entry) == tfAttrHasExpr(value);
    case TF_OP_ATTR_FORMAT: return entry->formatKind == value->formatKind;
    default: return false;
    }
}

}  // namespace

TFExprShareTable* tfNewExprShareTable(ZVHeap* heap, ZVGroup group) {
    auto* table = static_cast<TFExprShareTable*>(zvshrPoolAlloc(heap, sizeof(TFExprShareTable), group));
    table->heap = heap;
    // Where the table starts: it grows with the values entered.
    table->values = zvshrHashCreate(uint32_t(tfNextHashSize(500)), textOf, 0, heap, group);
    return table;
}

TFAttrValue* tfShareExpr(TFExprShareTable* table, TFAttrValue* value) {
    if (table == nullptr || value == nullptr || tfAttrIsCompileLater(value) || value->text == nullptr)
        return value;
    int kind = value->opcode;
    if (kind >= 36 && kind <= 43) {
        ZVHashCursor cursor;
        for (void* e = zvshrHashFind(table->values, value->text, &cursor); e != nullptr;
             e = zvshrHashFindNext(table->values, &cursor)) {
            auto* entry = static_cast<TFAttrValue*>(e);
            if (!matches(entry, value))
                continue;
            tfFreeExpr(table->heap, value);
            if (kind == 36 || kind == 37 || kind == 38 || kind == 43)
                entry->shared = 1;
            return entry;
        }
    }
    zvshrHashInsert(table->values, nullptr, value);
    return value;
}
