/*
 * The links between an owner and its sharers, the display slots in the owner's rows,
 * and the bodies of the row store's sharing hooks (row_sharing.h, row_hooks.h).
 */
#include "rows/row_sharing.h"

#include <algorithm>
#include <cstddef>

#include "host/shr/live_registry.h"
#include "model/editor_slots.h"
#include "model/graph_hooks.h"
#include "model/report_record.h"
#include "model/rows_changed.h"
#include "model/table_block.h"
#include "platform/controls.h"
#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "rows/data_buffer.h"
#include "rows/row_display.h"
#include "rows/row_hooks.h"
#include "rows/row_operations.h"
#include "rows/row_records.h"
#include "rows/row_removal.h"
#include "rows/table_rows.h"

namespace {

TFSharerList* sharersOf(const TFReportRecord* record) { return record->table ? record->table->sharers : nullptr; }

// The owner's buffers, as far as they exist.
template <class Visit>
void eachBuffer(TFReportRecord* owner, Visit visit) {
    for (int kind = 0; kind < 3; ++kind)
        if (TFDataBuffer* b = tfBufferByKind(owner->table, kind)) visit(b, kind);
}

// Gives one row the sharer's display record at its slot when it has none; the
// position follows the previous row's in the same slot.
void addDisplay(TFReportRecord* owner, TFDataBuffer* buffer, int kind, uint32_t index, TFReportRecord* sharer,
                uint32_t slot, uint32_t slots) {
    TFRowDisplay** displays = tfRowDisplaySlots(owner, buffer->row(index), slots);
    if (displays[slot]) return;
    const uint16_t levels = tfRowDisplayLevels(sharer);
    auto* d = static_cast<TFRowDisplay*>(zvshrPoolAlloc(sharer->heap, tfRowDisplayBytes(levels), 0));
    d->groupLevels = levels;
    d->height = tfDetailHeightPixels(sharer);
    d->record = sharer;
    if (kind == TF_BUFFER_PRIMARY && index > 0) {
        const TFRowExtra* before = tfRowExtra(buffer->cells(), buffer->row(index - 1));
        const TFRowDisplay* previous = before && before->displays ? before->displays[slot] : nullptr;
        d->position = previous ? previous->position : 0;
        if (index % uint32_t(tfRowsAcross(sharer)) == 0 || index + 1 == buffer->rowCount()) d->position += d->height;
    }
    displays[slot] = d;
}

// Widens every row's slot array to the new slot count.
void widenSlots(TFReportRecord* owner, uint32_t slots) {
    eachBuffer(owner, [&](TFDataBuffer* b, int) {
        for (uint32_t i = 0; i < b->rowCount(); ++i) {
            tfWidenRowDisplaySlots(owner->heap, b->cells(), b->row(i), slots);
        }
    });
}

// Takes the slot out of every row of the owner; the slots after it move down.
void removeSlot(TFReportRecord* owner, uint32_t slot, uint32_t slots, bool free) {
    eachBuffer(owner, [&](TFDataBuffer* b, int) {
        for (uint32_t i = 0; i < b->rowCount(); ++i) {
            TFRowExtra* extra = tfRowExtra(b->cells(), b->row(i));
            if (!extra || !extra->displays) continue;
            TFRowDisplay** displays = extra->displays;
            if (TFRowDisplay* d = displays[slot]) {
                if (free) zvshrPoolFree(d->record->heap, d);
            }
            std::copy(displays + slot + 1, displays + slots, displays + slot);
            displays[slots - 1] = nullptr;
        }
    });
}

// Every row of the owner gets the sharer's display record.
void giveDisplays(TFReportRecord* owner, TFReportRecord* sharer) {
    const uint32_t slots = tfTableRows(owner->table)->displaySlots;
    const uint32_t slot = sharer->table->ownSlot;
    eachBuffer(owner, [&](TFDataBuffer* b, int kind) {
        for (uint32_t i = 0; i < b->rowCount(); ++i) addDisplay(owner, b, kind, i, sharer, slot, slots);
    });
}

// The sharer shows the rows it has now: its groups are taken again, a shown sharer
// lays them out (its view ranges follow), its editor goes to the 0-based row (the
// last row when fewer remain; no item is current without rows or for -1), the
// scroll ends and the window repaints.
void refreshSharer(TFReportRecord* sharer, int32_t editRow) {
    TFTableBlock* table = sharer->table;
    const int32_t rows = int32_t(tfTableBufferRowCount(table, TF_BUFFER_PRIMARY));
    table->currentRow = editRow < 0 || rows == 0 ? -1 : std::min(editRow, rows - 1);
    tfRecalcAggregatesDeferred(sharer);
    if (sharer->window) tfRowsChanged(sharer);
    if (sharer->editorHooks && sharer->editorHooks->placeOnCurrentRow) sharer->editorHooks->placeOnCurrentRow(sharer);
    if (!sharer->window) return;
    SendMessageW(sharer->window, WM_VSCROLL, SB_ENDSCROLL, 0);
    InvalidateRect(sharer->window, nullptr, TRUE);
}

// Leaves query mode for the scope and returns to it on every way out.
class OutOfQueryMode {
public:
    explicit OutOfQueryMode(TFReportRecord* record) : record_(record) {
        switched_ = (record->state1 & TF_STATE1_QUERYMODE) != 0;
        record->state1 &= ~TF_STATE1_QUERYMODE;
    }
    ~OutOfQueryMode() {
        if (switched_) record_->state1 |= TF_STATE1_QUERYMODE;
    }
    OutOfQueryMode(const OutOfQueryMode&) = delete;
    OutOfQueryMode& operator=(const OutOfQueryMode&) = delete;

private:
    TFReportRecord* record_;
    bool switched_;
};

void leaveOwner(TFReportRecord* owner, TFReportRecord* sharer, bool free) {
    TFSharerList* list = owner->table->sharers;
    auto at = std::find(list->reports.begin(), list->reports.end(), sharer);
    if (at == list->reports.end()) return;
    TFTableRows* store = tfTableRows(owner->table);
    // The children the sharer made for the owner's rows hang on its display records.
    if (sharer->state2 & TF_STATE2_NESTED) tfDiscardNestedInstances(sharer);
    removeSlot(owner, sharer->table->ownSlot, store->displaySlots, free);
    list->reports.erase(at);
    // The link goes in any case, so that nothing of the sharer reaches a freed owner.
    TFTableBlock* table = sharer->table;
    table->rows = table->ownRows;
    table->ownRows = nullptr;
    table->owner = nullptr;
    table->ownSlot = 0;
    refreshSharer(sharer, -1);
    store->displaySlots = uint32_t(list->reports.size()) + 1;
    for (size_t i = 0; i < list->reports.size(); ++i) list->reports[i]->table->ownSlot = uint16_t(i + 1);
    if (list->reports.empty()) {
        delete list;
        owner->table->sharers = nullptr;
    }
}

}  // namespace

