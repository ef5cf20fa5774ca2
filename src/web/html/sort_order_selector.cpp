/*
 * The sort-order selector of an HTML page in query sort (see html_renderer.h): a
 * SELECT of the three orders a column can take, the current one selected.
 */
#include "base/message_lookup.h"
#include "model/object_record.h"
#include "objects/edit_style.h"
#include "web/cell_style.h"
#include "web/html/html_renderer.h"
#include "web/html_gen_args.h"

namespace {

// A label of the string table (50 code units).
std::u16string label(int16_t id) {
    // The buffer is not initialised and the return copies up to the first zero unit, so this
    // relies on tfLoadString ending its text within the 50 units.
    char16_t text[50];
    tfLoadString(id, text, 50);
    return text;
}

}  // namespace

// Writes the whole control in a fixed order: layer, cell placement, SELECT, options, then the
// closing calls in reverse. `sortText` must be worded as the string table words the orders, since
// it is compared with those labels.
void TFHTMLRenderer::WriteSortOrderSelector(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& sortText) {
    TFControlEvents events;
    std::u16string appended;
    // Outside page mode, or without JavaScript, `events` keeps its default and `appended` stays
    // empty, so the SELECT gets a null for the appended markup.
    if (args_.pageMode && args_.generateJavaScript) {
        TFControlEventKind kind;
        kind.section = u"InputEventsWithAcceptText";
        kind.alone = true;
        kind.kindAttrs = false;
        const uint32_t style = column->editStyle;
        // Each edit style keeps its required flag in a bit of its own. The tests run in order, so
        // a style with TF_STYLE_EDIT is judged by bit 19 alone, and a style outside these kinds is
        // not required.
        const bool required = (style & TF_STYLE_EDIT) ? (style & (1u << 19)) != 0
                              : (style & (TF_STYLE_DDLB | TF_STYLE_DDTF)) ? (style & (1u << 22)) != 0
                              : (style & TF_STYLE_EDITMASK) ? (style & (1u << 31)) != 0
                                                            : false;
        events = ColumnEvents(column, kind, required, false);
        appended = AppendedHtml(column);
    }
    BeginControlLayer(cell, false);
    // Changes the caller's cell, and has to come before WriteSelectStart, which takes that cell.
    if (args_.controlDisable) cell->enabled = 0;
    PlaceBorderlessCell(cell);
    const std::u16string ascending = label(280), descending = label(281), unsorted = label(282);
    TFHTML32& out = *args_.writer;
    const std::u16string name = ControlName(column, -1);
    out.WriteSelectStart(name.c_str(), events.events.c_str(), cell, appended.empty() ? nullptr : appended.c_str(),
                         nullptr);
    bool matched = false;
    for (const std::u16string* order : {&ascending, &descending}) {
        const bool chosen = sortText == *order;
        matched = matched || chosen;
        out.WriteOption(order->c_str(), chosen);
        out.WriteEscapedValue(order->c_str(), false, false);
        out.WriteNewLine();
    }
    // The unsorted option is the fallback: it is selected whenever the text equals neither label,
    // so the list does not end up without a selected option.
    out.WriteOption(unsorted.c_str(), !matched);
    out.WriteEscapedValue(unsorted.c_str(), false, false);
    out.WriteNewLine();
    out.WriteSelectEnd();
    EndControlLayer(false);
}
