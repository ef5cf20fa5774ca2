/*
 * The import.xml(, export.xml( and export.xhtml( settings blocks: the template an XML
 * import reads by with the import trace, the XML export templates with the template
 * in use and the metadata options, and the XHTML export templates (name, comment and
 * XHTML text each) with the template the XHTML pages follow. Each block reads itself from definition text, writes
 * itself back, and answers Describe and Modify of the path after "import.xml." or
 * "export.xml.": -1 for a property it does not know, 0 for a failure, 1 for success.
 */
#pragma once

#include "base/text_buffer.h"
#include "model/data_templates.h"

struct TFParseContext;
struct TFDescribeContext;
struct TFModifyContext;

class TFXMLImport {
public:
    explicit TFXMLImport(TFReportRecord* record);
    int Describe(TFDescribeContext& ctx, const char16_t* path);
    int Modify(TFModifyContext& ctx, const char16_t* path);
    void WriteSyntax(TFTextBuffer& out) const;

private:
    TFReportRecord* record_;
    CTF_ImportDataXMLTemplateList* list_;
};

class TFXMLExport {
public:
    explicit TFXMLExport(TFReportRecord* record);
    int Describe(TFDescribeContext& ctx, const char16_t* path);
    int Modify(TFModifyContext& ctx, const char16_t* path);
    void WriteSyntax(TFTextBuffer& out) const;
    // "[n].item" after "template", read from the request's lexer.
    int DescribeTemplate(TFDescribeContext& ctx);

private:
    TFReportRecord* record_;
    CTF_ExportDataXMLTemplateList* list_;
};

class TFXHTMLExport {
public:
    explicit TFXHTMLExport(TFReportRecord* record);
    int Describe(TFDescribeContext& ctx, const char16_t* path);
    int Modify(TFModifyContext& ctx, const char16_t* path);
    void WriteSyntax(TFTextBuffer& out) const;

private:
    int describeTemplate(TFDescribeContext& ctx);
    TFReportRecord* record_;
    CTF_ExportDataXHTMLTemplateList* list_;
};

// The block readers, after "import.xml(", "export.xml(" or "export.xhtml(": 0, or 1
// for a syntax error.
int tfParseXMLImportBlock(TFParseContext* ctx);
int tfParseXMLExportBlock(TFParseContext* ctx);
int tfParseXHTMLExportBlock(TFParseContext* ctx);

// The text of the import's template name as the report evaluates it, or null.
const char16_t* tfXMLImportTemplateName(TFReportRecord* record);
