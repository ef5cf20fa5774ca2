/*
 * The aggregate stores (aggregate_store.h) and the binding of aggregate calls to
 * them (aggregate_bind.h). Values are computed lazily: a list of a range is computed
 * as a whole when one of its values is read and the list is not valid; a group level
 * computes only the break that holds the row read.
 */
#include "expr/aggregate_store.h"

#include <algorithm>

#include "expr/aggregate_bind.h"
#include "expr/aggregate_compute.h"
#include "expr/eval_items.h"
#include "expr/eval_services.h"
#include "expr/expr_walk.h"

namespace {

bool alwaysAppended(const TFExprAggregate* node) {
    int op = node->opcode;
    return op == TF_OP_CUMSUM || op == TF_OP_DECIMAL_CUMSUM || (op >= 209 && op <= 216) || op == 319 ||
           op == 321 || node->range == TF_RANGE_OBJECT;
}

int16_t resultOpcode(int op) {
    if (op == TF_OP_CUMSUM) return 170;
    if (op == TF_OP_DECIMAL_CUMSUM) return 323;
    switch (op) {
    case 300: case 302: case 306: case 307: case 308: case 309: case 315: case 316: case 319: case 320:
    case 321: case 325: case 326: return 336;
    default: return 91;
    }
}

int32_t rowCountOf(const TFEvalContext* ctx) { return ctx->items != nullptr ? ctx->items->rowCount() : 0; }

// Whether two rows hold the same key (two nulls are the same). Numbers compare as
// numbers, everything else by its text.
bool sameKey(const TFExprNode* key, TFEvalContext* ctx, int32_t a, int32_t b) {
    // Moves the row of `ctx` and leaves it at `b`, so callers pass a copy of their context.
    if (tfExprResultType(key) == TF_TYPE_NUMBER) {
        ctx->row = a;
        double x = tfEvalDouble(key, ctx);
        ctx->row = b;
        return x == tfEvalDouble(key, ctx);
    }
    ctx->row = a;
    ZVRefString* x = tfValueToText(key, ctx);
    ctx->row = b;
    ZVRefString* y = tfValueToText(key, ctx);
    bool same = tfTextOf(x) == tfTextOf(y);
    if (x != nullptr) zvshrRefStringRelease(ctx->report->heap, x);
    if (y != nullptr) zvshrRefStringRelease(ctx->report->heap, y);
    return same;
}

// Whether the tree, its distinct list included, reads the column.
bool readsColumn(const TFExprNode* node, uint16_t column) {
    std::vector<const TFExprColumnRef*> refs;
    tfCollectExprColumnRefs(&refs, node);
    if (std::any_of(refs.begin(), refs.end(), [&](const TFExprColumnRef* r) { return r->column == column; }))
        return true;
    int family = node != nullptr ? tfExprFamily(node->opcode) : 0;
    if (family != TF_FAMILY_AGGREGATE && family != TF_FAMILY_RANKED) return false;
    const TFExprDistinct* d = static_cast<const TFExprAggregate*>(node)->distinct;
    for (unsigned i = 0; d != nullptr && i < d->count; ++i)
        if (readsColumn(d->items[i].expr, column)) return true;
    return false;
}

bool isSum(const TFExprNode* n) { return n != nullptr && (n->opcode == TF_OP_SUM || n->opcode == TF_OP_DECIMAL_SUM); }

// percent(x) and cumulativepercent(x) divide by a SUM that shares the numerator's
// argument; once bound, the SUM lives in a store and the numerator in the tree (or
// in another slot), so the SUM gets a copy of its own. False when the argument
// cannot be copied: the division then stays unbound and is computed when read.
bool unsharePercentArgument(TFAggregateStores* stores, TFExprBinary* b) {
    if (b->opcode != TF_OP_DIV || b->left == nullptr || !isSum(b->right)) return true;
    const TFExprNode* shared = b->left;
    // In the cumulative form the shared node sits one level deeper, as the argument of the
    // cumulative sum.
    if (b->left->opcode == TF_OP_CUMSUM || b->left->opcode == TF_OP_DECIMAL_CUMSUM)
        shared = static_cast<TFExprAggregate*>(b->left)->argument;
    auto* sum = static_cast<TFExprAggregate*>(b->right);
    // Identity is meant, not equality: equal but separate trees need no copy.
    if (sum->argument != shared) return true;
    TFExprNode* copy = tfCopyExpr(stores->heap(), stores->group(), shared);
    if (copy == nullptr) return false;
    sum->argument = copy;
    return true;
}

}  // namespace

