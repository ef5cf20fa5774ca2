/*
 * The host's colour boxes: owner-drawn drop-down lists of named colours and
 * system colours whose item data are graph colour values (the low 24 bits an
 * RGB, the flag bits a system colour: 0x2000000 window text, 0x4000000 button
 * face, 0x10000000 application workspace, 0x40000000 window background; bit 29
 * transparent).
 */
#pragma once
#include <cstdint>

#include "platform/controls.h"

enum : int { ZVSHR_COLOR_BACKGROUND = 1 };
constexpr int32_t ZVSHR_COLOR_TRANSPARENT = 0x20000000;

// Fills the box: for a background box (flag 1) "Transparent" first, then the
// named colours, then the system colours. Answers the count of entries.
int zvshrColorComboInit(HWND combo, int flags);
// Selects the entry of the colour value; a value the box lacks is added as
// "Custom" and selected. Answers the entry.
int zvshrColorComboSelect(HWND combo, int32_t colour);
BOOL zvshrColorComboMeasureItem(HWND page, MEASUREITEMSTRUCT* item);
// Draws an entry: a swatch of its colour (system colours as they are now;
// transparent as the window background crossed out) and its name.
BOOL zvshrColorComboDrawItem(const DRAWITEMSTRUCT* item);
