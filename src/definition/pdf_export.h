/*
 * The export.pdf( settings block: how the report is saved as PDF (distilled from
 * printed PostScript, or through an XSL-FO processor) with its two options, kept as
 * the PDF list of the report's export chain. The block reads itself from definition
 * text, writes itself back, and answers Describe and Modify of the path after
 * "export.pdf." (-1 for a property it does not know, 0 for a failure, 1 for success).
 */
#pragma once

#include "base/text_buffer.h"
#include "model/data_templates.h"

struct TFParseContext;
struct TFDescribeContext;
struct TFModifyContext;

class TFPDFExport {
public:
    explicit TFPDFExport(TFReportRecord* record);
    int Describe(TFDescribeContext& ctx, const char16_t* path);
    int Modify(TFModifyContext& ctx, const char16_t* path);
    void WriteSyntax(TFTextBuffer& out) const;

private:
    CTF_ExportDataPDF* list_;
};

// The block reader after "export.pdf(": 0, or 1 for a syntax error.
int tfParseExportPDF(TFParseContext* ctx);
