/*
 * A radio-button column on an HTML page (see html_renderer.h): one button per
 * code-table entry with its label, the entries filling the style's columns top to
 * bottom on a positioned page, or flowing with a line break after each row of
 * columns elsewhere. Editable buttons of a row share one name, so that the browser
 * keeps one of them checked; read-only ones are disabled, each named by its place.
 */
#include <algorithm>

#include "base/decimal_text.h"
#include "model/object_record.h"
#include "model/report_callbacks.h"
#include "model/report_record.h"
#include "rows/code_table.h"
#include "web/cell_style.h"
#include "web/html/html_renderer.h"
#include "web/html_gen_args.h"

namespace {

// Turns a column's text and its code table into radio buttons inside a control layer, or hands the
// column to WriteColumnText where there is no choice to offer. WriteRadioButtonsColumn settles the
// border, the events and the lock before its loop, since the part sizes depend on the border and
// the buttons carry the events and the lock. ChoiceLocked yields the lock together with the tab
// index, and ReadOnlyEvents adds script for locked buttons only. Both layouts, positioned and
// flowing, write their buttons through the same lambda.
constexpr uint32_t kTextLeft = 1u << 31;

}  // namespace

bool TFHTMLRenderer::ChoiceLocked(const TFCellStyle* cell, bool readOnly, uint16_t* tabIndex) const {
    *tabIndex = cell->tabIndex;
    // The "no tab stop" mark does two things: it is replaced by 0xFFFF for the writer, and it
    // locks the choice even if neither the cell nor the report is read-only.
    if (*tabIndex == TF_HTML_NO_TAB_STOP) {
        *tabIndex = 0xFFFF;
        return true;
    }
    return readOnly || cell->readOnly || (record_->state1 & TF_STATE1_READONLY);
}

// Gives an empty text unless page mode, script generation and the read-only events switch are all
// on. With the dynamic event hook the column's ordinary events are reused with a marker attribute;
// otherwise `section` is expanded and `events` is not used.
std::u16string TFHTMLRenderer::ReadOnlyEvents(const TFControlEvents& events, const char16_t* section) {
    if (!args_.pageMode || !args_.generateJavaScript || !args_.zvNetReadOnlyEvents) return u"";
    if (args_.switches.dynamicEventHook) return events.events + u" zvnetreadonly=1 ";
    std::u16string text;
    AppendSection(&text, section);
    AppendOptionalSections(&text);
    return text;
}

