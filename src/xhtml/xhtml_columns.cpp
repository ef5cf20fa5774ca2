/*
 * The XHTML page's columns by edit style (see xhtml_renderer.h): on a page that
 * edits nothing a column shows its display text; on an input form an editable
 * column becomes its control, a drop-down list a select of its code table and a
 * drop-down report one of its child report's rows (the option whose display text
 * is the item's selected, the item's text as one more option only when no entry
 * has it), an edit or edit-mask column a text input, a
 * text area when its cell holds several lines, or a password input; radio buttons
 * and check boxes are their controls on every page, read-only where nothing is
 * edited, laid out in the cell with their labels. Every text goes
 * to the writer as it is: the document's writer escapes it once, for its place.
 */
#include <algorithm>
#include <string>

#include "control/drop_down_find.h"
#include "expr/attr_eval.h"
#include "base/decimal_text.h"
#include "host/shr/live_registry.h"
#include "host/shr/unique_id.h"
#include "model/editor_slots.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "objects/edit_style.h"
#include "rows/code_table.h"
#include "rows/row_operations.h"
#include "web/cell_style.h"
#include "xhtml/xhtml_gen_args.h"
#include "xhtml/xhtml_renderer.h"

namespace {

constexpr uint16_t kNoTabStop = 0x7FFE;
constexpr uint32_t kPassword = 0x10000000;
constexpr uint32_t kNoWrap = 0x8000000;

}  // namespace

bool TFXHTMLRenderer::ColumnEditable(const TFColumnRecord* column, const TFCellStyle* cell) {
    const bool locked = cell->readOnly || column->tabSequence == kNoTabStop;
    TFAttrReport* attrs = Attributes(currentRow_);
    const bool linked = column->link || (column->valueIsHtml && tfEvalAttrLong(attrs, column->valueIsHtml) != 0);
    const TFBrowser& browser = args_->browser;
    const bool readOnlyControls = browser.netscape ? browser.level >= 5 : args_->switches.javaScript40;
    return readOnlyControls ? !(locked && linked) : !locked;
}

void TFXHTMLRenderer::RenderColumn(TFObjectRecord* object, TFCellStyle* cell, const std::u16string& text) {
    auto* column = reinterpret_cast<TFColumnRecord*>(object);
    if (object->flags & TF_OBJF_RIGHTTOLEFT) cell->rightToLeft = 1;
    const uint32_t style = column->editStyle;
    // An item that names a picture shows the picture on every page.
    const bool picture = column->flags2 & TF_COLOBJ_BITMAPNAME;
    if (!args_->switches.inputForm) {
        cell->readOnly = 1;
        if (picture) RenderLinkedPicture(object, cell, text, true);
        else if (style & TF_STYLE_RADIO) RenderColumnRadioButtons(column, cell, text, true);
        else if (style & TF_STYLE_CHECKBOX) RenderColumnCheckBox(column, cell, text, true);
        else RenderText(object, cell, text, false);
        return;
    }
    const bool editable = ColumnEditable(column, cell);
    if (picture) RenderLinkedPicture(object, cell, text, true);
    else if (style & TF_STYLE_DDLB) RenderColumnDropDownList(column, cell, text);
    else if (style & TF_STYLE_DDTF) RenderColumnDropDownReport(column, cell, text);
    else if (style & TF_STYLE_RADIO) RenderColumnRadioButtons(column, cell, text, false);
    else if (style & TF_STYLE_CHECKBOX) RenderColumnCheckBox(column, cell, text, false);
    else if ((style & TF_STYLE_EDIT) && editable) RenderColumnEdit(column, cell, text);
    else if ((style & TF_STYLE_INKEDIT) && editable) RenderColumnInkEdit(column, cell, text);
    else if ((style & TF_STYLE_EDITMASK) && editable) RenderColumnEditMask(column, cell, text);
    else RenderText(object, cell, text, false);
}

