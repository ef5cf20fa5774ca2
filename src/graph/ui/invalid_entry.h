/*
 * The report of an invalid entry on a graph page, shown once after the
 * notification that found it: the first failure of a store posts command 1550
 * to the page with the control's id, later ones are dropped until the page has
 * shown it.
 */
#pragma once
#include <cstdint>

#include "graph/ui/page_context.h"
#include "platform/win32_types.h"

enum : int { BGR_INVALID_ENTRY_COMMAND = 1550 };

// Posts the report of `control` unless one is pending.
void BGRPostInvalidEntry(HWND page, BGRPageContext* context, int control);
// The page's command 1550: shows the report of the control in the high word of
// wParam, moves the focus to that control and clears the pending flag.
void BGRHandleInvalidEntry(HWND page, BGRPageContext* context, WPARAM wParam);
// "Entry '...' not valid!" with the control's whole text (as typed, whatever it
// holds) and, for a control that has one, two line breaks and the reason; in a
// message box owned by the page, titled "Graph".
void BGRShowInvalidEntry(HWND page, int control);
// The reason of a control's check, or 0 for none.
int16_t BGRInvalidEntryReason(int control);
