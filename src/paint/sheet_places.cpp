/*
 * Keeping and putting back a column sheet's places (see sheet_places.h).
 */
#include "paint/sheet_places.h"

#include <algorithm>
#include <string_view>

#include "base/units.h"
#include "expr/attr_value.h"
#include "host/shr/heap.h"
#include "model/paint_hooks.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/sheet_change_scope.h"
#include "paint/column_sheet.h"
#include "paint/grid_style.h"
#include "paint/layout/layout_scale.h"
#include "paint/layout/object_bounds.h"
#include "paint/paint_service.h"

namespace {

// The expression part of a length's text: from its tab on (empty for a constant).
std::u16string_view expressionOf(std::u16string_view text) {
    const size_t tab = text.find(u'\t');
    return tab == std::u16string_view::npos ? std::u16string_view() : text.substr(tab);
}

} // namespace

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
            if (slots.x && *slots.x) visit(object, slots.x, false);
            if (slots.width && *slots.width) visit(object, slots.width, !slots.line);
        }
    }
}

TFSheetPlaces::TFSheetPlaces(TFReportRecord* record) : record_(record) {
    const TFSpreadSheet* sheet = record->spreadSheet;
    if (!sheet) return;
    hadSheet_ = true;
    gridWidth_ = record->gridWidth;
    for (uint16_t i = 0; i < sheet->count; ++i) order_.push_back(sheet->entries[i].column);
    EachLength(record, [this](TFObjectRecord* object, TFAttrValue** slot, bool isWidth) {
        const TFAttrValue* attr = *slot;
        kept_.push_back({object, slot, attr->constant.whole, attr->cached.whole, attr->text ? attr->text : u"",
                         attr->text != nullptr, isWidth, 0});
    });
}

bool TFSheetPlaces::Restore() const {
    TFSpreadSheet* sheet = record_->spreadSheet;
    if (!hadSheet_ || !sheet) return false;
    bool cameMeanwhile = false;
    const TFUnitScale scale = tfPaintScale(record_);
    EachLength(record_, [&](TFObjectRecord* object, TFAttrValue** slot, bool) {
        const Kept* at = KeptFor(object, slot);
        if (!at) {
            cameMeanwhile = true;
            return;
        }
        TFAttrValue* attr = *slot;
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

const TFSheetPlaces::Kept* TFSheetPlaces::KeptFor(const TFObjectRecord* object, TFAttrValue* const* slot) const {
    const auto at =
        std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.object == object && k.slot == slot; });
    return at == kept_.end() ? nullptr : &*at;
}

void TFSheetPlaces::TakeUserChange(const TFSheetPlaces& before) {
    const TFSpreadSheet* sheet = record_->spreadSheet;
    if (!hadSheet_ || !sheet) return;
    for (Kept& kept : kept_) {
        const TFAttrValue* attr = *kept.slot;
        const Kept* then = before.KeptFor(kept.object, kept.slot);
        if (!attr || !then) continue;
        // A length given another expression (or none where it had one) is the user's
        // own value: it is put back as given, with its expression, not as the old text.
        const std::u16string_view now = attr->text ? attr->text : u"";
        if (expressionOf(now) != expressionOf(then->text)) {
            kept.constant = attr->constant.whole;
            kept.cached = attr->cached.whole;
            kept.text = now;
            kept.hasText = attr->text != nullptr;
            kept.grownUnits = 0;
            changedByUser_ = true;
            continue;
        }
        if (!kept.isWidth || attr->constant.whole == then->constant) continue;
        kept.grownUnits += attr->constant.whole - then->constant;
        changedByUser_ = true;
    }
    // The sheet's order by x, as a sort of the sheet takes it: a laid-out sheet's own
    // order, or the one a column given a new x joins. Only the columns there both
    // before and now are ordered (a column destroyed meanwhile has no x any more, one
    // made meanwhile goes after the kept ones).
    std::vector<TFSpreadSheetEntry> byX(sheet->entries, sheet->entries + sheet->count);
    TFReportRecord* record = record_;
    std::stable_sort(byX.begin(), byX.end(), [record](const TFSpreadSheetEntry& a, const TFSpreadSheetEntry& b) {
        return tfCompareSheetEntries(record, &a, &b) < 0;
    });
    auto stays = [](TFObjectRecord* column) {
        TFObjectBoundSlots slots;
        return tfObjectBoundSlots(column, &slots) && slots.x && *slots.x;
    };
    std::vector<const TFObjectRecord*> order, then;
    for (const TFSpreadSheetEntry& entry : byX)
        if (stays(entry.column) && std::count(before.order_.begin(), before.order_.end(), entry.column))
            order.push_back(entry.column);
    for (const TFObjectRecord* column : before.order_)
        if (std::count(order.begin(), order.end(), column)) then.push_back(column);
    if (order != then) {
        order_ = std::move(order);
        changedByUser_ = true;
    }
}

static bool beginUserSheetChange(TFTabulaform* report) {
    TFReportRecord* record = report->record();
    if (!(record->state1 & TF_STATE1_PRINT_PREVIEW) || !record->spreadSheet || !report->paintService()) return false;
    TFPaintService* paint = tfPaintService(report);
    if (!paint->screenSheetPlaces() || paint->sheetBeforeChange()) return false;
    paint->sheetBeforeChange().emplace(record);
    return true;
}

static void endUserSheetChange(TFTabulaform* report, bool take) {
    TFPaintService* paint = tfPaintService(report);
    std::optional<TFSheetPlaces> before = std::move(paint->sheetBeforeChange());
    paint->sheetBeforeChange().reset();
    if (take && before && paint->screenSheetPlaces()) paint->screenSheetPlaces()->TakeUserChange(*before);
}

namespace {

// Placed for the layers below when the engine is loaded (model/paint_hooks.h).
const bool sheetChangePlaced = [] {
    TFPaintHooks& hooks = tfPlacedPaintHooks();
    hooks.beginUserSheetChange = beginUserSheetChange;
    hooks.endUserSheetChange = endUserSheetChange;
    return true;
}();

} // namespace
