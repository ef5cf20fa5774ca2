/*
 * The host's property-page record keeping: a page procedure (such as the
 * retrieval-criteria page) is handed its record as the creation parameter,
 * the host keeps it with the page window, notes the commands that change
 * what the page shows, and forgets the page when it goes.
 */
#pragma once
#include "platform/property_sheet.h"
#include "platform/win32_types.h"

// A page tells its sheet (the page's parent) PSM_CHANGED when something on it
// changed, and PSM_UNCHANGED when that is applied or undone.

// At WM_INITDIALOG: keeps `creationParam` (the page's record pointer) with
// `page` and marks the page unchanged; a page initialised again starts over.
// Answers the record, null for a null window or parameter (nothing kept).
void* zvshrPropPageInit(HWND page, LPARAM creationParam);
// The record kept with `page`, or null when the page was never initialised
// or is done.
void* zvshrPropPageData(HWND page);
// WM_COMMAND of a kept page, given first to the host: an edit's EN_CHANGE, a
// check box's or radio button's BN_CLICKED, and a combo box's or list box's
// selection change mark the page changed; the first such change sends
// PSM_CHANGED (wParam: the page) to the sheet. Focus notifications, push
// buttons and menu commands change nothing. Answers 1 when the command
// marked the page changed, else 0.
int zvshrPropPageCommand(HWND page, WPARAM wParam, LPARAM lParam);
// 1 when a command changed the page since it was initialised, else 0.
int zvshrPropPageIsChanged(HWND page);
// At WM_DESTROY: forgets the page and its record (the record stays its
// owner's). Nothing for a page not kept.
void zvshrPropPageDone(HWND page);
