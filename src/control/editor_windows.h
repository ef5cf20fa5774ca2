/*
 * The in-place editors of a report's columns: binding each column object to an
 * editor slot (model/editor_slots.h) and making the slot's windows, switching the
 * current editor with the current column, placing and showing it over the current
 * item, hiding it, and its background brush. A report without a window binds slots
 * and keeps pending texts, but makes no window, brush or list.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

struct TFColumnRecord;
struct TFEditorSlot;
struct TFReportRecord;

// The edit-style flag word a column edits with: its own, or for a column without
// one a plain edit, or an editable drop-down list when its table column has a
// values list.
uint32_t tfEffectiveEditStyle(TFReportRecord* record, const TFColumnRecord* column);
// Binds the column to a slot and makes the slot's windows; with rebind the column
// had a slot and is bound anew (its old slot is let go first). A column the table
// cannot take is left without a slot.
void tfCreateEditWindow(TFReportRecord* record, TFColumnRecord* column, bool rebind);
// Binds every column object of the report (control set-up, window-less or not), and
// sets the record's editor hooks.
void tfBindEditorSlots(TFReportRecord* record);
// After a Modify: columns new to the report, and columns whose edit style, window
// styles or background no longer match their slot, are bound anew.
void tfRebindChangedEditors(TFReportRecord* record);
// Hides the current editor and its drop-down.
void tfHideEditor(TFReportRecord* record);
// Sets the current editor and slot from the current column.
void tfSyncCurrentEditor(TFReportRecord* record);
// Whether the current item is on the sort row (query mode with query sort, first row).
bool tfOnQuerySortRow(const TFReportRecord* record);
// In query mode, the window that edits the current item in place of its column's own
// editor: on the sort row the sort-order static with its list of orders, in a criteria
// row of a column that overrides its edit style for criteria the plain query edit
// window. Null otherwise, and before the control made the windows.
HWND tfQueryModeEditor(const TFReportRecord* record);
// Places the current editor over the current item and shows it when it must be
// shown; nothing without a current column or outside the view.
void tfShowEditor(TFReportRecord* record);
// Switches drawing of the current editor and its children on or off.
void tfSetEditorRedraw(TFReportRecord* record, bool on);
// The background colour of a column's items for a row (-1: no row).
uint32_t tfItemBackColour(TFReportRecord* record, const TFColumnRecord* column, int32_t row);
// The colour of an item's text: the column's "color" for the row.
uint32_t tfItemTextColour(TFReportRecord* record, const TFColumnRecord* column, int32_t row);
// The column's "alignment" for the row (0 left, 1 right, 2 centre, 3 justified).
int32_t tfItemAlignment(TFReportRecord* record, const TFColumnRecord* column, int32_t row);
// Renews the current slot's brush when the colour for the row differs.
void tfRefreshEditorBrush(TFReportRecord* record, const TFColumnRecord* column, int32_t row);
// The index of the slot whose editor or drop-down the window is, or -1.
int32_t tfWindowSlotIndex(TFReportRecord* record, HWND window);
// The colour of a calendar colour value of an edit mask: the system colours its
// bits name, four fixed colours, or the low 24 bits.
uint32_t tfEditResolveColor(uint32_t value);
