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
// right one, unclamped in 64 bits.
inline int64_t tfReportPaneToClientXWide(const TFReportRecord* record, bool rightPane, int64_t x) {
    TFDocView view = tfReportDocView(record);
    if (rightPane) view.splitBarWidth = tfSplitBarWidth();
    return tfDocToClientXWide(view, rightPane ? record->splitPosition : 0, x);
}

// The same in 32 bits, clamped to the drawing range on request.
inline int32_t tfReportPaneToClientX(const TFReportRecord* record, bool rightPane, int32_t x, bool clamp) {
    const int64_t p = tfReportPaneToClientXWide(record, rightPane, x);
    return clamp ? tfClampCoordinate(p) : int32_t(p);
}