TFAggregateStores::~TFAggregateStores() {
    // The stores own the registered calls and the computed texts, so both are released here; the
    // key expressions in `groupKeys_` are not.
    for (auto& [range, list] : lists_) {
        ReleaseValues(list.values);
        for (Break& b : list.breaks) ReleaseValues(b.values);
        for (TFExprAggregate* node : list.nodes) tfFreeExpr(heap_, node);
    }
}

void TFAggregateStores::ReleaseValues(std::vector<TFAggregateValue>& values) {
    for (TFAggregateValue& v : values) tfAggregateValueClear(heap_, &v);
    values.clear();
}

// Answers the slot and takes over `node`. If an equal call is found, `node` is freed before the
// return and the caller must not touch it again: a second equal sum in a range gets the slot of
// the first.
uint16_t TFAggregateStores::Register(TFExprAggregate* node, bool* shared) {
    List& list = lists_[node->range];
    *shared = false;
    // Once a range holds a cumulative sum, later calls are appended to it, equal or not.
    if (node->opcode == TF_OP_CUMSUM || node->opcode == TF_OP_DECIMAL_CUMSUM) list.perRow = true;
    if (!list.perRow && !alwaysAppended(node)) {
        for (size_t i = 0; i < list.nodes.size(); ++i) {
            if (!tfExprEqual(list.nodes[i], node)) continue;
            tfFreeExpr(heap_, node);
            *shared = true;
            return uint16_t(i);
        }
    }
    list.nodes.push_back(node);
    // With a new call the value vectors computed so far are one entry short, so none may be kept,
    // not even for a break whose bounds stay the same.
    list.valid = false;
    list.breaksValid = false;
    list.allDirty = true;
    return uint16_t(list.nodes.size() - 1);
}

void TFAggregateStores::SetGroupKeys(std::vector<std::vector<const TFExprNode*>> levels) {
    groupKeys_ = std::move(levels);
    for (auto& [range, list] : lists_) {
        list.breaksValid = false;
        list.allDirty = true;
    }
}

// Column 0 stands for any column and a negative row for the whole buffer.
void TFAggregateStores::Changed(const TFEvalContext* ctx, int32_t row, uint16_t column) {
    bool keysRead = column == 0;
    for (const auto& level : groupKeys_)
        for (const TFExprNode* k : level) keysRead = keysRead || readsColumn(k, column);
    for (auto& [range, list] : lists_) {
        bool listReads = column == 0 || std::any_of(list.nodes.begin(), list.nodes.end(), [&](const TFExprAggregate* n) {
                             return readsColumn(n, column);
                         });
        // A change to an item no call (and, for groups, no key) reads leaves the list.
        if (row >= 0 && !listReads && (range < 0 || !keysRead)) continue;
        list.valid = false;
        // If the group bounds still hold, one break loses its values and the others stay.
        // Otherwise the breaks are built again at the next read, and the row noted in `dirtyRows`
        // tells BuildBreaks() which old values it may not carry over.
        if (range >= 0 && row >= 0 && list.breaksValid && BreaksStillHold(ctx, range, list, row)) {
            // Only the break that holds the row needs its values again.
            Break* b = BreakOf(list, row);
            if (b != nullptr) b->valid = false;
            continue;
        }
        list.breaksValid = false;
        if (row < 0)
            list.allDirty = true;
        else
            list.dirtyRows.push_back(row);
    }
    // The table range is computed at once; the other ranges wait until a value is read.
    RecalcTableNow(ctx);
}

