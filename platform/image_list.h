/*
 * Image lists: numbered images of one size, each kept as an icon of its own
 * (colour and mask), drawn by number. A list owns its images: replacing or
 * removing one, or destroying the list, destroys them.
 */
#pragma once
#include "platform/icon.h"

struct PFImageList;
using HIMAGELIST = PFImageList*;

enum : UINT { ILC_MASK = 0x1, ILC_COLOR = 0x0, ILC_COLOR4 = 0x4, ILC_COLOR8 = 0x8, ILC_COLOR24 = 0x18, ILC_COLOR32 = 0x20 };
enum : UINT { ILD_NORMAL = 0x0, ILD_TRANSPARENT = 0x1, ILD_MASK = 0x10 };

// An empty list of cx x cy images; null for a size outside 1 to 256.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
// A copy of the icon, at the list's size, as image `index`, or appended for
// index -1. Answers the image's number, -1 for a bad list, icon or index.
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
inline int ImageList_AddIcon(HIMAGELIST list, HICON icon) { return ImageList_ReplaceIcon(list, -1, icon); }
// Removes image `index`, or every image for -1.
BOOL ImageList_Remove(HIMAGELIST list, int index);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// Draws image `index` at (x, y) through its mask (ILD_MASK: the mask alone).
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style);
// Live image lists, for tests of what a dialog leaves.
int pfLiveImageListCount();
