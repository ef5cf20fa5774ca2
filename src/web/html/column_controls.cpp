/*
 * The controls of a report's columns on an HTML page (see html_renderer.h): which
 * writer a column takes by its edit style and the page, what every control writer
 * shares (its event attributes, the Netscape 4 layer around it, the place of a
 * borderless cell), and the text inputs of the edit, ink edit and edit-mask styles.
 * The drop-down lists, radio buttons, check boxes and the sort-order selector have
 * files of their own.
 */
#include <algorithm>

#include "base/attach_settings.h"
#include "base/decimal_text.h"
#include "expr/attr_eval.h"
#include "host/shr/unique_id.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "objects/edit_style.h"
#include "web/cell_style.h"
#include "web/html/html_renderer.h"
#include "web/html_gen_args.h"

namespace {

// The unsigned literal matters: bit(31) is 0x80000000, a shift that a signed 1 could not hold as a
// positive int.
constexpr uint32_t bit(int n) { return 1u << n; }
// Option bits of the edit and ink edit styles (the same places in both).
constexpr uint32_t kEditUpper = bit(31), kEditLower = bit(30), kEditAutoSelect = bit(29), kEditPassword = bit(28),
                   kEditAutoHScroll = bit(27), kEditRequired = bit(19);
// The edit mask style gives the same editStyle word another layout: bit 31 means required here but
// upper case in the edit styles. A mask must therefore be tested only after the style of the
// column is known.
constexpr uint32_t kMaskRequired = bit(31), kMaskCalendar = bit(25);

}  // namespace

// Either condition is enough: a column taken out of the tab order counts as locked even while its
// readOnly is 0.
bool TFHTMLRenderer::CellLocked(const TFCellStyle* cell) {
    return cell->readOnly || cell->tabIndex == TF_HTML_NO_TAB_STOP;
}

// The expression is evaluated for currentRow_, so the renderer must stand on the row being
// written. A column without the expression and an expression that yields null both give an empty
// string, which the text input writers turn back into a null pointer.
std::u16string TFHTMLRenderer::AppendedHtml(TFColumnRecord* column) {
    const char16_t* appended =
        column->appendedHtml ? tfEvalAttrString(Attributes(currentRow_), column->appendedHtml) : nullptr;
    return appended ? appended : u"";
}

std::u16string TFHTMLRenderer::ControlName(TFColumnRecord* column, int32_t index) {
    return GetElementName(reinterpret_cast<TFObjectRecord*>(column), index);
}

// Gives a control its event attributes and its id; both stay empty unless the page is in page mode
// and generates JavaScript. With hooked events the control only carries attributes describing
// itself (row, column, band), otherwise the handlers are expanded from the template section the
// kind names.
TFHTMLRenderer::TFControlEvents TFHTMLRenderer::ColumnEvents(TFColumnRecord* column, const TFControlEventKind& kind,
                                                             bool required,
                                                             bool autoSelect, int32_t caseCode,
                                                             const char16_t* text) {
    TFControlEvents out;
    if (!args_.pageMode || !args_.generateJavaScript) return out;
    auto* object = reinterpret_cast<TFObjectRecord*>(column);
    // templateArgs_ is shared by the whole renderer, so it is reset for this column first and
    // filled completely before a section is appended. An argument set after AppendSection would be
    // missing from that section's text.
    templateArgs_.Reset(currentRow_, column->columnId, object->name, 0);
    templateArgs_.flags[0] = required;
    templateArgs_.autoSelect = autoSelect;
    templateArgs_.numbers[0] = caseCode;
    templateArgs_.text = text;
    // Must come before the branch: the hooked form reads numbers[1] and numbers[2] back as bandid
    // and grouplevel.
    GetRegionBandKind(object, &templateArgs_.numbers[1], &templateArgs_.numbers[2]);
    if (HooksEvents()) {
        out.events = u" rowno=" + tfDecimalText(currentRow_);
        // Each fragment brings its own leading blank, so the pieces join without separators. Row
        // 3, column 2, named qty, with autoselect, begins as rowno=3 colno=2 gobname="qty"
        // autoselect=1, and bandid follows. Without kindAttrs only the row, name and band
        // attributes remain.
        if (kind.kindAttrs) out.events += u" colno=" + tfDecimalText(column->columnId);
        out.events += u" gobname=\"" + std::u16string(object->name ? object->name : u"") + u"\"";
        if (kind.kindAttrs) out.events += kind.beforeBand;
        out.events += u" bandid=" + tfDecimalText(templateArgs_.numbers[1]) + u" grouplevel=" +
                      tfDecimalText(templateArgs_.numbers[2]);
        if (kind.kindAttrs) {
            out.events += kind.afterBand;
            if (column->tabSequence != TF_HTML_NO_TAB_STOP)
                out.events += u" tabseq=" + tfDecimalText(column->tabSequence);
        }
    } else {
        AppendSection(&out.events, kind.section);
        // A kind marked alone gets its own section and none of the optional ones.
        if (!kind.alone) AppendOptionalSections(&out.events);
    }
    // The id is independent of the branch above, and its section reads the same templateArgs_, so
    // it has to be appended before another column resets them.
    if (args_.switches.shareDataRendering || kind.withId) AppendSection(&out.id, u"CellControlId");
    return out;
}

