/*
 * The bar between the two panes of a view split in two: its width, and the client x
 * where the right pane starts.
 */
#pragma once
#include <cstdint>

#include "model/report_record.h"
#include "platform/metrics.h"

// The width of the split bar: five quarters of the window frame.
inline int32_t tfSplitBarWidth() { return GetSystemMetrics(SM_CXFRAME) * 5 / 4; }

// The first client x of the right pane: the bar's last pixel, which the right pane's
// painting and clips start on.
inline int32_t tfRightPaneLeft(const TFReportRecord* record) { return record->splitPosition + tfSplitBarWidth() - 1; }
