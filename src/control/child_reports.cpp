/*
 * Child reports by object name (see child_reports.h). A composite report shows each
 * nested object once, on its one row: the child of that row's instance is the child,
 * made and filled when the row has none yet.
 */
#include "control/child_reports.h"

#include "control/report_entries.h"
#include "model/editor_slots.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "nested/nested_entries.h"
#include "nested/nested_records.h"
#include "nested/nested_retrieve.h"
#include "objects/edit_style.h"
#include "objects/object_lookup.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"

namespace {

constexpr uint16_t kComposite = 5;

TFReportRecord* dropDownChild(TFReportRecord* record, const TFObjectRecord* object) {
    if (object->kind != TF_OBJ_COLUMN) return nullptr;
    const auto* column = reinterpret_cast<const TFColumnRecord*>(object);
    if (!(column->editStyle & TF_STYLE_DDTF)) return nullptr;
    const TFEditorSlot* slot = tfColumnSlot(record, column);
    return slot ? slot->dropDownReport : nullptr;
}

TFReportRecord* nestedChild(TFReportRecord* record, TFObjectRecord* object) {
    const auto* nested = reinterpret_cast<const TFNestedReportRecord*>(object);
    const int32_t index = int32_t(nested->number) - 1;
    const TFDataBuffer* primary = record->table ? tfBufferByKind(record->table, TF_BUFFER_PRIMARY) : nullptr;
    // A composite report without its row is retrieved first: the row holds the child.
    if (primary && primary->rowCount() == 0) tfDoRetrieve(record, 0, nullptr);
    if (!primary || primary->rowCount() == 0) return nullptr;
    TFNestedInstance* instance = tfGetNestedChildAt(record, index, 0, object->band);
    if (!instance || !instance->child) {
        if (!tfRetrieveNestedChildren(record, object, 0, true)) return nullptr;
        instance = tfGetNestedChildAt(record, index, 0, object->band);
    }
    return instance ? instance->child : nullptr;
}

}  // namespace

TFReportRecord* tfChildReport(TFReportRecord* record, const char16_t* name) {
    TFObjectRecord* object = name ? tfFindLayoutObject(record, name) : nullptr;
    if (!object) return nullptr;
    if (object->kind == TF_OBJ_COLUMN) return dropDownChild(record, object);
    if (object->kind == TF_OBJ_REPORT && record->processing == kComposite) return nestedChild(record, object);
    return nullptr;
}

std::vector<TFDropDownChild> tfDropDownChildren(TFReportRecord* record) {
    struct Walk {
        TFReportRecord* record;
        std::vector<TFDropDownChild> found;
    } walk{record, {}};
    tfVisitLayoutObjects(
        record,
        [](TFObjectRecord* object, void* any) {
            auto* w = static_cast<Walk*>(any);
            if (TFReportRecord* child = dropDownChild(w->record, object)) w->found.push_back({object, child});
        },
        &walk);
    return walk.found;
}
