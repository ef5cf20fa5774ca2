/*
 * A check-box column on an HTML page (see html_renderer.h): the box, checked when the
 * item's text is the on value, with its label left or right of it or, without one,
 * centred in the cell. The on and off values reach the client inside the box's
 * event attributes, escaped as script strings within attribute values.
 */
#include <algorithm>

#include "model/object_record.h"
#include "model/report_callbacks.h"
#include "model/report_record.h"
#include "objects/edit_style.h"
#include "web/cell_style.h"
#include "web/html/html_renderer.h"
#include "web/html_gen_args.h"
#include "web/markup_escapes.h"

namespace {

constexpr uint32_t kTextLeft = 1u << 31;

// A value for a script string inside an attribute value: script-escaped first, so
// that no quote ends the string, then attribute-escaped, so that none ends the value.
std::u16string scriptAttribute(std::u16string_view value) {
    std::u16string script;
    tfAppendScriptEscaped(script, value);
    return tfEscapeHtmlAttribute(script);
}

}  // namespace

void TFHTMLRenderer::WriteCheckBoxColumn(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text,
                                         bool readOnly) {
    const auto* box = static_cast<const TFCheckboxRecord*>(column->editRecord);
    const std::u16string on = box && box->on ? box->on : u"", off = box && box->off ? box->off : u"";
    const bool checked = text == on;
    const bool resolver = tfHasResolver(record_) != 0;

    TFControlEventKind kind;
    kind.section = u"InputEventsCheckbox";
    kind.beforeBand = u" checkvalue=\"" + scriptAttribute(on) + u"\" uncheckvalue=\"" + scriptAttribute(off) + u"\"";
    if (resolver) kind.afterBand = u" HIDEFOCUS ";
    const std::u16string pair = u"'" + scriptAttribute(on) + u"', '" + scriptAttribute(off) + u"'";
    const TFControlEvents events = ColumnEvents(column, kind, false, false, -1, pair.c_str());
    templateArgs_.text = nullptr;

    cell->alignment = 0;
    const int32_t overflow = cell->overflow;
    if (cell->overflow == 4) cell->overflow = 2;
    BeginControlLayer(cell, true);
    cell->overflow = overflow;

    uint16_t tabIndex = 0;
    const bool locked = ChoiceLocked(cell, readOnly, &tabIndex);
    const std::u16string disabledEvents = locked ? ReadOnlyEvents(events, u"ReadOnlyCheckboxEvents") : u"";
    const std::u16string caption = LabelText(box && box->text ? box->text : u"");

    const int32_t size = std::min(cell->height - OutputLength(2), OutputLength(14));
    TFCellStyle control = PartCell(*cell), label = PartCell(*cell);
    control.width = control.height = size;
    control.top = 1;
    control.textColor = control.backgroundColor = -1;
    control.transparent = 0;
    label.alignment = 0;
    label.transparent = 1;
    label.height = std::min(LineHeight(cell), cell->height - OutputLength(2));
    label.top = control.top;
    label.width = cell->width - size;

    TFHTML32& out = *args_.writer;
    const std::u16string name = ControlName(column, -1), appended = AppendedHtml(column);
    const auto writeBox = [&] {
        out.WriteCheckbox(name.c_str(), text.c_str(), checked, events.events.c_str(), tabIndex, locked,
                          appended.empty() ? nullptr : appended.c_str(), events.id.empty() ? nullptr : events.id.c_str(),
                          disabledEvents.empty() ? nullptr : disabledEvents.c_str(), &control);
    };
    const auto writeLabel = [&] {
        out.WriteSpanStart(nullptr, &label, nullptr, nullptr);
        out.WriteEscapedText(caption.c_str(), false, false);
        out.WriteSpanEnd();
    };
    if (column->editStyle & kTextLeft) {
        label.left = 0;
        control.left = 0;
        control.rightToLeft = 1;
        writeLabel();
        writeBox();
    } else if (!caption.empty()) {
        control.left = 0;
        label.left = size;
        writeBox();
        writeLabel();
    } else {
        control.left = (cell->width - size) / 2;
        writeBox();
    }
    EndControlLayer(true);
    out.WriteNewLine();
}
