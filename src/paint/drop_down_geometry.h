/*
 * The geometry of a drop-down column: the size of its button, bevel and arrow, the
 * button's place in the item, and where its list window goes on the screen (below
 * the item, or above it when the work area ends first; kept inside the work area).
 */
#pragma once
#include <cstdint>

#include "paint/edit_style_painters.h"
#include "platform/win32_types.h"


// The button for an item of the height; `scrollWidth` and `bevel` are the scroll-bar
// width and the bevel width of 2, each already scaled to the device (at least 1).
TFDropDownButtonMetrics tfDropDownButtonMetrics(int32_t scrollWidth, int32_t bevel, int32_t itemHeight);

// The button's rectangle in the item: at its right end, or its left for a
// right-aligned object; an item that allows editing moves it inward by a sixth of the
// bevel.
RECT tfDropDownButtonRect(const RECT& item, const TFDropDownButtonMetrics& m, bool rightAligned, bool allowEdit);


// The list's top for an owner window (screen rectangle): 1 pixel below it, or above
// it when the list would pass the work area's bottom (not above 0).
int32_t tfDropDownListTop(const RECT& owner, int32_t listHeight, const RECT& workArea);
