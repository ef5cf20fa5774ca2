/*
 * The objects of an HTML page in their cells (see html_renderer.h): the cell's font
 * and colours from the object's attributes, and the object's content for the row
 * (texts of the definition, item texts and computed results as data, pictures,
 * nested reports), inside its link when it has one. In a positioned layout each
 * object stands in an element of its own placed by its cell.
 */
#include "web/html/html_renderer.h"

#include <algorithm>

#include "expr/attr_eval.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "web/cell_style.h"
#include "web/html/cell_font.h"
#include "web/html/link_address.h"
#include "web/html_gen_args.h"
#include "web/nested_page.h"
#include "web/object_text.h"

namespace {

constexpr int32_t kNoColour = 0x20000000;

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


// A text's mnemonic markers dropped: "&&" is an escaped ampersand, "&nbsp;" stays.
std::u16string labelText(const std::u16string& text) {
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


// The link block of the objects that can link.
const TFLinkBlock* linkOf(const TFObjectRecord* object) {
    switch (object->kind) {
    case TF_OBJ_TEXT: return reinterpret_cast<const TFTextRecord*>(object)->link;
    case TF_OBJ_COMPUTE: return reinterpret_cast<const TFComputeRecord*>(object)->link;
    case TF_OBJ_COLUMN: return reinterpret_cast<const TFColumnRecord*>(object)->link;
    case TF_OBJ_BITMAP: return reinterpret_cast<const TFBitmapRecord*>(object)->link;
    default: return nullptr;
    }
}

}  // namespace

void TFHTMLRenderer::PrepareCellAttributes(TFObjectRecord* object, TFCellStyle* cell, int32_t row) {
    TFCellFontSource source;
    source.objectBackground = kNoColour;
    switch (object->kind) {
    case TF_OBJ_TEXT: {
        auto* text = reinterpret_cast<TFTextRecord*>(object);
        source = {text->font, &text->background, text->alignment, text->color, kNoColour};
        break;
    }
    case TF_OBJ_COMPUTE: {
        auto* compute = reinterpret_cast<TFComputeRecord*>(object);
        source = {compute->font, &compute->background, compute->alignment, compute->color, kNoColour};
        break;
    }
    case TF_OBJ_COLUMN: {
        auto* column = reinterpret_cast<TFColumnRecord*>(object);
        source = {column->font, &column->background, column->alignment, column->color, kNoColour};
        cell->tabIndex = TabIndexOf(column, row);
        break;
    }
    default: return;
    }
    tfBuildCellFont(cell, record(), Attributes(row), source, args().browser.netscape);
}

void TFHTMLRenderer::WriteStaticText(const std::u16string& text, bool asHtml, bool fromData) {
    TFHTMLGenArgs& gen = args();
    if (asHtml) gen.writer->WriteText(text.c_str());
    else if (fromData) gen.writer->WriteEscapedValue(text.c_str(), false, false);
    else gen.writer->WriteEscapedText(text.c_str(), false, false);
}

void TFHTMLRenderer::WriteObject(TFObjectRecord* object, TFCellStyle* cell, int32_t row) {
    if (!object) return;
    TFHTML32& out = *args().writer;
    // A picture is placed by its own element; any other object by a SPAN that holds
    // its content (and its link), carrying the object's events.
    const bool wrapped = args().positionedLayout && object->kind != TF_OBJ_BITMAP;
    if (wrapped) {
        std::u16string events;
        WriteObjectEvents(&events, object, cell);
        out.WriteSpanStart(events.empty() ? nullptr : events.c_str(), cell, nullptr, nullptr);
    }
    TFAttrReport* attrs = Attributes(row);
    const TFLinkBlock* link = linkOf(object);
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

void TFHTMLRenderer::WriteContent(TFObjectRecord* object, TFCellStyle* cell, int32_t row) {
    TFReportRecord* report = record();
    TFHTMLGenArgs& gen = args();
    TFAttrReport* attrs = Attributes(row);
    switch (object->kind) {
    case TF_OBJ_TEXT:
        WriteStaticText(labelText(tfObjectRowText(report, attrs, object, row)), valueIsHtml(attrs, object), false);
        return;
    case TF_OBJ_BUTTON:
        WriteStaticText(tfObjectRowText(report, attrs, object, row), valueIsHtml(attrs, object), false);
        return;
    case TF_OBJ_COMPUTE:
    case TF_OBJ_COLUMN:
        // Item texts and computed results are data: shown exactly as they are.
        WriteStaticText(tfObjectRowText(report, attrs, object, row), valueIsHtml(attrs, object), true);
        return;
    case TF_OBJ_REPORT: {
        std::u16string markup;
        if (const char16_t* missing = tfRenderNestedObjectHTML(report, object, row, gen, &markup)) {
            if (!missing_) missing_ = missing;
        }
        gen.writer->WriteText(markup.c_str());
        return;
    }
    case TF_OBJ_BITMAP: {
        auto* bitmap = reinterpret_cast<TFBitmapRecord*>(object);
        const char16_t* name = bitmap->filename ? tfEvalAttrString(attrs, bitmap->filename) : nullptr;
        std::u16string source = name ? name : u"";
        std::replace(source.begin(), source.end(), u'\\', u'/');
        gen.writer->WriteImage(source.c_str(), nullptr, -1, -1, nullptr, cell, false);
        return;
    }
    default: return;
    }
}