// Opens nothing outside positioned layout. Within it, Netscape below level 6 gets a span and a
// form, another browser gets the span only when `always` is set. Netscape 4 with `always` false
// thus writes both, Netscape 6 neither.
void TFHTMLRenderer::BeginControlLayer(TFCellStyle* cell, bool always) {
    const bool oldNetscape = args_.browser.netscape && args_.browser.level < 6;
    if (!args_.positionedLayout || !(oldNetscape || always)) return;
    TFHTML32& out = *args_.writer;
    out.WriteSpanStart(nullptr, cell, nullptr, nullptr);
    if (oldNetscape) out.WriteFormStart((args_.objectName + u"_dataForm").c_str(), u"", u"", nullptr);
}

// The condition is worked out again rather than remembered, so `always` must be the value given to
// BeginControlLayer. A different value would leave a span open or close one that was never
// started.
void TFHTMLRenderer::EndControlLayer(bool always) {
    const bool oldNetscape = args_.browser.netscape && args_.browser.level < 6;
    if (!args_.positionedLayout || !(oldNetscape || always)) return;
    TFHTML32& out = *args_.writer;
    // The form was opened inside the span and so has to be closed first.
    if (oldNetscape) out.WriteFormEnd();
    out.WriteSpanEnd();
}

// Works on a copy, so the caller's cell keeps its class and border. The part gets a fresh class
// number and an empty class name, since the copied name belongs to the whole cell's style, and
// drops the border so that it is not drawn around each part again.
TFCellStyle TFHTMLRenderer::PartCell(const TFCellStyle& cell) {
    TFCellStyle part = cell;
    part.classNumber = zvshrUniqueId();
    part.className[0] = 0;
    part.borderStyle = 0;
    return part;
}

void TFHTMLRenderer::PlaceBorderlessCell(TFCellStyle* cell) {
    // A top of -1 means no position and is left alone. The lower bound of 0 also keeps a result
    // from turning into that mark: if OutputLength(2) is 2, a top of 10 becomes 8, and a top of 1
    // becomes 0 instead of -1.
    if (cell->borderStyle != 0) return;
    // A sunken border is two pixels wide: the control stands as far up as one would.
    if (cell->top != -1) cell->top = std::max(cell->top - OutputLength(2), 0);
}

void TFHTMLRenderer::WriteColumnText(TFColumnRecord* column, TFCellStyle* cell) {
    WriteObjectAsText(reinterpret_cast<TFObjectRecord*>(column), cell, currentRow_);
}