bool tfIsDataShared(const TFReportRecord* record) { return record && record->table && record->table->owner; }

TFReportRecord* tfRowsOwner(TFReportRecord* record) {
    return tfIsDataShared(record) ? record->table->owner : record;
}

int16_t tfShareRows(TFReportRecord* owner, TFReportRecord* sharer) {
    if (!owner || !sharer || !owner->table || !sharer->table) return TF_SHARE_REFUSED;
    // The owner is replaced first: asked to share its own sharer's rows, a report
    // must not become its own sharer.
    owner = tfRowsOwner(owner);
    // A nested child's rows are lent to it row by row from its parent's instances, so
    // it can neither lend its rows nor show another report's in their place.
    if (owner == sharer || ((owner->state2 | sharer->state2) & TF_STATE2_NESTED_CHILD)) return TF_SHARE_REFUSED;
    if (!tfTablesHaveSameColumns(owner->table, sharer->table)) return TF_SHARE_REFUSED;
    if (sharer->table->owner == owner) return TF_SHARE_OK;
    OutOfQueryMode ownerMode(owner);
    // A sharer leaves query mode for good.
    sharer->state1 &= ~TF_STATE1_QUERYMODE;
    tfEndDataSharing(sharer);
    if (!tfTableRowsOf(owner) || !tfTableRowsOf(sharer)) return TF_SHARE_REFUSED;
    tfDiscardAllRows(sharer);

    if (!owner->table->sharers) owner->table->sharers = new TFSharerList;
    TFSharerList* list = owner->table->sharers;
    list->reports.push_back(sharer);
    TFTableRows* store = tfTableRows(owner->table);
    store->displaySlots = uint32_t(list->reports.size()) + 1;
    widenSlots(owner, store->displaySlots);
    TFTableBlock* table = sharer->table;
    table->ownRows = table->rows;
    table->rows = store;
    table->owner = owner;
    table->ownSlot = uint16_t(list->reports.size());
    giveDisplays(owner, sharer);
    // The sharer's graphs were made from the rows it had.
    tfDestroyRowGraphs(sharer);
    refreshSharer(sharer, 0);
    return TF_SHARE_OK;
}

