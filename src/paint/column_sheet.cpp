/*
 * The column sheet (see column_sheet.h).
 */
#include "paint/column_sheet.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "expr/attr_eval.h"
#include "expr/attr_value.h"
#include "expr/expr_node.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "paint/layout/layout_scale.h"
#include "paint/layout/object_bounds.h"
#include "platform/paint.h"
#include "rows/edit_list.h"
#include "rows/report_eval.h"

namespace {

bool hiddenByConstant(const TFObjectRecord* object) {
    const TFAttrValue* visible = object->visible;
    return visible && !tfAttrHasExpr(visible) && visible->constant.whole == 0;
}

int32_t attrPixels(TFReportRecord* record, TFAttrValue* attr) {
    if (!attr) return 0;
    TFRecordAttrReport attrs(record, 0);
    attrs.get()->scale = tfPaintScale(record);
    return tfEvalAttrLong(attrs.get(), attr);
}

} // namespace

void tfWriteSheetLength(TFReportRecord* record, TFAttrValue* attr, int32_t pixels) {
    if (!attr) return;
    const TFUnitScale scale = tfPaintScale(record);
    const int32_t units = attr->unit == TF_UNIT_VERTICAL ? tfPixelsToUnitsY(scale, pixels) : tfPixelsToUnitsX(scale, pixels);
    attr->constant.whole = units;
    attr->cached.whole = pixels;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%ld", long(units));
    std::u16string text(digits, digits + std::char_traits<char>::length(digits));
    if (attr->text) {
        const std::u16string old(attr->text);
        const size_t tab = old.find(u'\t');
        if (tab != std::u16string::npos) text += old.substr(tab);
        zvshrPoolFree(record->heap, attr->text);
    }
    attr->text = zvshrPoolStrDup(record->heap, text.c_str(), 0);
}

void tfWriteConstantLength(TFReportRecord* record, TFAttrValue* attr, int32_t pixels) {
    if (!attr) return;
    if (attr->text && std::u16string(attr->text).find(u'\t') != std::u16string::npos) {
        tfFreeExpr(record->heap, attr->expr);
        attr->expr = nullptr;
        attr->stale = 0;
        std::u16string constant(attr->text);
        constant.resize(constant.find(u'\t'));
        zvshrPoolFree(record->heap, attr->text);
        attr->text = zvshrPoolStrDup(record->heap, constant.c_str(), 0);
    }
    tfWriteSheetLength(record, attr, pixels);
}

