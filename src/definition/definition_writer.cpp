/*
 * The whole-definition writer (see definition_writer.h).
 */
#include "definition/definition_writer.h"

#include "definition/band.h"
#include "definition/group.h"
#include "definition/report_block.h"
#include "definition/report_object.h"
#include "definition/report_record.h"
#include "definition/syntax_writer.h"
#include "objects/object_blocks.h"
#include "rows/table.h"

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
    if (record->sparseNames) {
        tfTextAppend(&out, u"sparse(names=");
        tfTextAppendQuoted(&out, record->sparseNames);
        tfTextAppend(&out, u")\r\n");
    }
}
