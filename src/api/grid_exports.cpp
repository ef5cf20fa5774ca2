/*
 * The exported column comparisons of grid reports (tf_grid.h).
 */
#include "tf_grid.h"

#include "control/export_guard.h"
#include "paint/column_sheet.h"

// Orders two sheet columns or two sheet entries for a sort by asking the report. A null element
// compares as equal (0) before the report is looked at.
TF_EXPORT int32_t tfSpreadSheetInitSort(TFReportRecord* record, const void* first, const void* second) {
    if (!first || !second) return 0;
    return tfReportExport(record, 0, [&](TFReportRecord* live) {
        return tfCompareSheetColumns(live, *static_cast<TFObjectRecord* const*>(first),
                                     *static_cast<TFObjectRecord* const*>(second));
    });
}

// The elements here are the entries themselves, while tfSpreadSheetInitSort gets pointers to slots
// holding object pointers and dereferences once more.
TF_EXPORT int32_t tfSpreadSheetModifyXSort(TFReportRecord* record, const void* first, const void* second) {
    if (!first || !second) return 0;
    return tfReportExport(record, 0, [&](TFReportRecord* live) {
        return tfCompareSheetEntries(live, static_cast<const TFSpreadSheetEntry*>(first),
                                        static_cast<const TFSpreadSheetEntry*>(second));
    });
}