namespace {

void push(TFReportRecord* record, TFSpreadSheetEntry& entry, TFObjectRecord* object) {
    if (entry.stackCount == entry.stackCapacity) {
        const uint16_t capacity = uint16_t(entry.stackCapacity ? entry.stackCapacity * 2 : 4);
        entry.stack = static_cast<TFObjectRecord**>(
            zvshrPoolRealloc(record->heap, entry.stack, capacity * sizeof(TFObjectRecord*), 0));
        entry.stackCapacity = capacity;
    }
    entry.stack[entry.stackCount++] = object;
}

bool isTextLike(const TFObjectRecord* object) {
    return object->kind == TF_OBJ_COLUMN || object->kind == TF_OBJ_COMPUTE || object->kind == TF_OBJ_TEXT ||
           object->kind == TF_OBJ_TABLEBLOB || object->kind == TF_OBJ_INKPIC;
}

// A line's second x (its first is its x); null for any other kind.
TFAttrValue* lineEnd(TFObjectRecord* object) {
    TFObjectBoundSlots slots;
    return tfObjectBoundSlots(object, &slots) && slots.line ? *slots.width : nullptr;
}

bool isColumnHead(const TFObjectRecord* object) {
    return object->kind == TF_OBJ_COLUMN || object->kind == TF_OBJ_COMPUTE;
}

bool namePrefixes(const TFObjectRecord* column, const TFObjectRecord* object) {
    if (!column->name || !object->name) return false;
    const std::u16string head(column->name), name(object->name);
    return name.compare(0, head.size(), head) == 0;
}

// The column an object of a band stands in, by its x and centre.
int32_t columnOfObject(TFReportRecord* record, const TFSpreadSheet& sheet, TFObjectRecord* object) {
    TFObjectBounds b;
    if (!tfObjectBounds(object, &b)) return 0;
    const int32_t left = attrPixels(record, b.x);
    TFAttrValue* x2 = lineEnd(object);
    const int32_t width = x2 ? attrPixels(record, x2) - left : attrPixels(record, b.width);
    const int32_t half = std::max(width / 2, 0);
    const int32_t centre = left + half;
    int32_t chosen = -1;
    for (int32_t i = int32_t(sheet.count) - 1; i >= 1; --i) {
        const int32_t x = tfSheetColumnX(record, sheet.entries[i].column);
        const int32_t right = x + tfSheetColumnWidth(record, sheet.entries[i].column);
        const bool inside = left >= x && left <= right && centre >= x && centre <= right;
        const bool overlaps = !(left >= right) && !(centre <= x);
        if (!inside && !overlaps) continue;
        if (left < 0 && half > 0) continue;
        if (namePrefixes(sheet.entries[i].column, object)) return i;
        if (chosen < 0) chosen = i;
    }
    return chosen < 0 ? 0 : chosen;
}

void assignBand(TFReportRecord* record, TFSpreadSheet& sheet, const TFBandRecord* band) {
    if (!band) return;
    for (TFObjectRecord* object = band->firstObject; object; object = object->next) {
        if (object->kind == TF_OBJ_CROSSTAB) continue;
        int32_t column = -1;
        if (band == record->detailBand && isColumnHead(object))
            for (int32_t i = int32_t(sheet.count) - 1; i >= 0 && column < 0; --i)
                if (sheet.entries[i].column == object) column = i;
        if (column < 0) column = columnOfObject(record, sheet, object);
        if (sheet.count) push(record, sheet.entries[column], object);
    }
}

} // namespace

void tfShiftSheetObject(TFReportRecord* record, TFObjectRecord* object, int32_t delta) {
    TFObjectBounds b;
    if (!tfObjectBounds(object, &b) || !b.x) return;
    if (TFAttrValue* x2 = lineEnd(object)) tfWriteSheetLength(record, x2, attrPixels(record, x2) + delta);
    tfWriteSheetLength(record, b.x, attrPixels(record, b.x) + delta);
}

int32_t tfSheetColumnX(TFReportRecord* record, const TFObjectRecord* column) {
    TFObjectBounds b;
    return tfObjectBounds(column, &b) ? attrPixels(record, b.x) : 0;
}

int32_t tfSheetColumnWidth(TFReportRecord* record, const TFObjectRecord* column) {
    TFObjectBounds b;
    return tfObjectBounds(column, &b) ? attrPixels(record, b.width) : 0;
}

int tfCompareSheetColumns(TFReportRecord* record, const TFObjectRecord* a, const TFObjectRecord* b) {
    const bool hiddenA = hiddenByConstant(a), hiddenB = hiddenByConstant(b);
    if (hiddenA != hiddenB) return hiddenA ? 1 : -1;
    const int32_t xa = tfSheetColumnX(record, a), xb = tfSheetColumnX(record, b);
    return xa < xb ? -1 : xa > xb ? 1 : 0;
}

int tfCompareSheetEntries(TFReportRecord* record, const TFSpreadSheetEntry* a, const TFSpreadSheetEntry* b) {
    return tfCompareSheetColumns(record, a->column, b->column);
}

