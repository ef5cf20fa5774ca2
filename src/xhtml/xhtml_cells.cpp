/*
 * The layout cells of an XHTML page's objects (see xhtml_renderer.h): each object's
 * place in its band, its font, colours and border (thin borders moved and widened as
 * the browser draws them), a column's tab index, and its display
 * text for the row, the text the report shows (tfObjectRowText), whole however long.
 * A single-line column cell whose text wraps makes its band higher by the extra
 * lines.
 */
#include <algorithm>

#include "base/attach_settings.h"
#include "expr/attr_eval.h"
#include "model/band_record.h"
#include "model/graph_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/report_eval.h"
#include "rows/row_display.h"
#include "rows/row_operations.h"
#include "web/cell_style.h"
#include "web/html/cell_font.h"
#include "web/object_place.h"
#include "web/object_text.h"
#include "xhtml/xhtml_gen_args.h"
#include "xhtml/xhtml_renderer.h"

namespace {

constexpr uint16_t kNoTabStop = 0x7FFE;
constexpr int32_t kLargestTabIndex = 32764;
constexpr uint16_t kTreeGridStyle = 9;

// The next break of a line at or after `from`: a blank, or, only where no blank is
// left, a hyphen; npos when there is none.
size_t nextBreak(std::u16string_view text, size_t from) {
    const size_t blank = text.find(u' ', from);
    return blank != std::u16string_view::npos ? blank : text.find(u'-', from);
}

std::u16string trimmedRight(std::u16string text) {
    while (!text.empty() && text.back() == u' ') text.pop_back();
    return text;
}

// The border attribute of the kinds whose cell takes a border; null for the others.
TFAttrValue* borderAttribute(TFObjectRecord* object) {
    switch (object->kind) {
    case TF_OBJ_COLUMN: return reinterpret_cast<TFColumnRecord*>(object)->border;
    case TF_OBJ_TEXT: return reinterpret_cast<TFTextRecord*>(object)->border;
    case TF_OBJ_COMPUTE: return reinterpret_cast<TFComputeRecord*>(object)->border;
    case TF_OBJ_BITMAP: return reinterpret_cast<TFBitmapRecord*>(object)->border;
    case TF_OBJ_GROUPBOX: return reinterpret_cast<TFGroupBoxRecord*>(object)->border;
    case TF_OBJ_REPORT: return reinterpret_cast<TFNestedReportRecord*>(object)->border;
    // A graph sized to its display draws its own frame.
    case TF_OBJ_GRAPH:
        return object->flags & TF_OBJF_SIZETODISPLAY ? nullptr : reinterpret_cast<TFGraphRecord*>(object)->border;
    default: return nullptr;
    }
}

// Border styles of a cell: 0 none, 1 shadow box, 2 box, 3 resize, 4 underline,
// 5 lowered, 6 raised (7 and 8 draw as 6 and 5); 0xFFFF unset.
bool hasThinBorder(uint16_t style) { return tfHtmlThinBorder && style != 0 && style != 0xFFFF; }

}  // namespace

void TFXHTMLRenderer::SetThinBorderKind(TFCellStyle* cell) const {
    if (!tfHtmlThinBorder) return;
    switch (cell->borderStyle) {
    case 0:
    case 1:
    case 3:
    case 0xFFFF: return;
    case 2:
    case 4: cell->borderPixels = 1; return;
    default:
        if (args_->browser.internetExplorer) cell->borderKeyword = 1;
        else cell->borderPixels = 2;
    }
}

void TFXHTMLRenderer::OffsetForThinBorder(TFCellStyle* cell, int32_t axes) const {
    if (!cell || args_->gridLike || !tfHtmlThinBorder) return;
    const uint16_t style = cell->borderStyle;
    int32_t pixels = 0;
    if (style == 1 || style == 3) pixels = 2;
    else if (style == 2 || (style >= 5 && style <= 8)) pixels = args_->browser.internetExplorer ? 1 : 2;
    if (pixels == 0) return;
    // Whole pixels of the page, as the browser draws the border.
    const int32_t by = pixels * OutputLength(1);
    const auto moveBack = [by](int32_t* length) {
        if (*length != -1) *length = std::max(*length - by, 0);
    };
    if (axes & 1) moveBack(&cell->left);
    if (axes & 2) moveBack(&cell->top);
}

