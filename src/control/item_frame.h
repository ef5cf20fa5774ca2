/*
 * Repaint of the marks round the current item: the one-pixel frame an item shows
 * while it is current (a check box round its text, radio buttons round the current
 * value's button, other items round the item), which must be redrawn on the item
 * that loses it and the item that gains it.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// Invalidates, with erase, the four one-pixel strips round the item of the line row
// and tab index; an item other than a check box or radio buttons is taken at least
// a line of its font tall. Nothing when the item has no rectangle or the report no
// window.
void tfInvalidateItemFrame(TFReportRecord* record, int32_t lineRow, int32_t tab);
