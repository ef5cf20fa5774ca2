/*
 * The editor follows the current item: after the current row or column moved, the
 * editor of the new column's slot becomes current, gets the item's text, limit and
 * first selection, and is placed over the item (or hidden while the item is out of
 * view, the control is not focused, the report is read-only or in print preview).
 * A move asked for by a caller first accepts the pending text; a refused text ends
 * the move, keeping the item, the editor's text and the changed flag.
 */
#pragma once
#include <cstdint>
#include <string>
#include <cstdint>

struct TFReportRecord;

// The current item changed (or was set anew): the editor is switched and loaded,
// the owner of a shown report hears of a new item (event 0x700), then the editor is
// placed. Check boxes and radio buttons have no editor and get their focus frame
// repainted.
void tfActivateEditor(TFReportRecord* record);
// The editor catches up with the current item: activated when the item is not the
// one it was loaded for, else placed again (after a paint, a focus change).
void tfFollowCurrentItem(TFReportRecord* record);
// Places and shows (or hides) the current editor for the current item, without
// loading its text.
void tfLayoutEditor(TFReportRecord* record);
// Accepts the pending text and makes the 0-based row and the tab index current
// (tab -1: none). 1 moved, 0 refused (by acceptance or the row-change event).
int tfMoveToItem(TFReportRecord* record, int32_t row, int32_t tab);
// Loads the current item's text into its editor again (Escape in the editor).
void tfReloadEditorText(TFReportRecord* record);
// Accepts the pending text (message 0x53A); a window-less report then lets go of
// the pending text of the current slot, also a refused one (the item keeps its
// value). 1 accepted, -1 refused.
int32_t tfAcceptTextAndClear(TFReportRecord* record);
// A press at the point (client pixels) on the current edit mask's calendar button
// opens its drop-down calendar; a press elsewhere, or on another item, does nothing.
void tfClickCalendarButton(TFReportRecord* record, int32_t x, int32_t y);
// Makes the item of the 1-based row and column current through its editor (column
// 0, or a report without a tab order: only the row moves, when the owner lets it):
// 0; -1 for a row outside the rows or a refused move, -2 for a bad column, -3 for a
// nested child or a crosstab, -4 when the column has no object in the tab order.
int16_t tfSetCurrentItem(TFReportRecord* record, int32_t row, int32_t column);
// The same, column first: the item made current and its editor activated.
int32_t tfFocusColumnAt(TFReportRecord* record, int32_t column, int32_t row);
// Puts the text into the current item's editor as if typed: 0, -3 without a current
// item (a nested child, a crosstab, no rows or no tab order).
int16_t tfSetCurrentEditText(TFReportRecord* record, const char16_t* text);
// The current editor's text as the item's data text: 0, -3 without a current item,
// -6 when the editor has none.
int32_t tfCurrentEditText(TFReportRecord* record, std::u16string* out);
