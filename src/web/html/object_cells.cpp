/*
 * The objects of an HTML page in their cells (see html_renderer.h): the cell's font
 * and colours from the object's attributes, and the object's content for the row
 * (texts of the definition, item texts and computed results as data, pictures,
 * nested reports), inside its link when it has one. In a positioned layout each
 * object stands in an element of its own placed by its cell.
 */
#include "web/html/html_renderer.h"

#include <algorithm>

#include "base/attach_settings.h"
#include "base/units.h"
#include "definition/report_block.h"
#include "expr/attr_eval.h"
#include "host/shr/unique_id.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "objects/edit_style.h"
#include "rows/row_display.h"
#include "web/cell_style.h"
#include "web/html/cell_font.h"
#include "web/html/link_address.h"
#include "web/html_gen_args.h"
#include "web/markup_escapes.h"
#include "web/nested_page.h"
#include "web/object_text.h"

namespace {

bool valueIsHtml(TFAttrReport* attrs, TFObjectRecord* object) {
    TFAttrValue* attr = nullptr;
    switch (object->kind) {
    case TF_OBJ_TEXT: attr = reinterpret_cast<TFTextRecord*>(object)->valueIsHtml; break;
    case TF_OBJ_COMPUTE: attr = reinterpret_cast<TFComputeRecord*>(object)->valueIsHtml; break;
    case TF_OBJ_COLUMN: attr = reinterpret_cast<TFColumnRecord*>(object)->valueIsHtml; break;
    default: break;
    }
    return attr && tfEvalAttrLong(attrs, attr) != 0;
}

}  // namespace

std::u16string TFHTMLRenderer::LabelText(const std::u16string& text) {
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == u'&') {
            out += u"&amp;";
        } else if (std::u16string_view(text).substr(i).starts_with(u"&nbsp;")) {
            out += u'&';
        }
    }
    return out;
}

void TFHTMLRenderer::PrepareCellAttributes(TFObjectRecord* object, TFCellStyle* cell, int32_t row) {
    switch (object->kind) {
    case TF_OBJ_COLUMN: cell->tabIndex = TabIndexOf(reinterpret_cast<TFColumnRecord*>(object), row); break;
    case TF_OBJ_GROUPBOX: {
        auto* box = reinterpret_cast<TFGroupBoxRecord*>(object);
        uint16_t border = box->border ? uint16_t(tfEvalAttrLong(Attributes(row), box->border)) : 0xFFFF;
        if (border == 5) border = 10;
        else if (border == 6) border = 9;
        cell->borderStyle = border;
        cell->borderPixels = border == 2 ? 1 : 2;
        break;
    }
    case TF_OBJ_LINE:
    case TF_OBJ_RECTANGLE: tfBuildShapeCell(Attributes(row), object, cell); return;
    case TF_OBJ_BUTTON: return;
    default: break;
    }
    TFCellFontSource source;
    if (!tfObjectFontSource(object, &source)) return;
    tfBuildCellFont(cell, record(), Attributes(row), source, args().browser.netscape);
    // The objects of a selected row show in the selection colours, but a locked
    // drop-down list column keeps its own.
    if (!ShowsSelected(object->band, row)) return;
    if (object->kind == TF_OBJ_COLUMN) {
        const auto* column = reinterpret_cast<const TFColumnRecord*>(object);
        if ((column->editStyle & TF_STYLE_DDLB) && column->tabSequence != TF_HTML_NO_TAB_STOP) return;
    }
    cell->backgroundColor = kSelectedBackground;
    cell->textColor = kSelectedText;
}

void TFHTMLRenderer::WriteStaticText(const std::u16string& text, bool asHtml, bool fromData, bool everyBlank) {
    TFHTML32& out = *args().writer;
    if (asHtml) {
        out.WriteText(text.c_str());
    } else if (everyBlank) {
        // Every blank of the whole text keeps its width, escaped first so that no
        // blank of the markup is touched.
        std::u16string escaped = fromData ? tfEscapeHtmlValue(text, false, false) : tfEscapeHtmlText(text, false, false);
        std::u16string expanded;
        expanded.reserve(escaped.size());
        for (char16_t c : escaped) {
            if (c == u' ') expanded += u"&nbsp;";
            else expanded += c;
        }
        out.WriteText(expanded.c_str());
    } else if (fromData) {
        out.WriteEscapedValue(text.c_str(), false, false);
    } else {
        out.WriteEscapedText(text.c_str(), false, false);
    }
}

