/*
 * The drop-down columns of an HTML page (see html_renderer.h): a drop-down list's
 * code table and a drop-down report's rows become a SELECT whose option of the
 * item's text is selected (the text as one more option when no entry shows it), or,
 * on pages whose lists stand in frames, a text input with an arrow over the option
 * list the page's script holds once per column, with the list's frame after the
 * rows.
 */
#include <algorithm>

#include "base/units.h"
#include "control/child_reports.h"
#include "control/column_operations.h"
#include "model/object_record.h"
#include "model/report_callbacks.h"
#include "model/report_record.h"
#include "objects/edit_style.h"
#include "rows/code_table.h"
#include "rows/report_items.h"
#include "rows/row_operations.h"
#include "web/cell_style.h"
#include "web/drop_down_frames.h"
#include "web/html/html_renderer.h"
#include "web/html_gen_args.h"
#include "web/markup_escapes.h"

namespace {

constexpr uint32_t bit(int n) { return 1u << n; }
constexpr uint32_t kListRequired = bit(22);
// Bits 22 of the two drop-down styles carry the same meaning under two names. The kReport masks
// are tested against the editStyle of a drop-down report column, kListRequired against that of a
// drop-down list column.
constexpr uint32_t kReportAllowEdit = bit(31), kReportNilIsNull = bit(23), kReportRequired = bit(22);

// An option list entry of the page's script.
void appendOptionEntry(std::u16string* list, std::u16string_view display, std::u16string_view data) {
    // The list must already hold its opening bracket, since back() needs a character and a bracket
    // at the end means no entry stands before this one. From "[" the entries Red/1 and Blue/2 give
    // [ ["Red","1"], ["Blue","2"], and the caller adds the closing bracket.
    if (list->back() != u'[') *list += u',';
    *list += u" [\"";
    // Both texts stand in double-quoted script literals, so a quote in one would end the literal
    // unless it is escaped here.
    tfAppendScriptEscaped(*list, display);
    *list += u"\",\"";
    tfAppendScriptEscaped(*list, data);
    *list += u"\"]";
}

// A child item's whole text; false when it cannot be read, `null` set for a null one.
bool childItemText(TFReportRecord* child, int32_t row, int32_t column, std::u16string* text, bool* null) {
    char16_t* value = nullptr;
    *null = false;
    // The value comes out of the child's heap, which is why the same heap is named again when it
    // is freed below.
    const int answer = tfReportGetItemText(child, row, column, &value, 0, child->heap, child->groupTag);
    if (answer < 0) return false;
    // A successful read without a value is a null item. It returns true with an empty text, so
    // callers tell it from an item that is really empty by the null flag, and from a failed read
    // by the result.
    if (!value) {
        *null = true;
        text->clear();
        return true;
    }
    text->assign(value);
    // The text is copied first, because the pointer is no longer valid once the value goes back to
    // the heap.
    zvshrPoolFree(child->heap, value);
    return true;
}

}  // namespace

// True for the first request of a column name, which is recorded at once, so the cells of later
// rows get false. Asking therefore has an effect: call it only where the list will be written, and
// keep the answer.
bool TFHTMLRenderer::TakeOptionList(const char16_t* columnName) {
    const std::u16string name = columnName ? columnName : u"";
    if (std::find(optionLists_.begin(), optionLists_.end(), name) != optionLists_.end()) return false;
    optionLists_.push_back(name);
    return true;
}

void TFHTMLRenderer::WriteOptionScript(const std::u16string& list) {
    TFHTML32& out = *args_.writer;
    out.WriteNewLine();
    out.WriteScriptStart(u"JavaScript", nullptr);
    // The list goes out raw because it is script, not page text; its entries were escaped when
    // appendOptionEntry added them.
    out.WriteRawText(list.c_str());
    out.WriteNewLine();
    out.WriteScriptEnd();
}