void TFXHTMLRenderer::WidenForThinBorder(TFCellStyle* cell, int32_t axes) const {
    if (!cell || args_->gridLike || !tfHtmlThinBorder || !args_->browser.internetExplorer || args_->standardCompliant)
        return;
    const uint16_t style = cell->borderStyle;
    int32_t across = 0, down = 0;
    if (style == 1 || style == 3) across = down = 6;
    else if (style == 2 || (style >= 5 && style <= 8)) across = down = 3;
    else if (style == 4) down = 1;
    const auto widen = [this](int32_t* length, int32_t pixels) {
        if (*length != -1 && pixels != 0) *length += pixels * OutputLength(1);
    };
    if (axes & 1) widen(&cell->width, across);
    if (axes & 2) widen(&cell->height, down);
}

void TFXHTMLRenderer::BuildCellBorder(TFObjectRecord* object, TFCellStyle* cell, TFAttrReport* attrs) {
    TFAttrValue* border = borderAttribute(object);
    if (!border) return;
    uint16_t style = uint16_t(tfEvalAttrLong(attrs, border));
    if (object->kind == TF_OBJ_BITMAP) {
        if (style == 1) style = 2;
        else if (style == 3) style = 6;
        cell->borderPixels = tfHtmlThinBorder && style != 0 && style != 2 && style != 4 && style != 0xFFFF ? 2 : 1;
    }
    cell->borderStyle = style;
    // A group box's frame is a line of one pixel whatever the thin-border switch says.
    if (object->kind == TF_OBJ_GROUPBOX) {
        cell->borderPixels = 1;
        return;
    }
    if (!hasThinBorder(style)) return;
    SetThinBorderKind(cell);
    OffsetForThinBorder(cell, 3);
    WidenForThinBorder(cell, 3);
}

int32_t TFXHTMLRenderer::ExtraLinesOf(std::u16string_view text, int32_t width, int32_t charWidth) {
    if (charWidth <= 0) return 0;
    const size_t perLine = size_t(std::max(width / charWidth, 0));
    size_t remaining = text.size();
    int32_t extra = 0;
    if (perLine > 0 && remaining > perLine) {
        size_t start = 0, at = 0;
        while (remaining > perLine) {
            const size_t before = at;
            size_t found = nextBreak(text, at + 1);
            while (found != std::u16string_view::npos && found <= start + perLine) {
                at = found;
                found = nextBreak(text, at + 1);
            }
            if (found == std::u16string_view::npos) {
                if (at != before) ++extra;
                break;
            }
            // A word longer than a line overflows up to its end.
            if (at == before) at = found;
            ++extra;
            remaining = text.size() - at;
            start = at;
        }
    }
    return extra;
}

uint16_t TFXHTMLRenderer::TabIndexOf(const TFColumnRecord* column, int32_t row) const {
    const TFXHTMLGenArgs& a = *args_;
    const TFBrowser& browser = a.browser;
    const bool modern = browser.netscape ? browser.level > 4 : a.switches.javaScript40;
    const uint16_t order = column->tabSequence;
    if (order == kNoTabStop) return modern ? kNoTabStop : 0xFFFF;
    const int64_t across = std::max(tfRowsAcross(record_), 1);
    const int64_t columns = record_->table && record_->table->descriptorCount ? record_->table->descriptorCount - 1 : 0;
    // Counted wide: thousands of rows of a wide report stay below the values that
    // mean "negated", "read-only" and "none".
    const int64_t index = int64_t(row) / across * (columns + 1) * across + order / 10 + a.tabIndexBase;
    return uint16_t(std::clamp<int64_t>(index, 0, kLargestTabIndex));
}

void TFXHTMLRenderer::BuildShapeCell(TFObjectRecord* object, TFCellStyle* cell, int32_t row) {
    tfBuildShapeCell(Attributes(row), object, cell);
}

