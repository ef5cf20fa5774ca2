/*
 * The Modify clause "table(...)" (see table_replace.h). The new block is read and
 * checked while the old table stays in place, so a refusal changes nothing; from the
 * first change on the replacement runs to the end. Expressions are kept by
 * renumbering their column references to the namesakes of the new table; a node
 * shared by several attributes is renumbered once.
 */
#include "definition/table_replace.h"

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/query_mode.h"
#include "db/retrieve_road.h"
#include "db/ws_binding.h"
#include "definition/object_expressions.h"
#include "definition/request_items.h"
#include "definition/table_reader.h"
#include "expr/attr_value.h"
#include "expr/expr_context.h"
#include "expr/expr_walk.h"
#include "host/shr/heap.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/dependency_lists.h"
#include "model/group_record.h"
#include "model/modify_context.h"
#include "model/object_record.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "model/table.h"
#include "model/table_block.h"
#include "objects/object_lookup.h"
#include "rows/data_buffer.h"
#include "rows/edit_list.h"
#include "rows/row_hooks.h"
#include "rows/row_operations.h"
#include "rows/row_sharing.h"
#include "rows/table_rows.h"

namespace {

// The new number of each old column (0: no namesake), by old number.
std::vector<uint16_t> namesakes(const TFTableBlock* old, const TFTableBlock* fresh) {
    std::vector<uint16_t> to(old->descriptorCount, 0);
    for (uint16_t c = 1; c < old->descriptorCount; ++c) {
        const TFTableColumn& column = old->columns[c];
        if (!column.name || (column.flags & TF_COLF_DELETED)) continue;
        for (uint16_t n = 1; n < fresh->descriptorCount && !to[c]; ++n)
            if (fresh->columns[n].name && _wcsicmp(fresh->columns[n].name, column.name) == 0) to[c] = n;
    }
    return to;
}

// The column references of an expression slot, and whether each has a namesake.
class Renumbering {
public:
    explicit Renumbering(const std::vector<uint16_t>& to) : to_(to) {}

    // True when every column the tree reads has a namesake.
    bool stands(const TFExprNode* node) {
        std::vector<const TFExprColumnRef*> refs;
        tfCollectExprColumnRefs(&refs, node);
        bool all = true;
        for (const TFExprColumnRef* ref : refs) {
            auto [it, added] = next_.emplace(ref, uint16_t(0));
            if (added) it->second = ref->column < to_.size() ? to_[ref->column] : 0;
            all = all && it->second != 0;
        }
        return all;
    }