bool TFAggregateStores::BreaksStillHold(const TFEvalContext* ctx, int16_t level, List& list, int32_t row) {
    int32_t rows = rowCountOf(ctx);
    if (row >= rows) return false;
    TFEvalContext visit = *ctx;
    // Changing one row can alter only the boundary before it and the one after it. For row 4 the
    // pairs 3|4 and 4|5 are tested: a break must start at the second row of a pair exactly when
    // the keys differ there.
    for (int32_t r : {row, row + 1}) {
        if (r <= 0 || r >= rows) continue;
        bool differs = KeysDiffer(&visit, level, r - 1, r);
        Break* b = BreakOf(list, r);
        if (b == nullptr || (b->first == r) != differs) return false;
    }
    return true;
}

bool TFAggregateStores::KeysDiffer(TFEvalContext* visit, int16_t level, int32_t a, int32_t b) const {
    // A level breaks on its own keys and on those of the levels before it: with region at level 0
    // and city at level 1, two rows with the same city but different regions fall into different
    // level 1 groups. Without keys no rows differ and the buffer is one break.
    size_t levels = std::min(groupKeys_.size(), size_t(level) + 1);
    for (size_t l = 0; l < levels; ++l)
        for (const TFExprNode* key : groupKeys_[l])
            if (!sameKey(key, visit, a, b)) return true;
    return false;
}

bool TFAggregateStores::StartsBreak(const TFEvalContext* ctx, int16_t level, int32_t row) const {
    if (row <= 0) return true;
    TFEvalContext visit = *ctx;
    return KeysDiffer(&visit, level, row - 1, row);
}

TFAggregateStores::Break* TFAggregateStores::BreakOf(List& list, int32_t row) {
    // Breaks are sorted by `first`, so the one before the first that starts beyond the row is the
    // only candidate. With [0, 3) and [3, 7), row 3 finds the second; row 7 has the same candidate
    // but fails the test against `end` and gives null.
    auto it = std::upper_bound(list.breaks.begin(), list.breaks.end(), row,
                               [](int32_t r, const Break& b) { return r < b.first; });
    if (it == list.breaks.begin()) return nullptr;
    --it;
    return row < it->end ? &*it : nullptr;
}

void TFAggregateStores::RecalcTableNow(const TFEvalContext* ctx) {
    auto it = lists_.find(TF_RANGE_ALL);
    if (it == lists_.end() || it->second.valid) return;
    ComputeList(ctx, it->second, it->second.values, 0, rowCountOf(ctx));
    it->second.valid = true;
}

void TFAggregateStores::ComputeList(const TFEvalContext* ctx, List& list, std::vector<TFAggregateValue>& values,
                                    int32_t first, int32_t end) {
    ++computations_;
    // resize() keeps the entries already present, which frozen calls need: the loop passes over
    // them and their earlier value has to stay in its slot.
    values.resize(list.nodes.size());
    TFEvalContext visit = *ctx;
    for (size_t i = 0; i < list.nodes.size(); ++i) {
        TFExprAggregate* node = list.nodes[i];
        // Evaluate-once: computed on this pass and then kept (frozen).
        if (node->flags & TF_NODE_EVALUATE_ONCE) {
            // The flags change before the computation, so this pass still computes the call and
            // the next one takes the branch below.
            node->flags = uint8_t((node->flags & ~TF_NODE_EVALUATE_ONCE) | TF_NODE_FROZEN);
        } else if (node->flags & TF_NODE_FROZEN) {
            continue;
        }
        tfComputeAggregate(node, &visit, first, end, &values[i]);
    }
}

