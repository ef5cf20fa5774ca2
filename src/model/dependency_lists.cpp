/*
 * The dependency lists' entries: made, merged at the head and unlinked on the report
 * heap (see dependency_lists.h).
 */
#include "model/dependency_lists.h"

#include <cstring>
#include <initializer_list>
#include <new>
#include <vector>

#include "host/shr/heap.h"
#include "model/editor_slots.h"
#include "model/report_record.h"
#include "model/table_block.h"

TFDependencyLists* tfDependencyListsOf(TFReportRecord* record, bool make) {
    if (!record) return nullptr;
    if (!record->dependencies && make) {
        auto* lists = static_cast<TFDependencyLists*>(zvshrPoolAlloc(record->heap, sizeof(TFDependencyLists), 0));
        if (!lists) throw std::bad_alloc();
        std::memset(lists, 0, sizeof *lists);
        record->dependencies = lists;
    }
    return record->dependencies;
}

TFDependencyEntry** tfColumnDependents(TFReportRecord* record, uint16_t column, bool make) {
    TFDependencyLists* lists = tfDependencyListsOf(record, make);
    if (!lists || column == 0) return nullptr;
    if (column >= lists->columnCount) {
        if (!make) return nullptr;
        // Columns added at run time take new heads; the old ones keep their lists.
        const uint16_t count = uint16_t(column + 1);
        void* grown = zvshrPoolRealloc(record->heap, lists->columns, count * sizeof(TFDependencyEntry*), 0);
        if (!grown) throw std::bad_alloc();
        lists->columns = static_cast<TFDependencyEntry**>(grown);
        for (uint16_t i = lists->columnCount; i < count; ++i) lists->columns[i] = nullptr;
        lists->columnCount = count;
    }
    return &lists->columns[column];
}

void tfAddDependency(TFReportRecord* record, TFDependencyEntry** head, TFObjectRecord* object, uint16_t flags,
                     uint16_t column) {
    if (!head || !object) return;
    // An expression reading one value many times costs one entry.
    if (*head && (*head)->object == object) {
        (*head)->flags |= flags;
        return;
    }
    auto* entry = static_cast<TFDependencyEntry*>(zvshrPoolAlloc(record->heap, sizeof(TFDependencyEntry), 0));
    if (!entry) throw std::bad_alloc();
    entry->next = *head;
    entry->previous = nullptr;
    entry->object = object;
    entry->column = column;
    entry->flags = flags;
    if (*head) (*head)->previous = entry;
    *head = entry;
}

namespace {

void unlinkObject(TFReportRecord* record, TFDependencyEntry** head, const TFObjectRecord* object) {
    for (TFDependencyEntry* entry = *head; entry;) {
        TFDependencyEntry* next = entry->next;
        if (entry->object == object) {
            if (entry->previous) entry->previous->next = next;
            else *head = next;
            if (next) next->previous = entry->previous;
            zvshrPoolFree(record->heap, entry);
        }
        entry = next;
    }
}

}  // namespace

void tfUnregisterObjectDependencies(TFReportRecord* record, TFObjectRecord* object) {
    TFDependencyLists* lists = tfDependencyListsOf(record, false);
    if (!lists || !object) return;
    for (TFDependencyEntry** head : {&lists->rows, &lists->scroll, &lists->timer, &lists->currentRow})
        unlinkObject(record, head, object);
    for (uint16_t c = 1; c < lists->columnCount; ++c) unlinkObject(record, &lists->columns[c], object);
}

std::vector<TFReportRecord*> tfReportsShowingRows(TFReportRecord* record) {
    // The item shows in every report that shows these rows: their owner and its
    // sharers, whose primary rows are the same.
    TFReportRecord* owner = record->table && record->table->owner ? record->table->owner : record;
    std::vector<TFReportRecord*> showing{owner};
    if (owner->table && owner->table->sharers)
        showing.insert(showing.end(), owner->table->sharers->reports.begin(), owner->table->sharers->reports.end());
    return showing;
}

void tfItemChangedIn(const std::vector<TFReportRecord*>& showing, int32_t row, uint16_t column,
                     const TFReportRecord* editing) {
    for (TFReportRecord* report : showing) {
        if (report != editing && report->editorHooks && report->editorHooks->itemChanged)
            report->editorHooks->itemChanged(report, row, column);
        tfShowItemChange(report, row, column);
    }
}

namespace {

// Whether a sparse object is among what reads the column (head: its dependents, null
// for none): a sparse column object of it (or of a computed column reading it), or a
// sparse computed field whose expression reads it. Without the lists made any may.
bool sparseObjectReads(TFReportRecord* report, TFDependencyEntry* const* head) {
    if (!tfDependencyListsOf(report, false)) return true;
    for (TFDependencyEntry* entry = head ? *head : nullptr; entry; entry = entry->next)
        for (uint32_t i = 0; i < report->sparseCount; ++i)
            if (report->sparseObjects[i] == entry->object) return true;
    return false;
}

}  // namespace

void tfShowItemChange(TFReportRecord* report, int32_t row, uint16_t column) {
    TFDependencyEntry** head = tfColumnDependents(report, column, false);
    if (head) tfInvalidateDependents(report, *head, row);
    // What the next row leaves out depends on this one.
    if (report->sparseCount && sparseObjectReads(report, head)) tfInvalidateRowAndNext(report, row);
    tfRelayoutAfterItemChange(report, row, column);
}

void tfItemChanged(TFReportRecord* record, int32_t row, uint16_t column, const TFReportRecord* editing) {
    // The list is taken first: an editor reloaded or a layout pass must not see it
    // change under the walk.
    tfItemChangedIn(tfReportsShowingRows(record), row, column, editing);
}

void tfInvalidateColumnDependents(TFReportRecord* record) {
    const TFDependencyLists* lists = tfDependencyListsOf(record, false);
    if (!lists) return;
    for (uint16_t c = 1; c < lists->columnCount; ++c) tfInvalidateDependents(record, lists->columns[c], -1);
}