void TFHTMLRenderer::ClipText(TFObjectRecord* object, TFCellStyle* cell) {
    const bool textKind = object->kind == TF_OBJ_TEXT || object->kind == TF_OBJ_COLUMN || object->kind == TF_OBJ_COMPUTE;
    if (!tfHtmlClipText || !textKind || (object->flags & TF_OBJF_HEIGHT_AUTOSIZE) || cell->height < 0) return;
    cell->overflow = 2;
    // A cell of one line breaks anywhere rather than wrap out of sight.
    const int32_t line = LineHeight(cell);
    if (line == 0 || cell->height / line <= 1) cell->wordBreak = 1;
}

void TFHTMLRenderer::WriteObject(TFObjectRecord* object, TFCellStyle* cell, int32_t row) {
    if (!object) return;
    // A column is its control, placed by its own cell; its writers fall back on
    // the text-like content.
    // In query sort the first row chooses each column's order.
    if (object->kind == TF_OBJ_COLUMN && cell) {
        auto* column = reinterpret_cast<TFColumnRecord*>(object);
        const std::u16string text = tfObjectRowText(record(), Attributes(row), object, row);
        if ((record()->state2 & TF_STATE2_QUERYSORT) && row == 0) WriteSortOrderSelector(column, cell, text);
        else WriteColumn(column, cell, text);
        return;
    }
    if (object->kind == TF_OBJ_BUTTON && cell) {
        WriteButton(object, cell, tfObjectRowText(record(), Attributes(row), object, row));
        return;
    }
    WriteObjectAsText(object, cell, row);
}

void TFHTMLRenderer::WriteObjectAsText(TFObjectRecord* object, TFCellStyle* cell, int32_t row) {
    TFHTML32& out = *args().writer;
    // A text is placed by a SPAN that holds its content (and its link), carrying the
    // object's events; pictures and shapes by their own elements.
    const bool wrapped = args().positionedLayout && (object->kind == TF_OBJ_TEXT || object->kind == TF_OBJ_COLUMN ||
                                                     object->kind == TF_OBJ_COMPUTE || object->kind == TF_OBJ_BUTTON);
    if (wrapped) {
        ClipText(object, cell);
        std::u16string events;
        WriteObjectEvents(&events, object, cell);
        out.WriteSpanStart(events.empty() ? nullptr : events.c_str(), cell, nullptr, nullptr);
    }
    TFAttrReport* attrs = Attributes(row);
    const TFLinkBlock* link = tfObjectLink(object);
    const std::u16string address = link ? links().Address(attrs, link, row) : std::u16string();
    if (address.empty()) {
        WriteContent(object, wrapped ? nullptr : cell, row);
    } else {
        const std::u16string target = links().Target(attrs, link);
        out.WriteAnchorStart(nullptr, address.c_str(), target.empty() ? nullptr : target.c_str(), nullptr, nullptr);
        WriteContent(object, wrapped ? nullptr : cell, row);
        out.WriteAnchorEnd();
    }
    if (wrapped) out.WriteSpanEnd();
}

void TFHTMLRenderer::WriteNestedReport(TFObjectRecord* object, TFCellStyle* cell, int32_t row) {
    std::u16string markup;
    if (const char16_t* refused = tfRenderNestedObjectHTML(record(), object, row, args(), &markup)) {
        if (!refusal_) refusal_ = refused;
    }
    TFHTML32& out = *args().writer;
    // In a positioned layout the child's page stands in a box placed by the cell.
    if (args().positionedLayout) out.WriteDivStart(nullptr, cell, nullptr);
    out.WriteText(markup.c_str());
    if (args().positionedLayout) out.WriteDivEnd();
}

