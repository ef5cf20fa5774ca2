/*
 * The references of a column key group's copies (see crosstab_ref_tracker.h).
 */
#include "crosstab/crosstab_ref_tracker.h"

#include <functional>

#include <algorithm>
#include <string_view>

#include "definition/object_expressions.h"
#include "expr/attr_value.h"
#include "expr/expr_node.h"
#include "expr/expr_walk.h"
#include "host/shr/heap.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"

namespace {

// Kinds whose value a copy may share with another copy (it is looked at there).
bool sharable(int kind) {
    return kind == TF_OP_ATTR_WHOLE || kind == TF_OP_ATTR_TEXT || kind == TF_OP_ATTR_FORMAT || kind == TF_OP_ATTR_POINTER;
}

// A null name matches nothing, not even another null.
bool sameName(const char16_t* a, const char16_t* b) {
    return a != nullptr && b != nullptr && std::u16string_view(a) == b;
}

// The collectors hand out const nodes, but fixUp rewrites them in place, hence the cast.
template <class Node>
void take(std::vector<Node*>& to, const std::vector<const Node*>& found) {
    for (const Node* node : found) to.push_back(const_cast<Node*>(node));
}

} // namespace

// Gathers pointers into the object's live expressions, not copies, so they hold only while those
// expressions exist. It appends to the lists and therefore expects a fresh entry.
void TFCrosstabRefEntry::collect() {
    std::vector<const TFExprColumnRef*> columns;
    std::vector<const TFExprNamedRef*> names;
    // A std::function because it calls itself for the items of a list.
    std::function<void(const TFExprNode*)> look = [&](const TFExprNode* node) {
        if (node == nullptr) return;
        if (tfExprFamily(node->opcode) == TF_FAMILY_ATTRIBUTE) {
            const auto* value = static_cast<const TFAttrValue*>(node);
            // The copy that owns a shared value collects its references; taking them here too
            // would put the same node in two lists.
            if (sharable(value->opcode) && value->shared) return;
            // A data list (a graph's series, categories and values) holds its
            // expressions as items of their own.
            for (uint16_t i = 0; i < value->itemCount; ++i) look(value->items[i]);
            node = value->expr;
        }
        tfCollectExprColumnRefs(&columns, node);
        tfCollectExprNamedRefs(&names, node);
    };
    // Stays null for other kinds, so the test below then drops only empty slots.
    const TFExprNode* ownExpression = nullptr;
    if (object->kind == TF_OBJ_COMPUTE) ownExpression = reinterpret_cast<TFComputeRecord*>(object)->expression;
    tfForEachObjectExpression(
        object,
        [&](TFExprNode*& slot) {
            if (slot != ownExpression) look(slot);
        },
        false);
    look(extra1);
    look(extra2);
    take(columnRefs, columns);
    take(nameRefs, names);
}

// Assigning a fresh entry also sets `empty` back to 1, so countRefs answers 0 and fixUp passes the
// entry over.
void TFCrosstabRefEntry::clear() { *this = TFCrosstabRefEntry{}; }

// Both pointers are kept, not copied, so the record and the template columns must outlive the
// tracker's use. Free leaves them set, and the next group needs no new Init.
void TFCrosstabRefTracker::Init(TFReportRecord* record, const std::vector<TFTableColumn>* templateColumns) {
    record_ = record;
    templateColumns_ = templateColumns;
    entries_.clear();
}

void TFCrosstabRefTracker::AddObject(TFObjectRecord* object, const TFObjectRecord* origin, TFExprNode* extra1,
                                     TFExprNode* extra2) {
    if (object == nullptr) return;
    if (entries_.size() == entries_.capacity()) entries_.reserve(entries_.size() + 8);
    TFCrosstabRefEntry entry;
    entry.index = uint32_t(entries_.size());
    entry.object = object;
    // Names are borrowed from the objects, so these must keep their names while the group is
    // tracked.
    entry.originName = origin != nullptr ? origin->name : nullptr;
    entry.ownName = object->name;
    if (object->kind == TF_OBJ_COLUMN) {
        entry.originColumn = origin != nullptr ? int16_t(reinterpret_cast<const TFColumnRecord*>(origin)->columnId) : 0;
        entry.newColumn = int16_t(reinterpret_cast<const TFColumnRecord*>(object)->columnId);
    } else if (object->kind == TF_OBJ_COMPUTE) {
        entry.extra1 = extra1;
        entry.extra2 = extra2;
    }
    entry.collect();
    // Must come before countRefs, which answers 0 for an empty entry.
    entry.empty = 0;
    // Columns and computed fields stay even without references, because other copies' references
    // are rewritten to them.
    if (object->kind != TF_OBJ_COLUMN && object->kind != TF_OBJ_COMPUTE && entry.countRefs() == 0) return;
    entries_.push_back(std::move(entry));
    TFCrosstabRefEntry& added = entries_.back();
    // A copy may refer to its own template, so it is matched against itself first.
    fixUp(added, added);
    // Fixing in both directions makes the order of adding irrelevant: the new copy may read
    // earlier ones, and earlier ones may have been waiting for it.
    for (size_t e = 0; e + 1 < entries_.size(); ++e) {
        fixUp(added, entries_[e]);
        fixUp(entries_[e], added);
    }
}

void TFCrosstabRefTracker::Free() { entries_.clear(); }

void TFCrosstabRefTracker::fixUp(TFCrosstabRefEntry& a, const TFCrosstabRefEntry& b) {
    if (a.empty || b.empty) return;
    if (b.object->kind == TF_OBJ_COLUMN) {
        const TFTableBlock* table = record_->table;
        // An origin column of 0 means the copy came without an origin, so there is nothing to
        // match.
        if (templateColumns_ == nullptr || b.originColumn <= 0 || b.originColumn >= table->descriptorCount) return;
        const char16_t* originColumnName = table->columns[b.originColumn].name;
        if (originColumnName == nullptr) return;
        // The reference's number is looked up in the template columns and the origin's in the
        // current table; the two are matched by name. If template column 3 is "sales" and the copy
        // shows column 6, a reference to 3 becomes 6.
        auto rewritten = [&](TFExprColumnRef* node) {
            const int32_t column = node->column;
            if (column == b.newColumn || column <= 0 || size_t(column) >= templateColumns_->size()) return false;
            if (!sameName((*templateColumns_)[size_t(column)].name, originColumnName)) return false;
            node->column = uint16_t(b.newColumn);
            return true;
        };
        // The test rewrites as it goes, and a rewritten reference leaves the list. Its new number
        // is thus never read as a template number when a later copy is added.
        a.columnRefs.erase(std::remove_if(a.columnRefs.begin(), a.columnRefs.end(), rewritten), a.columnRefs.end());
        return;
    }
    if (b.originName == nullptr || b.ownName == nullptr) return;
    auto rewritten = [&](TFExprNamedRef* node) {
        // A copy that kept its template's name needs no rewrite.
        if (node->name == nullptr || !sameName(node->name, b.originName) || sameName(node->name, b.ownName)) return false;
        // The node owns its name on the record's heap, so the old text is freed and the copy's
        // name duplicated, not shared.
        zvshrPoolFree(record_->heap, node->name);
        node->name = zvshrPoolStrDup(record_->heap, b.ownName, 0);
        return true;
    };
    a.nameRefs.erase(std::remove_if(a.nameRefs.begin(), a.nameRefs.end(), rewritten), a.nameRefs.end());
}
