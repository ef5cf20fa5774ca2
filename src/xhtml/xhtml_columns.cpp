/*
 * The XHTML page's columns by edit style (see xhtml_renderer.h): on a page that
 * edits nothing a column shows its display text; on an input form an editable
 * column becomes its control, a drop-down list a select of its code table (the
 * option whose display text is the item's selected, the item's text as one more
 * option only when no entry has it), an edit or edit-mask column a text input, a
 * text area when its cell holds several lines, or a password input. Every text goes
 * to the writer as it is: the document's writer escapes it once, for its place.
 */
#include <string>

#include "expr/attr_eval.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "objects/edit_style.h"
#include "rows/code_table.h"
#include "web/cell_style.h"
#include "xhtml/xhtml_gen_args.h"
#include "xhtml/xhtml_renderer.h"

namespace {

constexpr uint16_t kNoTabStop = 0x7FFE;
constexpr uint32_t kPassword = 0x10000000;
constexpr uint32_t kNoWrap = 0x8000000;

std::u16string number(int64_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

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
    if (!args_->switches.inputForm) {
        cell->readOnly = 1;
        RenderText(object, cell, text, false);
        return;
    }
    const bool editable = ColumnEditable(column, cell);
    if (style & TF_STYLE_DDLB) RenderColumnDropDownList(column, cell, text);
    else if ((style & (TF_STYLE_EDIT | TF_STYLE_INKEDIT | TF_STYLE_EDITMASK)) && editable)
        RenderColumnEdit(column, cell, text);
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

void TFXHTMLRenderer::RenderColumnEdit(TFColumnRecord* column, TFCellStyle* cell, const std::u16string& text) {
    auto* object = reinterpret_cast<TFObjectRecord*>(column);
    TFXHTML10& writer = *args_->writer;
    const std::u16string name = MakeElementName(object, cell, -1);
    if (cell->multiLine) {
        writer.WriteTextAreaStart(name.c_str(), cell->lineCount, -1, !(column->editStyle & kNoWrap), nullptr, cell,
                                  nullptr);
        writer.WriteText(text.c_str());
        writer.WriteTextAreaEnd();
        return;
    }
    const std::u16string size = number(cell->averageCharWidth > 0 ? cell->width / cell->averageCharWidth : 0);
    const std::u16string limit = number(column->limit);
    const char16_t* maxLength = column->limit ? limit.c_str() : nullptr;
    if ((column->editStyle & TF_STYLE_EDIT) && (column->editStyle & kPassword))
        writer.WritePassword(name.c_str(), size.c_str(), maxLength, text.c_str(), nullptr, cell, nullptr);
    else writer.WriteTextInput(name.c_str(), size.c_str(), maxLength, text.c_str(), nullptr, cell, nullptr);
}
