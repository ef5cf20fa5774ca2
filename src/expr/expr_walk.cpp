/*
 * Tree equality, row offsets and column-reference collection (expr_walk.h). Every
 * walker follows the child order of tfForEachExprChild; equality compares the fields
 * of each family first and then the children pairwise.
 */
#include "expr/expr_walk.h"

#include <cstring>
#include <string_view>

#include "expr/aggregate_bind.h"
#include "expr/values.h"

namespace {

// Flattens the direct children into a list, null slots included, so index i names the same slot in
// two nodes of equal opcode and count.
std::vector<const TFExprNode*> childrenOf(const TFExprNode* node) {
    std::vector<const TFExprNode*> out;
    tfForEachExprChild(node, [&](const TFExprNode* child) { out.push_back(child); });
    return out;
}

// A null text equals only another null, never an empty one, and the test keeps a null pointer out
// of string_view.
bool sameText(const char16_t* a, const char16_t* b) {
    if (a == nullptr || b == nullptr) return a == b;
    return std::u16string_view(a) == std::u16string_view(b);
}

// The distinct list is not among the children that tfForEachExprChild visits, so tfExprEqual
// reaches it only through here. Items are compared by position: the same expressions in another
// order count as different.
bool sameDistinct(const TFExprDistinct* a, const TFExprDistinct* b) {
    if (a == nullptr || b == nullptr) return a == b;
    if (a->count != b->count) return false;
    for (unsigned i = 0; i < a->count; ++i)
        if (!tfExprEqual(a->items[i].expr, b->items[i].expr)) return false;
    return true;
}

// The fields of the node itself, children aside.
bool sameFields(const TFExprNode* a, const TFExprNode* b) {
    // Both nodes are cast by the opcode of a alone, so the caller must have found the opcodes
    // equal first.
    switch (tfExprFamily(a->opcode)) {
    case TF_FAMILY_COLUMN: {
        auto *x = static_cast<const TFExprColumnRef*>(a), *y = static_cast<const TFExprColumnRef*>(b);
        return x->column == y->column && x->original == y->original && x->rowOffset == y->rowOffset;
    }
    case TF_FAMILY_NUMBER:
        return static_cast<const TFExprNumber*>(a)->value == static_cast<const TFExprNumber*>(b)->value;
    case TF_FAMILY_TEXT:
        return tfTextOf(static_cast<const TFExprText*>(a)->text) == tfTextOf(static_cast<const TFExprText*>(b)->text);
    case TF_FAMILY_DATETIME:
        return std::memcmp(&static_cast<const TFExprDateTime*>(a)->value, &static_cast<const TFExprDateTime*>(b)->value,
                           sizeof(TFDateTime)) == 0;
    case TF_FAMILY_DECIMAL:
        return zvshrDecimalCompare(&static_cast<const TFExprDecimal*>(a)->value,
                                   &static_cast<const TFExprDecimal*>(b)->value) == 0;
    case TF_FAMILY_ARGUMENT:
        return static_cast<const TFExprArgumentRef*>(a)->index == static_cast<const TFExprArgumentRef*>(b)->index;
    case TF_FAMILY_NAMED:
        return sameText(static_cast<const TFExprNamedRef*>(a)->name, static_cast<const TFExprNamedRef*>(b)->name);
    case TF_FAMILY_ROW: return static_cast<const TFExprRow*>(a)->rowOffset == static_cast<const TFExprRow*>(b)->rowOffset;
    case TF_FAMILY_CROSSTAB: {
        auto *x = static_cast<const TFExprCrosstab*>(a), *y = static_cast<const TFExprCrosstab*>(b);
        return x->column == y->column && x->rowOffset == y->rowOffset;
    }
    case TF_FAMILY_CROSSTAB_RANGE: {
        auto *x = static_cast<const TFExprCrosstabRange*>(a), *y = static_cast<const TFExprCrosstabRange*>(b);
        return x->first == y->first && x->second == y->second && x->rowOffset == y->rowOffset &&
               sameText(x->text, y->text);
    }
    case TF_FAMILY_AGGREGATE:
    case TF_FAMILY_RANKED: {
        auto *x = static_cast<const TFExprAggregate*>(a), *y = static_cast<const TFExprAggregate*>(b);
        return x->range == y->range && sameDistinct(x->distinct, y->distinct);
    }
    case TF_FAMILY_VALUE_LIST:
        return static_cast<const TFExprValueList*>(a)->count == static_cast<const TFExprValueList*>(b)->count;
    case TF_FAMILY_CASE:
        return static_cast<const TFExprCase*>(a)->count == static_cast<const TFExprCase*>(b)->count;
    case TF_FAMILY_HOST_CALL: {
        auto *x = static_cast<const TFExprHostCall*>(a), *y = static_cast<const TFExprHostCall*>(b);
        return x->count == y->count && sameText(x->name, y->name);
    }
    case TF_FAMILY_ATTRIBUTE: {
        auto *x = static_cast<const TFAttrValue*>(a), *y = static_cast<const TFAttrValue*>(b);
        if (a->opcode == TF_OP_ATTR_WHOLE && x->unit != y->unit) return false;
        return a->opcode != TF_OP_EXPR_LIST || x->itemCount == y->itemCount;
    }
    case TF_FAMILY_AGGREGATE_RESULT: {
        auto *x = static_cast<const TFExprAggregateResult*>(a), *y = static_cast<const TFExprAggregateResult*>(b);
        return x->range == y->range && x->slot == y->slot;
    }
    // Operators land here: with the opcode already equal, their children alone decide.
    default: return true;
    }
}

}  // namespace