void TFXHTMLRenderer::RenderColumnDropDownList(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text) {
    auto* object = reinterpret_cast<TFObjectRecord*>(column);
    if (cell->readOnly || column->tabSequence == kNoTabStop) {
        RenderText(object, cell, text, false);
        return;
    }
    const TFCodeTable* table = tfColumnCodeTable(record_, column->columnId);
    if (!table || table->count() == 0) {
        RenderColumnEdit(column, cell, text);
        return;
    }
    TFXHTML10& writer = *args_->writer;
    if (args_->controlDisable) cell->enabled = 0;
    const std::u16string name = MakeElementName(object, cell, -1);
    writer.WriteSelectStart(name.c_str(), nullptr, cell, nullptr);
    bool selected = false;
    for (uint32_t i = 0; i < table->count(); ++i) {
        const TFCodeEntry& entry = table->entry(i);
        const bool chosen = entry.display == text;
        selected = selected || chosen;
        writer.WriteOptionStart(entry.data.c_str(), chosen, false);
        writer.WriteText(entry.display.c_str());
        writer.WriteOptionEnd();
    }
    // A value no entry shows is still shown, as an option of its own.
    if (!selected) {
        writer.WriteOptionStart(text.c_str(), true, false);
        writer.WriteText(text.c_str());
        writer.WriteOptionEnd();
    }
    writer.WriteSelectEnd();
}

void TFXHTMLRenderer::RenderColumnDropDownReport(TFColumnRecord* column, TFCellStyle* cell,
                                                  const std::u16string& text) {
    auto* object = reinterpret_cast<TFObjectRecord*>(column);
    if (cell->readOnly || column->tabSequence == kNoTabStop) {
        RenderText(object, cell, text, false);
        return;
    }
    TFXHTML10& writer = *args_->writer;
    if (args_->controlDisable) cell->enabled = 0;
    const std::u16string name = MakeElementName(object, cell, -1);
    writer.WriteSelectStart(name.c_str(), nullptr, cell, nullptr);
    bool selected = false;
    // The options are the child report's rows; a column whose child is missing shows
    // only its own value.
    const auto* ddtf = static_cast<const TFDdtfRecord*>(column->editRecord);
    const TFEditorSlot* slot = tfColumnSlot(record_, column);
    TFReportRecord* child = slot && slot->dropDownReport && zvshrLiveContains(slot->dropDownReport)
                                ? slot->dropDownReport
                                : nullptr;
    if (ddtf && child && !args_->templateBuild) {
        for (int32_t row = 1; row <= tfRowCount(child); ++row) {
            const std::u16string value = tfChildItemText(child, ddtf->dataColumn, row);
            const std::u16string shown = tfChildItemText(child, ddtf->displayColumn, row);
            const bool chosen = shown == text;
            selected = selected || chosen;
            writer.WriteOptionStart(value.c_str(), chosen, false);
            writer.WriteText(shown.c_str());
            writer.WriteOptionEnd();
        }
    }
    // A value no row shows is still shown; a data page marks it as none of the list's.
    if (!selected) {
        writer.WriteOptionStart(text.c_str(), true, args_->xmlData);
        writer.WriteText(text.c_str());
        writer.WriteOptionEnd();
    }
    writer.WriteSelectEnd();
}

void TFXHTMLRenderer::RenderColumnEdit(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text) {
    if (cell->multiLine) RenderColumnTextArea(column, cell, text);
    // The password bit is the edit style's own; a drop-down list without entries
    // reaching here uses that bit for its scroll bar.
    else if ((column->editStyle & TF_STYLE_EDIT) && (column->editStyle & kPassword))
        RenderColumnTextInput(column, cell, text, true);
    else RenderColumnTextInput(column, cell, text, false);
}

void TFXHTMLRenderer::RenderColumnInkEdit(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text) {
    if (cell->multiLine) RenderColumnTextArea(column, cell, text);
    else RenderColumnTextInput(column, cell, text, false);
}

