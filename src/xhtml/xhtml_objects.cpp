/*
 * The XHTML page's element writers by object kind (see xhtml_renderer.h): texts,
 * columns and computed fields shown as text in a placed division (inside their link
 * when they have one), pictures, lines, rectangles, group boxes, and buttons as the
 * link that posts their action and the page's context back to the page. Every value
 * reaches the page as a text node or an attribute value, which the document's writer
 * escapes; only a value the report marks as markup is parsed as markup.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/attach_settings.h"
#include "definition/report_block.h"
#include "expr/attr_eval.h"
#include "host/shr/unique_id.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "rows/row_display.h"
#include "web/absolute_units.h"
#include "web/cell_style.h"
#include "model/graph_record.h"
#include "model/report_callbacks.h"
#include "web/html/button_link.h"
#include "web/html/graph_picture.h"
#include "web/html/link_address.h"
#include "web/html/text_measure.h"
#include "web/object_text.h"
#include "web/page_context.h"
#include "web/text_grid.h"
#include "xhtml/xhtml_gen_args.h"
#include "xhtml/xhtml_renderer.h"

namespace {

TFAttrValue* valueIsHtmlOf(const TFObjectRecord* object) {
    switch (object->kind) {
    case TF_OBJ_TEXT: return reinterpret_cast<const TFTextRecord*>(object)->valueIsHtml;
    case TF_OBJ_COMPUTE: return reinterpret_cast<const TFComputeRecord*>(object)->valueIsHtml;
    case TF_OBJ_COLUMN: return reinterpret_cast<const TFColumnRecord*>(object)->valueIsHtml;
    default: return nullptr;
    }
}

TFAttrValue* appendedHtmlOf(const TFObjectRecord* object) {
    switch (object->kind) {
    case TF_OBJ_TEXT: return reinterpret_cast<const TFTextRecord*>(object)->appendedHtml;
    case TF_OBJ_COMPUTE: return reinterpret_cast<const TFComputeRecord*>(object)->appendedHtml;
    case TF_OBJ_COLUMN: return reinterpret_cast<const TFColumnRecord*>(object)->appendedHtml;
    default: return nullptr;
    }
}

// The longest file name the host's resolver gives.
constexpr uint32_t kResolvedNameChars = 1024;

// Lower-case hexadecimal digits, as the label frames' names number them.
std::u16string hexText(uint32_t value) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%x", value);
    return std::u16string(digits, digits + std::strlen(digits));
}

}  // namespace

void TFXHTMLRenderer::RenderObjectByKind(TFObjectRecord* object, TFCellStyle* cell, const std::u16string& text,
                                         bool) {
    switch (object->kind) {
    case TF_OBJ_BITMAP: RenderBitmap(object, cell); return;
    case TF_OBJ_COLUMN:
        if (currentRow_ >= 0) RenderColumn(object, cell, text);
        return;
    case TF_OBJ_COMPUTE:
        // A picture expression names the picture it shows; a template shows its text.
        if (tfIsPictureCompute(object) && !args_->templateBuild) RenderLinkedPicture(object, cell, text, false);
        else RenderText(object, cell, text, false);
        return;
    case TF_OBJ_TEXT: RenderText(object, cell, text, true); return;
    case TF_OBJ_LINE: RenderLine(cell); return;
    case TF_OBJ_RECTANGLE: RenderRectangle(object, cell); return;
    case TF_OBJ_GROUPBOX: RenderGroupBox(object, cell, text); return;
    case TF_OBJ_REPORT: RenderNestedReport(object, cell); return;
    case TF_OBJ_GRAPH: RenderGraph(object, cell); return;
    case TF_OBJ_BUTTON: RenderButton(object, cell, text); return;
    default: return;
    }
}

void TFXHTMLRenderer::RenderText(TFObjectRecord* object, TFCellStyle* cell, const std::u16string& text,
                                 bool convert) {
    TFXHTML10& writer = *args_->writer;
    TFAttrReport* attrs = Attributes(currentRow_);
    const std::u16string name = MakeElementName(object, cell, -1);
    TFAttrValue* appendedAttr = appendedHtmlOf(object);
    const char16_t* appended = appendedAttr ? tfEvalAttrString(attrs, appendedAttr) : nullptr;

    // With the process-wide clip-text switch a text whose height does not grow is
    // cut at its cell, a cell of one line breaking anywhere.
    if (tfHtmlClipText && !(object->flags & TF_OBJF_HEIGHT_AUTOSIZE)) {
        cell->overflow = 2;
        if (cell->fontHeight <= 0 || cell->height / cell->fontHeight <= 1) cell->wordBreak = 1;
    }
    writer.WriteDivStart(name.c_str(), nullptr, cell, appended && *appended ? appended : nullptr, nullptr);
    const TFLinkBlock* link = tfObjectLink(object);
    const std::u16string address = link ? links_->Address(attrs, link, currentRow_) : std::u16string();
    if (!address.empty()) {
        const std::u16string target = links_->Target(attrs, link);
        writer.WriteAnchorStart(name.c_str(), address.c_str(), target.empty() ? nullptr : target.c_str(), nullptr,
                                nullptr);
    }
    if (cell->height != 0) {
        const std::u16string shown = convert ? tfXhtmlLabelText(text) : text;
        TFAttrValue* asMarkup = valueIsHtmlOf(object);
        if (asMarkup && tfEvalAttrLong(attrs, asMarkup) != 0) writer.WriteMarkup(shown.c_str(), args_->xmlData);
        else writer.WriteText(shown.c_str());
    }
    if (!address.empty()) writer.WriteAnchorEnd();
    writer.WriteDivEnd();
}

void TFXHTMLRenderer::RenderButton(TFObjectRecord* object, TFCellStyle* cell, const std::u16string& text) {
    auto* button = reinterpret_cast<TFButtonRecord*>(object);
    TFAttrReport* attrs = Attributes(currentRow_);
    if (!(button->buttonFlags & TF_BUTTON_ENABLED)) cell->enabled = 0;
    const int32_t action = button->action ? tfEvalAttrLong(attrs, button->action) : 0;
    const char16_t* actionName = tfButtonActionName(*args_, action);
    // Without client script a button is only its link: none without an action.
    if (!actionName) return;
    std::u16string context;
    TFPageContext(*args_).WritePageChangeCall(&context);
    const std::u16string address = tfButtonLinkAddress(*args_, *links_, currentRow_, actionName, context);
    TFXHTML10& writer = *args_->writer;
    const std::u16string name = MakeElementName(object, cell, -1);
    // The link sits where the layout puts the button.
    writer.WriteDivStart(name.c_str(), nullptr, cell, nullptr, nullptr);
    writer.WriteAnchorStart(name.c_str(), address.c_str(), nullptr, nullptr, nullptr);
    writer.WriteText(text.c_str());
    writer.WriteAnchorEnd();
    writer.WriteDivEnd();
}

void TFXHTMLRenderer::RenderLine(TFCellStyle* cell) {
    args_->writer->WriteRule(cell, uint32_t(args_->nesting));
}

void TFXHTMLRenderer::RenderRectangle(TFObjectRecord* object, TFCellStyle* cell) {
    TFXHTML10& writer = *args_->writer;
    const std::u16string name = MakeElementName(object, cell, -1);
    writer.WriteDivStart(name.c_str(), nullptr, cell, nullptr, nullptr);
    writer.WriteDivEnd();
}

void TFXHTMLRenderer::RenderBitmap(TFObjectRecord* object, TFCellStyle* cell) {
    auto* bitmap = reinterpret_cast<TFBitmapRecord*>(object);
    const char16_t* file = bitmap->filename ? tfEvalAttrString(Attributes(currentRow_), bitmap->filename) : nullptr;
    RenderLinkedPicture(object, cell, file ? file : u"", false);
}

void TFXHTMLRenderer::RenderLinkedPicture(TFObjectRecord* object, TFCellStyle* cell, const std::u16string& picture,
                                          bool column) {
    TFAttrReport* attrs = Attributes(currentRow_);
    const std::u16string name = MakeElementName(object, cell, -1);
    TFXHTML10& writer = *args_->writer;
    const TFLinkBlock* link = tfObjectLink(object);
    const std::u16string address = link ? links_->Address(attrs, link, currentRow_) : std::u16string();
    if (!address.empty()) {
        const std::u16string target = links_->Target(attrs, link);
        writer.WriteAnchorStart(name.c_str(), address.c_str(), target.empty() ? nullptr : target.c_str(), nullptr,
                                nullptr);
    }
    // The host may place the picture elsewhere; a name it does not resolve is used as
    // it is.
    std::u16string source = picture;
    if (!picture.empty()) {
        std::u16string resolved(kResolvedNameChars, u'\0');
        if (tfResolveFileName(record_, picture.c_str(), resolved.data(), kResolvedNameChars, 0, 0) && resolved[0])
            source = resolved.c_str();
    }
    std::replace(source.begin(), source.end(), u'\\', u'/');
    // A tree view's client script finds the pictures that follow the row.
    const char16_t* marks = nullptr;
    if ((record_->processing == 8 || record_->processing == 9) && args_->xmlData) {
        if (column) marks = u"colsrc=\"colsrc\"";
        else if (object->visible && object->visible->expr) marks = u"visexp=\"visexp\"";
    }
    const bool sized = args_->browser.netscape;
    writer.WriteImage(name.c_str(), source.c_str(), u"", sized ? cell->height : -1, sized ? cell->width : -1, marks,
                      cell);
    if (!address.empty()) writer.WriteAnchorEnd();
}

void TFXHTMLRenderer::RenderGroupBox(TFObjectRecord* object, TFCellStyle* cell, const std::u16string& text) {
    TFXHTML10& writer = *args_->writer;
    const std::u16string caption = tfXhtmlLabelText(text);
    TFCellStyle frame = *cell, label = *cell;
    frame.classNumber = zvshrUniqueId();
    label.classNumber = zvshrUniqueId();
    // The caption's size as the platform measures it, or as its characters and its
    // font give it.
    TFMeasuredText measured;
    if (tfMeasureText(label, caption, MeasureGrid(), &measured)) {
        label.width = measured.width;
        label.height = measured.height;
    } else {
        label.width = int32_t(caption.size()) * std::max(cell->averageCharWidth, 0);
        label.height = std::max(cell->fontHeight, 0) + OutputLength(2);
    }
    label.borderStyle = 0xFFFF;
    const TFBrowser& browser = args_->browser;
    if (browser.internetExplorer && browser.level > 3) {
        if (frame.borderStyle == 2) frame.borderStyle = 0xFFFF;
        if (frame.borderStyle == 0xFFFF && frame.backgroundColor == -1) {
            frame.width -= OutputLength(11);
            frame.height -= OutputLength(6);
        }
        frame.height = std::max(frame.height, OutputLength(30));
        const std::u16string frameName = MakeElementName(object, &frame, -1);
        writer.WriteFieldsetStart(frameName.c_str(), nullptr, &frame, nullptr);
        label.left = label.top = label.height = -1;
        if (label.width + OutputLength(12) > frame.width) {
            label.width = std::max(frame.width - OutputLength(12), 0);
            label.overflow = 2;
        }
        const std::u16string labelName = MakeElementName(object, &label, 0);
        writer.WriteLegendStart(labelName.c_str(), nullptr, &label, nullptr);
        writer.WriteText(caption.c_str());
        writer.WriteLegendEnd();
        writer.WriteFieldsetEnd();
        return;
    }
    // Elsewhere the frame is a bordered division half a line down, the caption a
    // division over its top edge.
    const int32_t halfLine = std::max(cell->fontHeight, 0) / 2;
    frame.classNumber = 0;
    frame.top = cell->top + halfLine + OutputLength(1);
    frame.height = cell->height - halfLine;
    const std::u16string frameName = MakeElementName(object, &frame, 0);
    writer.WriteDivStart(frameName.c_str(), nullptr, &frame, nullptr, nullptr);
    writer.WriteDivEnd();
    label.left = cell->left + OutputLength(9);
    const int32_t right = frame.left + frame.width;
    if (label.left + label.width > right) {
        label.width = std::max(right - label.left, 0);
        label.overflow = 2;
    }
    label.enabled = 0;
    const std::u16string labelName = MakeElementName(object, &label, -1);
    writer.WriteDivStart(labelName.c_str(), nullptr, &label, nullptr, nullptr);
    writer.WriteText(caption.c_str());
    writer.WriteDivEnd();
}

void TFXHTMLRenderer::RenderNestedReport(TFObjectRecord* object, TFCellStyle* cell) {
    const auto found = nestedPages.find(object);
    if (found == nestedPages.end() || !found->second.args) return;
    args_->writer->WriteNestedDocument(found->second.args->writer->pageDocument(), cell, false);
}

void TFXHTMLRenderer::RenderGraph(TFObjectRecord* object, TFCellStyle* cell) {
    // The picture is drawn at the graph's size in screen pixels.
    const int32_t across = absoluteUnits_ ? absoluteUnits_->realResolutionX() : record_->resolutionX[0];
    const int32_t down = absoluteUnits_ ? absoluteUnits_->realResolutionY() : record_->resolutionY[0];
    const TFGridCell size = tfGridCellOf(record_, Attributes(currentRow_), object, {across, down});
    auto* graph = reinterpret_cast<TFGraphRecord*>(object);
    // A graph over a range of rows is built anew for each: its engines go after the picture.
    const std::u16string source = tfGraphPictureAddress(record_, graph, currentRow_, size.right - size.left,
                                                        size.bottom - size.top, graph->range != 0);
    const std::u16string name = MakeElementName(object, cell, -1);
    args_->writer->WriteImage(name.c_str(), source.c_str(), u"", -1, -1, nullptr, cell);
}

std::u16string tfXhtmlLabelFrameName(const std::u16string& objectName, int32_t sheet, int32_t place) {
    // The label's number stands apart from the sheet's, so that no two sheets' frames
    // share a class.
    return objectName + u"_label" + hexText(uint32_t(sheet)) + u"_" + hexText(uint32_t(place));
}

void TFXHTMLRenderer::RenderLabelFrames(int32_t* contentWidth) {
    const uint16_t* label = record_->labelLayout;
    const int32_t width = LayoutLengthX(label[TF_LABEL_WIDTH]), height = LayoutLengthY(label[TF_LABEL_HEIGHT]);
    const int32_t gapX = LayoutLengthX(label[TF_LABEL_COLUMNS_SPACING]);
    const int32_t gapY = LayoutLengthY(label[TF_LABEL_ROWS_SPACING]);
    const int32_t across = std::max<int32_t>(label[TF_LABEL_COLUMNS], 1);
    const int32_t labels = tfRowsAcross(record_);
    TFCellStyle frame;
    tfInitCellRecord(&frame);
    frame.classNumber = zvshrUniqueId();
    // With a gap between labels a frame is a pixel wider, so that both its edges show.
    frame.width = width + (gapX >= OutputLength(1) ? OutputLength(1) : 0);
    frame.height = height;
    frame.transparent = 1;
    frame.textColor = 0;
    frame.borderPixels = 1;
    frame.borderStyle = 2;
    frame.fontText = u"8pt \"MS Sans Serif\", sans-serif";
    *contentWidth = 0;
    TFXHTML10& writer = *args_->writer;
    for (int32_t place = 0; place < labels; ++place) {
        frame.left = place % across * (width + gapX);
        frame.top = place / across * (height + gapY);
        const std::u16string name = tfXhtmlLabelFrameName(args_->objectName, frame.classNumber, place);
        writer.WriteDivStart(name.c_str(), nullptr, &frame, nullptr, nullptr);
        writer.WriteDivEnd();
        *contentWidth = std::max(*contentWidth, frame.left + frame.width);
    }
}
