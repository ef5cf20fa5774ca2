/*
 * The host's line-style box: an owner-drawn drop-down list of "(None)" and the
 * five line styles, each entry drawn as its line.
 */
#pragma once
#include "platform/controls.h"

// Fills the box with "(None)", "Solid", "Dash", "Dot", "Dash-Dot" and
// "Dash-Dot-Dot", item data 0 to 5 (the pen style plus one, 0 for no line).
// Answers the count of entries.
int zvshrLineStyleComboInit(HWND combo);
// Draws an entry (or the box's field) of a box filled so: its line across the
// entry, or the text of "(None)"; selected entries on the highlight colour.
BOOL zvshrLineStyleComboDrawItem(const DRAWITEMSTRUCT* item);