// Operands are matched by slot: for different x and y, a binary node over x and y is not equal to
// one over y and x, whatever its operator.
int tfExprEqual(const TFExprNode* a, const TFExprNode* b) {
    if (a == nullptr || b == nullptr) return a == b;
    if (a->opcode != b->opcode || !sameFields(a, b)) return 0;
    std::vector<const TFExprNode*> x = childrenOf(a), y = childrenOf(b);
    // Keeps y[i] in range in the loop below.
    if (x.size() != y.size()) return 0;
    for (size_t i = 0; i < x.size(); ++i)
        if (!tfExprEqual(x[i], y[i])) return 0;
    return 1;
}

// Overwrites any offset already stored, instead of adding to it, and changes the nodes in place,
// so a tree used in several places changes for all of them.
void tfSetExprRowOffset(TFExprNode* node, int16_t offset) {
    if (node == nullptr) return;
    switch (tfExprFamily(node->opcode)) {
    case TF_FAMILY_COLUMN: static_cast<TFExprColumnRef*>(node)->rowOffset = offset; return;
    case TF_FAMILY_ROW: static_cast<TFExprRow*>(node)->rowOffset = offset; return;
    case TF_FAMILY_CROSSTAB: static_cast<TFExprCrosstab*>(node)->rowOffset = offset; return;
    case TF_FAMILY_CROSSTAB_RANGE: static_cast<TFExprCrosstabRange*>(node)->rowOffset = offset; return;
    default: break;
    }
    tfForEachExprChild(node, [&](const TFExprNode* child) { tfSetExprRowOffset(const_cast<TFExprNode*>(child), offset); });
}

// The result lists references in walking order with repeats kept: a column named twice appears
// twice. The pointers lead into the tree, so they are valid only while it lives.
void tfCollectExprColumnRefs(std::vector<const TFExprColumnRef*>* out, const TFExprNode* node) {
    if (node == nullptr) return;
    if (tfExprFamily(node->opcode) == TF_FAMILY_COLUMN) {
        out->push_back(static_cast<const TFExprColumnRef*>(node));
        return;
    }
    tfForEachExprChild(node, [&](const TFExprNode* child) { tfCollectExprColumnRefs(out, child); });
}

