/*
 * The frame a drop-down column's list stands in on an HTML page (see
 * html_renderer.h): a hidden frame and DIV that the page's client object shows under
 * the column, holding the rows of the column's drop-down report or code table.
 */
#include <algorithm>
#include <string>

#include "base/units.h"
#include "model/report_callbacks.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "web/html/html_renderer.h"
#include "web/html_gen_args.h"
#include "web/markup_escapes.h"

namespace {

constexpr int32_t kNoColourBits = 0x20000000 | 0x40000000;

bool equalIgnoringCase(std::u16string_view a, std::u16string_view b) {
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) {
               return lower(x) == lower(y);
           });
}

}  // namespace

bool TFHTMLRenderer::UsesDropDownFrames() const {
    return args_.browser.internetExplorer && args_.generateDropDownFrames && !args_.suppressDynamicOptions &&
           tfHasResolver(record_);
}

int32_t TFHTMLRenderer::PageLengthY(int32_t reportUnits) const {
    TFUnitScale scale;
    scale.units = int16_t(record_->units);
    scale.screenDpiX = scale.deviceDpiX = scale.screenDpiY = scale.deviceDpiY = MeasureGrid().perInch;
    return tfUnitsToPixelsY(scale, reportUnits);
}

void TFHTMLRenderer::WriteDropDownFrame(std::u16string* out, std::u16string* script, const std::u16string& rows,
                                        const std::u16string& parentName, const std::u16string& columnName,
                                        int32_t width, int32_t height, int32_t listHeight, int32_t rowCount) {
    TFHTML32& writer = *args_.writer;
    const int32_t lengthUnits = record_->units == TF_UNITS_PIXELS ? 1 : 0;
    // The ids come from the page's settings: escaped as every attribute value.
    const std::u16string id = tfEscapeHtmlAttribute(parentName + u"_" + columnName);
    *out += u"<iframe src=\"javascript:false;\" id=\"" + id +
            u"_frame\" marginheight=\"0\" marginwidth=\"0\" noresize frameborder=\"0\" scrolling=\"no\" "
            u"style=\"position:absolute;display:none;\"></iframe>\r\n";

    if (listHeight > 0 && listHeight < height) height = listHeight + PageLengthY(20);
    // A writer without colours (HTML 3.2) and a report without one give white.
    std::u16string colour;
    if (!(record_->color & kNoColourBits)) writer.FormatColor(record_->color, &colour);
    if (colour.empty()) colour = u"#FFFFFF";
    *out += u"<div id=\"" + id + u"_ddtf\" style=\"position:absolute;display:none;width:" +
            TFHTML32::FormatLength(width, lengthUnits) + u";height:" + TFHTML32::FormatLength(height, lengthUnits) +
            u";z-index:32767;border:1px solid black;overflow:auto;background-color:" + colour + u";\" ";

    const std::u16string column = columnName;
    templateArgs_.Reset(-1, -1, column.c_str(), 0);
    const TFDataBuffer* primary = record_->table ? tfBufferByKind(record_->table, TF_BUFFER_PRIMARY) : nullptr;
    templateArgs_.numbers[0] = rowCount >= 1 ? rowCount : primary ? int32_t(primary->rowCount()) : 0;
    const std::u16string parent = parentName;
    templateArgs_.text = parent.c_str();
    AppendSection(out, u"InputEventsDDTF");
    std::u16string frameScript;
    AppendSection(&frameScript, u"DropDownTFFrame");
    *out += u">\r\n<script language=\"JavaScript\">\r\n" + frameScript + u"\r\n</script>\r\n";
    *script += frameScript + u"\r\n";

    // The host's resolver sends the rows of a column it is asked for later.
    const bool exempted = rowCount >= 0 || equalIgnoringCase(args_.exemptedScriptCallbackDropDowns, columnName);
    if (tfHasResolver(record_) && args_.scriptCallbackDropDowns && !exempted) {
        *out += u"<STYLE ID=\"htmltf_stylesheet\" TYPE=\"text/css\"> </STYLE><div id=\"" + id +
                u"_ddtf_rows\" >\r\n</div>\r\n</div>";
    } else {
        *out += rows + u"</div>";
    }
    if (args_.switches.dynamicEventHook && args_.browser.internetExplorer) {
        const std::u16string hook = args_.objectName + u".hookElementsEvent();\r\n";
        *out += u"<script language=\"JavaScript\">\r\n" + hook + u"</script>";
        *script += hook;
    }
    *out += u"\r\n";
}