void TFXHTMLRenderer::BuildObjectCell(TFObjectRecord* object, TFCellStyle* cell, int32_t row, std::u16string* text) {
    text->clear();
    TFReportRecord* report = record_;
    int32_t objectRow = row;
    if (object->kind == TF_OBJ_COLUMN) {
        objectRow += tfRowsAcross(report) > 1 ? reinterpret_cast<TFColumnRecord*>(object)->rowInDetail : 0;
        if (objectRow < 0 || objectRow >= tfRowCount(report)) return;
    }
    TFAttrReport* attrs = Attributes(objectRow);
    const int32_t dpi = report->units == TF_UNITS_PIXELS ? 96 : 1000;
    switch (object->kind) {
    case TF_OBJ_GRAPH:
        if (!args_->renderGraph) return;
        tfPlaceObjectCell(report, attrs, object, dpi, cell);
        BuildCellBorder(object, cell, attrs);
        return;
    case TF_OBJ_BITMAP:
    case TF_OBJ_REPORT:
        tfPlaceObjectCell(report, attrs, object, dpi, cell);
        BuildCellBorder(object, cell, attrs);
        return;
    case TF_OBJ_RECTANGLE:
    case TF_OBJ_LINE:
        tfPlaceObjectCell(report, attrs, object, dpi, cell);
        BuildShapeCell(object, cell, objectRow);
        return;
    case TF_OBJ_TEXT:
    case TF_OBJ_COMPUTE:
    case TF_OBJ_COLUMN:
    case TF_OBJ_BUTTON:
    case TF_OBJ_GROUPBOX: break;
    default: return;
    }
    tfPlaceObjectCell(report, attrs, object, dpi, cell);
    BuildCellBorder(object, cell, attrs);
    TFCellFontSource source;
    if (tfObjectFontSource(object, &source)) tfBuildCellFont(cell, report, attrs, source, args_->browser.netscape);
    if (object->kind == TF_OBJ_BUTTON) {
        // A button's caption is centred unless it is set left (1) or right (2).
        const auto* button = reinterpret_cast<const TFButtonRecord*>(object);
        const int32_t align = button->hTextAlign ? tfEvalAttrLong(attrs, button->hTextAlign) : 0;
        cell->alignment = align == 1 ? 0 : align == 2 ? 1 : 2;
    }
    if (object->kind == TF_OBJ_GROUPBOX) {
        const auto* box = reinterpret_cast<const TFGroupBoxRecord*>(object);
        const char16_t* caption = box->text ? tfEvalAttrString(attrs, box->text) : nullptr;
        *text = caption ? caption : u"";
        return;
    }
    *text = args_->templateBuild && object->kind == TF_OBJ_COLUMN && object->name
                ? std::u16string(object->name)
                : tfObjectRowText(report, attrs, object, objectRow);
    if (object->kind != TF_OBJ_COLUMN) return;

    auto* column = reinterpret_cast<TFColumnRecord*>(object);
    cell->tabIndex = TabIndexOf(column, objectRow);
    if (column->protect && tfEvalAttrLong(attrs, column->protect) != 0) cell->readOnly = 1;
    const uint16_t border = cell->borderStyle;
    if ((border == 2 || border == 3 || border == 4) && cell->textColor != 0) cell->borderColor = 0;
    // One line is the font's height; a cell of two lines or more holds several.
    const int32_t lineHeight = std::max(cell->fontHeight, 0);
    if (lineHeight > 0 && cell->height >= 2 * lineHeight && report->processing != kTreeGridStyle) {
        cell->multiLine = 1;
        cell->lineCount = uint16_t(std::min(cell->height / lineHeight, 0xFFFE));
        return;
    }
    cell->lineCount = 1;
    const TFBandRecord* detail = report->detailBand;
    if ((detail && detail->heightAutosize) || args_->displayOnly) {
        const int32_t extra =
            ExtraLinesOf(trimmedRight(*text), cell->width, cell->averageCharWidth) * cell->fontHeight;
        columnExtent = std::max(columnExtent, extra);
    }
}