void TFSpreadSheet::LayoutColumns(bool keepDrawingObjects) {
    TFReportRecord* record = report;
    ++record->objectGeneration;   // x and width change under the objects' neighbours
    // While printing the lengths are the printer's, and the page is the printable width
    // the print job prints its strips across: a column that would cross the right edge
    // of its page starts 2 pixels into the next page, the first column excepted.
    const bool printing = (record->state1 & TF_STATE1_PRINTING) != 0;
    const int32_t pageWidth = printing ? record->clientWidth : 0;
    const int32_t gap = printing && record->resolutionX[0]
                            ? std::max<int32_t>(2 * record->resolutionX[1] / record->resolutionX[0], 1)
                            : 2;
    // The printer's pixels are finer than the report's units, which the x is kept in:
    // a column's x is raised until its units are drawn at or after its place, so that
    // one pushed onto the next page is not drawn back before that page's edge.
    const TFUnitScale scale = tfPaintScale(record);
    auto reachable = [&](int32_t pixels) {
        int32_t at = pixels;
        while (printing && tfUnitsToPixelsX(scale, tfPixelsToUnitsX(scale, at)) < pixels) ++at;
        return at;
    };
    int32_t x = gap, limit = pageWidth, right = 0;
    for (uint16_t i = 0; i < count; ++i) {
        TFSpreadSheetEntry& entry = entries[i];
        const int32_t width = tfSheetColumnWidth(record, entry.column);
        const int32_t columnX = tfSheetColumnX(record, entry.column);
        if (pageWidth > 0 && i > 0 && x + width > limit) {
            x = limit + 2;
            limit += pageWidth;
        }
        x = reachable(x);
        for (uint16_t k = 0; k < entry.stackCount; ++k) {
            TFObjectRecord* object = entry.stack[k];
            TFObjectBounds b;
            if (!tfObjectBounds(object, &b)) continue;
            if (isTextLike(object)) {
                tfWriteSheetLength(record, b.x, x);
                // A width rewritten in the printer's pixels would come back rounded.
                if (!printing || attrPixels(record, b.width) != width) tfWriteSheetLength(record, b.width, width);
                if (!object->visible || attrPixels(record, object->visible) != 0) right = std::max(right, x + width);
            } else if (!keepDrawingObjects) {
                tfShiftSheetObject(record, object, x - columnX);   // keeps its offset in the column
            }
        }
        // The columns after the visible ones are laid out after them; a column wider
        // than a page goes on over the pages it needs.
        x += width + gap;
        while (pageWidth > 0 && x > limit) limit += pageWidth;
    }
    record->gridWidth = tfPixelsToUnitsX(scale, right);
    RenumberTabOrder();
}

void TFSpreadSheet::RenumberTabOrder() {
    TFTableBlock* table = report->table;
    if (!table) return;
    constexpr uint16_t kNoTabStop = 32766, kStep = 10;
    for (uint16_t i = 0; i < count; ++i)
        if (entries[i].column->kind == TF_OBJ_COLUMN && (entries[i].column->flags & TF_OBJF_RIGHTTOLEFT)) return;
    const TFColumnRecord* current =
        table->editCurrent < table->editCount ? table->editObjects[table->editCurrent] : nullptr;
    uint16_t next = kStep;
    for (uint16_t i = 0; i < count; ++i) {
        if (entries[i].column->kind != TF_OBJ_COLUMN) continue;
        auto* column = reinterpret_cast<TFColumnRecord*>(entries[i].column);
        if (column->tabSequence == 0 || column->tabSequence == kNoTabStop) continue;
        column->tabSequence = next;
        if (next < kNoTabStop - kStep) next = uint16_t(next + kStep);
    }
    tfSortTabSequence(report);
    for (uint16_t i = 0; current && i < table->editCount; ++i)
        if (table->editObjects[i] == current) table->editCurrent = i;
}

int TFSpreadSheet::MoveColumn() {
    const int32_t picked = pickedColumn, target = targetPosition;
    if (picked < 0 || picked >= count || target < 0 || target > visibleCount) return 0;
    if (target >= visibleCount && picked == LastColumn()) return 0;
    if (target == picked || target == picked + 1) return 0;
    const TFSpreadSheetEntry moved = entries[picked];
    if (target > picked) {
        std::move(entries + picked + 1, entries + target, entries + picked);
        entries[target - 1] = moved;
    } else {
        std::move_backward(entries + target, entries + picked, entries + picked + 1);
        entries[target] = moved;
    }
    LayoutColumns(false);
    return 1;
}

