/*
 * The report's rows and services for the evaluators (report_eval.h).
 */
#include "rows/report_eval.h"

#include <algorithm>
#include <vector>

#include "base/units.h"
#include "model/band_record.h"
#include "model/editor_slots.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "rows/code_table.h"
#include "rows/column_format.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/row_display.h"
#include "rows/table_rows.h"
#include "rows/value_text.h"

namespace {

// Answers what expressions ask about a report: statuses, display texts, pages, heights, crosstab
// columns and tree state, read from the record, its table and the primary buffer.
// TFRecordAttrReport ties the rows and the services into one evaluation frame for a row. Rows come
// in 0-based, while the current row is answered 1-based. The page answers share pageOf, which
// prefers the places a layout pass left and otherwise computes from the row's top. A missing
// buffer, or a row outside it, mostly gives an empty optional.
constexpr uint32_t kDisplayCapacity = 512;
// Depths 0 to 7 go through, so eight requests may be nested and a ninth inside them answers
// nothing.
constexpr int kMaxDescribeDepth = 8;

}  // namespace

// A row outside the buffer has status 0, so evaluators may ask about any row number.
uint16_t TFReportRows::rowStatus(int32_t row) const {
    if (row < 0 || uint32_t(row) >= rows_->rowCount()) return 0;
    return rows_->row(uint32_t(row))->trailer.status;
}

// The table counts rows from 0 with a negative number for none; the answer counts from 1 with 0
// for none. A stored 4 is answered as 5, and an empty primary buffer gives 0 whatever the table
// holds.
int32_t TFRecordServices::currentRow() const {
    const TFTableBlock* table = record_->table;
    if (table == nullptr || table->currentRow < 0) return 0;
    TFTableRows* store = tfTableRows(record_->table);
    if (store == nullptr || store->primary == nullptr || store->primary->rowCount() == 0) return 0;
    return table->currentRow + 1;
}

std::optional<std::u16string> TFRecordServices::describe(std::u16string_view request) const {
    // A request may evaluate an expression that asks for a Describe again (a computed
    // field that describes its own evaluation): past this depth it answers nothing.
    static thread_local int depth = 0;
    if (depth >= kMaxDescribeDepth) return std::nullopt;
    // The count is per thread and shared by all reports on it, so reports that describe each other
    // are bounded too. It goes down again before the first return below, which keeps it balanced
    // on every path.
    ++depth;
    // A string_view need not end in a zero, so the request is copied to get a terminated text.
    std::u16string text(request);
    // The report object answers through the Describe engine of the definition language.
    char16_t* answer = record_->reportObject ? record_->reportObject->DescribeRequest(text.c_str()) : nullptr;
    --depth;
    if (answer == nullptr) return std::nullopt;
    std::u16string result(answer);
    // The answer belongs to the record's heap, so it is copied before it is freed there.
    zvshrPoolFree(record_->heap, answer);
    return result;
}

namespace {

// The display text of a column's data text through the drop-down child report of its
// first ddtf column object; false when it has none.
bool throughDropDownChild(TFReportRecord* record, uint16_t column, const char16_t* data, std::u16string* shown) {
    const TFEditorHooks* hooks = record->editorHooks;
    const TFTableBlock* table = record->table;
    // Runs without a display hook or edit objects too; false then sends displayText on to the code
    // table.
    if (!hooks || !hooks->dropDownDisplay || !table || !table->editObjects) return false;
    for (uint32_t i = 0; i < table->editCount; ++i) {
        const TFColumnRecord* object = table->editObjects[i];
        if (object->columnId == column && (object->editStyle & TF_STYLE_DDTF))
            return hooks->dropDownDisplay(record, object, data, shown);
    }
    return false;
}

}  // namespace

// Tries three sources in order: the drop-down child, the code table, then the column's format. The
// first two look the value up by its data text. Columns count from 1, and descriptorCount is one
// past the last, so 5 descriptors allow columns 1 to 4.
std::optional<std::u16string> TFRecordServices::displayText(uint16_t column, int32_t row) const {
    TFTableRows* store = record_->table != nullptr ? tfTableRows(record_->table) : nullptr;
    if (store == nullptr || store->primary == nullptr || row < 0 || uint32_t(row) >= store->primary->rowCount())
        return std::nullopt;
    const TFTableBlock* table = record_->table;
    if (column < 1 || column >= table->descriptorCount) return std::nullopt;
    TFReportRows rows(store->primary);
    const void* item = rows.item(row, column, false);
    if (item == nullptr) return std::nullopt;
    const TFTableColumn& c = table->columns[column];
    char16_t* text = tfValueToText(record_->heap, record_->groupTag, c.type, item);
    if (text == nullptr) return std::nullopt;
    std::u16string value(text);
    // Freed here, ahead of the three returns below, which work from the copy.
    zvshrPoolFree(record_->heap, text);
    // A value shows through the column's drop-down child report, or the code table's
    // display text when it knows the value; any other its formatted text.
    if (std::u16string shown; throughDropDownChild(record_, column, value.c_str(), &shown)) return shown;
    if (const std::u16string* coded = tfCodeTableDisplayOf(record_, uint32_t(column), value.c_str())) return *coded;
    // A character column wider than the usual capacity gets room for its full width: width 2000
    // makes 2001 elements, width 20 makes 513.
    std::vector<char16_t> room(std::max<size_t>(kDisplayCapacity, c.type == TF_COL_CHAR ? c.width : 0) + 1, 0);
    const uint32_t n = TFColumnText(record_, uint32_t(column)).writeWhole(row, item, room);
    return std::u16string(room.data(), n);
}

