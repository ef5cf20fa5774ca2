/*
 * The whole-definition writer (see definition_writer.h).
 */
#include "definition/definition_writer.h"

#include <utility>

#include "definition/report_block.h"
#include "definition/pdf_export.h"
#include "definition/tree_block.h"
#include "definition/web_blocks.h"
#include "definition/xml_blocks.h"
#include "model/band.h"
#include "model/band_record.h"
#include "model/definition_hooks.h"
#include "model/group.h"
#include "model/report_object.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/rich_text_settings.h"
#include "model/syntax_writer.h"
#include "model/table.h"
#include "objects/object_blocks.h"
#include "objects/rich_text_fields.h"

namespace {

// Appends one block after another to a single buffer, so the order of the calls is the order of
// the blocks in the text. A record whose processing is 7 takes a shorter path: band texts replace
// the band blocks, and after the table and groups come only the column and compute fields of its
// settings. The writer is also entered in the definition hooks during static initialisation.
constexpr uint16_t kRichTextProcessing = 7;

// The texts of the rich-text document's parts, as the definition gave them.
void writeRichTextBands(TFTextBuffer& out, const TFReportRecord* record) {
    // headerBands is the head of a list, so only the first header band's text is written here.
    const std::pair<const char16_t*, const TFBandRecord*> parts[] = {
        {u" detail(text=", record->detailBand}, {u" header(text=", record->headerBands},
        {u" footer(text=", record->footerBand}};
    for (const auto& [head, band] : parts) {
        tfTextAppend(&out, head);
        // A missing band or text still writes its part, with an empty text.
        tfTextAppendQuoted(&out, band && band->text ? band->text : u"");
        tfTextAppend(&out, u")\r\n");
    }
}

void writeRichTextFields(TFTextBuffer& out, const TFReportRecord* record) {
    const TFRichTextSettings* settings = tfRichTextSettingsOf(record);
    if (!settings) return;
    // The list links plain object records; the cast relies on each entry here being a column
    // record.
    for (const TFObjectRecord* f = settings->columnFields; f; f = f->next)
        tfWriteRichTextColumn(&out, record, reinterpret_cast<const TFColumnRecord*>(f));
    for (const TFObjectRecord* f = settings->computeFields; f; f = f->next)
        tfWriteRichTextCompute(&out, reinterpret_cast<const TFComputeRecord*>(f));
}

}  // namespace

void tfWriteDefinition(const TFTabulaform& report, TFTextBuffer& out) {
    TFReportRecord* record = report.record();
    tfTextAppend(&out, u"release 11;\r\n");
    tfWriteReportBlock(&out, record);
    const bool richText = record->processing == kRichTextProcessing;
    if (richText) {
        writeRichTextBands(out, record);
    } else {
        // The summary, footer and detail bands are used without a test and must exist on this
        // path, while the table may be absent.
        for (TFBand* band : report.headerBands()) band->WriteSyntax(out);
        report.summaryBand()->WriteSyntax(out);
        report.footerBand()->WriteSyntax(out);
        report.detailBand()->WriteSyntax(out);
    }
    if (report.table()) report.table()->WriteSyntax(out);
    int number = 1;
    // Groups are numbered from 1 in list order, so the second group is written with number 2.
    for (TFGroup* group = report.firstGroup(); group; group = group->next) group->WriteGroupBlock(out, number++);
    if (richText) {
        writeRichTextFields(out, record);
        return;
    }
    tfWriteObjectList(&out, record);
    TFTreeBlock(report).WriteSyntax(out);
    TFXMLImport(record).WriteSyntax(out);
    TFXMLExport(record).WriteSyntax(out);
    TFXHTMLExport(record).WriteSyntax(out);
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

namespace {

// The report object writes its text through the whole-definition writer; placed for
// the layers below when the engine is loaded (model/definition_hooks.h).
const bool writerPlaced = [] {
    // The constant exists only to run this assignment at load time, so the hook storage must be
    // usable during static initialisation.
    tfPlacedDefinitionHooks().writeDefinition = tfWriteDefinition;
    return true;
}();

} // namespace
