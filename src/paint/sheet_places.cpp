/*
 * Keeping and putting back a column sheet's places (see sheet_places.h).
 */
#include "paint/sheet_places.h"

#include <algorithm>

#include "base/units.h"
#include "expr/attr_value.h"
#include "host/shr/heap.h"
#include "model/report_record.h"
#include "paint/column_sheet.h"
#include "paint/grid_style.h"
#include "paint/layout/layout_scale.h"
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
            if (slots.x && *slots.x) visit(object, *slots.x, false);
            if (slots.width && *slots.width) visit(object, *slots.width, true);
        }
    }
}

TFSheetPlaces::TFSheetPlaces(TFReportRecord* record) : record_(record) {
    const TFSpreadSheet* sheet = record->spreadSheet;
    if (!sheet) return;
    hadSheet_ = true;
    gridWidth_ = record->gridWidth;
    for (uint16_t i = 0; i < sheet->count; ++i) order_.push_back(sheet->entries[i].column);
    EachLength(record, [this](TFObjectRecord* object, TFAttrValue* attr, bool isWidth) {
        kept_.push_back({object, attr, attr->constant.whole, attr->cached.whole, attr->text ? attr->text : u"",
                         attr->text != nullptr, isWidth, 0});
    });
}

bool TFSheetPlaces::Restore() const {
    TFSpreadSheet* sheet = record_->spreadSheet;
    if (!hadSheet_ || !sheet) return false;
    bool cameMeanwhile = false;
    const TFUnitScale scale = tfPaintScale(record_);
    EachLength(record_, [&](TFObjectRecord* object, TFAttrValue* attr, bool) {
        const Kept* at = KeptFor(object, attr);
        if (!at) {
            cameMeanwhile = true;
            return;
        }
        attr->constant.whole = at->constant;
        attr->cached.whole = at->cached;
        if (attr->text) zvshrPoolFree(record_->heap, attr->text);
        attr->text = at->hasText ? zvshrPoolStrDup(record_->heap, at->text.c_str(), 0) : nullptr;
        // The user's width, as the drag wrote it: a constant.
        if (at->grownUnits)
            tfWriteConstantLength(record_, attr, tfUnitsToPixelsX(scale, std::max(at->constant + at->grownUnits, 0)));
    });
    // Columns kept go back in their order; one that came meanwhile goes after them.
    auto rank = [this](const TFSpreadSheetEntry& entry) {
        return size_t(std::find(order_.begin(), order_.end(), entry.column) - order_.begin());
    };
    std::stable_sort(sheet->entries, sheet->entries + sheet->count,
                     [&](const TFSpreadSheetEntry& a, const TFSpreadSheetEntry& b) { return rank(a) < rank(b); });
    // A column the user widened pushes the columns after it, as the drag did, so that
    // each stacked object spans the same columns when the sheet is laid out again.
    int32_t shift = 0;
    for (uint16_t i = 0; changedByUser_ && i < sheet->count; ++i) {
        const TFSpreadSheetEntry& entry = sheet->entries[i];
        TFGridStyleService(record_).ShiftColumns(shift, i, i + 1);
        const auto head = std::find_if(kept_.begin(), kept_.end(),
                                       [&](const Kept& k) { return k.object == entry.column && k.isWidth; });
        if (head != kept_.end() && head->grownUnits)
            shift += tfUnitsToPixelsX(scale, std::max(head->constant + head->grownUnits, 0)) -
                     tfUnitsToPixelsX(scale, head->constant);
    }
    record_->gridWidth = gridWidth_;
    ++record_->objectGeneration;   // x and width changed under the objects' neighbours
    if (cameMeanwhile || changedByUser_) sheet->LayoutColumns(false);
    return true;
}

const TFSheetPlaces::Kept* TFSheetPlaces::KeptFor(const TFObjectRecord* object, const TFAttrValue* attr) const {
    const auto at =
        std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.object == object && k.attr == attr; });
    return at == kept_.end() ? nullptr : &*at;
}

void TFSheetPlaces::TakeUserChange(const TFSheetPlaces& before) {
    const TFSpreadSheet* sheet = record_->spreadSheet;
    if (!hadSheet_ || !sheet) return;
    for (Kept& kept : kept_) {
        if (!kept.isWidth) continue;
        const Kept* then = before.KeptFor(kept.object, kept.attr);
        if (!then || kept.attr->constant.whole == then->constant) continue;
        kept.grownUnits += kept.attr->constant.whole - then->constant;
        changedByUser_ = true;
    }
    std::vector<const TFObjectRecord*> order;
    for (uint16_t i = 0; i < sheet->count; ++i) order.push_back(sheet->entries[i].column);
    if (order != before.order_) {
        order_ = std::move(order);
        changedByUser_ = true;
    }
}