void TFHTMLRenderer::WriteContent(TFObjectRecord* object, TFCellStyle* cell, int32_t row) {
    TFReportRecord* report = record();
    TFHTMLGenArgs& gen = args();
    TFAttrReport* attrs = Attributes(row);
    // Netscape's positioned pages keep every blank of texts and computed results.
    const bool everyBlank = gen.positionedLayout && gen.browser.netscape;
    switch (object->kind) {
    case TF_OBJ_TEXT:
        WriteStaticText(LabelText(tfObjectRowText(report, attrs, object, row)), valueIsHtml(attrs, object), false,
                        everyBlank);
        return;
    case TF_OBJ_BUTTON:
        // A button's label shows without its mnemonic markers.
        WriteStaticText(LabelText(tfObjectRowText(report, attrs, object, row)), valueIsHtml(attrs, object), false,
                        false);
        return;
    case TF_OBJ_COMPUTE:
    case TF_OBJ_COLUMN:
        // Item texts and computed results are data: shown exactly as they are.
        WriteStaticText(tfObjectRowText(report, attrs, object, row), valueIsHtml(attrs, object), true,
                        everyBlank && object->kind == TF_OBJ_COMPUTE);
        return;
    case TF_OBJ_REPORT: WriteNestedReport(object, cell, row); return;
    case TF_OBJ_BITMAP: {
        auto* bitmap = reinterpret_cast<TFBitmapRecord*>(object);
        const char16_t* name = bitmap->filename ? tfEvalAttrString(attrs, bitmap->filename) : nullptr;
        std::u16string source = name ? name : u"";
        std::replace(source.begin(), source.end(), u'\\', u'/');
        gen.writer->WriteImage(source.c_str(), nullptr, -1, -1, nullptr, cell, false);
        return;
    }
    case TF_OBJ_LINE: WriteLine(cell); return;
    case TF_OBJ_RECTANGLE:
        // The cell's style draws the box.
        gen.writer->WriteDivStart(nullptr, cell, nullptr);
        gen.writer->WriteDivEnd();
        return;
    case TF_OBJ_GROUPBOX: {
        const auto* box = reinterpret_cast<const TFGroupBoxRecord*>(object);
        const char16_t* caption = box->text ? tfEvalAttrString(attrs, box->text) : nullptr;
        WriteGroupBox(cell, caption ? caption : u"");
        return;
    }
    case TF_OBJ_GRAPH: WriteGraph(object, cell, row); return;
    default: return;
    }
}

void TFHTMLRenderer::WriteLine(TFCellStyle* cell) {
    TFHTML32& out = *args().writer;
    const int32_t most = OutputLength(100);
    if (!cell || cell->height <= most) {
        out.WriteRule(cell);
        return;
    }
    // A rule is at most 100 pixels high: a longer line is a stack of them, the last
    // with what is left, even nothing.
    const int32_t top = cell->top, height = cell->height;
    for (int32_t at = 0; at + most <= height; at += most) {
        cell->top = top + at;
        cell->height = most;
        out.WriteRule(cell);
    }
    cell->top = top + height / most * most;
    cell->height = height % most;
    out.WriteRule(cell);
    cell->top = top;
    cell->height = height;
}

void TFHTMLRenderer::WriteGroupBox(TFCellStyle* cell, const char16_t* caption) {
    TFHTML32& out = *args().writer;
    TFCellStyle frame = *cell, title = *cell;
    frame.classNumber = zvshrUniqueId();
    title.classNumber = zvshrUniqueId();
    title.borderStyle = 0xFFFF;
    // The caption is as large as its text measures; unmeasured, a character width
    // per character and a line and two pixels high.
    TFMeasuredText measured;
    const std::u16string_view captionText(caption);
    if (!MeasureText(*cell, captionText, &measured) || measured.height == 0) {
        measured.width = int32_t(captionText.size()) * std::max(cell->averageCharWidth, 0);
        measured.height = measured.lineHeight = LineHeight(cell) + OutputLength(2);
    }
    const TFBrowser& browser = args().browser;
    if (browser.internetExplorer && browser.level >= 4) {
        if (frame.borderStyle == 2) frame.borderStyle = 0xFFFF;
        if (frame.backgroundColor & 0x40000000) frame.transparent = 1;
        title.left = title.top = title.height = -1;
        title.absolute = 0;
        if (title.textColor & 0x2000000) title.textColor = -1;
        if (title.backgroundColor & 0x40000000) title.transparent = 1;
        title.width = -1;
        // A caption wider than the frame is cut inside its edges.
        const int32_t room = frame.width - OutputLength(12);
        if (frame.width != -1 && measured.width > room) {
            title.width = std::max(room, 0);
            title.overflow = 2;
        }
        out.WriteFieldsetStart(nullptr, &frame, nullptr);
        out.WriteLegendStart(nullptr, &title, nullptr);
        out.WriteEscapedText(caption, false, false);
        out.WriteLegendEnd();
        out.WriteFieldsetEnd();
        return;
    }
    // Elsewhere a framed DIV, its top half the caption's line down, and the caption
    // over its top edge.
    const int32_t halfLine = measured.lineHeight / 2;
    if (frame.top != -1) frame.top += halfLine + OutputLength(1);
    if (frame.height != -1) frame.height = std::max(frame.height - halfLine, 0);
    out.WriteDivStart(nullptr, &frame, nullptr);
    out.WriteDivEnd();
    if (title.left != -1) title.left += OutputLength(9);
    if (cell->left != -1 && cell->width != -1) title.width = std::max(cell->left + cell->width - title.left, 0);
    title.height = measured.height;
    title.overflow = 2;
    out.WriteDivStart(nullptr, &title, nullptr);
    out.WriteEscapedText(caption, false, false);
    out.WriteDivEnd();
}

