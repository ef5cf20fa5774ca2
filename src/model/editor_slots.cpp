/*
 * The report's editor slot table and its index-checked reads (editor_slots.h).
 */
#include "model/editor_slots.h"

#include "host/shr/mask_object.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "platform/gdi.h"
#include "platform/ink_edit.h"

// Finds, creates and frees the slot table that hangs on a report record. Lookups treat a free slot
// like a bad index and answer null. The pointer they return points into a vector, so it must not
// be kept across a change that adds slots.
TFEditorSlot* tfEditorSlot(TFReportRecord* record, int32_t index) {
    if (!record || !record->editorSlots || index < 0) return nullptr;
    std::vector<TFEditorSlot>& slots = record->editorSlots->slots;
    if (size_t(index) >= slots.size() || slots[size_t(index)].useCount <= 0) return nullptr;
    return &slots[size_t(index)];
}

TFEditorSlot* tfColumnSlot(TFReportRecord* record, const TFColumnRecord* column) {
    return column ? tfEditorSlot(record, column->editorSlot) : nullptr;
}

TFEditorSlots& tfEditorSlots(TFReportRecord* record) {
    if (!record->editorSlots) record->editorSlots = new TFEditorSlots;
    return *record->editorSlots;
}

void tfReleaseEditorSlots(TFReportRecord* record) {
    if (!record->editorSlots) return;
    // The walk ignores use counts, so whatever a free slot still holds is released too.
    for (TFEditorSlot& slot : record->editorSlots->slots) {
        if (slot.brush) DeleteObject(slot.brush);
        if (slot.font) DeleteObject(slot.font);
        if (slot.maskObject) zvshrMaskObjectDestroy(slot.maskObject);
        delete slot.inkControl;
    }
    delete record->editorSlots;
    // With the pointer cleared, a second release does nothing and tfEditorSlots can make a new
    // table.
    record->editorSlots = nullptr;
}
