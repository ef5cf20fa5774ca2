/*
 * The comparison of a crosstab's lists (see crosstab_change.h).
 */
#include "crosstab/crosstab_change.h"

#include <cstring>

#include "crosstab/crosstab_lists.h"
#include "crosstab/crosstab_state.h"
#include "expr/attr_value.h"
#include "expr/expr_compile.h"
#include "host/shr/heap.h"
#include "model/object_record.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/crosstab_object.h"

namespace {

// The position of the item of the list whose text is the text (case counts), or -1.
int32_t positionOf(const TFAttrValue* list, const char16_t* text) {
    // A missing list or text matches nothing, and neither does an item without text. When a text
    // occurs twice in the list, its first position counts.
    if (list == nullptr || text == nullptr) return -1;
    for (uint16_t i = 0; i < list->itemCount; ++i)
        if (list->items[i]->text != nullptr && std::u16string_view(list->items[i]->text) == text) return i;
    return -1;
}

} // namespace

// Compiles the three new lists and records which old column became which new one. Null comes back
// when an input or the crosstab object is missing, or when a list does not compile. Otherwise the
// caller owns the block and gives it back with tfCrosstabFreeChange.
TFCrosstabChange* tfCrosstabCompareLists(TFReportRecord* source, const char16_t* columns, const char16_t* rows,
                                         const char16_t* values, const TFTableBlock* table, TFReportRecord* crosstab) {
    if (source == nullptr || table == nullptr) return nullptr;
    TFReportRecord* owner = crosstab != nullptr ? crosstab : source;
    const TFCrosstabRecord* object = tfFindCrosstabObject(owner);
    if (object == nullptr) return nullptr;
    // The lists name the columns of the rows that feed the crosstab.
    TFReportRecord* feeding = owner->crosstab != nullptr && owner->crosstab->source != nullptr ? owner->crosstab->source
                                                                                              : source;
    // The lists are compiled against this report, so its expression context has to exist first.
    if (feeding->exprContext == nullptr) tfBuildExprContext(feeding);
    TFAttrValue* newRows = tfCrosstabCompileList(feeding, rows);
    TFAttrValue* newValues = tfCrosstabCompileList(feeding, values);
    TFAttrValue* newColumns = tfCrosstabCompileList(feeding, columns);
    if (newRows == nullptr || newValues == nullptr || newColumns == nullptr) {
        // One list may have failed while others compiled; those that exist go back to the heap
        // they came from.
        for (TFAttrValue* list : {newRows, newValues, newColumns})
            if (list != nullptr) tfFreeExpr(feeding->heap, list);
        return nullptr;
    }
    auto* change = static_cast<TFCrosstabChange*>(zvshrPoolAlloc(feeding->heap, sizeof(TFCrosstabChange), 0));
    // The zeros matter: the old counts are filled in only after a match, and
    // tfCrosstabMatchedColumn reads an old value count of 0 as no match at all.
    std::memset(change, 0, sizeof *change);
    change->source = feeding;
    change->columns = newColumns;
    change->rows = newRows;
    change->values = newValues;
    // The table is only referred to; tfCrosstabFreeChange leaves it alone.
    change->table = table;
    change->columnCount = table->descriptorCount;
    // Indexed by the old column number, counted from 1, and holding the new number; 0 means the
    // column has no counterpart.
    change->renumbered =
        static_cast<uint16_t*>(zvshrPoolAlloc(feeding->heap, sizeof(uint16_t) * (size_t(table->descriptorCount) + 1), 0));
    std::memset(change->renumbered, 0, sizeof(uint16_t) * (size_t(table->descriptorCount) + 1));
    // The crosstab's own lists as they name the source's columns (compiled against the
    // crosstab's table, whose columns may be named otherwise, they can hold no item).
    const TFCrosstabCompiledLists old(feeding, object);
    const TFCrosstabLists& was = old.lists();
    const uint16_t oldRows = was.rows != nullptr ? was.rows->itemCount : 0;
    const uint16_t oldValues = was.values != nullptr ? was.values->itemCount : 0;
    bool matched = false;
    // With old rows "region, year" and new rows "year", p is 1 and r is 0, so renumbered[2]
    // becomes 1. Entry 1 stays 0, as "region" is gone.
    for (uint16_t r = 0; r < newRows->itemCount; ++r) {
        const int32_t p = positionOf(was.rows, newRows->items[r]->text);
        if (p < 0 || p + 1 >= table->descriptorCount) continue;
        change->renumbered[p + 1] = uint16_t(r + 1);
        matched = true;
    }
    // Value columns are numbered behind the row columns on both sides. With 2 old rows and 1 new
    // row, a value that is first in both lists sets renumbered[3] to 2.
    for (uint16_t v = 0; v < newValues->itemCount; ++v) {
        const int32_t p = positionOf(was.values, newValues->items[v]->text);
        // Positions beyond the table's last column are skipped, which also keeps the index inside
        // the array.
        if (p < 0 || oldRows + p + 1 >= table->descriptorCount) continue;
        change->renumbered[oldRows + p + 1] = uint16_t(newRows->itemCount + v + 1);
        matched = true;
    }
    // A match among rows or values is needed here; the column lists are not compared.
    if (matched) {
        change->oldRows = oldRows;
        change->oldColumns = was.columns != nullptr ? was.columns->itemCount : 0;
        change->oldValues = oldValues;
    }
    return change;
}

void tfCrosstabFreeChange(TFCrosstabChange* change) {
    if (change == nullptr) return;
    // The heap is read first because the block that leads to it is freed last. The source report
    // must therefore still be alive.
    ZVHeap* heap = change->source->heap;
    for (TFAttrValue* list : {change->columns, change->rows, change->values}) tfFreeExpr(heap, list);
    zvshrPoolFree(heap, change->renumbered);
    zvshrPoolFree(heap, change);
}

// Answers the old column number for the new column k, which counts from 0 while the stored numbers
// count from 1; 0 means none.
uint16_t tfCrosstabMatchedColumn(const TFCrosstabChange& change, uint16_t k, bool value, uint16_t newRows,
                                 uint16_t newValues) {
    if (change.oldValues == 0) return 0;
    (void)newRows;
    for (uint16_t c = 1; c < change.columnCount; ++c) {
        const uint16_t v = change.renumbered[c];
        if (v == 0) continue;
        if (v == k + 1) return c;
        // Value columns repeat in groups of newValues, so a later copy finds the same old column.
        // With oldRows 2, newValues 2 and renumbered[3] = 2, k = 3 gives 4 - 2 = 2, a multiple of
        // 2, and the answer is 3. Old row columns take no part in this.
        if (value && c > change.oldRows && v < k + 1 && newValues != 0 && (k + 1 - v) % newValues == 0) return c;
    }
    return 0;
}
