/*
 * The table-data writer's XML format (see data_writer.h): a document element "data"
 * with one "row" element a record and, in it, one element a cell named by its
 * column's heading made an XML name. The document is built in the XML document
 * service's node tree and written by its one writer, which escapes the texts.
 */
#include <memory>
#include <string>
#include <vector>

#include "host/shr/data_writer_format.h"
#include "host/shr/file.h"
#include "host/shr/xml_document.h"
#include "host/shr/xml_dom.h"
#include "host/shr/xml_writer.h"

namespace {

bool nameStart(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

bool nameChar(char16_t c) { return nameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.'; }

// A heading as an element name: each character no name may hold becomes "_", and a
// name that would start with something else (a digit, "-", ".") is led by "_". A
// name beginning with "xml" in any case is reserved, so it is led by "_" as well.
std::u16string elementName(const std::u16string& heading, size_t position) {
    std::u16string name;
    for (char16_t c : heading) name += nameChar(c) ? c : u'_';
    if (name.empty()) {
        for (char ch : "c" + std::to_string(position + 1)) name += char16_t(ch);
        return name;
    }
    const bool reserved = name.size() >= 3 && (name[0] | 0x20) == u'x' && (name[1] | 0x20) == u'm' &&
                          (name[2] | 0x20) == u'l';
    if (!nameStart(name[0]) || reserved) name.insert(name.begin(), u'_');
    return name;
}

const char16_t* encodingName(int32_t encoding) {
    switch (encoding) {
    case ZV_ENCODING_ANSI: return u"windows-1252";
    case ZV_ENCODING_UTF16LE: return u"UTF-16";
    case ZV_ENCODING_UTF16BE: return u"UTF-16BE";
    default: return u"UTF-8";
    }
}

class XmlFormat : public ZVDataFormat {
public:
    bool textInEncoding() const override { return true; }
    bool headingIsRow() const override { return false; }

    bool start(ZVDataWriter& w) override {
        std::unique_ptr<ZVXmlService> service;
        if (zvshrXmlServiceCreate(&service) != ZV_XML_OK || service->CreateDom(&dom_) != ZV_XML_OK)
            return w.refuse("the XML document service cannot be started.");
        encoding_ = encodingName((w.flags & ZV_DATA_REQUEST_ENCODING) ? w.encoding : ZV_ENCODING_UTF8);
        ZVXmlNode* declaration = nullptr;
        if (dom_->CreateElement(u"data", &root_) != ZV_XML_OK ||
            dom_->AppendChild(dom_->document(), root_) != ZV_XML_OK ||
            dom_->CreateDeclaration(u"1.0", encoding_, u"", &declaration) != ZV_XML_OK ||
            dom_->InsertBefore(dom_->document(), declaration, root_) != ZV_XML_OK)
            return false;
        for (size_t i = 0; i < w.columns.size(); ++i)
            names_.push_back(w.headings() ? elementName(w.columns[i].name, i) : elementName(u"", i));
        return true;
    }
    bool cell(ZVDataWriter& w, const ZVDataColumn& column, const ZVDataCell& cell) override {
        if (w.column == 0 && (dom_->CreateElement(u"row", &row_) != ZV_XML_OK ||
                              dom_->AppendChild(root_, row_) != ZV_XML_OK))
            return false;
        ZVXmlNode* element = nullptr;
        if (dom_->CreateElement(names_[w.column], &element) != ZV_XML_OK ||
            dom_->AppendChild(row_, element) != ZV_XML_OK)
            return false;
        // A null cell is an empty element.
        if (cell.isNull()) return true;
        zvshrDataCellTextInto(column, cell, text_);
        ZVXmlNode* text = nullptr;
        return dom_->CreateText(text_, &text) == ZV_XML_OK && dom_->AppendChild(element, text) == ZV_XML_OK;
    }
    bool finish(ZVDataWriter& w) override {
        std::u16string text;
        std::string bytes;
        if (dom_->SaveToText(true, encoding_, &text) != ZV_XML_OK || !zvshrXmlEncode(text, encoding_, &bytes))
            return w.refuse("the XML document cannot be written in its encoding.");
        return w.put(bytes.data(), bytes.size());
    }

private:
    std::unique_ptr<ZVXmlDom> dom_;
    ZVXmlNode* root_ = nullptr;
    ZVXmlNode* row_ = nullptr;
    std::vector<std::u16string> names_;
    std::u16string encoding_, text_;
};

}  // namespace

std::unique_ptr<ZVDataFormat> zvshrXmlDataFormat(int32_t format) {
    return format == ZV_DATA_XML ? std::make_unique<XmlFormat>() : nullptr;
}
