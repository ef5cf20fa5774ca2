/*
 * The nested link and the per-row child entries (nested_entries.h). A row's entry
 * hangs from the report's display record of the row; entries and instance arrays are
 * blocks of the report's heap.
 */
#include "nested/nested_entries.h"

#include <new>

#include "host/shr/heap.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/nested_hooks.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/row_display.h"
#include "rows/row_hooks.h"
#include "rows/table_rows.h"

// Finds and keeps the child instances that a report's primary rows show, and the link that ties a
// child report to its parent. A lookup goes from the band to a slot, from the row through its
// display record to an entry, and from the entry's slot to an array with a place per object.
// Growing an array and storing it in its slot are separate steps, in that order. Entries, arrays
// and object states are blocks of the report's heap, while the link comes from plain new.
TFNestedLink* tfNestedLinkOf(const TFReportRecord* record) { return record ? record->nestedLink : nullptr; }

TFNestedLink* tfNestedLinkMake(TFReportRecord* record) {
    if (!record->nestedLink) record->nestedLink = new TFNestedLink;
    return record->nestedLink;
}

// Clearing the field makes a second call harmless and lets tfNestedLinkMake start a new link.
void tfNestedLinkFree(TFReportRecord* record) {
    delete record->nestedLink;
    record->nestedLink = nullptr;
}

// Without a link or a root in it the record answers for itself, so the result is null just when
// the record is null.
TFReportRecord* tfNestedRoot(TFReportRecord* record) {
    const TFNestedLink* link = tfNestedLinkOf(record);
    return link && link->root ? link->root : record;
}

// The state bit alone is not enough: the link must also name a parent, so callers may follow
// nestedLink->parent once this answers true.
bool tfIsNestedChild(const TFReportRecord* record) {
    return record && (record->state2 & TF_STATE2_NESTED_CHILD) && record->nestedLink && record->nestedLink->parent;
}

// For a record that is no bound child the answer is null and *row keeps its old value.
static TFReportRecord* parentRow(const TFReportRecord* record, int32_t* row) {
    if (!tfIsNestedChild(record)) return nullptr;
    if (row) *row = record->nestedLink->boundRow;
    return record->nestedLink->parent;
}

// Bands are matched by address. All header bands share one slot, as do the headers of all groups
// and the trailers of all groups, so a slot does not tell two groups apart. When code is given it
// is written on every path, also for a null band.
int tfNestedSlotOfBand(const TFReportRecord* record, const TFBandRecord* band, uint16_t* code) {
    struct Found {
        int slot;
        uint16_t code;
    };
    auto answer = [&](Found f) {
        if (code) *code = f.code;
        return f.slot;
    };
    if (!band) return answer({-1, TF_NBAND_NONE});
    if (band == record->detailBand) return answer({TF_NSLOT_DETAIL, TF_NBAND_DETAIL});
    if (band == record->footerBand) return answer({TF_NSLOT_FOOTER, TF_NBAND_FOOTER});
    if (band == record->summaryBand) return answer({TF_NSLOT_SUMMARY, TF_NBAND_SUMMARY});
    if (band == record->backgroundBand) return answer({TF_NSLOT_BACKGROUND, TF_NBAND_BACKGROUND});
    if (band == record->foregroundBand) return answer({TF_NSLOT_FOREGROUND, TF_NBAND_FOREGROUND});
    for (const TFBandRecord* b = record->headerBands; b; b = b->next)
        if (b == band) return answer({TF_NSLOT_HEADER, TF_NBAND_HEADER});
    for (const TFGroupRecord* g = record->groups; g; g = g->next) {
        if (g->header == band) return answer({TF_NSLOT_GROUP_HEADERS, TF_NBAND_GROUP_HEADER});
        if (g->trailer == band) return answer({TF_NSLOT_GROUP_TRAILERS, TF_NBAND_GROUP_TRAILER});
    }
    return answer({-1, TF_NBAND_NONE});
}

