/*
 * The parser of an export template for its XML Schema or DTD as a document of its
 * own: it makes the separate document (root "xs:schema" for an XML Schema, the
 * template's root name for a DTD, which itself comes out as text) with a
 * declaration naming the template entry's encoding and no document type, and runs
 * the metadata writer over the template. For a nested report, which writes into its
 * parent's schema, it makes no document and gives the template's root the name of
 * the parent's element that binds the nested report.
 */
#pragma once
#include "platform/com.h"

class TFXML;
struct TFXMLExportContext;

class TFXMLSchemaTFTemplateParser {
public:
    explicit TFXMLSchemaTFTemplateParser(TFXMLExportContext* context);
    HRESULT Parse(TFXML* templateDocument);
    HRESULT WriteMetadata(TFXML* templateDocument, TFXML* output);

private:
    TFXMLExportContext* context_;
};
