/*
 * The report's scroll offsets handed to the document-to-client arithmetic of
 * base/coordinates.h, for the painters and the view geometry alike.
 */
#pragma once
#include <cstdint>

#include "base/coordinates.h"
#include "model/report_record.h"
#include "paint/split_bar.h"

// The report's view for vertical conversions: its scroll offsets, no split bar
// width (a system metric that only a horizontal conversion in the right pane needs).
inline TFDocView tfReportDocView(const TFReportRecord* record) {
    TFDocView view;
    view.scrollX = record->scrollLeft;
    view.rightPaneScrollX = record->rightPaneScrollLeft;
    view.scrollY = record->scrollTop;
    return view;
}

// The client x of a document x in the left pane or, for a view split in two, the
// right one; clamped to the drawing range on request.
inline int32_t tfReportPaneToClientX(const TFReportRecord* record, bool rightPane, int32_t x, bool clamp) {
    TFDocView view = tfReportDocView(record);
    if (rightPane) view.splitBarWidth = tfSplitBarWidth();
    return tfDocToClientX(view, rightPane ? record->splitPosition : 0, x, clamp);
}