void TFXHTMLRenderer::RenderColumnEditMask(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text) {
    RenderColumnTextInput(column, cell, text, false);
}

void TFXHTMLRenderer::RenderColumnTextArea(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text) {
    TFXHTML10& writer = *args_->writer;
    const std::u16string name = MakeElementName(reinterpret_cast<TFObjectRecord*>(column), cell, -1);
    writer.WriteTextAreaStart(name.c_str(), cell->lineCount, -1, !(column->editStyle & kNoWrap), nullptr, cell,
                              nullptr);
    writer.WriteText(text.c_str());
    writer.WriteTextAreaEnd();
}

void TFXHTMLRenderer::RenderColumnTextInput(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text,
                                            bool password) {
    TFXHTML10& writer = *args_->writer;
    const std::u16string name = MakeElementName(reinterpret_cast<TFObjectRecord*>(column), cell, -1);
    const std::u16string size = tfDecimalText(cell->averageCharWidth > 0 ? cell->width / cell->averageCharWidth : 0);
    const std::u16string limit = tfDecimalText(column->limit);
    const char16_t* maxLength = column->limit ? limit.c_str() : nullptr;
    if (password) writer.WritePassword(name.c_str(), size.c_str(), maxLength, text.c_str(), nullptr, cell, nullptr);
    else writer.WriteTextInput(name.c_str(), size.c_str(), maxLength, text.c_str(), nullptr, cell, nullptr);
}

namespace {

constexpr uint32_t kTextLeft = 0x80000000;
constexpr uint16_t kTabIndexReadOnly = 32766;

// A copy of the column's cell for a control's box or its label: a class of its own,
// no border.
TFCellStyle partOf(const TFCellStyle& cell) {
    TFCellStyle part = cell;
    part.classNumber = zvshrUniqueId();
    part.className[0] = 0;
    part.borderStyle = 0;
    return part;
}

}  // namespace

void TFXHTMLRenderer::ControlState(const TFCellStyle* cell, bool readOnly, uint16_t* tabIndex, bool* locked) const {
    *tabIndex = cell->tabIndex;
    *locked = readOnly || cell->readOnly;
    // Out of the tab order: no tab index, and read-only.
    if (*tabIndex == kTabIndexReadOnly) {
        *tabIndex = 0xFFFF;
        *locked = true;
    }
}

void TFXHTMLRenderer::RenderColumnCheckBox(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text,
                                           bool readOnly) {
    auto* object = reinterpret_cast<TFObjectRecord*>(column);
    TFXHTML10& writer = *args_->writer;
    const std::u16string name = MakeElementName(object, cell, -1);
    uint16_t tabIndex = 0;
    bool locked = false;
    ControlState(cell, readOnly, &tabIndex, &locked);
    const auto* box = static_cast<const TFCheckboxRecord*>(column->editRecord);
    const std::u16string on = box && box->on ? box->on : u"";
    const std::u16string label = tfXhtmlLabelText(box && box->text ? box->text : u"");
    const bool checked = text == on;
    writer.WriteDivStart(name.c_str(), nullptr, cell, nullptr, nullptr);

    TFCellStyle control = partOf(*cell), caption = partOf(*cell);
    control.tabIndex = tabIndex;
    control.width = control.height = std::min(OutputLength(14), cell->height - OutputLength(2));
    control.top = 1;
    control.transparent = 0;
    control.textColor = control.backgroundColor = -1;
    caption.top = control.top;
    caption.height = cell->height - OutputLength(2) < cell->fontHeight ? cell->height - OutputLength(2)
                                                                        : cell->fontHeight;
    caption.alignment = 0;
    caption.transparent = 1;
    const std::u16string boxClass = name + u"_css", labelId = name + u"_content";
    const auto writeLabel = [&] {
        writer.WriteDivStart(nullptr, nullptr, &caption, nullptr, labelId.c_str());
        writer.WriteText(label.c_str());
        writer.WriteDivEnd();
    };
    const auto writeBox = [&] {
        writer.WriteCheckbox(name.c_str(), text.c_str(), checked, nullptr, tabIndex, locked, nullptr, &control,
                             boxClass.c_str());
    };
    if (column->editStyle & kTextLeft) {
        control.rightToLeft = 1;
        control.left = 0;
        caption.left = 0;
        caption.width = cell->width - control.width;
        writeLabel();
        writeBox();
    } else if (!label.empty()) {
        control.left = 0;
        caption.left = control.width;
        caption.width = cell->width - control.width;
        writeBox();
        writeLabel();
    } else {
        control.left = (cell->width - control.width) / 2;
        writeBox();
    }
    writer.WriteDivEnd();
}

