/*
 * What goes when a parent's rows go (the row store's hooks tfDiscardNestedInstances
 * and tfReleaseNestedLink) or one of its nested objects leaves it
 * (tfReleaseNestedObject): the instances of those rows or of that object with their
 * child rows, the outermost report's entries of them, and each child, with its
 * window, once no instance shows it.
 */
#include <unordered_set>
#include <vector>

#include "host/shr/heap.h"
#include "model/child_report_calls.h"
#include "model/nested_hooks.h"
#include "model/nested_release.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "nested/nested_binding.h"
#include "nested/nested_entries.h"
#include "platform/window.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/row_display.h"
#include "rows/row_hooks.h"
#include "rows/table_rows.h"

namespace {

// Calls `visit` with the display record and entry of every row of every buffer that
// holds one.
template <class Visit>
void forEachRowEntry(TFReportRecord* record, Visit visit) {
    for (int kind : {TF_BUFFER_PRIMARY, TF_BUFFER_DELETE, TF_BUFFER_FILTER}) {
        const TFDataBuffer* buffer = tfBufferByKind(record->table, kind);
        if (!buffer || !buffer->rows()) continue;
        for (uint32_t i = 0; i < buffer->rowCount(); ++i) {
            TFRow* row = buffer->row(i);
            TFRowDisplay* display = row ? tfRowDisplayOf(record, row) : nullptr;
            if (auto* entry = display ? static_cast<TFRowChildEntry*>(display->nested) : nullptr) visit(display, entry);
        }
    }
}

// The entries hung on the rows of every buffer go: their arrays name instances that
// are freed next.
void clearRowEntries(TFReportRecord* record) {
    forEachRowEntry(record, [&](TFRowDisplay* display, TFRowChildEntry* entry) {
        for (TFNestedInstanceArray* array : entry->slots)
            if (array) zvshrPoolFree(record->heap, array);
        zvshrPoolFree(record->heap, entry);
        display->nested = nullptr;
    });
}

void freeInstance(TFNestedInstance* instance) {
    delete instance->primary;
    delete instance->filter;
    delete instance->deleted;
    delete instance;
}

void destroyChild(TFReportRecord* child) {
    if (child->window && IsWindow(child->window)) DestroyWindow(child->window);
    else tfReleaseChildReport(child);
}

// The rows the record's buffers hold now: for a child, those of the instance it is
// bound to.
std::unordered_set<const TFRow*> rowsHeld(const TFReportRecord* record) {
    std::unordered_set<const TFRow*> rows;
    for (int kind : {TF_BUFFER_PRIMARY, TF_BUFFER_DELETE, TF_BUFFER_FILTER}) {
        const TFDataBuffer* buffer = tfBufferByKind(record->table, kind);
        if (!buffer || !buffer->rows()) continue;
        for (uint32_t i = 0; i < buffer->rowCount(); ++i) rows.insert(buffer->row(i));
    }
    return rows;
}

// The instances go with their child rows, the outermost report's entries of them,
// and each child no kept instance shows, with its window.
void discard(TFReportRecord* record, const std::vector<TFNestedInstance*>& instances) {
    TFNestedLink* link = tfNestedLinkOf(record);
    std::unordered_set<TFNestedInstance*> gone(instances.begin(), instances.end());
    if (TFNestedLink* rootLink = tfNestedLinkOf(tfNestedRoot(record))) {
        for (auto it = rootLink->objects.begin(); it != rootLink->objects.end();)
            it = gone.count(it->second.first) ? rootLink->objects.erase(it) : std::next(it);
    }
    std::vector<TFReportRecord*> children;
    for (TFNestedInstance* instance : instances) {
        TFReportRecord* child = instance->child;
        if (child) {
            TFNestedReport guard;
            if (guard.BindInstance(record, instance)) guard.DiscardChildRows();
            bool seen = false;
            for (TFReportRecord* c : children) seen = seen || c == child;
            if (!seen) children.push_back(child);
        }
        freeInstance(instance);
    }
    // A child goes with the last instance that shows it.
    for (TFReportRecord* child : children) {
        bool shown = false;
        for (const TFNestedInstance* instance : link->instances) shown = shown || instance->child == child;
        if (!shown) destroyChild(child);
    }
}

// Takes the instances that `goes` picks out of the record's list.
template <class Goes>
std::vector<TFNestedInstance*> takeInstances(TFNestedLink* link, Goes goes) {
    std::vector<TFNestedInstance*> taken, kept;
    for (TFNestedInstance* instance : link->instances) (goes(instance) ? taken : kept).push_back(instance);
    link->instances.swap(kept);
    return taken;
}

// Discards the instances of the record's rows: of the rows it holds now, or with
// every all of them (at its release, when rows already gone may have left some).
void discardInstances(TFReportRecord* record, bool every) {
    TFNestedLink* link = tfNestedLinkOf(record);
    if (!link || link->instances.empty()) return;
    const std::unordered_set<const TFRow*> held = every ? std::unordered_set<const TFRow*>() : rowsHeld(record);
    const std::vector<TFNestedInstance*> instances =
        takeInstances(link, [&](const TFNestedInstance* i) { return every || held.count(i->parentRowRecord); });
    if (instances.empty()) return;
    clearRowEntries(record);
    discard(record, instances);
}

// The rows' instance arrays stop naming the instances of the object.
void clearObjectSlots(TFReportRecord* record, const TFObjectRecord* object) {
    forEachRowEntry(record, [&](TFRowDisplay*, TFRowChildEntry* entry) {
        for (TFNestedInstanceArray* array : entry->slots)
            for (int32_t n = 0; array && n < array->count; ++n)
                if (array->items[n] && array->items[n]->object == object) array->items[n] = nullptr;
    });
}

}  // namespace

static void discardRowInstances(TFReportRecord* record) { discardInstances(record, false); }

static void releaseObject(TFReportRecord* record, TFObjectRecord* object) {
    if (!record || !object || object->kind != TF_OBJ_REPORT) return;
    auto* nested = reinterpret_cast<TFNestedReportRecord*>(object);
    if (TFNestedLink* link = tfNestedLinkOf(record)) {
        const std::vector<TFNestedInstance*> instances =
            takeInstances(link, [&](const TFNestedInstance* i) { return i->object == object; });
        clearObjectSlots(record, object);
        discard(record, instances);
    }
    if (auto* state = static_cast<TFNestedObjectState*>(nested->child)) {
        state->~TFNestedObjectState();
        zvshrPoolFree(record->heap, state);
        nested->child = nullptr;
    }
}

static void releaseLink(TFReportRecord* record) {
    discardInstances(record, true);
    tfNestedLinkFree(record);
}

namespace {

// Placed for the layers below when the engine is loaded (model/nested_hooks.h).
const bool cleanupPlaced = [] {
    TFNestedHooks& hooks = tfPlacedNestedHooks();
    hooks.discardInstances = discardRowInstances;
    hooks.releaseLink = releaseLink;
    hooks.releaseObject = releaseObject;
    return true;
}();

} // namespace
