/*
 * The XML export template parser: turns an export template, an XML document that
 * shows the wanted output by example, into the output document of the export
 * context. The part of the template outside the detail part is copied once, with
 * every text or attribute value that names a layout object replaced by its value and
 * every expression after "~t" evaluated; the detail part (the element marked
 * __zvband="detail" and its following siblings) is compiled into template items once
 * and written for every row of the report. The first failure of the run is kept in
 * the context, and the parse then answers E_FAIL.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/com.h"
#include "xml/export_context.h"
#include "xml/template_items.h"

class TFXML;
struct ZVXmlNode;

class TFXMLTFTemplateParser {
public:
    explicit TFXMLTFTemplateParser(TFXMLExportContext* context);
    virtual ~TFXMLTFTemplateParser();
    TFXMLTFTemplateParser(const TFXMLTFTemplateParser&) = delete;
    TFXMLTFTemplateParser& operator=(const TFXMLTFTemplateParser&) = delete;

    // Builds and fills the context's output document from the template document.
    virtual HRESULT Parse(TFXML* templateDocument);
    // Writes the XML Schema or DTD of the export: into the output document (external
    // 0), or into the separate metadata document.
    virtual HRESULT WriteMetadata(TFXML* templateDocument, TFXML* output, int external);

protected:
    // The document's top level: the declaration, the document type, processing
    // instructions and comments, and the root element, whose content `copyRoot`
    // copies into the insertion element.
    HRESULT ParseTop(TFXML* templateDocument);
    virtual void CopyRootContent(TFXML* templateDocument, ZVXmlNode* templateRoot);
    // Whether GB2312, BIG5 and EUC-KR are written even when the service does not
    // support them (the group parser refuses them then).
    virtual bool AcceptsEastAsianEncodingsByName() const { return true; }
    HRESULT CreateOutputDocument(TFXML* templateDocument, const std::u16string& version,
                                 const std::u16string& encoding, const std::u16string& standalone,
                                 const std::u16string& doctypeName, const std::u16string& publicId,
                                 const std::u16string& systemId);
    void CopyTemplateContent(TFXML* templateDocument, ZVXmlNode* templateElement, ZVXmlNode* output);
    void CompileItems(TFXMLElementItem* parent, ZVXmlNode* templateElement, ZVXmlNode* start);
    // One text, CDATA section, processing instruction or comment of a detail part.
    void CompileOne(TFXMLElementItem* parent, ZVXmlNode* node);
    // The element's attributes; the group variant drops every band marker.
    void CompileAttributes(TFXMLElementItem* item, ZVXmlNode* templateElement, bool dropMarkers);
    void RenderRows(TFXMLElementItem* detail, ZVXmlNode* output);
    // Writes the element item's children under its node for the row, and its attributes.
    void RenderChildren(TFXMLElementItem* element, ZVXmlNode* node, int32_t* cursor);
    // Writes and attaches an attribute of the part copied once.
    void BindAttribute(ZVXmlNode* element, const std::u16string& name, const std::u16string& value,
                       TFXMLItem** kept);
    // The value item of a text of the template (a bound object, or an expression text).
    TFXMLItem* ValueItem(const std::u16string& text);
    // Whether the text's source column takes nulls (only looked up under an XML Schema).
    bool AcceptsNulls(const std::u16string& text);
    std::u16string QualifiedName(const std::u16string& name) const;
    // Notes a failed step; the first failure is kept and fails the run.
    HRESULT Check(HRESULT hr);
    void Append(ZVXmlNode* parent, ZVXmlNode* child);
    int32_t RowCount() const;
    bool schema() const { return context_->metadataType == TF_XML_METADATA_SCHEMA; }

    TFXMLExportContext* context_;
    TFReportRecord* record_;
    TFXML* output_ = nullptr;
    ZVXmlNode* insertion_ = nullptr;    // where the copied root content goes
    ZVXmlNode* documentNode_ = nullptr; // the output's document node; none for a nested report
    TFColumnDescriptions columns_;
    // The compiled detail parts, one a detail element.
    std::vector<std::unique_ptr<TFXMLElementItem>> details_;
    HRESULT failure_ = S_OK;
};
