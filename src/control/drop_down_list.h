/*
 * The drop-down lists of the current item: a ddlb's list filled from its column's
 * code table, opened and closed by F4 and Alt+Up/Down, stepped through by Up and
 * Down while closed, set to an entry equal to a text and following what is typed
 * into the editor; and a drop-down child report's rows stepped through the same way
 * and found by typing.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

class TFCodeTable;
struct TFReportRecord;

// Fills the list window with the table's entries from index `first` on (0 empties
// the list first), each display and each data value once, and ends the filling.
// The list is hidden unless it was opened by the keyboard, whose mark is cleared.
void tfFillCodeTableList(TFReportRecord* record, const TFCodeTable& table, HWND list, uint32_t first);
// F4, or Up or Down while Alt is held, on a ddlb or ddtf without showlist: opens the
// current item's list when it is hidden, else closes it. True when it did.
bool tfHandleDropDownKey(TFReportRecord* record, int32_t key, bool alt);
// Up or Down on the current item's list: the entry (ddlb) or child row (ddtf) before
// or after the current one becomes current; the control is told when the list is
// closed, so that the editor takes the entry at once (an open list waits for Enter or
// a click). True when the item drops down (the key is used, also when nothing moves
// or the report is read-only), false otherwise.
bool tfStepDropDownSelection(TFReportRecord* record, int32_t key);
// A drop-down child follows the value loaded into its item's editor: the row (from 1)
// that holds the value becomes its only selected and its current row, in view; with
// row 0 (no row holds it) the first row comes into view and none is selected.
void tfShowLoadedChildRow(TFReportRecord* child, int32_t row);
// Selects the current ddlb list's entry equal to the text: 1, or 0 when none is.
int tfSelectListEntry(TFReportRecord* record, const char16_t* text);

// Type-ahead in a drop-down child report's window: when it is the current item's
// drop-down, the first child row from the current one on whose display column
// begins with the prefix becomes the only selected row, is scrolled to and its
// display text put into the editor. 1 when a row was found.
int tfTypeAheadFind(TFReportRecord* record, HWND childWindow, const char16_t* prefix);
// The first child row (1-based) whose display column begins with the text, searched
// over all rows, under the same checks; 0 when none does.
int32_t tfTypeAheadFindText(TFReportRecord* record, HWND childWindow, const char16_t* text);
// The current item's drop-down follows a text typed into its editor: a ddlb's list
// selects the entry equal to it, else shows the first entry beginning with it with
// none selected; a ddtf's child makes the row whose display value is the text its
// only selected and current row, else makes the first row beginning with it current
// with none selected.
void tfFollowTypedText(TFReportRecord* record, const char16_t* text);
// The current item's drop-down list closes (one shown for good stays), when its
// editor shows: the control moved, hid or lost the focus.
void tfHideEditorList(TFReportRecord* record);
