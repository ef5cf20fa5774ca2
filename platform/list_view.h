/*
 * The list-view control "SysListView32" in its icon view: items with a text, an
 * image of the normal image list, an lParam and a state (selected, focused),
 * laid out in rows of equal cells that fill the client width, scrolling
 * vertically when they do not fit. A click selects the item under it (LVS_SINGLESEL
 * keeps one selected), the arrow keys move the selection, and every change of an
 * item's state is told to the parent as LVN_ITEMCHANGED through WM_NOTIFY. The
 * control does not own its image list unless LVS_SHAREIMAGELISTS is left out:
 * then it destroys it with itself, as the system's does.
 */
#pragma once
#include "platform/controls.h"
#include "platform/image_list.h"

constexpr const char16_t* WC_LISTVIEWW = u"SysListView32";

constexpr DWORD LVS_ICON = 0x0, LVS_SINGLESEL = 0x4, LVS_SHOWSELALWAYS = 0x8, LVS_SHAREIMAGELISTS = 0x40,
                LVS_AUTOARRANGE = 0x100;
enum : UINT {
    LVM_GETBKCOLOR = 0x1000, LVM_SETBKCOLOR = 0x1001, LVM_GETIMAGELIST = 0x1002, LVM_SETIMAGELIST = 0x1003,
    LVM_GETITEMCOUNT = 0x1004, LVM_DELETEITEM = 0x1008, LVM_DELETEALLITEMS = 0x1009, LVM_GETNEXTITEM = 0x100C,
    LVM_GETITEMRECT = 0x100E, LVM_ENSUREVISIBLE = 0x1013, LVM_GETTEXTCOLOR = 0x1023, LVM_SETTEXTCOLOR = 0x1024,
    LVM_GETTEXTBKCOLOR = 0x1025, LVM_SETTEXTBKCOLOR = 0x1026, LVM_GETTOPINDEX = 0x1027, LVM_SETITEMSTATE = 0x102B,
    LVM_GETITEMSTATE = 0x102C, LVM_GETITEMW = 0x104B, LVM_SETITEMW = 0x104C, LVM_INSERTITEMW = 0x104D,
    LVM_GETITEMTEXTW = 0x1073, LVM_SETITEMTEXTW = 0x1074, LVM_HITTEST = 0x1012,
};
enum : int { LVSIL_NORMAL = 0, LVSIL_SMALL = 1 };
enum : UINT { LVIF_TEXT = 0x1, LVIF_IMAGE = 0x2, LVIF_PARAM = 0x4, LVIF_STATE = 0x8 };
enum : UINT { LVIS_FOCUSED = 0x1, LVIS_SELECTED = 0x2 };
enum : UINT { LVNI_ALL = 0x0, LVNI_FOCUSED = 0x1, LVNI_SELECTED = 0x2 };
enum : int { LVIR_BOUNDS = 0, LVIR_ICON = 1, LVIR_LABEL = 2 };
enum : int { LVN_ITEMCHANGING = -100, LVN_ITEMCHANGED = -101 };
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;

struct LVITEMW {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    char16_t* pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};

struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;   // LVIF_STATE
    POINT ptAction;
    LPARAM lParam;
};

struct LVHITTESTINFO {
    POINT pt;
    UINT flags;
    int iItem;
};