    // Every reference seen gets its new number (those without one are left to go).
    void apply() {
        for (auto& [ref, column] : next_)
            if (column) const_cast<TFExprColumnRef*>(ref)->column = column;
    }

private:
    const std::vector<uint16_t>& to_;
    std::unordered_map<const TFExprColumnRef*, uint16_t> next_;
};

// The column a column object, table blob or ink picture shows, or null for the
// other kinds.
uint16_t* shownColumn(TFObjectRecord* object) {
    switch (object->kind) {
    case TF_OBJ_COLUMN: return &reinterpret_cast<TFColumnRecord*>(object)->columnId;
    case TF_OBJ_TABLEBLOB: return &reinterpret_cast<TFTableBlobRecord*>(object)->columnId;
    case TF_OBJ_INKPIC: return &reinterpret_cast<TFInkPicRecord*>(object)->columnId;
    default: return nullptr;
    }
}

struct ObjectPlan {
    TFObjectRecord* object;
    bool removed;
    std::vector<TFAttrValue*> dropped;   // attributes whose expression goes
};

void collectObject(TFObjectRecord* object, void* arg) {
    static_cast<std::vector<TFObjectRecord*>*>(arg)->push_back(object);
}

// What becomes of each layout object: the objects that show a column follow it (a blob
// presenter only to a blob column), an object whose expression cannot follow is
// removed when it is a computed field or holds the expression outside an attribute,
// else that attribute keeps only its constant.
std::vector<ObjectPlan> planObjects(TFReportRecord* record, const TFTableBlock* fresh, const std::vector<uint16_t>& to,
                                    Renumbering& renumber) {
    std::vector<TFObjectRecord*> objects;
    tfVisitLayoutObjects(record, collectObject, &objects);
    std::vector<ObjectPlan> plans;
    for (TFObjectRecord* object : objects) {
        ObjectPlan plan{object, false, {}};
        if (const uint16_t* id = shownColumn(object)) {
            const uint16_t next = *id < to.size() ? to[*id] : 0;
            const uint8_t type = fresh->columns[next].type;
            plan.removed = next == 0 ||
                           (object->kind != TF_OBJ_COLUMN && type != TF_COL_BLOB && type != TF_COL_BLOB2);
        }
        tfForEachObjectExpression(object, [&](TFExprNode*& slot) {
            if (!slot || renumber.stands(slot)) return;
            const bool attribute = slot->opcode != TF_OP_ATTR_POINTER && tfExprFamily(slot->opcode) == TF_FAMILY_ATTRIBUTE;
            if (object->kind == TF_OBJ_COMPUTE || !attribute) plan.removed = true;
            else plan.dropped.push_back(static_cast<TFAttrValue*>(slot));
        });
        plans.push_back(std::move(plan));
    }
    return plans;
}

// False when a group is built on a column the new table lacks.
bool groupsFollow(const TFReportRecord* record, const std::vector<uint16_t>& to, Renumbering& renumber) {
    for (const TFGroupRecord* group = record->groups; group; group = group->next)
        for (uint16_t i = 0; i < group->byCount; ++i) {
            const TFGroupByItem& by = group->by[i];
            if (by.column && (by.column >= to.size() || to[by.column] == 0)) return false;
            if (by.value && !renumber.stands(by.value)) return false;
        }
    return true;
}

void renumberGroups(TFReportRecord* record, const std::vector<uint16_t>& to) {
    for (TFGroupRecord* group = record->groups; group; group = group->next)
        for (uint16_t i = 0; i < group->byCount; ++i)
            if (group->by[i].column) group->by[i].column = to[group->by[i].column];
}

// The criteria of the old table's columns that have namesakes: the texts of the
// criteria rows and their parsed form, by new column.
struct CarriedCriteria {
    uint16_t column;
    std::vector<std::optional<std::u16string>> texts;
    std::array<TFCriterionTokens, TF_QUERY_SLOTS> slots;
};

std::vector<CarriedCriteria> takeCriteria(TFReportRecord* record, const std::vector<uint16_t>& to) {
    std::vector<CarriedCriteria> carried;
    TFQueryMode* q = tfQueryModeOf(record);
    TFTableRows* rows = tfTableRows(record->table);
    if (!q || !rows || !rows->kept) return carried;
    for (uint16_t c = 1; c < to.size() && c < q->columnCount(); ++c) {
        if (!to[c]) continue;
        CarriedCriteria one{to[c], {}, {}};
        for (uint32_t s = 0; s < TF_QUERY_SLOTS; ++s) one.slots[s] = q->slot(c, s);
        for (uint32_t i = 0; i < rows->kept->rowCount(); ++i) {
            const void* value = rows->kept->GetItem(i, c);
            one.texts.push_back(value ? std::optional<std::u16string>(static_cast<const char16_t*>(value)) : std::nullopt);
            rows->kept->ReleaseItem(c, value);
        }
        carried.push_back(std::move(one));
    }
    return carried;
}

// Puts the criteria into the new table's criteria rows (query mode is entered for
// it); false when the new table cannot take query mode.
bool giveCriteria(TFReportRecord* record, const std::vector<CarriedCriteria>& carried) {
    if (!tfQuerySwitch(record, false)) return false;
    TFQueryMode* q = tfQueryModeOf(record);
    TFDataBuffer* primary = tfTableRows(record->table)->primary;
    for (const CarriedCriteria& one : carried) {
        if (one.column >= q->columnCount()) continue;
        for (uint32_t s = 0; s < TF_QUERY_SLOTS; ++s) q->slot(one.column, s) = one.slots[s];
        for (uint32_t i = 0; i < one.texts.size() && i < primary->rowCount(); ++i)
            primary->PutItem(i, one.column, one.texts[i] ? one.texts[i]->c_str() : nullptr);
    }
    return true;
}

// The computed columns of the new table, compiled in the report's context; the
// result gives the column's type and width.
void compileComputedColumns(TFReportRecord* record) {
    TFTableBlock* table = record->table;
    for (uint16_t c = 1; c < table->descriptorCount; ++c) {
        TFTableColumn& column = table->columns[c];
        if (!column.computeText) continue;
        column.compute = tfCompileReportExprQuietly(record, column.computeText, TF_ATTR_ANY);
        if (!column.compute) continue;
        column.type = uint8_t(record->exprContext->valueKind);
        column.width = record->exprContext->widthBound;
    }
}

void freeValue(ZVHeap* heap, TFAttrValue* value) { tfFreeExpr(heap, value); }

void freeMethod(ZVHeap* heap, TFUpdateMethod* method) {
    if (!method) return;
    zvshrPoolFree(heap, method->text);
    for (uint16_t a = 0; a < method->argCount; ++a) {
        zvshrPoolFree(heap, method->args[a].columnName);
        zvshrPoolFree(heap, method->args[a].name);
        freeValue(heap, method->args[a].expr);
    }
    zvshrPoolFree(heap, method->args);
    zvshrPoolFree(heap, method->webService);
    zvshrPoolFree(heap, method);
}

// Fails the clause: the old table stays and no item is current.
int refuse(TFModifyContext& ctx, TFTableBlock* fresh) {
    TFReportRecord* record = ctx.record;
    if (fresh) tfFreeTableRecord(record, fresh);
    record->table->editCurrent = TF_NO_EDIT_OBJECT;
    tfBuildExprContext(record);
    ctx.exprContext = record->exprContext;
    return 1;
}

} // namespace

