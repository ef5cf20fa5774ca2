/*
 * What the control answers its editors: a typed change of the current editor's text
 * marks the pending edit (texts the program puts there do not), a choice in a
 * drop-down list goes into the editor and is accepted, and the editors' colour
 * messages get the slot's background brush.
 */
#pragma once

#include "platform/win32_types.h"

struct TFReportRecord;

// WM_COMMAND from a child of the control.
LRESULT tfOnEditorCommand(TFReportRecord* record, WPARAM wParam, LPARAM lParam);
// WM_CTLCOLOREDIT and WM_CTLCOLORSTATIC for an editor: its slot's brush (the
// colour set as the text background), or 0 for another window.
LRESULT tfEditorColour(TFReportRecord* record, HDC dc, HWND child);
