/*
 * The drop-down month calendar of the "ZVEDIT110" control: a pop-up drawn by
 * the host library under (or right-aligned to) its owner, with the month and
 * year in a title between previous and next arrows, a header of day names
 * and a grid of six weeks from Sunday, the days of the months around it in
 * the trailing colour, today framed and the chosen day filled. A click on a
 * day (or Enter) picks that day and closes the calendar; Esc, a click outside
 * or the loss of the mouse capture closes it without a pick. Arrow keys move
 * the chosen day by a day or a week, Page Up and Page Down by a month.
 * Internal to the host library.
 */
#pragma once
#include <functional>

#include "host/shr/datetime.h"
#include "platform/win32_types.h"

// The colours by the index of zvshrMaskCalendarColor (mask_state.h): 0 text,
// 1 title text, 2 trailing text, 3 background, 4 title background.
struct ZVCalendarColors {
    COLORREF colors[5];
};

// What the owner is told of a pick: the date part of `picked` is the day
// (its time part is null).
using ZVCalendarPick = std::function<void(const TFDateTime& picked)>;

// Opens the calendar of `owner` on the month of `date` (null or a null date:
// today), the day chosen. An open calendar of the owner is closed first.
// Answers the pop-up, or null when it could not be made.
HWND zvMaskCalendarOpen(HWND owner, const TFDateTime* date, const ZVCalendarColors& colors, int alignRight,
                        ZVCalendarPick onPick);
// Closes the owner's calendar without a pick (nothing when none is open).
void zvMaskCalendarClose(HWND owner);
// The owner's open calendar, or null.
HWND zvMaskCalendarOf(HWND owner);
// The client point at the middle of a day's cell (the shown month's days and
// the trailing ones in the grid), or of the previous (next 0) or next (next 1)
// arrow when `date` is null. FALSE when the day is not in the grid.
BOOL zvMaskCalendarPoint(HWND calendar, const TFDateTime* date, int next, POINT* out);
// The month shown (1..12) and its year; FALSE for another window.
BOOL zvMaskCalendarMonth(HWND calendar, int* year, int* month);
