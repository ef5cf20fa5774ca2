/*
 * The host's property sheet, image lists and list-view class for the pages the
 * engine hands its hosts. zvshrPropertySheet runs the platform's modal sheet and
 * answers the sheet messages the engine's pages send it:
 *   0x4CC (wParam 0, lParam a page window): answers the sheet index of that page
 *         (-1 for none), so that a page knows where it stands;
 *   0x4C8 (wParam a sheet index): the page at that index is offered again (its
 *         tab put back in the strip);
 *   0x4C9 (wParam a sheet index): the page is taken out of the strip (a page
 *         taken out while shown gives way to the first page left).
 * Both answer 1, 0 for an index the sheet does not have.
 */
#pragma once
#include "platform/image_list.h"
#include "platform/list_view.h"
#include "platform/property_sheet.h"

enum : UINT { ZVSHR_SHEET_PAGE_INDEX = 0x4CC, ZVSHR_SHEET_PAGE_SHOW = 0x4C8, ZVSHR_SHEET_PAGE_HIDE = 0x4C9 };

// The sheet's result (1 OK, 0 Cancel, -1 when it cannot be made).
INT_PTR zvshrPropertySheet(const PROPSHEETHEADERW* header);

// An image list of cx x cy images (ImageList_Create) and an icon set as image
// `index`, or appended for -1 (ImageList_ReplaceIcon).
HIMAGELIST zvshrImageListCreate(int cx, int cy, UINT flags, int initial, int grow);
int zvshrImageListReplaceIcon(HIMAGELIST list, int index, HICON icon);

// The host's list-view class: the platform's list view under the host's name,
// registered when the library is loaded.
constexpr const char16_t* ZVSHR_LIST_VIEW_CLASS = u"ZVListView32_100";
