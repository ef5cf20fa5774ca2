/*
 * The whole-definition writer (see definition_writer.h).
 */
#include "definition/definition_writer.h"

#include "definition/report_block.h"
#include "definition/pdf_export.h"
#include "definition/tree_block.h"
#include "definition/web_blocks.h"
#include "definition/xml_blocks.h"
#include "model/band.h"
#include "model/group.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/syntax_writer.h"
#include "model/table.h"
#include "objects/object_blocks.h"

void tfWriteDefinition(const TFTabulaform& report, TFTextBuffer& out) {
    TFReportRecord* record = report.record();
    tfTextAppend(&out, u"release 11;\r\n");
    tfWriteReportBlock(&out, record);
    for (TFBand* band : report.headerBands()) band->WriteSyntax(out);
    report.summaryBand()->WriteSyntax(out);
    report.footerBand()->WriteSyntax(out);
    report.detailBand()->WriteSyntax(out);
    if (report.table()) report.table()->WriteSyntax(out);
    int number = 1;
    for (TFGroup* group = report.firstGroup(); group; group = group->next) group->WriteGroupBlock(out, number++);
    tfWriteObjectList(&out, record);
    TFTreeBlock(report).WriteSyntax(out);
    TFXMLImport(record).WriteSyntax(out);
    TFXMLExport(record).WriteSyntax(out);
    TFPDFExport(record).WriteSyntax(out);
    for (TFWebBlockKind kind : {TF_WEB_JSGEN, TF_WEB_XSLTGEN, TF_WEB_XMLGEN, TF_WEB_CSSGEN, TF_WEB_XHTMLGEN,
                                TF_WEB_HTMLGEN, TF_WEB_HTMLTABLE})
        TFWebBlock(record, kind).WriteSyntax(out);
    if (record->sparseNames) {
        tfTextAppend(&out, u"sparse(names=");
        tfTextAppendQuoted(&out, record->sparseNames);
        tfTextAppend(&out, u")\r\n");
    }
}

// The report object writes its text through the whole-definition writer.
void TFTabulaform::WriteSyntax(TFTextBuffer& out) const { tfWriteDefinition(*this, out); }