void tfFreeTableRecord(TFReportRecord* record, TFTableBlock* table) {
    ZVHeap* heap = record->heap;
    tfWSBindingFree(table);
    for (uint16_t c = 0; c < table->descriptorCount; ++c) {
        TFTableColumn& column = table->columns[c];
        tfFreeTableColumnTexts(heap, column);
        for (TFAttrValue* value : {column.compute, column.validation, column.validationMsg}) freeValue(heap, value);
    }
    for (uint32_t r = 0; r < table->definitionRowCount; ++r) {
        for (uint16_t c = 1; c < table->descriptorCount; ++c) zvshrPoolFree(heap, table->definitionRows[r].items[c]);
        zvshrPoolFree(heap, table->definitionRows[r].items);
    }
    zvshrPoolFree(heap, table->definitionRows);
    zvshrPoolFree(heap, table->columns);
    zvshrPoolFree(heap, table->keyColumns);
    for (uint16_t a = 0; a < table->argumentCount; ++a) {
        zvshrPoolFree(heap, table->arguments[a].name);
        zvshrPoolFree(heap, table->arguments[a].text);
    }
    zvshrPoolFree(heap, table->arguments);
    for (uint16_t a = 0; a < table->argumentRefCount; ++a) zvshrPoolFree(heap, table->argumentRefs[a].name);
    zvshrPoolFree(heap, table->argumentRefs);
    for (TFUpdateMethod* method : table->methods) freeMethod(heap, method);
    for (uint16_t k = 0; k < table->sortKeyCount; ++k) freeValue(heap, table->sortKeys[k].expr);
    zvshrPoolFree(heap, table->sortKeys);
    for (uint16_t i = 0; i < table->crosstabDataCount; ++i) zvshrPoolFree(heap, table->crosstabData[i]);
    zvshrPoolFree(heap, table->crosstabData);
    for (char16_t* text : table->connectSettings) zvshrPoolFree(heap, text);
    for (char16_t* text : {table->sortText, table->filterText, table->updateTable, table->lastErrorText,
                           table->sourceText, table->language, table->sortSequence})
        zvshrPoolFree(heap, text);
    for (uint16_t a = 0; a < table->keptArgumentCount; ++a) zvshrPoolFree(heap, table->keptArguments[a].value);
    zvshrPoolFree(heap, table->keptArguments);
    zvshrPoolFree(heap, table->webService);
    zvshrPoolFree(heap, table->editObjects);
    zvshrPoolFree(heap, table);
}

