/*
 * Report object creation by processing style.
 */
#include "definition/report_factory.h"

#include "base/missing_layer.h"
#include "definition/richtext_report.h"
#include "model/report_record.h"

namespace {

// Chooses the class of a report object by processing style: styles 2 and 4 go through makers that
// tfPlaceReportMaker must have placed beforehand, the others are constructed directly.
constexpr uint16_t kLabel = 2;
constexpr uint16_t kCrosstab = 4;

TFReportMaker labelMaker = nullptr;
TFReportMaker crosstabMaker = nullptr;

} // namespace

void tfPlaceReportMaker(uint16_t processing, TFReportMaker make) {
    // A style other than these two is ignored without a word, and placing a maker again replaces
    // the earlier one.
    if (processing == kLabel) labelMaker = make;
    if (processing == kCrosstab) crosstabMaker = make;
}

int tfCreateReportObject(TFReportRecord* record, TFTabulaform** reportObject) {
    *reportObject = nullptr;
    if (!record) return 0;
    switch (record->processing) {
    case kLabel: *reportObject = tfPlacedCall(labelMaker, "the label style")(record); break;
    case kCrosstab: *reportObject = tfPlacedCall(crosstabMaker, "the crosstab style")(record); break;
    case 7: *reportObject = new TFRichTextTF(record); break;
    default: *reportObject = new TFTabulaform(record); break;
    }
    return 1;
}