namespace {

TFRow* primaryRow(const TFReportRecord* record, int32_t row) {
    const TFDataBuffer* primary = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
    // The sign is tested before the cast, which would turn row -1 into 4294967295.
    if (!primary || row < 0 || uint32_t(row) >= primary->rowCount() || !primary->rows()) return nullptr;
    return primary->row(uint32_t(row));
}

TFRowChildEntry* entryOf(TFReportRecord* record, TFRow* row, bool create) {
    if (!create) {
        const TFRowDisplay* display = tfRowDisplayOf(record, row);
        return display ? static_cast<TFRowChildEntry*>(display->nested) : nullptr;
    }
    TFRowDisplay* display = tfMakeRowDisplay(record, row);
    if (!display->nested) {
        // The entry is built inside a heap block, so it goes back with zvshrPoolFree, as
        // clearRowEntries does, and not with delete.
        void* block = zvshrPoolAlloc(record->heap, sizeof(TFRowChildEntry), 0);
        display->nested = new (block) TFRowChildEntry;
    }
    return static_cast<TFRowChildEntry*>(display->nested);
}

// The struct already holds one element: count 4 adds three pointers, counts 0 and 1 add none.
size_t arrayBytes(int32_t count) {
    return sizeof(TFNestedInstanceArray) + sizeof(TFNestedInstance*) * size_t(count > 1 ? count - 1 : 0);
}

}  // namespace

int tfGetRowChildEntry(TFReportRecord* record, const TFBandRecord* band, int32_t row, TFNestedInstanceArray** out,
                       bool create) {
    *out = nullptr;
    TFRow* r = record ? primaryRow(record, row) : nullptr;
    const int slot = record ? tfNestedSlotOfBand(record, band) : -1;
    if (!r || slot < 0) return 0;
    TFRowChildEntry* entry = entryOf(record, r, create);
    if (!entry) return 0;
    *out = entry->slots[slot];
    return 1;
}

// A missing row also answers 1, before an entry is made. The slot's former pointer is overwritten
// without being freed.
uint16_t tfSetNestedChildValue(TFReportRecord* record, const TFBandRecord* band, int32_t row,
                               TFNestedInstanceArray* array) {
    uint16_t code = TF_NBAND_NONE;
    const int slot = tfNestedSlotOfBand(record, band, &code);
    TFRow* r = primaryRow(record, row);
    if (slot < 0 || !r) return 1;
    entryOf(record, r, true)->slots[slot] = array;
    return code;
}

// Index 3 on an array of 2 gives count 4 with elements 2 and 3 null. The row's slot is not updated
// here: the answered pointer must be stored with tfSetNestedChildValue.
TFNestedInstanceArray* tfGrowInstanceArray(TFReportRecord* record, TFNestedInstanceArray* array, uint16_t index) {
    const int32_t count = array ? array->count : 0;
    if (count > index) return array;
    // The heap zero-fills the grown part: the new elements are null.
    auto* grown = static_cast<TFNestedInstanceArray*>(zvshrPoolRealloc(record->heap, array, arrayBytes(index + 1), 0));
    grown->count = index + 1;
    return grown;
}

TFNestedInstance* tfGetNestedChildAt(TFReportRecord* record, int32_t index, int32_t row, const TFBandRecord* band) {
    TFNestedInstanceArray* array = nullptr;
    if (row < 0 || index < 0 || !tfGetRowChildEntry(record, band, row, &array, false) || !array) return nullptr;
    // An object sits one element past its 0-based index: index 0 is items[1] and needs a count of
    // at least 2.
    if (array->count <= index + 1) return nullptr;
    return array->items[index + 1];
}

// The state is made on first use and hangs from the object's child field. releaseObject frees it
// to the heap of the record it is given, so that must be the same parent.
TFNestedObjectState* tfNestedObjectStateOf(TFReportRecord* parent, TFObjectRecord* object) {
    auto* r = reinterpret_cast<TFNestedReportRecord*>(object);
    if (!r->child) {
        void* block = zvshrPoolAlloc(parent->heap, sizeof(TFNestedObjectState), 0);
        r->child = new (block) TFNestedObjectState;
    }
    return static_cast<TFNestedObjectState*>(r->child);
}

namespace {

// Placed for the layers below when the engine is loaded (model/nested_hooks.h).
const bool parentRowPlaced = [] {
    tfPlacedNestedHooks().parentRow = parentRow;
    return true;
}();

} // namespace
