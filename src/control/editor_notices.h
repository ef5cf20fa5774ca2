/*
 * What the control answers its editors and child reports: a typed change of the
 * current editor's text marks the pending edit and reaches the owner (0x90C; texts
 * the program puts there do neither) and a drop-down list follows it, a choice in a
 * drop-down list goes into the editor and is accepted, a child report that ran past
 * its first or last row moves the current item a column left or right, and the
 * editors' colour messages get the slot's background brush.
 */
#pragma once

#include "platform/win32_types.h"

struct TFReportRecord;

// WM_COMMAND from a child of the control: 1 when a child report's run past its
// edge found no column beyond, else 0.
LRESULT tfOnEditorCommand(TFReportRecord* record, WPARAM wParam, LPARAM lParam);
// WM_CTLCOLOREDIT and WM_CTLCOLORSTATIC for an editor: the text in the current
// column's colour on its slot's background; the slot's brush, or 0 for another
// window.
LRESULT tfEditorColour(TFReportRecord* record, HDC dc, HWND child);
// WM_CTLCOLORLISTBOX: the current slot's brush, or 0 without a current slot.
LRESULT tfListColour(TFReportRecord* record);