namespace {

// On entry the slot holds the source child, on success its copy. An empty slot succeeds without a
// call, so a null from tfCopyExpr can only mean that the child was not copied.
bool copyChild(ZVHeap* heap, ZVGroup group, TFExprNode*& slot) {
    if (slot == nullptr) return true;
    slot = tfCopyExpr(heap, group, slot);
    return slot != nullptr;
}

// Clears the child slots of a fresh copy whose children were not copied yet.
void clearChildren(TFExprNode* copy) {
    // After the memcpy in tfCopyExpr these pointers still lead to the source's children and text.
    // Left in place, they could take the freeing of a failed copy into the source tree.
    switch (tfExprFamily(copy->opcode)) {
    case TF_FAMILY_UNARY: static_cast<TFExprUnary*>(copy)->operand = nullptr; break;
    case TF_FAMILY_BINARY: static_cast<TFExprBinary*>(copy)->left = static_cast<TFExprBinary*>(copy)->right = nullptr; break;
    case TF_FAMILY_TERNARY: {
        auto* t = static_cast<TFExprTernary*>(copy);
        t->first = t->second = t->third = nullptr;
        break;
    }
    case TF_FAMILY_QUATERNARY:
        for (TFExprNode*& n : static_cast<TFExprQuaternary*>(copy)->operand) n = nullptr;
        break;
    case TF_FAMILY_AGGREGATE:
    case TF_FAMILY_RANKED: {
        auto* a = static_cast<TFExprAggregate*>(copy);
        // All three are cleared for both families, but tfCopyExpr refills only the argument of a
        // plain aggregate, so its two rank slots stay null in the copy.
        a->argument = a->rankExpr = a->rank = nullptr;
        break;
    }
    case TF_FAMILY_TEXT: static_cast<TFExprText*>(copy)->text = nullptr; break;
    default: break;
    }
}

}  // namespace

TFExprNode* tfCopyExpr(ZVHeap* heap, ZVGroup group, const TFExprNode* node) {
    if (node == nullptr) return nullptr;
    int family = tfExprFamily(node->opcode);
    // Families are checked before this level allocates anything, so a refusal here has nothing to
    // undo. A family with children added here also needs its slots in clearChildren and in the
    // slot list below.
    switch (family) {
    case TF_FAMILY_UNARY: case TF_FAMILY_BINARY: case TF_FAMILY_TERNARY: case TF_FAMILY_QUATERNARY:
    case TF_FAMILY_COLUMN: case TF_FAMILY_NUMBER: case TF_FAMILY_TEXT: case TF_FAMILY_DATETIME:
    case TF_FAMILY_DECIMAL: case TF_FAMILY_ARGUMENT: case TF_FAMILY_NO_ARGUMENT: case TF_FAMILY_ROW:
        break;
    case TF_FAMILY_AGGREGATE:
    case TF_FAMILY_RANKED:
        // The memcpy would leave both aggregates pointing at one distinct list.
        if (static_cast<const TFExprAggregate*>(node)->distinct != nullptr) return nullptr;
        break;
    default: return nullptr;
    }
    size_t size = tfExprNodeMemorySize(node->opcode, 0);
    auto* copy = static_cast<TFExprNode*>(zvshrPoolAlloc(heap, size, group));
    std::memcpy(copy, node, size);
    // Filled without a bounds check, so an accepted family may have at most four children.
    TFExprNode* original[4] = {};
    size_t n = 0;
    tfForEachExprChild(node, [&](const TFExprNode* child) { original[n++] = const_cast<TFExprNode*>(child); });
    clearChildren(copy);
    bool ok = true;
    if (family == TF_FAMILY_TEXT) {
        const ZVRefString* text = static_cast<const TFExprText*>(node)->text;
        if (text != nullptr) static_cast<TFExprText*>(copy)->text = zvshrRefStringFromText(heap, group, text->text);
    }
    // Children are copied into the slots in walking order.
    std::vector<TFExprNode**> slots;
    // This order must match tfForEachExprChild, since original[i] goes into slots[i]; a mismatch
    // would swap operands without an error. Families without children leave the list empty.
    switch (family) {
    case TF_FAMILY_UNARY: slots = {&static_cast<TFExprUnary*>(copy)->operand}; break;
    case TF_FAMILY_BINARY:
        slots = {&static_cast<TFExprBinary*>(copy)->left, &static_cast<TFExprBinary*>(copy)->right};
        break;
    case TF_FAMILY_TERNARY: {
        auto* t = static_cast<TFExprTernary*>(copy);
        slots = {&t->first, &t->second, &t->third};
        break;
    }
    case TF_FAMILY_QUATERNARY:
        for (TFExprNode*& s : static_cast<TFExprQuaternary*>(copy)->operand) slots.push_back(&s);
        break;
    case TF_FAMILY_AGGREGATE: slots = {&static_cast<TFExprAggregate*>(copy)->argument}; break;
    case TF_FAMILY_RANKED: {
        auto* a = static_cast<TFExprAggregate*>(copy);
        slots = {&a->argument, &a->rankExpr, &a->rank};
        break;
    }
    default: break;
    }
    // Runs on after a failure. For a ternary whose second child is a host call, slot 0 gets its
    // copy, slot 1 becomes null and ok false, and slot 2 takes the source pointer but is set to
    // null at once.
    for (size_t i = 0; i < slots.size() && i < n; ++i) {
        *slots[i] = original[i];
        if (ok) ok = copyChild(heap, group, *slots[i]);
        else *slots[i] = nullptr;
    }
    // A refusal deep in the tree unwinds level by level: each level frees its own partial node,
    // then its null makes copyChild fail one level up.
    if (!ok) {
        // Slots before the failure hold copies, the failed one and those after it null.
        tfFreeExpr(heap, copy);
        return nullptr;
    }
    return copy;
}