void TFHTMLRenderer::WriteRadioButtonsColumn(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text,
                                             bool readOnly) {
    const TFCodeTable* table = tfColumnCodeTable(record_, column->columnId);
    const int32_t count = table ? int32_t(table->count()) : 0;
    const bool resolver = tfHasResolver(record_) != 0;
    // A missing table counts as empty. With a resolver a single entry is no choice either, so the
    // cell is hidden and written as text; without one, a single entry still gets its button. This
    // return comes before BeginControlLayer, so no layer is left open.
    if (count == 0 || (resolver && count <= 1)) {
        if (resolver) cell->hidden = 1;
        WriteColumnText(column, cell);
        return;
    }
    cell->borderPixels = 1;
    if (cell->borderStyle == 1) cell->borderStyle = 2;
    else if (cell->borderStyle == 3) cell->borderStyle = 6;
    // Tested after the styles were replaced: 1 has become 2 and keeps one pixel, 3 has become 6
    // and gets two. The width must be final before the row height is computed from it.
    if (cell->borderStyle != 0xFFFF && cell->borderStyle != 0 && cell->borderStyle != 2 && cell->borderStyle != 4)
        cell->borderPixels = 2;
    BeginControlLayer(cell, true);

    TFControlEventKind kind;
    kind.section = u"InputEventsRadio";
    if (resolver) kind.afterBand = u" HIDEFOCUS ";
    const TFControlEvents events = ColumnEvents(column, kind, false, false);
    uint16_t tabIndex = 0;
    const bool locked = ChoiceLocked(cell, readOnly, &tabIndex);
    const std::u16string disabledEvents = locked ? ReadOnlyEvents(events, u"ReadOnlyRadioEvents") : u"";

    // A limit of 0 or less means one column, which also keeps the divisions by `across` valid.
    const int32_t across = column->limit > 0 ? column->limit : 1;
    // Rounds up: 7 entries in 3 columns give (7 + 2) / 3 = 3 rows, holding entries 0-2, 3-5 and 6.
    const int32_t rows = std::max((count + across - 1) / across, 1);
    const int32_t box = OutputLength(14);
    const int32_t columnWidth = cell->width / across;
    const int32_t rowHeight = (cell->height - 2 * cell->borderPixels) / rows;
    // The parts are derived from the cell only now, after its border has been adjusted; each then
    // gets its own size and colours.
    TFCellStyle button = PartCell(*cell), label = PartCell(*cell);
    button.width = button.height = std::min(rowHeight, box);
    button.textColor = button.backgroundColor = -1;
    button.transparent = 0;
    label.width = columnWidth - box;
    label.alignment = 0;
    label.transparent = 1;
    label.height = std::min(LineHeight(cell), rowHeight);

    // A resolver overrides the grid-like exclusion, but page mode and HTML 4.0 are needed in
    // either case.
    const bool positioned = args_.pageMode && args_.html40 && (resolver || !args_.gridLike);
    const bool inForm = args_.positionedLayout && args_.browser.netscape && args_.browser.level < 6;
    const bool textLeft = (column->editStyle & kTextLeft) != 0;
    const std::u16string appended = AppendedHtml(column);
    // These pointers refer into `appended` and `events`, which therefore have to live until the
    // loop ends. An empty text is passed as null.
    const char16_t* tail = appended.empty() ? nullptr : appended.c_str();
    const char16_t* id = events.id.empty() ? nullptr : events.id.c_str();
    TFHTML32& out = *args_.writer;
    for (int32_t i = 0; i < count; ++i) {
        // The data value counts only if no entry displays the text. With entries "1" (data "2")
        // and "2" (data "3"), the text "2" checks the second one alone.
        const TFCodeEntry& entry = table->entry(uint32_t(i));
        std::u16string name = ControlName(column, locked ? i : -1);
        if (!args_.objectName.empty() && !inForm) name = args_.objectName + u"_" + name;
        // The item's text is its entry's display text, or its data value where the
        // column shows its value as it is.
        const bool checked = text == entry.display || (!table->byDisplay(text.c_str()) && text == entry.data);
        const std::u16string caption = LabelText(entry.display);
        const auto writeButton = [&](TFCellStyle* place) {
            out.WriteRadio(name.c_str(), entry.data.c_str(), checked, events.events.c_str(), tabIndex, locked, tail, id,
                           place, disabledEvents.empty() ? nullptr : disabledEvents.c_str());
        };
        if (positioned) {
            const int32_t x = i / rows * columnWidth;
            // Centres the button in its row when the row is taller than the box. With 3 rows of
            // height 20 and a box of 14, entry 4 is in column 1, row 1, at top 3 + 20 = 23.
            button.top = label.top = (rowHeight > box ? (rowHeight - box) / 2 : 0) + i % rows * rowHeight;
            // With a column width of 100 and a box of 14, text on the left puts the label at x and
            // the button at x + 86; otherwise the button is at x and the label at x + 14.
            button.left = textLeft ? x + columnWidth - box : x;
            label.left = textLeft ? x : x + box;
            writeButton(&button);
            out.WriteSpanStart(nullptr, &label, nullptr, nullptr);
            out.WriteEscapedText(caption.c_str(), false, false);
            out.WriteSpanEnd();
        } else {
            // Here the entries run across, not down. The break goes before a new row, so none
            // follows the last entry: 7 entries in 3 columns break before entries 3 and 6.
            if (i > 0 && i % across == 0) {
                out.WriteBreak();
                out.WriteNewLine();
            }
            if (textLeft) out.WriteEscapedText(caption.c_str(), false, false);
            writeButton(nullptr);
            if (!textLeft) out.WriteEscapedText(caption.c_str(), false, false);
        }
    }
    EndControlLayer(true);
}