void TFAggregateStores::BuildBreaks(const TFEvalContext* ctx, int16_t level, List& list) {
    std::vector<Break> old = std::move(list.breaks);
    list.breaks.clear();
    int32_t rows = rowCountOf(ctx);
    TFEvalContext visit = *ctx;
    int32_t start = 0;
    // Runs up to r == rows to close the last break; that test comes first, so the keys of a row
    // beyond the buffer are not read. Keys A, A, B give [0, 2) at r = 2 and [2, 3) at r = 3; an
    // empty buffer gives no breaks.
    for (int32_t r = 1; r <= rows; ++r) {
        bool breaks = r == rows || KeysDiffer(&visit, level, r - 1, r);
        if (!breaks) continue;
        Break b;
        b.first = start;
        b.end = r;
        list.breaks.push_back(std::move(b));
        start = r;
    }
    // A break of the same bounds without a changed row keeps its values.
    size_t j = 0;
    // Old and new breaks are both sorted by `first`, so `j` moves only forward and one pass
    // matches them.
    for (Break& b : list.breaks) {
        while (j < old.size() && old[j].first < b.first) ++j;
        if (list.allDirty || j >= old.size() || old[j].first != b.first || old[j].end != b.end || !old[j].valid)
            continue;
        bool dirty = std::any_of(list.dirtyRows.begin(), list.dirtyRows.end(),
                                 [&](int32_t row) { return row >= b.first && row < b.end; });
        if (dirty) continue;
        // Moving empties the old vector, so releasing the old breaks below leaves these texts
        // alone. A break without a match is computed when Value() reads it.
        b.values = std::move(old[j].values);
        b.valid = true;
    }
    for (Break& b : old) ReleaseValues(b.values);
    list.dirtyRows.clear();
    list.allDirty = false;
    list.breaksValid = true;
}

// Finds the rows a read refers to. For a group level that is the break around the context's row,
// and stale breaks are rebuilt on the way; a row outside the buffer gives false.
bool TFAggregateStores::RangeOf(const TFEvalContext* ctx, int16_t range, int32_t* first, int32_t* end) {
    int32_t rows = rowCountOf(ctx);
    if (range < 0) {
        // A page covers the rows shown; objects the rows set for them, else the whole
        // buffer.
        *first = 0;
        *end = rows;
        // tfShownRows() leaves both bounds as they are when it answers false, so the whole buffer
        // set above remains the fallback.
        if (range == TF_RANGE_PAGE) tfShownRows(ctx, first, end);
        if (range == TF_RANGE_OBJECT && objectRows_) {
            *first = std::clamp(objectFirst_, 0, rows);
            *end = std::clamp(objectEnd_, *first, rows);
        }
        return true;
    }
    if (ctx->row < 0 || ctx->row >= rows) return false;
    List& list = lists_[range];
    if (!list.breaksValid) BuildBreaks(ctx, range, list);
    const Break* b = BreakOf(list, ctx->row);
    if (b == nullptr) return false;
    *first = b->first;
    *end = b->end;
    return true;
}

const TFExprAggregate* TFAggregateStores::Call(int16_t range, uint16_t slot) const {
    auto it = lists_.find(range);
    if (it == lists_.end() || slot >= it->second.nodes.size()) return nullptr;
    return it->second.nodes[slot];
}

// The answer points into the store, so it must not be kept across a change, a new registration or
// a rebuild of the breaks.
const TFAggregateValue* TFAggregateStores::Value(const TFEvalContext* ctx, int16_t range, uint16_t slot) {
    auto it = lists_.find(range);
    if (it == lists_.end() || slot >= it->second.nodes.size()) return nullptr;
    List& list = it->second;
    int32_t first, end;
    // Has to come before the lookup by `first` below, since it rebuilds stale breaks.
    if (!RangeOf(ctx, range, &first, &end)) return nullptr;
    if (range < 0) {
        // Values of other rows (another page shown) are computed again.
        if (!list.valid || list.first != first || list.end != end) {
            ComputeList(ctx, list, list.values, first, end);
            list.valid = true;
            list.first = first;
            list.end = end;
        }
        return &list.values[slot];
    }
    // Not null here: `first` is the start of a break that RangeOf() has just found.
    Break* b = BreakOf(list, first);
    if (!b->valid) {
        ComputeList(ctx, list, b->values, first, end);
        b->valid = true;
    }
    return &b->values[slot];
}