void TFSpreadSheet::PropagateVisibility() {
    for (uint16_t i = 0; i < count; ++i) entries[i].visible = hiddenByConstant(entries[i].column) ? 0 : 1;
    for (uint16_t i = 0; i < count; ++i) {
        TFSpreadSheetEntry& entry = entries[i];
        if (!entry.column->visible) continue;
        for (uint16_t k = 0; k < entry.stackCount; ++k) {
            TFObjectRecord* object = entry.stack[k];
            if (object == entry.column) continue;
            if (entry.visible) {
                if (object->visible) object->visible->stale = 1;
                continue;
            }
            // Hidden with its column; the definition still says what it said.
            if (!object->visible) object->visible = tfCompileReportExprQuietly(report, u"1", TF_ATTR_WHOLE);
            if (object->visible) object->visible->constant.whole = object->visible->cached.whole = 0;
        }
    }
}

void TFSpreadSheet::TrimHiddenColumns() {
    visibleCount = count;
    while (visibleCount > 0 && hiddenByConstant(entries[visibleCount - 1].column)) --visibleCount;
}

namespace {

// The sheet of the record's objects as they stand, hung on the record; laid out first
// when `layOut` is set. Nothing for a record whose style is not grid-like.
void makeSheet(TFReportRecord* record, bool layOut) {
    if (!tfIsGridLikeStyle(record) || !record->detailBand) return;
    std::vector<TFObjectRecord*> heads;
    for (TFObjectRecord* object = record->detailBand->firstObject; object; object = object->next)
        if (isColumnHead(object)) heads.push_back(object);
    std::stable_sort(heads.begin(), heads.end(), [record](const TFObjectRecord* a, const TFObjectRecord* b) {
        return tfCompareSheetColumns(record, a, b) < 0;
    });
    auto* sheet = static_cast<TFSpreadSheet*>(zvshrPoolAlloc(record->heap, sizeof(TFSpreadSheet), 0));
    sheet->report = record;
    sheet->pickedColumn = sheet->targetPosition = sheet->sizingColumn = -1;
    sheet->lineX = -1;
    sheet->count = sheet->visibleCount = uint16_t(heads.size());
    sheet->entries = static_cast<TFSpreadSheetEntry*>(
        zvshrPoolAlloc(record->heap, std::max<size_t>(heads.size(), 1) * sizeof(TFSpreadSheetEntry), 0));
    for (size_t i = 0; i < heads.size(); ++i) sheet->entries[i].column = heads[i];
    for (const TFBandRecord* band = record->headerBands; band; band = band->next) assignBand(record, *sheet, band);
    assignBand(record, *sheet, record->detailBand);
    assignBand(record, *sheet, record->footerBand);
    assignBand(record, *sheet, record->summaryBand);
    for (const TFGroupRecord* group = record->groups; group; group = group->next) {
        assignBand(record, *sheet, group->header);
        assignBand(record, *sheet, group->trailer);
    }
    record->spreadSheet = sheet;
    if (layOut) sheet->LayoutColumns(true);
    sheet->PropagateVisibility();
    sheet->TrimHiddenColumns();
}

} // namespace

void tfBuildSpreadSheet(TFReportRecord* record) {
    if (!record->spreadSheet) makeSheet(record, true);
}

void tfFreeSpreadSheet(TFReportRecord* record) {
    TFSpreadSheet* sheet = record->spreadSheet;
    if (!sheet) return;
    for (uint16_t i = 0; i < sheet->count; ++i)
        if (sheet->entries[i].stack) zvshrPoolFree(record->heap, sheet->entries[i].stack);
    zvshrPoolFree(record->heap, sheet->entries);
    zvshrPoolFree(record->heap, sheet);
    record->spreadSheet = nullptr;
}

void tfRebuildSpreadSheet(TFReportRecord* record) {
    tfFreeSpreadSheet(record);
    makeSheet(record, false);
    if (record->window) InvalidateRect(record->window, nullptr, TRUE);
}

void TFTabulaform::RebuildColumnSheet() {
    if (record()->spreadSheet) tfRebuildSpreadSheet(record());
}