// Picks the writer in a fixed order: picture columns first, then pages without an input form, then
// the edit style. The cell is changed in place, so the flags set here reach whichever writer is
// chosen.
void TFHTMLRenderer::WriteColumn(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text) {
    auto* object = reinterpret_cast<TFObjectRecord*>(column);
    if (object->flags & TF_OBJF_RIGHTTOLEFT) cell->rightToLeft = 1;
    const uint32_t style = column->editStyle;
    // A column shown as a picture keeps its text writer.
    if (column->flags2 & TF_COLOBJ_BITMAPNAME) {
        WriteColumnText(column, cell);
        return;
    }
    // Without an input form only radio buttons and check boxes keep a writer of their own, told by
    // the final true; lists, edits and masks fall back to plain text.
    if (!args_.switches.inputForm) {
        cell->readOnly = 1;
        if (style & TF_STYLE_RADIO) WriteRadioButtonsColumn(column, cell, text, true);
        else if (style & TF_STYLE_CHECKBOX) WriteCheckBoxColumn(column, cell, text, true);
        else WriteColumnText(column, cell);
        return;
    }
    // Where the browser shows read-only input controls, a read-only column is one,
    // unless it shows a link or markup of its own.
    TFAttrReport* attrs = Attributes(currentRow_);
    const bool locked = CellLocked(cell);
    // The markup expression is evaluated per row, so one column can be an input on one row and
    // text on the next.
    const bool marked = column->link || (column->valueIsHtml && tfEvalAttrLong(attrs, column->valueIsHtml) != 0);
    // An unlocked cell always qualifies. A locked one needs a browser that shows read-only
    // controls and must have no link or markup, so a locked column with a link is written as text.
    const bool controls = !locked || (ShowsReadOnlyControls() && !marked);
    // The first matching style bit wins. `controls` is asked only for the three text input styles;
    // lists, radio buttons and check boxes go to their writers even when the cell is locked.
    if (style & TF_STYLE_DDLB) WriteDropDownListColumn(column, cell, text);
    else if (style & TF_STYLE_DDTF) WriteDropDownReportColumn(column, cell, text);
    else if (style & TF_STYLE_RADIO) WriteRadioButtonsColumn(column, cell, text, false);
    else if (style & TF_STYLE_CHECKBOX) WriteCheckBoxColumn(column, cell, text, false);
    else if ((style & TF_STYLE_EDIT) && controls) WriteEditColumn(column, cell, text);
    else if ((style & TF_STYLE_INKEDIT) && controls) WriteInkEditColumn(column, cell, text);
    else if ((style & TF_STYLE_EDITMASK) && controls) WriteEditMaskColumn(column, cell, text);
    else WriteColumnText(column, cell);
}

namespace {

// The events of an edit column: with key presses on, the section that passes them
// with the case code.
TFHTMLRenderer::TFControlEventKind editEventKind(const TFColumnRecord* column, bool autoSelect) {
    TFHTMLRenderer::TFControlEventKind kind;
    kind.section = tfHtmlGenOnKeyPress ? u"InputEventsEdit" : u"InputEvents";
    if (autoSelect) kind.beforeBand += u" autoselect=1";
    if (tfHtmlGenOnKeyPress) {
        const uint32_t style = column->editStyle;
        // This attribute serves pages with hooked events; template sections get the same code
        // through numbers[0]. The mapping has to agree with caseCodeOf, or the two kinds of page
        // would treat the same column differently.
        kind.beforeBand += u" casetype=" + tfDecimalText(style & kEditUpper ? 1 : style & kEditLower ? 2 : -1);
    }
    return kind;
}

// Upper case wins when both bits are set: bits 31 and 30 together give 1, bit 30 alone gives 2,
// neither gives -1.
int32_t caseCodeOf(uint32_t style) { return style & kEditUpper ? 1 : style & kEditLower ? 2 : -1; }

}  // namespace

void TFHTMLRenderer::WriteEditColumn(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text) {
    const uint32_t style = column->editStyle;
    const bool autoSelect = (style & kEditAutoSelect) != 0;
    const TFControlEvents events = ColumnEvents(column, editEventKind(column, autoSelect),
                                                (style & kEditRequired) != 0, autoSelect, caseCodeOf(style));
    // Has to precede WriteTextControl, which hands the cell to the writer.
    if (args_.controlDisable) cell->enabled = 0;
    WriteTextControl(column, cell, text, events, (style & kEditPassword) != 0);
}

