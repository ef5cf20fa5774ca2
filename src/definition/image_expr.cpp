/*
 * Expression trees in the compiled definition image: each node is a block of its
 * stored size (tfExprNodeSize) written through its family's layout, its children
 * blocks of their own. A node referred to twice (the argument that a percentage
 * shares with its sum, an attribute value several objects share) is one block and
 * loads as one node again. Loading refuses a tree that loops, a case branch that is
 * no value list, and a tree deeper than any the parser builds.
 */
#include <cstring>

#include "definition/image_load.h"
#include "definition/image_node_layouts.h"
#include "definition/image_save.h"
#include "expr/attr_value.h"
#include "expr/expr_node.h"
#include "expr/expr_parser.h"
#include "platform/little_endian.h"

namespace {

// The parser nests no deeper than its limit; attribute values, case branches and
// lists add a few levels.
constexpr uint32_t kMaxNodeDepth = TF_EXPR_MAX_DEPTH + 16;

uint32_t saveDistinct(TFImageSaveContext& ctx, const TFExprDistinct* distinct) {
    if (!distinct) return 0;
    TFImageSaveContext::Registered r =
        ctx.registerBlock(distinct, TF_IMAGE_DISTINCT, 4 + tfImageDistinctLayout.size * distinct->count);
    if (r.existed) return r.number;
    TFImageSaveContext::putU16(r.bytes, 0, distinct->count);
    for (uint16_t i = 0; i < distinct->count; ++i)
        ctx.writeFields(tfImageDistinctLayout, &distinct->items[i], r.bytes + 4 + tfImageDistinctLayout.size * i);
    return r.number;
}

TFExprDistinct* loadDistinct(TFImageLoadContext& ctx, uint32_t number) {
    TFImageLoadContext::Block* b = ctx.ownBlock(number, TF_IMAGE_DISTINCT);
    if (!b) return nullptr;
    b->state = 1;
    auto* distinct = ctx.make<TFExprDistinct>();
    distinct->count = ctx.u16(b->bytes, 0);
    distinct->items = ctx.make<TFExprDistinctItem>(distinct->count);
    for (uint16_t i = 0; i < distinct->count; ++i)
        ctx.readFields(tfImageDistinctLayout, b->bytes + 4 + tfImageDistinctLayout.size * i, &distinct->items[i]);
    b->state = 2;
    b->loaded = distinct;
    return distinct;
}

// The count of a variable node, as stored.
uint16_t storedCount(const TFExprNode* node) {
    switch (tfExprFamily(node->opcode)) {
    case TF_FAMILY_VALUE_LIST: return static_cast<const TFExprValueList*>(node)->count;
    case TF_FAMILY_CASE: return static_cast<const TFExprCase*>(node)->count;
    case TF_FAMILY_HOST_CALL: return static_cast<const TFExprHostCall*>(node)->count;
    case TF_FAMILY_ATTRIBUTE:
        return node->opcode == TF_OP_EXPR_LIST ? static_cast<const TFAttrValue*>(node)->itemCount : 0;
    default: return 0;
    }
}

}  // namespace

uint32_t TFImageSaveContext::saveNode(const TFExprNode* node) {
    if (!node) return 0;
    const TFImageLayout* layout = tfImageNodeLayout(node->opcode);
    if (!layout) throw TFImageUnsavable{};
    Registered r = registerBlock(node, TF_IMAGE_NODE, uint32_t(tfExprNodeSize(node)));
    if (r.existed) return r.number;
    uint8_t* bytes = r.bytes;
    writeFields(*layout, node, bytes);
    const TFImageEntries entries = tfImageNodeEntries(node->opcode);
    if (entries.entry) putU16(bytes, entries.countOffset, storedCount(node));
    switch (tfExprFamily(node->opcode)) {
    case TF_FAMILY_AGGREGATE:
    case TF_FAMILY_RANKED:
        putU32(bytes, 8, saveDistinct(*this, static_cast<const TFExprAggregate*>(node)->distinct));
        break;
    case TF_FAMILY_TEXT: putU32(bytes, 4, saveCounted(static_cast<const TFExprText*>(node)->text)); break;
    case TF_FAMILY_VALUE_LIST: {
        const auto* list = static_cast<const TFExprValueList*>(node);
        for (uint16_t i = 0; i < list->count; ++i) putU32(bytes, 8 + 4 * i, saveNode(list->items()[i]));
        break;
    }
    case TF_FAMILY_CASE: {
        const auto* c = static_cast<const TFExprCase*>(node);
        for (uint16_t i = 0; i < c->count; ++i) {
            putU32(bytes, 16 + 8 * i, saveNode(c->branches()[i].values));
            putU32(bytes, 20 + 8 * i, saveNode(c->branches()[i].result));
        }
        break;
    }
    case TF_FAMILY_HOST_CALL: {
        const auto* h = static_cast<const TFExprHostCall*>(node);
        for (uint16_t i = 0; i < h->count; ++i) putU32(bytes, 12 + 4 * i, saveNode(h->args()[i]));
        break;
    }
    case TF_FAMILY_ATTRIBUTE:
        if (node->opcode == TF_OP_EXPR_LIST) {
            const auto* list = static_cast<const TFAttrValue*>(node);
            for (uint16_t i = 0; i < list->itemCount; ++i) putU32(bytes, 12 + 4 * i, saveNode(list->items[i]));
        }
        break;
    default: break;
    }
    return r.number;
}

