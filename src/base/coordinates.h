/*
 * Document positions of a report turned into client-window positions. The view of the
 * report owns the offsets (scroll positions, split pane, origins, nested-child
 * offsets); its accessors hand them here as a TFDocView, and the arithmetic below is
 * the one every painter and hit test shares.
 */
#pragma once
#include <cstdint>

struct TFDocView {
    int32_t scrollX = 0;            // horizontal scroll offset of the (left) pane
    int32_t rightPaneScrollX = 0;   // horizontal scroll offset of the right pane of a split view
    int32_t splitBarWidth = 0;      // the width of the bar between the panes of a split view
    int32_t originX = 0;            // the view's horizontal origin (left offset minus nested left offset)
    int32_t originY = 0;            // the view's vertical origin
    int32_t scrollY = 0;            // page offset + scroll position + row offset of the view
    bool nestedChild = false;       // the report is a nested child instance
    int32_t childOriginX = 0;       // its horizontal origin in the parent
};

// The band a vertical position lies in: its top (for the detail band of a nested child,
// the child instance's top) and whether it scrolls with the rows.
struct TFDocBand {
    int32_t top = 0;
    bool scrolls = false;
};

// Bounds a coordinate to the 16-bit drawing range -32767 .. 32767.
int32_t tfClampCoordinate(int64_t v);

// A horizontal document position to a client position, in 64 bits for a position that
// may lie past the 32-bit range (the caller clamps it to draw); splitPosition is the
// view's split position when the object lies in the right pane of a split view, else 0.
int64_t tfDocToClientXWide(const TFDocView& view, int32_t splitPosition, int64_t x);

// A vertical position within a band (absolute when band is null) to a client position.
int32_t tfDocToClientY(const TFDocView& view, const TFDocBand* band, int32_t y, bool clamp);
