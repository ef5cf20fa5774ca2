/*
 * Report object creation by processing style.
 */
#include "definition/report_factory.h"

#include "definition/crosstab_report.h"
#include "definition/label_report.h"
#include "definition/richtext_report.h"
#include "model/report_record.h"

int tfCreateReportObject(TFReportRecord* record, TFTabulaform** reportObject) {
    *reportObject = nullptr;
    if (!record) return 0;
    switch (record->processing) {
    case 2: *reportObject = new TFLabelTF(record); break;
    case 4: *reportObject = new TFCrosstabTF(record); break;
    case 7: *reportObject = new TFRichTextTF(record); break;
    default: *reportObject = new TFTabulaform(record); break;
    }
    return 1;
}
