/*
 * The multi-object selection (selection.h).
 */
#include "control/selection.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "base/decimal_text.h"
#include "control/export_guard.h"
#include "expr/attr_eval.h"
#include "host/shr/heap.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/object_lookup.h"
#include "paint/column_sheet.h"
#include "paint/grid_style.h"
#include "paint/hit_test.h"
#include "paint/item_text.h"
#include "paint/layout/layout_scale.h"
#include "paint/view_geometry.h"
#include "platform/gdi.h"
#include "platform/metrics.h"
#include "platform/paint.h"
#include "rows/report_eval.h"
#include "rows/row_operations.h"
#include "tf_window.h"

namespace {

// Only columns and computes can be part of a selection. A null object is refused too, so the
// result of a lookup can be passed in unchecked.
bool selectable(const TFObjectRecord* object) {
    return object && (object->kind == TF_OBJ_COLUMN || object->kind == TF_OBJ_COMPUTE);
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isNameChar(char16_t c) { return isLetter(c) || isDigit(c) || c == u'_' || c == u'$'; }

// A row number of the text form (from 1): 0 when it is not a row of the buffer,
// however many digits it has.
int32_t readRow(const std::u16string& text, size_t& at, int32_t rows) {
    // Once the value passes rows it stops growing, while the remaining digits are still consumed,
    // so no digit count can overflow it. With 50 rows, "12345" goes 1, 12, 123, and the 4 and 5
    // are skipped over.
    int64_t value = 0;
    bool beyond = false;
    const size_t start = at;
    while (at < text.size() && isDigit(text[at])) {
        if (!beyond) value = value * 10 + (text[at] - u'0');
        if (value > rows) beyond = true;
        ++at;
    }
    // Leading zeros are accepted, so "007" is row 7, while "0", no digits at all and a number past
    // the rows give 0.
    if (at == start || beyond || value < 1) return 0;
    return int32_t(value);
}

// The object a name of the text form names: a named object, or "#n" for column n.
TFObjectRecord* objectNamed(const TFReportRecord* record, const std::u16string& name) {
    // A lone "#" is too short for this form and goes to the lookup by name below.
    if (name.size() > 1 && name[0] == u'#') {
        int64_t column = 0;
        for (size_t i = 1; i < name.size(); ++i) {
            if (!isDigit(name[i])) return nullptr;
            column = column * 10 + (name[i] - u'0');
            // Checked after each digit, so the number can neither overflow nor wrap in the cast to
            // uint16_t: "#65535" passes, "#65536" would otherwise become column 0.
            if (column > std::numeric_limits<uint16_t>::max()) return nullptr;
        }
        return tfColumnObjectOf(record, uint16_t(column));
    }
    TFObjectRecord* object = tfFindLayoutObject(record, name.c_str());
    // An object of another kind is refused just like an unknown name.
    return selectable(object) ? object : nullptr;
}

// The reverse of objectNamed: an unnamed column 3 gives "#3". The kind is tested before the cast
// because a columnId is read from column records; an unnamed object of another kind gets fixed
// words instead.
std::u16string nameOf(const TFObjectRecord* object) {
    if (object->name) return object->name;
    if (object->kind != TF_OBJ_COLUMN) return u"no name";
    const std::string digits = std::to_string(reinterpret_cast<const TFColumnRecord*>(object)->columnId);
    return u"#" + std::u16string(digits.begin(), digits.end());
}

// The x attribute is evaluated for the given row, so an object whose x is an expression can stand
// elsewhere in another row. An object without the attribute counts as x 0.
int32_t xOf(TFReportRecord* record, const TFObjectRecord* object, int32_t row) {
    const TFAttrValue* x = object->kind == TF_OBJ_COLUMN ? reinterpret_cast<const TFColumnRecord*>(object)->x
                                                         : reinterpret_cast<const TFComputeRecord*>(object)->x;
    if (!x) return 0;
    TFRecordAttrReport attrs(record, row);
    return tfEvalAttrLong(attrs.get(), const_cast<TFAttrValue*>(x));
}

// Invalidates the box of each object in each row of the range, skipping those for which no box is
// found. The rows are put in order first, because a drag upwards leaves firstRow greater than
// lastRow.
void repaintObjects(TFReportRecord* record, const TFSelectionRange& range) {
    if (!record->window) return;
    const int32_t from = std::min(range.firstRow, range.lastRow), to = std::max(range.firstRow, range.lastRow);
    TFViewMeasure measure(record);
    for (TFObjectRecord* object : range.objects) {
        for (int32_t row = from; row <= to; ++row) {
            RECT box{};
            if (tfGetObjectBoxRect(record, &box, row, object, range.rightPane, measure))
                InvalidateRect(record->window, &box, FALSE);
        }
    }
}

// Turns a client x into the view x kept in a range. The left pane adds its scroll position. The
// right pane uses a fixed offset: with a client width of 800, a split at 300 and a 16 pixel scroll
// bar it is 800 - 300 - 20 = 480, plus x.
int32_t viewX(const TFReportRecord* record, int32_t x, bool rightPane) {
    if (!rightPane) return record->scrollLeft + x;
    return record->clientWidth - record->splitPosition - GetSystemMetrics(SM_CXVSCROLL) * 5 / 4 + x;
}

}  // namespace

namespace {

// Orders two selectable objects by their x for the row; 0 unless both are selectable.
int32_t compareByX(TFReportRecord* record, const TFObjectRecord* a, const TFObjectRecord* b, int32_t row) {
    if (!selectable(a) || !selectable(b)) return 0;
    const int32_t xa = xOf(record, a, row), xb = xOf(record, b, row);
    // Compared rather than subtracted, so coordinates far apart cannot overflow.
    return xa < xb ? -1 : xa > xb ? 1 : 0;
}

}  // namespace

TF_EXPORT int32_t tfSelectNormalizeComp(TFReportRecord* record, const TFObjectRecord* a, const TFObjectRecord* b) {
    return tfExportBoundary(record, int32_t(0), [&] {
        if (!record || !record->table) return int32_t(0);
        // A negative current row falls back to row 0, so the x attributes are evaluated for a row
        // that is not negative.
        return compareByX(record, a, b, std::max(record->table->currentRow, 0));
    });
}

// The record owns the selection, and a null pointer means there is none. Callers must drop
// pointers into the old selection, its ranges included, before calling this.
void tfClearSelection(TFReportRecord* record) {
    TFSelection* selection = record->selection;
    if (!selection) return;
    if (record->window) InvalidateRect(record->window, nullptr, FALSE);
    delete selection;
    record->selection = nullptr;
}

// Works in a fixed order: empty ranges go, equal spans merge, then duplicates are dropped and the
// objects sorted. Merging has to come before the duplicate check because two merged ranges may
// hold the same object. The selection itself can be deleted here, so read record->selection again
// afterwards.
void tfSelectNormalize(TFReportRecord* record) {
    TFSelection* selection = record->selection;
    if (!selection) return;
    auto& ranges = selection->ranges;
    ranges.erase(std::remove_if(ranges.begin(), ranges.end(), [](const TFSelectionRange& r) { return r.objects.empty(); }),
                 ranges.end());
    for (size_t i = 0; i < ranges.size(); ++i) {
        auto span = [](const TFSelectionRange& r) {
            return std::pair(std::min(r.firstRow, r.lastRow), std::max(r.firstRow, r.lastRow));
        };
        for (size_t j = i + 1; j < ranges.size();) {
            // Spans are compared in ascending order, so a range dragged from row 5 to row 2 merges
            // with one dragged from 2 to 5. The merged range keeps the direction of the earlier
            // one.
            if (span(ranges[j]) != span(ranges[i])) {
                ++j;
                continue;
            }
            ranges[i].objects.insert(ranges[i].objects.end(), ranges[j].objects.begin(), ranges[j].objects.end());
            // j stays where it is, since the next range has just moved into its place.
            ranges.erase(ranges.begin() + std::ptrdiff_t(j));
        }
    }
    for (TFSelectionRange& range : ranges) {
        std::vector<TFObjectRecord*> once;
        for (TFObjectRecord* object : range.objects)
            if (std::find(once.begin(), once.end(), object) == once.end()) once.push_back(object);
        // The top row of the range decides the x order for all its rows. The stable sort leaves
        // objects with equal x in the order they were added.
        const int32_t row = std::min(range.firstRow, range.lastRow);
        std::stable_sort(once.begin(), once.end(),
                         [&](TFObjectRecord* a, TFObjectRecord* b) { return compareByX(record, a, b, row) < 0; });
        range.objects = std::move(once);
        range.rightPane = false;
    }
    // A selection without ranges is not kept, so a tidied selection has at least one range.
    if (ranges.empty()) {
        delete selection;
        record->selection = nullptr;
    }
}

// Parses the whole text into a separate selection before touching the current one, which is why
// every refusal can simply return 0. For example "1/3/a/b;5/5/#2" gives rows 0 to 2 with objects a
// and b, and row 4 with column 2.
int tfSetSelection(TFReportRecord* record, const char16_t* given) {
    const std::u16string text = given ? given : u"";
    if (text.find_first_not_of(u' ') == std::u16string::npos) {
        tfClearSelection(record);
        return 1;
    }
    const int32_t rows = tfRowCount(record);
    auto built = std::make_unique<TFSelection>();
    size_t at = 0;
    auto skipSpaces = [&] {
        while (at < text.size() && text[at] == u' ') ++at;
    };
    while (true) {
        // Spaces may stand before either row number, but not around names or before ";".
        skipSpaces();
        if (at == text.size()) break;
        const int32_t first = readRow(text, at, rows);
        if (!first || at == text.size() || text[at] != u'/') return 0;
        ++at;
        skipSpaces();
        const int32_t last = readRow(text, at, rows);
        if (!last || at == text.size() || text[at] != u'/') return 0;
        ++at;
        TFSelectionRange range;
        // Rows are stored from 0. A first row greater than the last is accepted and kept that way,
        // as in an upward drag.
        range.firstRow = first - 1;
        range.lastRow = last - 1;
        bool more = true;
        while (more) {
            // A name starts with a letter, or is "#" with a column number.
            const size_t start = at;
            if (at < text.size() && text[at] == u'#') ++at;
            else if (at == text.size() || !isLetter(text[at])) return 0;
            while (at < text.size() && isNameChar(text[at])) ++at;
            // The run of name characters is taken whole, so "#2a" is refused by objectNamed
            // instead of being read as column 2 with something left over.
            TFObjectRecord* object = objectNamed(record, text.substr(start, at - start));
            if (!object) return 0;
            range.objects.push_back(object);
            // A "/" promises another name, so a text ending in "/" goes round the loop once more
            // and is refused there.
            more = at < text.size() && text[at] == u'/';
            if (more) ++at;
        }
        built->ranges.push_back(std::move(range));
        if (at == text.size()) break;
        // The next range has to start with a digit directly after the ";", so a trailing ";" and a
        // space after it are both refused.
        if (text[at] != u';' || at + 1 == text.size() || !isDigit(text[at + 1])) return 0;
        ++at;
    }
    // Nothing can be refused from here on, so the old selection is deleted and the record takes
    // ownership of the new one. Tidying then merges ranges the text gave over the same rows.
    tfClearSelection(record);
    record->selection = built.release();
    tfSelectNormalize(record);
    if (record->window) InvalidateRect(record->window, nullptr, FALSE);
    return 1;
}

std::u16string tfGetSelection(TFReportRecord* record) {
    std::u16string text;
    if (!record->selection) return text;
    for (const TFSelectionRange& range : record->selection->ranges) {
        // A range can be without objects while a drag is still going on; writing it would give a
        // text that tfSetSelection refuses.
        if (range.objects.empty()) continue;
        if (!text.empty()) text += u';';
        // Rows are written in drag order, so an upward drag gives a text like "5/2/a". The sum is
        // made in 64 bits so that the step to counting from 1 cannot overflow.
        text += tfDecimalText(int64_t(range.firstRow) + 1) + u'/' + tfDecimalText(int64_t(range.lastRow) + 1);
        for (const TFObjectRecord* object : range.objects) text += u'/' + nameOf(object);
    }
    return text;
}

// Builds the new selection as text and hands it to tfSetSelection, which also merges and sorts it.
// With 10 rows and "1/10/b" selected, Ctrl on column a gives "1/10/b;1/10/a", which ends as one
// range over both columns. Ctrl wins when Shift is held as well.
void tfSelectDraggedColumn(TFReportRecord* record, TFObjectRecord* column, bool shift, bool ctrl) {
    const int32_t rows = tfRowCount(record);
    if (rows <= 0) return;   // no rows to select the column over
    const std::u16string whole = u"1/" + tfDecimalText(rows) + u"/";
    std::u16string text = whole + nameOf(column);
    const TFSelection* old = record->selection;
    const bool extends = old && !old->ranges.empty();
    if (extends && ctrl) {
        text = tfGetSelection(record) + u";" + text;
    } else if (extends && shift && record->spreadSheet && !old->ranges.front().objects.empty()) {
        // From the anchor, the selection's first column, to this one in column order.
        const TFSpreadSheet* sheet = record->spreadSheet;
        const TFObjectRecord* anchor = old->ranges.front().objects.front();
        int32_t from = -1, to = -1;
        for (int32_t i = 0; i < int32_t(sheet->count); ++i) {
            if (sheet->entries[i].column == anchor) from = i;
            if (sheet->entries[i].column == column) to = i;
        }
        // When the anchor or the picked column is not in the sheet, the text for the single column
        // stands.
        if (from >= 0 && to >= 0) {
            // The picked column may lie before the anchor. With columns a, b, c, d, anchor c and
            // picked a, the indexes 2 and 0 are swapped and a, b, c are selected.
            if (from > to) std::swap(from, to);
            text = whole + nameOf(sheet->entries[from].column);
            for (int32_t i = from + 1; i <= to; ++i) text += u"/" + nameOf(sheet->entries[i].column);
        }
    }
    tfSetSelection(record, text.c_str());
    if (record->window) UpdateWindow(record->window);
}

void tfSelectBegin(TFReportRecord* record, int32_t x, int32_t y, bool shift, bool ctrl) {
    // Shift extends just when it is held alone; together with Ctrl it starts another range, as
    // Ctrl does.
    if (record->selection && shift && !ctrl) {
        tfSelectExtend(record, x, y);
        return;
    }
    if (!ctrl) tfClearSelection(record);
    if (!record->selection) record->selection = new TFSelection;
    TFSelectionRange range;
    range.rightPane = record->splitPosition > 0 && x >= record->splitPosition;
    range.startX = range.endX = viewX(record, x, range.rightPane);
    range.startY = range.endY = record->scrollTop + y;
    // Called for what it leaves in the record: pointedRow, counted from 1, is read next. A point
    // off the rows starts the range at the first visible row, or at row 0.
    tfFindObjectAtPoint(record, x, y);
    const int32_t row = record->pointedRow >= 1 && record->pointedRow <= tfRowCount(record)
                            ? record->pointedRow - 1
                            : std::max(record->table ? record->table->firstVisibleRow : 0, 0);
    range.firstRow = range.lastRow = row;
    // The other ranges take over the pane of the new one, so all ranges of the selection name the
    // same pane.
    for (TFSelectionRange& other : record->selection->ranges) other.rightPane = range.rightPane;
    record->selection->ranges.push_back(range);
    // The new range must already be the last one, because tfSelectExtend works on the back of the
    // list. It fills in the objects, so a plain click selects what lies under it.
    tfSelectExtend(record, x, y);
}

void tfSelectExtend(TFReportRecord* record, int32_t x, int32_t y) {
    if (!record->selection || record->selection->ranges.empty()) return;
    TFSelectionRange& range = record->selection->ranges.back();
    // Has to run before the objects are cleared and the rows change, as it repaints what the range
    // covered until now. The call at the end repaints what it covers then.
    repaintObjects(record, range);
    range.objects.clear();
    range.endX = viewX(record, x, range.rightPane);
    range.endY = record->scrollTop + y;
    tfFindObjectAtPoint(record, x, y);
    // Off the rows the range keeps the last row the drag reached.
    if (record->pointedRow >= 1 && record->pointedRow <= tfRowCount(record)) range.lastRow = record->pointedRow - 1;
    // The rectangle in client pixels of the pane.
    const int32_t offset = range.rightPane ? viewX(record, 0, true) : record->scrollLeft;
    // The start and end points are kept in view coordinates, so the rectangle still fits after
    // scrolling during the drag. The right and bottom edges of a RECT are exclusive, so 1 is
    // added: a click at view x 120 with scrollLeft 20 spans 100 to 101 and can still meet a box.
    RECT area{std::min(range.startX, range.endX) - offset, std::min(range.startY, range.endY) - record->scrollTop,
              std::max(range.startX, range.endX) - offset + 1, std::max(range.startY, range.endY) - record->scrollTop + 1};
    const int32_t from = std::min(range.firstRow, range.lastRow), to = std::max(range.firstRow, range.lastRow);
    // A grid selects whole cells of its columns; other styles the objects met.
    if (tfIsGridLikeStyle(record) && record->spreadSheet)
        TFGridStyleService(record).ColumnsInRect(area, range.objects, from, to, range.rightPane);
    else if (TFBandRecord* band = record->detailBand) {
        TFViewMeasure measure(record);
        for (TFObjectRecord* object = band->firstObject; object; object = object->next) {
            if (!selectable(object)) continue;
            for (int32_t row = from; row <= to; ++row) {
                RECT box{}, meet{};
                // Visibility is evaluated per row, so an object hidden in one row can still be
                // picked through another.
                if (object->visible) {
                    TFRecordAttrReport attrs(record, row);
                    if (tfEvalAttrLong(attrs.get(), object->visible) == 0) continue;
                }
                if (!tfGetObjectBoxRect(record, &box, row, object, range.rightPane, measure)) continue;
                if (!IntersectRect(&meet, &box, &area)) continue;
                range.objects.push_back(object);
                // One row that meets the rectangle is enough, and stopping there adds the object
                // once. It is then selected over all rows of the range.
                break;
            }
        }
    }
    repaintObjects(record, range);
}

void tfSelectEnd(TFReportRecord* record) {
    if (!record->selection) return;
    const auto& ranges = record->selection->ranges;
    // A press and release on an empty area leaves a range without objects. If some range has
    // objects, tidying drops the empty ones; otherwise the whole selection goes.
    const bool any = std::any_of(ranges.begin(), ranges.end(), [](const TFSelectionRange& r) { return !r.objects.empty(); });
    if (any) tfSelectNormalize(record);
    else tfClearSelection(record);
}