void TFHTMLRenderer::WriteDropDownInput(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text,
                                        const TFControlEvents& events, int32_t units) {
    TFHTML32& out = *args_.writer;
    const std::u16string name = ControlName(column, -1), appended = AppendedHtml(column);
    // The caller's cell is changed here and below and not restored. Code that reads its width or
    // height after this call gets the arrow's measures, not the input's.
    cell->alignment = 0;
    // The input takes the cell at full size, so it has to be written before the cell is cut down
    // for the arrow.
    out.WriteTextInput(0, 0, name.c_str(), -1, -1, text.c_str(), events.events.c_str(), cell, true,
                       appended.empty() ? nullptr : appended.c_str(), events.id.empty() ? nullptr : events.id.c_str());
    // The arrow stands inside the border.
    const int32_t u = OutputLength(1);
    // The height loses twice what the top gains, which keeps the arrow equally far from the upper
    // and lower edges. With a unit of 1 and border 5, a cell 100 wide, 20 high at top 10 becomes
    // 97 wide, 14 high at top 13.
    switch (cell->borderStyle) {
    case 1: case 6: case 7: case 9: case 10: cell->width -= 2 * u; cell->top += 2 * u; cell->height -= 4 * u; break;
    case 3: cell->width -= u; cell->top += 2 * u; cell->height -= 4 * u; break;
    case 2: case 4: cell->width -= u; cell->top += u; cell->height -= 2 * u; break;
    case 5: case 8: cell->width -= 3 * u; cell->top += 3 * u; cell->height -= 6 * u; break;
    default: break;
    }
    // The arrow gets the input's events and one section more; the copy leaves the input's own
    // event text as it was.
    std::u16string arrowEvents = events.events;
    AppendSection(&arrowEvents, u"DDTFCellControlId");
    out.WriteDropDownArrow(0, name.c_str(), arrowEvents.c_str(), cell, 0, 0, 0, units);
}

void TFHTMLRenderer::WriteDropDownListColumn(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text) {
    // Tested before the code table is looked up, so a locked or read-only cell is plain text
    // whether or not the column has entries.
    if (CellLocked(cell) || (record_->state1 & TF_STATE1_READONLY)) {
        WriteColumnText(column, cell);
        return;
    }
    const TFCodeTable* table = tfColumnCodeTable(record_, column->columnId);
    // Without entries there is nothing to choose from, so the item is edited as text.
    if (!table || table->count() == 0) {
        WriteEditColumn(column, cell, text);
        return;
    }
    auto* object = reinterpret_cast<TFObjectRecord*>(column);
    const bool dynamic = UsesDropDownFrames();
    TFControlEventKind kind;
    kind.section = u"InputEventsWithAcceptText";
    if (dynamic) {
        kind.beforeBand = u" autoselect=1";
        kind.afterBand = u" isddtf=1";
        kind.withId = true;
    }
    const TFControlEvents events = ColumnEvents(column, kind, (column->editStyle & kListRequired) != 0, false);
    if (args_.controlDisable) cell->enabled = 0;
    PlaceBorderlessCell(cell);
    // The layer opened here is closed at the end of the method. The early returns stand above it;
    // a return added below would leave it open.
    BeginControlLayer(cell, false);
    TFHTML32& out = *args_.writer;
    if (dynamic) {
        // The answer is kept because it decides two things, the option script before the input and
        // the list's frame after it. A second request would get false.
        const bool first = TakeOptionList(object->name);
        if (first) {
            std::u16string list = args_.objectName + u"." + (object->name ? object->name : u"") + u"_options = [";
            for (uint32_t i = 0; i < table->count(); ++i)
                appendOptionEntry(&list, table->entry(i).display, table->entry(i).data);
            list += u" ];";
            WriteOptionScript(list);
        }
        WriteDropDownInput(column, cell, text, events, 0);
        if (first) {
            std::u16string markup, script;
            const int32_t entries = int32_t(table->count());
            // Room for the entries and one more line, in the height WriteDropDownInput left in the
            // cell. Four entries and a height cut from 20 to 18 ask for 5 * 18 = 90.
            tfWriteDropDownListFrame(record_, column, &markup, &script, args_.objectName, object->name ? object->name : u"",
                                     cell->width, (entries + 1) * cell->height, cell, entries);
            trailingHtml_ += markup;
        }
    } else {
        const std::u16string name = ControlName(column, -1), appended = AppendedHtml(column);
        out.WriteSelectStart(name.c_str(), events.events.c_str(), cell, appended.empty() ? nullptr : appended.c_str(),
                             events.id.empty() ? nullptr : events.id.c_str());
        bool selected = false;
        for (uint32_t i = 0; i < table->count(); ++i) {
            const TFCodeEntry& entry = table->entry(i);
            // The item is matched by what the entry shows, while the option's value carries the
            // entry's data.
            const bool chosen = entry.display == text;
            selected = selected || chosen;
            out.WriteOption(entry.data.c_str(), chosen);
            out.WriteEscapedValue(entry.display.c_str(), false, false);
            out.WriteNewLine();
        }
        // A text no entry shows is still the item's: one more option of its own.
        if (!selected) {
            // With no entry to take data from, the text is its own value. Entries Red and Blue
            // with the text Green give a third, selected option Green.
            out.WriteOption(text.c_str(), true);
            out.WriteEscapedValue(text.c_str(), false, false);
            out.WriteNewLine();
        }
        out.WriteSelectEnd();
    }
    EndControlLayer(false);
}