int tfModifyReplaceTable(TFModifyContext& ctx) {
    if (!zvshrLexAccept(ctx.lexer, ZV_TOKEN_OPEN)) return 1;
    TFReportRecord* record = ctx.record;
    TFTableBlock* old = record->table;
    // A crosstab builds its table from its source's; a nested child's rows live in the
    // instances of its parent's rows.
    if (!old || tfIsCrosstabStyle(record->processing) || (record->state2 & TF_STATE2_NESTED_CHILD)) return 1;

    // The block is read as a definition's is, into a context without the old columns.
    record->table = nullptr;
    tfBuildExprContext(record);
    TFParseContext parse = tfParseContextOf(ctx);
    const int parsed = tfParseTableBlock(&parse);
    TFTableBlock* fresh = parsed == 0 ? record->table : nullptr;
    record->table = old;
    if (!fresh || !zvshrLexAccept(ctx.lexer, ZV_TOKEN_CLOSE) || fresh->descriptorCount < 2) return refuse(ctx, fresh);

    const std::vector<uint16_t> to = namesakes(old, fresh);
    Renumbering renumber(to);
    if (!groupsFollow(record, to, renumber)) return refuse(ctx, fresh);
    const bool wasInQueryMode = (record->state1 & TF_STATE1_QUERYMODE) != 0;
    if (wasInQueryMode && !tfQuerySwitch(record, false)) return refuse(ctx, fresh);

    // From here on the report changes over to the new table.
    tfEndRetrieve(record);
    tfEndDataSharing(record);
    const std::vector<CarriedCriteria> criteria = takeCriteria(record, to);
    std::vector<ObjectPlan> plans = planObjects(record, fresh, to, renumber);
    for (const ObjectPlan& plan : plans) tfUnregisterObjectDependencies(record, plan.object);
    renumber.apply();
    renumberGroups(record, to);
    for (ObjectPlan& plan : plans) {
        uint16_t* id = shownColumn(plan.object);
        if (id && !plan.removed) {
            *id = to[*id];
            if (plan.object->kind != TF_OBJ_COLUMN) fresh->columns[*id].presenter = plan.object;
        }
        for (TFAttrValue* value : plan.dropped) {
            tfFreeExpr(ctx.heap, value->expr);
            value->expr = nullptr;
        }
    }

    const bool hadRows = tfTableRows(old) != nullptr;
    const bool hadEditList = old->editObjects != nullptr;
    // Each row goes with all it holds (nested instances, display records), then the
    // store with its large-value file.
    if (hadRows) tfDiscardAllRows(record);
    tfReleaseTableRows(record);
    fresh->record = record;
    fresh->editCurrent = TF_NO_EDIT_OBJECT;
    if (old->tableObject) old->tableObject->Rebind(fresh);
    record->table = fresh;
    tfFreeTableRecord(record, old);
    for (const ObjectPlan& plan : plans)
        if (plan.removed) {
            // Its column is gone: the removal must not look for it in the new table.
            if (uint16_t* id = shownColumn(plan.object)) *id = 0;
            tfRemoveLayoutObject(record, plan.object);
            ctx.objectsDestroyed = 1;
        }
    // The context names the computed fields that stay; computed columns compile in it.
    tfBuildExprContext(record);
    compileComputedColumns(record);
    tfBuildExprContext(record);
    ctx.exprContext = record->exprContext;
    tfRegisterAllDependencies(record);
    if (hadRows) tfTableRowsOf(record);
    // The criteria come into the new criteria rows; query mode is left again when
    // the report was not in it.
    if ((wasInQueryMode || !criteria.empty()) && hadRows && giveCriteria(record, criteria) && !wasInQueryMode)
        tfQuerySwitch(record, false);
    if (hadEditList) tfRebuildTabOrder(record);
    ctx.relayout = 1;
    ctx.columnSheet = 1;
    ctx.regroup = 1;
    ctx.repaint = 1;
    return 0;
}
