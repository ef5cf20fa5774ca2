/*
 * The XML Schema template parser (see schema_template_parser.h).
 */
#include "xml/schema_template_parser.h"

#include <memory>

#include "model/data_templates.h"
#include "xml/dtd_writer.h"
#include "xml/export_context.h"
#include "xml/name_table.h"
#include "xml/schema_2001.h"
#include "xml/xml_adapter.h"

// Prepares and writes a template's schema or DTD in two steps that share state through the
// context. Parse records the output encoding and either makes the separate document or, for a
// nested report, renames the template's root. WriteMetadata then picks the writer by metadata
// type, hands it to the context and lets it write from the template. Other metadata types pass
// through both steps with S_OK, and exceptions become E_FAIL.
TFXMLSchemaTFTemplateParser::TFXMLSchemaTFTemplateParser(TFXMLExportContext* context) : context_(context) {
    TFXmlNameTable::Build();
}

HRESULT TFXMLSchemaTFTemplateParser::Parse(TFXML* templateDocument) {
    const int32_t type = context_->metadataType;
    if (type != TF_XML_METADATA_SCHEMA && type != TF_XML_METADATA_DTD) return S_OK;
    try {
        const CTF_ExportDataXMLTemplate* entry = tfFindExportTemplate(context_->record);
        context_->outputEncoding = entry && entry->text(TF_XMLT_ENCODING) ? entry->text(TF_XMLT_ENCODING) : u"";
        ZVXmlNode* templateRoot = nullptr;
        templateDocument->GetDocumentElement(&templateRoot);
        if (!templateRoot) return E_FAIL;
        if (context_->parent) {
            // The nested template's root takes the name of the parent's element.
            if (templateRoot->name == context_->schemaElementName) return S_OK;
            ZVXmlDom* dom = templateDocument->dom();
            ZVXmlNode* renamed = nullptr;
            if (FAILED(templateDocument->CreateElement(context_->schemaElementName, &renamed))) return E_FAIL;
            while (ZVXmlNode* child = templateRoot->firstChild) dom->AppendChild(renamed, child);
            // The parent is fetched while templateRoot is still attached; by now its children hang
            // under renamed, because AppendChild moves a node.
            ZVXmlNode* top = templateRoot->parent;
            dom->RemoveChild(top, templateRoot);
            dom->AppendChild(top, renamed);
            return S_OK;
        }
        context_->SetDocument(std::make_unique<TFXML>());
        TFXML* document = context_->document();
        const std::u16string rootName = type == TF_XML_METADATA_SCHEMA ? u"xs:schema" : templateRoot->name;
        ZVXmlNode* root = nullptr;
        if (FAILED(document->CreateDocument(type == TF_XML_METADATA_SCHEMA ? u"xs" : u"", rootName, rootName, u"", u"",
                                            &root)) ||
            !root)
            return E_FAIL;
        ZVXmlDom* dom = document->dom();
        ZVXmlNode* doctype = root->previous;
        ZVXmlNode* declaration = nullptr;
        document->CreateXmlDeclaration(context_->version, context_->outputEncoding, u"", &declaration);
        // The document type made by CreateDocument serves as the reference for placing the
        // declaration in front of the root, so it can be removed only afterwards.
        dom->InsertBefore(dom->document(), declaration, doctype);
        dom->RemoveChild(dom->document(), doctype);
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT TFXMLSchemaTFTemplateParser::WriteMetadata(TFXML* templateDocument, TFXML* output) {
    try {
        if (context_->metadataType == TF_XML_METADATA_SCHEMA) {
            auto writer = std::make_unique<TFXMLSchema2001>(context_->record, context_);
            // Set ahead of GetSchemaRoot, which writes the namespace onto the root.
            writer->SetNamespace(context_->schemaPrefix, context_->schemaNamespace);
            context_->SetMetadataWriter(std::move(writer));
        } else if (context_->metadataType == TF_XML_METADATA_DTD) {
            context_->SetMetadataWriter(std::make_unique<TFXMLDTD>(context_->record, context_));
        } else {
            return S_OK;
        }
        TFXMLSchema* writer = context_->metadataWriter();
        ZVXmlNode* root = nullptr;
        std::u16string text;
        HRESULT hr = writer->GetSchemaRoot(output, 1, &root);
        // E_NOTIMPL is how a writer without a root element answers, as the DTD writer does; it
        // counts as no failure here, and Write still runs.
        if (SUCCEEDED(hr) || hr == E_NOTIMPL) hr = writer->Write(templateDocument, output, root, 1, &text);
        if (FAILED(hr)) return E_FAIL;
        if (context_->metadataType == TF_XML_METADATA_DTD) context_->dtdText = text;
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}
