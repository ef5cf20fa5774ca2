/*
 * Filling the dependency lists from a layout object's attribute expressions, each
 * found through object_expressions.h, and from the computed column a column object
 * shows.
 */
#include <vector>

#include "definition/object_expressions.h"
#include "expr/aggregate_bind.h"
#include "expr/attr_value.h"
#include "expr/expr_walk.h"
#include "model/band_record.h"
#include "model/dependency_lists.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/object_lookup.h"

namespace {

// Opcodes of the functions whose values the lists follow.
enum : int16_t {
    kToday = 130, kNow = 134, kCurrentRow = 270, kRowCount = 190, kPageCount = 169,
    kGetRow = 148, kPage = 168, kPageAbs = 276, kDescribe = 181, kIsRowModified = 245,
};

bool sameName(const char16_t* a, const char16_t* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

class Walk {
public:
    Walk(TFReportRecord* record, TFObjectRecord* object) : record_(record), object_(object) {
        lists_ = tfDependencyListsOf(record, true);
        const TFBandRecord* band = object->band;
        for (const TFBandRecord* h = record->headerBands; h && !inHeaderOrFooter_; h = h->next)
            inHeaderOrFooter_ = h == band;
        inHeaderOrFooter_ = inHeaderOrFooter_ || band == record->footerBand;
        graph_ = object->kind == TF_OBJ_GRAPH;
    }

    void object() {
        if (object_->band && object_->band == record_->backgroundBand) add(&lists_->scroll);
        if (object_->kind == TF_OBJ_GRAPH) add(&lists_->rows);
        if (object_->kind == TF_OBJ_COLUMN) column();
        tfForEachObjectExpression(object_, [&](TFExprNode*& slot) { guarded(slot); });
    }

private:
    void add(TFDependencyEntry** head, uint16_t flags = 0) {
        tfAddDependency(record_, head, object_, flags, computeColumn_);
    }

    void column() {
        auto* column = reinterpret_cast<TFColumnRecord*>(object_);
        if (inHeaderOrFooter_) add(&lists_->scroll);
        add(tfColumnDependents(record_, column->columnId, true));
        const TFTableBlock* table = record_->table;
        if (table && column->columnId < table->descriptorCount) {
            if (const TFAttrValue* compute = table->columns[column->columnId].compute) {
                computeColumn_ = column->columnId;
                guarded(compute);
                computeColumn_ = 0;
            }
        }
    }

    // Each attribute's walk has its own guard of the computed fields it went into.
    void guarded(const TFExprNode* node) {
        guard_.clear();
        walk(node);
    }

    void everyColumn() {
        const uint16_t count = record_->table ? record_->table->descriptorCount : 0;
        for (uint16_t c = 1; c < count; ++c) add(tfColumnDependents(record_, c, true));
    }

    void walk(const TFExprNode* node) {
        if (!node || node->opcode < 0 || node->opcode > TF_OP_LAST) return;
        const int op = node->opcode;
        switch (tfExprFamily(op)) {
        case TF_FAMILY_COLUMN: {
            auto* ref = static_cast<const TFExprColumnRef*>(node);
            add(tfColumnDependents(record_, ref->column, true), ref->rowOffset ? TF_DEPENDS_ROW_OFFSET : 0);
            if (inHeaderOrFooter_ && !graph_) add(&lists_->scroll);
            return;
        }
        case TF_FAMILY_CROSSTAB:
        case TF_FAMILY_CROSSTAB_RANGE: everyColumn(); return;
        case TF_FAMILY_AGGREGATE_RESULT: {
            // A stored aggregate: its value follows the rows, a page range also the view.
            if (static_cast<const TFExprAggregateResult*>(node)->range == TF_RANGE_PAGE) {
                add(&lists_->rows, TF_DEPENDS_PAGE);
                add(&lists_->scroll);
            } else {
                add(&lists_->rows);
            }
            return;
        }
        case TF_FAMILY_NAMED: named(static_cast<const TFExprNamedRef*>(node)->name); return;
        default: break;
        }
        switch (op) {
        case kToday:
        case kNow: add(&lists_->timer); return;
        case kCurrentRow: add(&lists_->currentRow); return;
        case kRowCount: add(&lists_->rows); return;
        case kPageCount: add(&lists_->rows, TF_DEPENDS_PAGE); return;
        case kGetRow:
            add(&lists_->rows);
            add(&lists_->scroll);
            return;
        case kPage:
        case kPageAbs:
            add(&lists_->rows, TF_DEPENDS_PAGE);
            add(&lists_->scroll);
            return;
        case kDescribe:
            add(&lists_->rows);
            add(&lists_->scroll);
            break;
        case kIsRowModified: everyColumn(); return;
        default: break;
        }
        // Aggregate calls, ISSELECTED and every other operator: their arguments.
        tfForEachExprChild(node, [&](const TFExprNode* child) { walk(child); });
    }

    // A computed field named in an expression: its own expression, once per walk.
    void named(const char16_t* name) {
        if (!name) return;
        for (const TFObjectRecord* seen : guard_)
            if (seen->name && sameName(seen->name, name)) return;
        TFObjectRecord* field = tfFindLayoutObject(record_, name);
        if (!field || field->kind != TF_OBJ_COMPUTE) return;
        guard_.push_back(field);
        walk(reinterpret_cast<TFComputeRecord*>(field)->expression);
    }

    TFReportRecord* record_;
    TFObjectRecord* object_;
    TFDependencyLists* lists_ = nullptr;
    bool inHeaderOrFooter_ = false;
    bool graph_ = false;
    uint16_t computeColumn_ = 0;
    std::vector<const TFObjectRecord*> guard_;
};

void registerOne(TFObjectRecord* object, void* record) {
    tfRegisterObjectDependencies(static_cast<TFReportRecord*>(record), object);
}

}  // namespace

void tfRegisterObjectDependencies(TFReportRecord* record, TFObjectRecord* object) {
    if (!record || !object) return;
    Walk(record, object).object();
}

void tfRegisterAllDependencies(TFReportRecord* record) { tfVisitLayoutObjects(record, registerOne, record); }