namespace {

const TFDataBuffer* primaryOf(TFReportRecord* record) {
    TFTableRows* store = record->table ? tfTableRowsOf(record) : nullptr;
    return store ? store->primary : nullptr;
}

}  // namespace

// The frame holds pointers to this object's own members, which is why the class cannot be copied.
// The services are set after tfReportEvalFrame fills the frame, so that this object's own are the
// ones used. Without a primary buffer the items are not set.
TFRecordAttrReport::TFRecordAttrReport(TFReportRecord* record, int32_t row)
    : rows_(primaryOf(record)), services_(record) {
    report_.eval = tfReportEvalFrame(record);
    report_.eval.services = &services_;
    if (primaryOf(record)) report_.items = &rows_;
    report_.currentRow = row;
}

TFRecordAttrReport::~TFRecordAttrReport() { tfFreeCursorCache(&report_); }

// The report object decides for each column from 2 up to descriptorCount - 1, so 5 descriptors
// mean asking about 2, 3 and 4. Matches come back in ascending order; without a table or report
// object the list is empty.
std::vector<uint16_t> TFRecordServices::crosstabMatchingColumns(int32_t n, int32_t level,
                                                               std::u16string_view text) const {
    std::vector<uint16_t> columns;
    const TFTableBlock* table = record_->table;
    TFTabulaform* report = record_->reportObject;
    if (table == nullptr || report == nullptr) return columns;
    const std::u16string key(text);
    for (uint16_t c = 2; c < table->descriptorCount; ++c)
        if (report->MatchColumnValue(c, n, level, key.c_str()) != 0) columns.push_back(c);
    return columns;
}

// Same walk as crosstabMatchingColumns, with the kind test in place of the value match.
std::vector<uint16_t> TFRecordServices::crosstabValueColumns(int32_t n) const {
    std::vector<uint16_t> columns;
    const TFTableBlock* table = record_->table;
    TFTabulaform* report = record_->reportObject;
    if (table == nullptr || report == nullptr) return columns;
    for (uint16_t c = 2; c < table->descriptorCount; ++c)
        if (report->IsColumnOfKind(c, n) != 0) columns.push_back(c);
    return columns;
}

// An empty pending text is still an answer; a null one means that no text is being accepted.
std::optional<std::u16string> TFRecordServices::editText() const {
    if (record_->pendingText == nullptr) return std::nullopt;
    return std::u16string(record_->pendingText);
}

namespace {

struct RowPage {
    int32_t inSection;   // page within the page-numbering section
    int32_t absolute;    // page of the report
};

// The row must be inside the buffer; the callers check it first. Without a placement both numbers
// are the same: a row top of 2500 on pages 1000 high gives 2500 / 1000 + 1 = 3.
RowPage pageOf(const TFReportRecord* record, const TFDataBuffer* rows, int32_t row) {
    if (const TFRowPlace place = tfRowPlaceAt(record, rows, uint32_t(row)); place.placed)
        return {place.pageInGroup, place.pageNumber};
    const int32_t page = record->pageHeight > 0 ? tfRowTop(record, rows, uint32_t(row)) / record->pageHeight + 1 : 1;
    return {page, page};
}

}  // namespace

std::optional<int32_t> TFRecordServices::pageOfRow(int32_t row) const {
    const TFDataBuffer* rows = primaryOf(record_);
    if (!rows || row < 0 || uint32_t(row) >= rows->rowCount()) return std::nullopt;
    const int32_t page = pageOf(record_, rows, row).inSection;
    // pageCount never answers below 1, which keeps the upper bound of std::clamp from falling
    // under its lower one.
    return std::clamp(page, 1, pageCount(row).value_or(page));
}