TFExprNode* TFImageLoadContext::loadNode(uint32_t number) {
    Block* b = block(number, TF_IMAGE_NODE);
    if (!b) return nullptr;
    if (b->state == 2) return static_cast<TFExprNode*>(b->loaded);
    if (b->state == 1 || nodeDepth_ >= kMaxNodeDepth) refuse();   // a tree that loops, or no tree at all
    b->state = 1;
    ++nodeDepth_;
    const uint8_t* bytes = b->bytes;
    const int opcode = int16_t(u16(bytes, 0));
    const TFImageEntries entries = tfImageNodeEntries(opcode);
    const uint16_t count = entries.entry ? u16(bytes, entries.countOffset) : 0;
    auto* node = static_cast<TFExprNode*>(allocate(tfExprNodeMemorySize(opcode, count)));
    readFields(*tfImageNodeLayout(opcode), bytes, node);
    switch (tfExprFamily(opcode)) {
    case TF_FAMILY_AGGREGATE:
    case TF_FAMILY_RANKED: static_cast<TFExprAggregate*>(node)->distinct = loadDistinct(*this, u32(bytes, 8)); break;
    case TF_FAMILY_TEXT: static_cast<TFExprText*>(node)->text = loadCounted(u32(bytes, 4)); break;
    case TF_FAMILY_VALUE_LIST: {
        auto* list = static_cast<TFExprValueList*>(node);
        list->count = count;
        for (uint16_t i = 0; i < count; ++i) list->items()[i] = loadNode(u32(bytes, 8 + 4 * i));
        break;
    }
    case TF_FAMILY_CASE: {
        auto* c = static_cast<TFExprCase*>(node);
        c->count = count;
        for (uint16_t i = 0; i < count; ++i) {
            TFExprNode* values = loadNode(u32(bytes, 16 + 8 * i));
            // The evaluators read a branch's values as a value list.
            if (values && values->opcode != TF_OP_VALUE_LIST) refuse();
            c->branches()[i].values = static_cast<TFExprValueList*>(values);
            c->branches()[i].result = loadNode(u32(bytes, 20 + 8 * i));
        }
        break;
    }
    case TF_FAMILY_HOST_CALL: {
        auto* h = static_cast<TFExprHostCall*>(node);
        h->count = count;
        for (uint16_t i = 0; i < count; ++i) h->args()[i] = loadNode(u32(bytes, 12 + 4 * i));
        break;
    }
    case TF_FAMILY_ATTRIBUTE: {
        auto* value = static_cast<TFAttrValue*>(node);
        if (opcode == TF_OP_EXPR_LIST) {
            value->itemCount = count;
            value->items = count ? make<TFAttrValue*>(count) : nullptr;
            for (uint16_t i = 0; i < count; ++i) value->items[i] = loadAttr(u32(bytes, 12 + 4 * i), TF_AC_LIST_ITEM);
        }
        // A picture keeps no stale flag in the image: its name is evaluated again.
        if (opcode == TF_OP_ATTR_PICTURE) value->stale = 1;
        break;
    }
    default: break;
    }
    --nodeDepth_;
    b->state = 2;
    b->loaded = node;
    return node;
}