void TFHTMLRenderer::MeasureAutosizedHeight(TFObjectRecord* object, TFCellStyle* cell, int32_t row) {
    const bool textKind = object->kind == TF_OBJ_TEXT || object->kind == TF_OBJ_COLUMN || object->kind == TF_OBJ_COMPUTE;
    const TFBandRecord* band = object->band;
    if (!textKind || !(object->flags & TF_OBJF_HEIGHT_AUTOSIZE) || !band || band != record()->detailBand ||
        !band->heightAutosize || cell->height < 0) {
        return;
    }
    TFMeasuredText measured;
    if (!MeasureWrappedText(*cell, tfObjectRowText(record(), Attributes(row), object, row), &measured)) return;
    cell->height = std::max(cell->height, measured.height);
}

TFHTMLLabelSheet TFHTMLRenderer::LabelSheet() const {
    TFHTMLLabelSheet sheet;
    TFReportRecord* report = record_;
    const uint16_t* label = report->labelLayout;
    // One place per row the page steps over at a time.
    sheet.places = tfRowsAcross(report);
    sheet.across = std::max<int32_t>(label[TF_LABEL_COLUMNS], 1);
    TFUnitScale scale;
    scale.units = int16_t(report->units);
    scale.screenDpiX = scale.deviceDpiX = scale.screenDpiY = scale.deviceDpiY = MeasureGrid().perInch;
    const auto zoomed = [report](int32_t length) {
        if (report->zoom != 0 && report->zoom != 100) length = length * report->zoom / 100;
        if ((report->state1 & TF_STATE1_PRINT_PREVIEW) && report->previewZoom != 0 && report->previewZoom != 100)
            length = length * report->previewZoom / 100;
        return length;
    };
    sheet.width = zoomed(tfUnitsToPixelsX(scale, label[TF_LABEL_WIDTH]));
    sheet.height = zoomed(tfUnitsToPixelsY(scale, label[TF_LABEL_HEIGHT]));
    sheet.gapX = zoomed(tfUnitsToPixelsX(scale, label[TF_LABEL_COLUMNS_SPACING]));
    sheet.gapY = zoomed(tfUnitsToPixelsY(scale, label[TF_LABEL_ROWS_SPACING]));
    return sheet;
}

void TFHTMLRenderer::WriteLabelCells(int32_t* right, int32_t* bottom) {
    *right = *bottom = 0;
    const TFHTMLLabelSheet sheet = LabelSheet();
    TFCellStyle frame;
    tfInitCellRecord(&frame);
    frame.classNumber = zvshrUniqueId();
    // With a gap between labels a frame is one page length wider.
    frame.width = sheet.width + (sheet.gapX >= OutputLength(1) ? 1 : 0);
    frame.height = sheet.height;
    frame.borderStyle = 2;
    frame.borderPixels = 1;
    frame.textColor = 0;
    frame.transparent = 1;
    frame.fontText = u"8pt \"MS Sans Serif\", sans-serif";
    TFHTML32& out = *args().writer;
    for (int32_t place = 0; place < sheet.places; ++place) {
        frame.left = sheet.Left(place);
        frame.top = sheet.Top(place);
        out.WriteDivStart(nullptr, &frame, nullptr);
        out.WriteDivEnd();
        out.WriteNewLine();
        *right = std::max(*right, frame.left + frame.width);
        *bottom = std::max(*bottom, frame.top + frame.height);
    }
}