void TFHTMLRenderer::WriteInkEditColumn(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text) {
    const uint32_t style = column->editStyle;
    const bool autoSelect = (style & kEditAutoSelect) != 0;
    const TFControlEvents events = ColumnEvents(column, editEventKind(column, autoSelect),
                                                (style & kEditRequired) != 0, autoSelect, caseCodeOf(style));
    WriteTextControl(column, cell, text, events, false);
}

void TFHTMLRenderer::WriteEditMaskColumn(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text) {
    const uint32_t style = column->editStyle;
    const bool calendar = (style & kMaskCalendar) != 0;
    // Only ever switched on here, so a single calendar column is enough to mark the page and later
    // columns without one do not undo it.
    if (calendar) calendarNeeded_ = true;
    TFControlEventKind kind;
    kind.section = calendar ? u"InputEventsCalendar" : u"InputEvents";
    kind.beforeBand = calendar ? u" autoselect=1 iscalendar=1" : u" autoselect=1";
    // Auto-select is passed as true for every mask column, in step with the autoselect=1 in both
    // attribute strings.
    const TFControlEvents events = ColumnEvents(column, kind, (style & kMaskRequired) != 0, true);
    if (args_.controlDisable) cell->enabled = 0;
    BeginControlLayer(cell, false);
    const std::u16string name = ControlName(column, -1), appended = AppendedHtml(column);
    // The size is in whole characters: a width of 100 at 7 per character gives 14. An unknown
    // character width gives 0 instead of a division by zero.
    const int32_t size = cell->averageCharWidth > 0 ? cell->width / cell->averageCharWidth : 0;
    args_.writer->WriteTextInput(0, 0, name.c_str(), size, column->limit, text.c_str(), events.events.c_str(), cell,
                                 (record_->state1 & TF_STATE1_READONLY) != 0,
                                 appended.empty() ? nullptr : appended.c_str(),
                                 events.id.empty() ? nullptr : events.id.c_str());
    EndControlLayer(false);
}

void TFHTMLRenderer::WriteTextControl(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text,
                                      const TFControlEvents& events, bool password) {
    TFHTML32& out = *args_.writer;
    BeginControlLayer(cell, false);
    const std::u16string name = ControlName(column, -1), appended = AppendedHtml(column);
    // tail and id point into `appended` and `events`, so both strings must stay alive and
    // unchanged until the control is written. Empty strings become null, which stands for no
    // attribute.
    const char16_t* tail = appended.empty() ? nullptr : appended.c_str();
    const char16_t* id = events.id.empty() ? nullptr : events.id.c_str();
    const auto* object = reinterpret_cast<const TFObjectRecord*>(column);
    if (cell->multiLine) {
        // Only an overflow of 4 on an object of fixed height is changed; objects that size their
        // own height keep it. The change is made in the caller's cell and must come before the
        // text area is started with it.
        if (!(object->flags & TF_OBJF_HEIGHT_AUTOSIZE) && cell->overflow == 4) cell->overflow = 2;
        // A line count of 0xFFFF is passed on as 0 rather than as a request for 65535 lines.
        out.WriteTextAreaStart(name.c_str(), cell->lineCount == 0xFFFF ? 0 : cell->lineCount, 0,
                               !(column->editStyle & kEditAutoHScroll), events.events.c_str(), cell, tail, id);
        // A text area holds its text as content between its tags, so it is written here, escaped,
        // while the single-line inputs below take it as an argument.
        out.WriteEscapedValue(text.c_str(), true, false);
        out.WriteTextAreaEnd();
    } else {
        const int32_t size = cell->averageCharWidth > 0 ? cell->width / cell->averageCharWidth : 0;
        if (password) {
            out.WritePassword(name.c_str(), size, column->limit, text.c_str(), events.events.c_str(), cell, tail, id);
        } else {
            out.WriteTextInput(0, 0, name.c_str(), size, column->limit, text.c_str(), events.events.c_str(), cell,
                               (record_->state1 & TF_STATE1_READONLY) != 0, tail, id);
        }
    }
    EndControlLayer(false);
}