// The row's own height wins over the band's. Next comes 0 without a detail band, then the band's
// height unless it autosizes and the row has a display record. Only that last case converts, since
// the display height is in pixels and the answer in the report's units.
std::optional<int32_t> TFRecordServices::rowHeight(int32_t row) const {
    const TFDataBuffer* rows = primaryOf(record_);
    const TFBandRecord* band = record_->detailBand;
    if (!rows || row < 0 || uint32_t(row) >= rows->rowCount()) return std::nullopt;
    const TFRowDisplay* display = tfRowDisplayOf(record_, rows->row(uint32_t(row)));
    if (display && display->hasOwnHeight) return display->ownHeight;
    if (!band) return 0;
    if (!band->heightAutosize || !display) return band->height;
    TFUnitScale scale;
    scale.units = int16_t(record_->units);
    // A resolution of the record replaces both vertical densities; with 0 there, the scale keeps
    // its defaults.
    if (record_->resolutionY[0]) scale.screenDpiY = scale.deviceDpiY = int32_t(record_->resolutionY[0]);
    return tfPixelsToUnitsY(scale, display->height);
}

bool TFRecordServices::visibleRows(int32_t* first, int32_t* last) const {
    const TFTableBlock* table = record_->table;
    // On false neither output is written. Equal first and last rows are valid and mean one visible
    // row.
    if (!table || table->firstVisibleRow < 0 || table->lastVisibleRow < table->firstVisibleRow) return false;
    *first = table->firstVisibleRow;
    *last = table->lastVisibleRow;
    return true;
}

bool TFRecordServices::treeNodeExpanded(int32_t row, int32_t level) const {
    if (!record_->reportObject) return false;
    const TFTree& tree = record_->reportObject->tree();
    int expanded = 0;
    // The order matters: an empty tree is not searched, and expanded counts only once the node was
    // found.
    return tree.RowCount() > 0 && tree.FindRowAtLevel(row, level, &expanded) && expanded;
}

std::optional<int32_t> TFRecordServices::absolutePageOfRow(int32_t row) const {
    const TFDataBuffer* rows = primaryOf(record_);
    if (!rows || row < 0 || uint32_t(row) >= rows->rowCount()) return std::nullopt;
    return std::max(pageOf(record_, rows, row).absolute, 1);
}

std::optional<int32_t> TFRecordServices::pageCount(int32_t row) const {
    const TFDataBuffer* rows = primaryOf(record_);
    // An XSL-FO rendering counts its pages itself; the number is the last row's page.
    if (record_->state3 & TF_STATE3_XSLFO_RENDERING) {
        // The row argument plays no part in this mode, and a report without rows or without a
        // placed last row counts as one page.
        const uint32_t count = rows ? rows->rowCount() : 0;
        const TFRowPlace place = count ? tfRowPlaceAt(record_, rows, count - 1) : TFRowPlace{};
        return place.placed && place.pageNumber > 0 ? place.pageNumber : 1;
    }
    if (!rows || row < 0 || uint32_t(row) >= rows->rowCount()) return std::nullopt;
    const int32_t count = int32_t(rows->rowCount());
    bool sections = false;
    // Only a group that resets the page count makes sections; otherwise the last row decides at
    // once and the loop below does not run.
    for (const TFGroupRecord* g = record_->groups; g; g = g->next) sections |= g->resetPageCount != 0;
    // The section ends before the first later row whose page restarts the count.
    int32_t end = sections ? row : count - 1;
    RowPage last = pageOf(record_, rows, end);
    for (int32_t next = row + 1; sections && next < count; ++next) {
        const RowPage page = pageOf(record_, rows, next);
        // Rows sharing a section's first page all have page 1, so the absolute page must differ as
        // well. With (section, absolute) pages (1,1), (1,1), (2,2), (1,3), a count from row 0
        // passes the second row, stops at the fourth and gives 2.
        if (page.inSection == 1 && page.absolute != last.absolute) break;
        last = page;
        end = next;
    }
    int32_t pages = last.inSection;
    // A last row taller than a page fills the pages after the one it starts on.
    constexpr uint32_t paged = TF_STATE1_PRINTING | TF_STATE1_PRINT_PREVIEW;
    // Applies only when the section reaches the report's last row. lastPhysicalPage counts from 0:
    // if it is 5 and the last row starts on absolute page 4, 5 + 1 - 4 = 2 pages are added, so a
    // section count of 3 becomes 5.
    if (end == count - 1 && record_->pageTable && (record_->state1 & paged) &&
        !(record_->state2 & TF_STATE2_NESTED_CHILD))
        pages += std::max(record_->lastPhysicalPage + 1 - last.absolute, 0);
    return std::max(pages, 1);
}

// Null outside printing, even if the record still holds a time.
const TFDateTime* TFRecordServices::printJobTime() const {
    return (record_->state1 & TF_STATE1_PRINTING) ? record_->printDateTime : nullptr;
}