void TFXHTMLRenderer::RenderColumnRadioButtons(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text,
                                               bool readOnly) {
    auto* object = reinterpret_cast<TFObjectRecord*>(column);
    TFXHTML10& writer = *args_->writer;
    const std::u16string name = MakeElementName(object, cell, -1);
    uint16_t tabIndex = 0;
    bool locked = false;
    ControlState(cell, readOnly, &tabIndex, &locked);
    cell->alignment = 0;
    writer.WriteDivStart(name.c_str(), nullptr, cell, nullptr, nullptr);
    const TFCodeTable* table = tfColumnCodeTable(record_, column->columnId);
    const int32_t count = table ? int32_t(table->count()) : 0;
    const int32_t across = std::max<int32_t>(column->limit, 1);
    const int32_t rows = std::max((count + across - 1) / across, 1);
    const int32_t box = OutputLength(14);
    const int32_t columnWidth = cell->width / across;
    const int32_t rowHeight = (cell->height - OutputLength(2)) / rows;

    TFCellStyle control = partOf(*cell), caption = partOf(*cell);
    control.tabIndex = tabIndex;
    control.width = control.height = rowHeight < box ? rowHeight : box;
    control.transparent = 0;
    control.textColor = control.backgroundColor = -1;
    caption.width = columnWidth - box;
    caption.height = rowHeight < cell->fontHeight ? rowHeight : cell->fontHeight;
    caption.alignment = 0;
    caption.transparent = 1;
    for (int32_t i = 0; i < count; ++i) {
        const TFCodeEntry& entry = table->entry(uint32_t(i));
        // The entries fill the first column top to bottom, then the next.
        const int32_t x = 3 + i / rows * columnWidth;
        control.top = i % rows * rowHeight + (rowHeight > box ? (rowHeight - box) / 2 : 0);
        caption.top = control.top;
        // Editable buttons of a row share their name; read-only ones each have their
        // own and the group's.
        const std::u16string button = MakeElementName(object, cell, locked ? i : -1);
        const std::u16string boxClass = button + u"_css_" + tfDecimalText(i), labelId = button + u"_content_" + tfDecimalText(i);
        const std::u16string label = tfXhtmlLabelText(entry.display);
        // The item's text is its entry's display text, or, where the column shows its
        // value as it is, the entry's data value.
        const bool checked = text == entry.display || (!table->byDisplay(text.c_str()) && text == entry.data);
        const auto writeLabel = [&] {
            writer.WriteDivStart(nullptr, nullptr, &caption, nullptr, labelId.c_str());
            writer.WriteText(label.c_str());
            writer.WriteDivEnd();
        };
        const auto writeButton = [&] {
            writer.WriteRadio(button.c_str(), entry.data.c_str(), checked, nullptr, tabIndex, locked, nullptr, &control,
                              boxClass.c_str(), locked ? name.c_str() : nullptr);
        };
        if (column->editStyle & kTextLeft) {
            control.rightToLeft = 1;
            control.left = cell->width - columnWidth - x + 6;
            caption.left = x - 3;
            writeLabel();
            writeButton();
        } else {
            control.left = x;
            caption.left = x + box;
            writeButton();
            writeLabel();
        }
    }
    writer.WriteDivEnd();
}