void TFHTMLRenderer::WriteDropDownReportColumn(TFColumnRecord* column, TFCellStyle* cell,
                                               const std::u16string& text) {
    if (CellLocked(cell) || (record_->state1 & TF_STATE1_READONLY)) {
        WriteColumnText(column, cell);
        return;
    }
    auto* object = reinterpret_cast<TFObjectRecord*>(column);
    // The cast relies on the caller passing a drop-down report column; the record may still be
    // null, hence the tests of ddtf below.
    const auto* ddtf = static_cast<const TFDdtfRecord*>(column->editRecord);
    TFReportRecord* child = object->name ? tfChildReport(record_, object->name) : nullptr;
    int32_t displayColumn = 0, dataColumn = 0, count = 0;
    if (child) {
        displayColumn = ddtf && ddtf->displayColumn ? tfFindColumnNumber(child, ddtf->displayColumn) : 0;
        dataColumn = ddtf && ddtf->dataColumn ? tfFindColumnNumber(child, ddtf->dataColumn) : 0;
        // A negative count is taken as no rows. Without a child the count stays 0 too, and the
        // column is still written, from its own text.
        count = std::max(tfRowCount(child), 0);
    }
    const TFBrowser& browser = args_.browser;
    const bool listsAllowed = browser.internetExplorer && args_.generateDropDownFrames && !args_.suppressDynamicOptions;
    // Three forms follow. With frame the column is an input with an arrow; with clientOptions
    // alone it is a SELECT holding the current choice while the page's script holds the rest; with
    // neither it is a SELECT of the child's rows.
    const bool clientOptions = listsAllowed && count > 0;
    const bool frame = listsAllowed && tfHasResolver(record_);
    const uint32_t style = column->editStyle;
    // An empty item needs an empty choice to stand on, even where the style does not offer one.
    const bool emptyAllowed = ((style & kReportAllowEdit) && (style & kReportNilIsNull)) || text.empty();

    TFControlEventKind kind;
    kind.section = !clientOptions && !frame        ? u"InputEventsWithAcceptText"
                   : browser.level < 7 ? u"InputEventsDDTFTextIE6"
                                       : u"InputEventsDDTFText";
    if (frame) kind.beforeBand = u" autoselect=1";
    if (clientOptions || frame) kind.afterBand = u" isddtf=1";
    kind.withId = frame;
    const TFControlEvents events = ColumnEvents(column, kind, (style & kReportRequired) != 0, frame);
    if (args_.controlDisable) cell->enabled = 0;
    PlaceBorderlessCell(cell);
    BeginControlLayer(cell, false);

    // The child's rows as display and data texts, each read whole.
    struct Row {
        std::u16string display, data;
        bool displayRead, displayNull, dataRead, dataNull;
    };
    std::vector<Row> rows;
    // Child rows count from 1. They are read once up front because the script list and the SELECT
    // both go through them.
    for (int32_t r = 1; r <= count; ++r) {
        Row row;
        row.displayRead = childItemText(child, r, displayColumn, &row.display, &row.displayNull);
        row.dataRead = childItemText(child, r, dataColumn, &row.data, &row.dataNull);
        rows.push_back(std::move(row));
    }
    // Whether a row already offers an empty text, so that no second blank choice is added. Null
    // displays are not counted here; the script list notes them itself.
    const bool emptyDisplay = std::any_of(rows.begin(), rows.end(), [](const Row& r) {
        return r.displayRead && !r.displayNull && r.display.empty();
    });

    bool listWritten = false;
    // The name is claimed last in the condition, so a column that needs no script list is not
    // recorded as having one.
    if ((clientOptions || frame) && TakeOptionList(object->name)) {
        listWritten = true;
        std::u16string list = args_.objectName + u"." + (object->name ? object->name : u"") + u"_options = [";
        bool nullEntry = false;
        for (const Row& row : rows) {
            if (!row.displayRead) continue;
            // A null display becomes a blank entry with blank data, whatever data the row holds,
            // and then serves as the list's empty choice.
            if (row.displayNull) {
                appendOptionEntry(&list, u"", u"");
                nullEntry = true;
            } else {
                appendOptionEntry(&list, row.display, row.dataRead ? row.data : u"");
            }
        }
        if (emptyAllowed && !emptyDisplay && !nullEntry) appendOptionEntry(&list, u"", u"");
        list += u" ];";
        WriteOptionScript(list);
    }
    TFHTML32& out = *args_.writer;
    if (frame) {
        WriteDropDownInput(column, cell, text, events, record_->units == TF_UNITS_PIXELS ? 1 : 0);
    } else {
        const std::u16string name = ControlName(column, -1), appended = AppendedHtml(column);
        out.WriteSelectStart(name.c_str(), events.events.c_str(), cell, appended.empty() ? nullptr : appended.c_str(),
                             events.id.empty() ? nullptr : events.id.c_str());
        bool emptyWritten = false, selected = false;
        const auto option = [&](const std::u16string& value, const std::u16string& shown, bool chosen) {
            out.WriteOption(value.c_str(), chosen);
            out.WriteEscapedValue(shown.c_str(), false, false);
            out.WriteNewLine();
        };
        // With client options the blank choice is written just for an empty item, as the script
        // list supplies the others. Otherwise it comes first where it is allowed and no row shows
        // an empty text.
        if (clientOptions ? text.empty() : (emptyAllowed && !emptyDisplay)) {
            option(u"", u"", text.empty());
            emptyWritten = true;
            selected = text.empty();
        }
        for (const Row& row : rows) {
            if (!row.dataRead) continue;
            const bool emptyData = row.dataNull || row.data.empty();
            // One option with empty data is enough; later rows without data are passed over.
            if (emptyData && emptyWritten) continue;
            const bool chosen = row.displayRead && row.display == text;
            if (emptyData) emptyWritten = true;
            // For the text Blue and the rows Red/1, Blue/2 and Green/3, client options leave the
            // single option Blue/2, while a plain SELECT lists the three with Blue selected.
            if (clientOptions && !chosen) continue;
            selected = selected || chosen;
            option(row.data, row.displayRead ? row.display : u"", chosen);
        }
        if (!selected && !text.empty()) option(text, text, true);
        out.WriteSelectEnd();
    }
    if (listWritten && child) {
        std::u16string markup, script;
        // The cell's width in the child's units when one of the two reports measures
        // in pixels and the other does not.
        const int32_t perInch = record_->resolutionX[0] > 0 ? record_->resolutionX[0] : 96;
        const bool parentPixels = record_->units == TF_UNITS_PIXELS, childPixels = child->units == TF_UNITS_PIXELS;
        int32_t width = cell->width;
        // At 120 pixels an inch a width of 200 becomes 200 * 120 / 96 = 250 for a child not in
        // pixels; the other way 251 becomes 250 * 96 / 120 = 200. Reports that agree on pixels
        // keep the width.
        if (parentPixels && !childPixels) width = width * perInch / 96;
        else if (childPixels && !parentPixels) width = (width - 1) * 96 / perInch;
        // Taken before the percentage, which changes the width alone: 200 at 150 percent gives a
        // frame 300 wide and 400 high.
        const int32_t height = 2 * width;
        if (ddtf && ddtf->percentWidth > 0) width = width * ddtf->percentWidth / 100;
        // Zero is the success answer here, and the frame's markup is kept just in that case.
        if (!tfWriteDropDownReportFrame(child, &markup, &script, args_.objectName, object->name ? object->name : u"",
                                        width, height, nullptr)) {
            trailingHtml_ += markup;
        }
    }
    EndControlLayer(false);
}
