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
#include "host/shr/list.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "model/sheet_change_scope.h"
#include "model/sheet_column_numbers.h"
#include "model/table_block.h"
#include "model/tree_definition.h"
#include "paint/grid_style.h"
#include "paint/layout/layout_scale.h"
#include "paint/layout/object_bounds.h"
#include "paint/rendering_engine.h"
#include "paint/tree_geometry.h"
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

// The object's own copy of an attribute it shares with other objects, put in its
// slot before the sheet changes it; the attribute itself when it is not shared.
TFAttrValue* ownAttr(TFReportRecord* record, TFAttrValue** slot) {
    TFAttrValue* attr = *slot;
    if (!attr || !attr->shared || !attr->text) return attr;
    TFAttrValue* copy = tfCompileReportExprQuietly(record, attr->text, tfAttrKind(attr));
    if (!copy) return attr;
    copy->unit = attr->unit;
    *slot = copy;
    return copy;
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
        const uint32_t capacity = entry.stackCapacity ? entry.stackCapacity * 2 : 4;
        entry.stack = static_cast<TFObjectRecord**>(
            zvshrPoolRealloc(record->heap, entry.stack, size_t(capacity) * sizeof(TFObjectRecord*), 0));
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

// The tree indentation of an object's level in the first column of a tree; objects
// without a level are not indented.
int32_t treeIndentOf(TFReportRecord* record, const TFObjectRecord* object) {
    const int32_t level = tfSheetTreeLevel(record, object);
    return level < 0 ? 0 : tfTreeLevelOffsetPixels(record, level);
}

// Whether the object is a header band's in a report of several header bands: such an
// object is stacked in the first column it reaches and may span the columns after it.
bool spansColumns(const TFReportRecord* record, const TFObjectRecord* object) {
    if (!record->headerBands || !record->headerBands->next) return false;
    for (const TFBandRecord* band = record->headerBands; band; band = band->next)
        if (object->band == band) return true;
    return false;
}

// The column of a header object in a report of several header bands: the first
// column (the last one excepted) that holds both its left edge and its centre, or
// that its left edge starts before the end of and its centre lies past the start of;
// else the last column. The first column takes in the tree's indentation.
int32_t headerColumnOf(TFReportRecord* record, const TFSpreadSheet& sheet, int32_t left, int32_t centre) {
    for (int32_t i = 0; i + 1 < int32_t(sheet.count); ++i) {
        const int32_t indent = i == 0 ? treeIndentOf(record, sheet.entries[0].column) : 0;
        const int32_t x = tfSheetColumnX(record, sheet.entries[i].column) - indent;
        const int32_t right = x + tfSheetColumnWidth(record, sheet.entries[i].column) + indent;
        const bool inside = left >= x && left <= right && centre >= x && centre <= right;
        if (inside || (left < right && centre > x)) return i;
    }
    return sheet.count ? int32_t(sheet.count) - 1 : 0;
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
    if (spansColumns(record, object)) return headerColumnOf(record, sheet, left, centre);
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

namespace {

// Where each column stood before a layout and where it goes.
struct ColumnPlace {
    int32_t oldX, width, newX;
};

// The x and width a header object of a report of several header bands gets in column
// i, the first column it reaches: the column's, unless it reaches on over the columns
// after it (a heading over a group of columns). Then its right edge keeps its place in
// the last column it reaches (never past that column's right edge), so that it spans
// the same columns after the layout. Reaching into a column by no more than the gap
// (a pixel lost converting report units) is not reaching over it.
void spanningPlace(const std::vector<ColumnPlace>& places, size_t i, int32_t left, int32_t width, int32_t gap,
                   int32_t* x, int32_t* laidOutWidth) {
    const int32_t right = left + width;
    size_t last = i;
    while (last + 1 < places.size() && places[last + 1].oldX > places[last].oldX &&
           places[last + 1].oldX + gap < right)
        ++last;
    *x = places[i].newX;
    *laidOutWidth = places[i].width;
    if (last == i) return;
    const int32_t newRight = places[last].newX + std::clamp(right - places[last].oldX, 0, places[last].width);
    *laidOutWidth = std::max(newRight - *x, 0);
}

// In the tree styles the objects of the tree's levels stand in the first column
// whichever column that is: when a move changes the first column, those stacked in
// the column that stops being first (its head excepted) go over to the new one.
void carryTreeLevels(TFReportRecord* record, TFSpreadSheetEntry& from, TFSpreadSheetEntry& to) {
    if (!tfIsTreeStyle(record->processing)) return;
    uint32_t kept = 0;
    for (uint32_t k = 0; k < from.stackCount; ++k) {
        TFObjectRecord* object = from.stack[k];
        if (object != from.column && tfSheetTreeLevel(record, object) >= 0) push(record, to, object);
        else from.stack[kept++] = object;
    }
    from.stackCount = kept;
}

// The band's object at `position` in its list, or null past the end.
TFObjectRecord* bandObjectAt(const TFBandRecord* band, int32_t position) {
    TFObjectRecord* object = band->firstObject;
    for (int32_t i = 0; object && i < position; ++i) object = object->next;
    return object;
}

// The header bands' lists keep their objects in the order of the columns they head:
// a column moved from `picked` to before `target` takes the object at its place in
// each list along, before the object at the target's place (to the end when the
// target is past the columns shown or past the list).
void reorderHeaderLists(TFReportRecord* record, int32_t picked, int32_t target, int32_t visibleCount) {
    for (TFBandRecord* band = record->headerBands; band; band = band->next) {
        TFObjectRecord* moved = bandObjectAt(band, picked);
        if (!moved) continue;
        TFObjectRecord* before = target < visibleCount ? bandObjectAt(band, target) : nullptr;
        tfUnlinkBandObject(band, moved);
        tfInsertBandObject(band, moved, before);
    }
}

} // namespace

int32_t tfSheetTreeLevel(const TFReportRecord* record, const TFObjectRecord* object) {
    if (!record->treeRecord) return -1;
    if (object->band == record->detailBand) return record->groupCount;
    int32_t level = 0;
    for (const TFGroupRecord* group = record->groups; group; group = group->next, ++level)
        if (group->header && group->header == object->band) return level;
    return -1;
}

void TFSpreadSheet::LayoutColumns(bool keepDrawingObjects) {
    TFReportRecord* record = report;
    ++record->objectGeneration;   // x and width change under the objects' neighbours
    // While printing the lengths are the printer's, and the page is the printable width
    // the print job prints its strips across; in print preview the page is the
    // printable width of the preview's pages across, at the preview's zoom. A column
    // that would cross the right edge of its page starts 2 pixels into the next page,
    // the first column excepted.
    const bool printing = (record->state1 & TF_STATE1_PRINTING) != 0;
    const bool preview = !printing && (record->state1 & TF_STATE1_PRINT_PREVIEW) && record->previewExtentWidth > 0;
    const int32_t pageWidth = printing || preview ? tfGetGridAvailableWidth(record) : 0;
    const int32_t gap = printing && record->resolutionX[0]
                            ? std::max<int32_t>(2 * record->resolutionX[1] / record->resolutionX[0], 1)
                            : 2;
    // The printer's pixels (and the zoomed preview's) can be finer than the report's
    // units, which the x is kept in: a column's x is raised until its units are drawn
    // at or after its place, so that one pushed onto the next page is not drawn back
    // before that page's edge.
    const TFUnitScale scale = tfPaintScale(record);
    auto reachable = [&](int32_t pixels) {
        int32_t at = pixels;
        while ((printing || preview) && tfUnitsToPixelsX(scale, tfPixelsToUnitsX(scale, at)) < pixels) ++at;
        return at;
    };
    // The columns after the visible ones are laid out after them; a column wider than a
    // page goes on over the pages it needs. The first column takes in the tree's
    // indentation left of its column object.
    std::vector<ColumnPlace> places(count);
    for (int32_t i = 0, x = gap, limit = pageWidth; i < int32_t(count); ++i) {
        const int32_t indent = i == 0 ? treeIndentOf(record, entries[i].column) : 0;
        const int32_t width = tfSheetColumnWidth(record, entries[i].column) + indent;
        if (pageWidth > 0 && i > 0 && x + width > limit) {
            x = limit + 2;
            limit += pageWidth;
        }
        x = reachable(x);
        places[i] = {tfSheetColumnX(record, entries[i].column) - indent, width, x};
        x += width + gap;
        while (pageWidth > 0 && x > limit) limit += pageWidth;
    }
    int32_t right = 0;
    for (uint32_t i = 0; i < count; ++i) {
        TFSpreadSheetEntry& entry = entries[i];
        const ColumnPlace& place = places[i];
        for (uint32_t k = 0; k < entry.stackCount; ++k) {
            TFObjectRecord* object = entry.stack[k];
            TFObjectBounds b;
            if (!tfObjectBounds(object, &b)) continue;
            if (isTextLike(object)) {
                int32_t x = place.newX, width = place.width;
                if (spansColumns(record, object))
                    spanningPlace(places, i, attrPixels(record, b.x), attrPixels(record, b.width), gap, &x, &width);
                if (i == 0) {
                    const int32_t indent = treeIndentOf(record, object);
                    x += indent;
                    width = std::max(width - indent, 0);
                }
                tfWriteSheetLength(record, b.x, x);
                // A width rewritten in the printer's pixels would come back rounded.
                if (!printing || attrPixels(record, b.width) != width) tfWriteSheetLength(record, b.width, width);
                if (!object->visible || attrPixels(record, object->visible) != 0) right = std::max(right, x + width);
            } else if (!keepDrawingObjects) {
                tfShiftSheetObject(record, object, place.newX - place.oldX);   // keeps its offset in the column
            }
        }
    }
    record->gridWidth = tfPixelsToUnitsX(scale, right);
    RenumberTabOrder();
}

void TFSpreadSheet::RenumberTabOrder() {
    TFTableBlock* table = report->table;
    if (!table) return;
    constexpr uint16_t kNoTabStop = 32766, kStep = 10;
    for (uint32_t i = 0; i < count; ++i)
        if (entries[i].column->kind == TF_OBJ_COLUMN && (entries[i].column->flags & TF_OBJF_RIGHTTOLEFT)) return;
    const TFColumnRecord* current =
        table->editCurrent < table->editCount ? table->editObjects[table->editCurrent] : nullptr;
    uint16_t next = kStep;
    for (uint32_t i = 0; i < count; ++i) {
        if (entries[i].column->kind != TF_OBJ_COLUMN) continue;
        auto* column = reinterpret_cast<TFColumnRecord*>(entries[i].column);
        if (column->tabSequence == 0 || column->tabSequence == kNoTabStop) continue;
        column->tabSequence = next;
        if (next < kNoTabStop - kStep) next = uint16_t(next + kStep);
    }
    tfSortTabSequence(report);
    for (uint32_t i = 0; current && i < table->editCount; ++i)
        if (table->editObjects[i] == current) table->editCurrent = i;
}

int TFSpreadSheet::MoveColumn() {
    const int32_t picked = pickedColumn, target = targetPosition;
    if (picked < 0 || picked >= int32_t(count) || target < 0 || target > int32_t(visibleCount)) return 0;
    if (target >= int32_t(visibleCount) && picked == LastColumn()) return 0;
    if (target == picked || target == picked + 1) return 0;
    const TFSheetChangeScope change(report->reportObject);
    if (picked == 0) carryTreeLevels(report, entries[0], entries[1]);
    else if (target == 0) carryTreeLevels(report, entries[0], entries[picked]);
    reorderHeaderLists(report, picked, target, visibleCount);
    const TFSpreadSheetEntry moved = entries[picked];
    if (target > picked) {
        std::move(entries + picked + 1, entries + target, entries + picked);
        entries[target - 1] = moved;
    } else {
        std::move_backward(entries + target, entries + picked, entries + picked + 1);
        entries[target] = moved;
    }
    LayoutColumns(false);
    tfShowColumnChange(report);
    return 1;
}

void tfShowColumnChange(TFReportRecord* record) {
    if (!record->window) return;
    TFRenderingEngine* screen = tfScreenRenderer(record);
    screen->InvalidateRect(record->window, nullptr, FALSE);
    screen->UpdateWindow(record->window);
}

namespace {

// A stacked object hidden with its column: its visibility's current value becomes 0
// while the definition still says what it said ("1" for one that said nothing).
void hideWithColumn(TFReportRecord* record, TFObjectRecord* object) {
    if (!object->visible) object->visible = tfCompileReportExprQuietly(record, u"1", TF_ATTR_WHOLE);
    else ownAttr(record, &object->visible);
    if (object->visible) object->visible->constant.whole = object->visible->cached.whole = 0;
}

// A stacked object of a shown column: a constant visibility takes the value its text
// says again (a column hidden before set it to 0); an expression is evaluated anew.
void showWithColumn(TFObjectRecord* object) {
    TFAttrValue* visible = object->visible;
    if (!visible) return;
    visible->stale = 1;
    if (tfAttrHasExpr(visible) || !visible->text) return;
    visible->constant.whole = visible->cached.whole = _wtoi(visible->text);
}

} // namespace

void TFSpreadSheet::PropagateVisibility() {
    for (uint32_t i = 0; i < count; ++i) entries[i].visible = hiddenByConstant(entries[i].column) ? 0 : 1;
    for (uint32_t i = 0; i < count; ++i) {
        TFSpreadSheetEntry& entry = entries[i];
        if (!entry.column->visible) continue;
        for (uint32_t k = 0; k < entry.stackCount; ++k) {
            TFObjectRecord* object = entry.stack[k];
            if (object == entry.column) continue;
            if (entry.visible) showWithColumn(object);
            else hideWithColumn(report, object);
        }
    }
}

int TFSpreadSheet::SyncVisibility(TFObjectRecord* object) {
    for (uint32_t i = 0; i < count; ++i)
        if (entries[i].column == object) return (hiddenByConstant(object) ? 0u : 1u) != entries[i].visible ? 1 : 0;
    for (uint32_t i = 0; i < count; ++i)
        for (uint32_t k = 0; k < entries[i].stackCount; ++k)
            if (entries[i].stack[k] == object) {
                if (!entries[i].visible) hideWithColumn(report, object);
                return 0;
            }
    return 0;
}

void TFSpreadSheet::TrimHiddenColumns() {
    visibleCount = count;
    while (visibleCount > 0 && hiddenByConstant(entries[visibleCount - 1].column)) --visibleCount;
}

namespace {

// Gives each column of the sheet the stack it had in the previous sheet, in its old
// order; columns the previous sheet did not have keep no stack.
void carryStacksOver(TFReportRecord* record, TFSpreadSheet& sheet, const TFSpreadSheet& previous) {
    for (int32_t p = int32_t(previous.count) - 1; p >= 0; --p) {
        const TFSpreadSheetEntry& old = previous.entries[p];
        for (int32_t i = int32_t(sheet.count) - 1; i >= 0; --i) {
            if (sheet.entries[i].column != old.column) continue;
            for (uint32_t k = 0; k < old.stackCount; ++k) push(record, sheet.entries[i], old.stack[k]);
            break;
        }
    }
}

// The sheet's answer to the table's Describe: each entry's table column in display
// order, 0 for a computed field's.
bool sheetColumnNumbers(const TFReportRecord* record, std::vector<uint16_t>& numbers) {
    const TFSpreadSheet* sheet = record->spreadSheet;
    if (!sheet) return false;
    for (uint32_t i = 0; i < sheet->count; ++i) {
        const TFObjectRecord* column = sheet->entries[i].column;
        numbers.push_back(column->kind == TF_OBJ_COLUMN ? reinterpret_cast<const TFColumnRecord*>(column)->columnId : 0);
    }
    return true;
}

// The sheet of the record's objects as they stand, hung on the record; laid out first
// when `layOut` is set. The stacks are those of `previous` when given, else taken by
// the objects' places. Nothing for a record whose style is not grid-like.
void makeSheet(TFReportRecord* record, bool layOut, const TFSpreadSheet* previous) {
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
    sheet->count = sheet->visibleCount = uint32_t(heads.size());
    sheet->entries = static_cast<TFSpreadSheetEntry*>(
        zvshrPoolAlloc(record->heap, std::max<size_t>(heads.size(), 1) * sizeof(TFSpreadSheetEntry), 0));
    for (size_t i = 0; i < heads.size(); ++i) sheet->entries[i].column = heads[i];
    if (previous) {
        carryStacksOver(record, *sheet, *previous);
    } else {
        for (const TFBandRecord* band = record->headerBands; band; band = band->next) assignBand(record, *sheet, band);
        assignBand(record, *sheet, record->detailBand);
        assignBand(record, *sheet, record->footerBand);
        assignBand(record, *sheet, record->summaryBand);
        for (const TFGroupRecord* group = record->groups; group; group = group->next) {
            assignBand(record, *sheet, group->header);
            assignBand(record, *sheet, group->trailer);
        }
    }
    record->spreadSheet = sheet;
    tfSetSheetColumnNumbersReader(sheetColumnNumbers);
    if (layOut) sheet->LayoutColumns(true);
    sheet->PropagateVisibility();
    sheet->TrimHiddenColumns();
}

void freeSheet(TFReportRecord* record, TFSpreadSheet* sheet) {
    for (uint32_t i = 0; i < sheet->count; ++i)
        if (sheet->entries[i].stack) zvshrPoolFree(record->heap, sheet->entries[i].stack);
    zvshrPoolFree(record->heap, sheet->entries);
    zvshrPoolFree(record->heap, sheet);
}

} // namespace

void tfBuildSpreadSheet(TFReportRecord* record) {
    if (!record->spreadSheet) makeSheet(record, true, nullptr);
}

namespace {

// The record's sheet made anew (see tfRebuildSpreadSheet), its columns laid out again
// when `layOut` is set.
void rebuildSheet(TFReportRecord* record, bool layOut) {
    TFSpreadSheet* old = record->spreadSheet;
    record->spreadSheet = nullptr;
    makeSheet(record, layOut, old && !old->dirty ? old : nullptr);
    if (old) freeSheet(record, old);
    if (record->window) InvalidateRect(record->window, nullptr, TRUE);
}

} // namespace

void tfRebuildSpreadSheet(TFReportRecord* record) { rebuildSheet(record, false); }

void TFTabulaform::RebuildColumnSheet() {
    if (!record()->spreadSheet) return;
    record()->spreadSheet->MarkDirty();
    tfRebuildSpreadSheet(record());
}

void TFTabulaform::SyncColumnSheet(ZVList* modified) {
    TFSpreadSheet* sheet = record()->spreadSheet;
    if (!sheet || !modified) return;
    bool rebuild = false;
    for (size_t i = 0; i < zvshrListCount(modified); ++i)
        rebuild = sheet->SyncVisibility(static_cast<TFObjectRecord*>(zvshrListAt(modified, i))) || rebuild;
    // A column shown or hidden closes the ranks: the hidden ones sort after the shown
    // ones, which stand side by side again.
    if (rebuild) rebuildSheet(record(), true);
}