bool tfShownRows(const TFEvalContext* ctx, int32_t* first, int32_t* end) {
    const int32_t rows = rowCountOf(ctx);
    int32_t shownFirst = 0, shownLast = 0;
    const TFReportServices* services = ctx->report ? ctx->report->services : nullptr;
    // `shownLast` is itself a shown row, hence the + 1 below: rows 10 to 24 of a buffer of 20 give
    // [10, 20). Without services or an answer from them the outputs stay untouched.
    if (!services || !services->visibleRows(&shownFirst, &shownLast)) return false;
    *first = std::clamp(shownFirst, 0, rows);
    *end = std::clamp(shownLast + 1, *first, rows);
    return true;
}

TFExprNode* tfCollectExprRefs(TFAggregateStores* stores, TFExprNode* node) {
    if (node == nullptr) return nullptr;
    int family = tfExprFamily(node->opcode);
    // Children first, so that nested calls are bound before their parent.
    auto rebind = [&](TFExprNode*& slot) { slot = tfCollectExprRefs(stores, slot); };
    switch (family) {
    case TF_FAMILY_UNARY: rebind(static_cast<TFExprUnary*>(node)->operand); break;
    case TF_FAMILY_BINARY: {
        auto* b = static_cast<TFExprBinary*>(node);
        // If the copy failed, the division goes back with neither operand visited, so both still
        // share the argument in the tree.
        if (!unsharePercentArgument(stores, b)) return node;
        rebind(b->left);
        rebind(b->right);
        break;
    }
    case TF_FAMILY_TERNARY: {
        auto* t = static_cast<TFExprTernary*>(node);
        rebind(t->first);
        rebind(t->second);
        rebind(t->third);
        break;
    }
    case TF_FAMILY_QUATERNARY:
        for (TFExprNode*& n : static_cast<TFExprQuaternary*>(node)->operand) rebind(n);
        break;
    case TF_FAMILY_CASE: {
        auto* c = static_cast<TFExprCase*>(node);
        rebind(c->tested);
        rebind(c->elseResult);
        for (unsigned i = 0; i < c->count; ++i) rebind(c->branches()[i].result);
        break;
    }
    case TF_FAMILY_HOST_CALL: {
        auto* h = static_cast<TFExprHostCall*>(node);
        for (unsigned i = 0; i < h->count; ++i) rebind(h->args()[i]);
        break;
    }
    case TF_FAMILY_ATTRIBUTE:
        if (node->opcode != TF_OP_ATTR_POINTER && node->opcode != TF_OP_EXPR_LIST)
            rebind(static_cast<TFAttrValue*>(node)->expr);
        break;
    default: break;
    }
    if (family != TF_FAMILY_AGGREGATE && family != TF_FAMILY_RANKED) return node;
    auto* call = static_cast<TFExprAggregate*>(node);
    // Opcode and range are read before Register(), which frees the call when an equal one exists.
    int16_t opcode = resultOpcode(call->opcode);
    int16_t range = call->range;
    // Allocated with the size of a binary node, which the assertion in aggregate_bind.h guarantees
    // to be large enough.
    auto* result = static_cast<TFExprAggregateResult*>(
        zvshrPoolAlloc(stores->heap(), sizeof(TFExprBinary), stores->group()));
    result->opcode = opcode;
    result->range = range;
    bool shared;
    result->slot = stores->Register(call, &shared);
    return result;
}
