/*
 * Keeping and putting back a column sheet's places (see sheet_places.h).
 */
#include "paint/sheet_places.h"

#include <algorithm>

#include "expr/attr_value.h"
#include "host/shr/heap.h"
#include "model/report_record.h"
#include "paint/column_sheet.h"
#include "paint/layout/object_bounds.h"

template <typename Visit>
void TFSheetPlaces::EachLength(TFReportRecord* record, Visit visit) {
    const TFSpreadSheet* sheet = record->spreadSheet;
    if (!sheet) return;
    for (uint16_t i = 0; i < sheet->count; ++i) {
        const TFSpreadSheetEntry& entry = sheet->entries[i];
        for (uint16_t k = 0; k < entry.stackCount; ++k) {
            TFObjectRecord* object = entry.stack[k];
            TFObjectBoundSlots slots;
            if (!tfObjectBoundSlots(object, &slots)) continue;
            for (TFAttrValue** slot : {slots.x, slots.width})
                if (slot && *slot) visit(object, *slot);
        }
    }
}

TFSheetPlaces::TFSheetPlaces(TFReportRecord* record) : record_(record) {
    const TFSpreadSheet* sheet = record->spreadSheet;
    if (!sheet) return;
    hadSheet_ = true;
    gridWidth_ = record->gridWidth;
    for (uint16_t i = 0; i < sheet->count; ++i) order_.push_back(sheet->entries[i].column);
    EachLength(record, [this](TFObjectRecord* object, TFAttrValue* attr) {
        kept_.push_back({object, attr, attr->constant.whole, attr->cached.whole, attr->text ? attr->text : u"",
                         attr->text != nullptr});
    });
}

bool TFSheetPlaces::Restore() const {
    TFSpreadSheet* sheet = record_->spreadSheet;
    if (!hadSheet_ || !sheet) return false;
    bool cameMeanwhile = false;
    EachLength(record_, [&](TFObjectRecord* object, TFAttrValue* attr) {
        const auto at = std::find_if(kept_.begin(), kept_.end(),
                                     [&](const Kept& k) { return k.object == object && k.attr == attr; });
        if (at == kept_.end()) {
            cameMeanwhile = true;
            return;
        }
        attr->constant.whole = at->constant;
        attr->cached.whole = at->cached;
        if (attr->text) zvshrPoolFree(record_->heap, attr->text);
        attr->text = at->hasText ? zvshrPoolStrDup(record_->heap, at->text.c_str(), 0) : nullptr;
    });
    // Columns kept go back in their order; one that came meanwhile goes after them.
    auto rank = [this](const TFSpreadSheetEntry& entry) {
        return size_t(std::find(order_.begin(), order_.end(), entry.column) - order_.begin());
    };
    std::stable_sort(sheet->entries, sheet->entries + sheet->count,
                     [&](const TFSpreadSheetEntry& a, const TFSpreadSheetEntry& b) { return rank(a) < rank(b); });
    record_->gridWidth = gridWidth_;
    ++record_->objectGeneration;   // x and width changed under the objects' neighbours
    if (cameMeanwhile) sheet->LayoutColumns(false);
    return true;
}
