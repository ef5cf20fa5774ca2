/*
 * The layout cells of an XHTML page's objects (see xhtml_renderer.h): each object's
 * place in its band, its font and colours, a column's tab index, and its display
 * text for the row, the text the report shows (tfObjectRowText), whole however long.
 * A single-line column cell whose text wraps makes its band higher by the extra
 * lines.
 */
#include <algorithm>

#include "expr/attr_eval.h"
#include "model/band_record.h"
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

}  // namespace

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
        if (args_->renderGraph) tfPlaceObjectCell(report, attrs, object, dpi, cell);
        return;
    case TF_OBJ_BITMAP:
    case TF_OBJ_RECTANGLE:
    case TF_OBJ_LINE:
        tfPlaceObjectCell(report, attrs, object, dpi, cell);
        if (object->kind != TF_OBJ_BITMAP) BuildShapeCell(object, cell, objectRow);
        return;
    case TF_OBJ_TEXT:
    case TF_OBJ_COMPUTE:
    case TF_OBJ_COLUMN:
    case TF_OBJ_BUTTON:
    case TF_OBJ_GROUPBOX: break;
    default: return;
    }
    tfPlaceObjectCell(report, attrs, object, dpi, cell);
    TFCellFontSource source;
    if (object->kind != TF_OBJ_BUTTON && tfObjectFontSource(object, &source))
        tfBuildCellFont(cell, report, attrs, source, args_->browser.netscape);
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
    const int32_t border = column->border ? tfEvalAttrLong(attrs, column->border) : 0;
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