int16_t tfEndDataSharing(TFReportRecord* record) {
    if (!record || !record->table) return 0;
    OutOfQueryMode mode(record);
    if (record->table->sharers) tfEndSharing(record, record, true);
    if (TFReportRecord* owner = record->table->owner) {
        OutOfQueryMode ownerMode(owner);
        tfEndSharing(owner, record, true);
        tfDestroyRowGraphs(record);
    }
    return 0;
}

void tfEndSharing(TFReportRecord* owner, TFReportRecord* sharer, bool free) {
    if (!owner || !sharersOf(owner)) return;
    if (owner == sharer) {
        while (TFSharerList* list = sharersOf(owner)) leaveOwner(owner, list->reports.front(), free);
    } else {
        leaveOwner(owner, sharer, free);
    }
    tfRecalcAggregatesDeferred(owner);
}

void tfRebindAllSharers(TFReportRecord* owner) {
    TFSharerList* list = sharersOf(owner);
    if (!list) return;
    const uint32_t slots = tfTableRows(owner->table)->displaySlots;
    eachBuffer(owner, [&](TFDataBuffer* b, int) {
        for (uint32_t i = 0; i < b->rowCount(); ++i) {
            if (tfHeldRowDisplaySlots(b->cells().side->Find(b->row(i)->trailer.id))) continue;
            tfRowDisplaySlots(owner, b->row(i), slots);
        }
    });
    // A refresh runs the host's code (the editor's events): the list may change.
    const std::vector<TFReportRecord*> sharers = list->reports;
    for (TFReportRecord* sharer : sharers) {
        if (!zvshrLiveContains(sharer) || sharer->table->owner != owner) continue;
        giveDisplays(owner, sharer);
        // The editor stays on its row while the rows reach it, else it goes to the first.
        refreshSharer(sharer, std::max(sharer->table->currentRow, 0));
    }
}

void tfDiscardSharersNestedInstances(TFReportRecord* owner) {
    if (TFSharerList* list = sharersOf(owner))
        for (TFReportRecord* sharer : list->reports)
            if (sharer->state2 & TF_STATE2_NESTED) tfDiscardNestedInstances(sharer);
}

int tfAcceptTextInSharers(TFReportRecord* owner) {
    TFSharerList* list = owner ? sharersOf(owner) : nullptr;
    if (!list) return 1;
    // An accept runs the host's events, which may end sharing or free a sharer.
    const std::vector<TFReportRecord*> sharers = list->reports;
    for (TFReportRecord* sharer : sharers)
        if (zvshrLiveContains(sharer) && !tfAcceptText(sharer)) return 0;
    return 1;
}

// The sharing hooks of the row store (row_hooks.h).

void tfNotifySharers(TFReportRecord* record, int) {
    if (!record || !sharersOf(record)) return;
    OutOfQueryMode mode(record);
    tfRebindAllSharers(record);
}

bool tfHasSharers(const TFTableBlock* table) { return table && table->sharers; }
