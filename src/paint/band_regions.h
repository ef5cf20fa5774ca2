/*
 * The bands' clip regions of a paint pass: per band a region of its view rectangle
 * for the left pane and, in a split view, one for the right pane, in client pixels.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// Builds every band's regions afresh (the header bands, footer, detail, background
// and foreground).
void tfBuildBandClipRegions(TFReportRecord* record);
// Deletes every band's regions.
void tfFreeBandClipRegions(TFReportRecord* record);
// Moves every band's view rectangle by (dx, dy) client pixels.
void tfOffsetBandRects(TFReportRecord* record, int32_t dx, int32_t dy);