void tfCollectExprNamedRefs(std::vector<const TFExprNamedRef*>* out, const TFExprNode* node) {
    if (node == nullptr) return;
    if (tfExprFamily(node->opcode) == TF_FAMILY_NAMED) {
        out->push_back(static_cast<const TFExprNamedRef*>(node));
        return;
    }
    tfForEachExprChild(node, [&](const TFExprNode* child) { tfCollectExprNamedRefs(out, child); });
}

bool tfExprHasOpcode(const TFExprNode* node, int16_t opcode) {
    if (node == nullptr) return false;
    if (node->opcode == opcode) return true;
    bool found = false;
    // The walker cannot be stopped, so later siblings are still visited, but once found is true
    // the || skips their subtrees.
    tfForEachExprChild(node, [&](const TFExprNode* child) { found = found || tfExprHasOpcode(child, opcode); });
    return found;
}

void tfCollectExprCrosstabRefs(std::vector<const TFExprNode*>* out, const TFExprNode* node) {
    if (node == nullptr) return;
    int family = tfExprFamily(node->opcode);
    if (family == TF_FAMILY_CROSSTAB || family == TF_FAMILY_CROSSTAB_RANGE) {
        // Two layouts go into one list as base pointers, so a reader must look at the opcode
        // before casting an entry.
        out->push_back(node);
        return;
    }
    tfForEachExprChild(node, [&](const TFExprNode* child) { tfCollectExprCrosstabRefs(out, child); });
}

void tfCollectExprFunctionNames(std::vector<std::u16string>* out, const TFExprNode* node) {
    if (node == nullptr) return;
    // There is no return after a match, unlike in the other collectors, because arguments may hold
    // further calls: f(g(x)) adds "f.fun", then "g.fun". A name used twice is added twice, and a
    // null name adds just ".fun".
    if (tfExprFamily(node->opcode) == TF_FAMILY_HOST_CALL) {
        const char16_t* name = static_cast<const TFExprHostCall*>(node)->name;
        out->push_back(std::u16string(name != nullptr ? name : u"") + u".fun");
    }
    tfForEachExprChild(node, [&](const TFExprNode* child) { tfCollectExprFunctionNames(out, child); });
}
