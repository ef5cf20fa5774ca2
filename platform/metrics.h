/*
 * System metrics with the fixed values of a classic 1024 x 768 desktop at 96
 * pixels per inch, so that layouts do not depend on the machine.
 */
#pragma once
#include "platform/win32_types.h"

enum : int {
    SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3, SM_CYCAPTION = 4,
    SM_CXBORDER = 5, SM_CYBORDER = 6, SM_CXFIXEDFRAME = 7, SM_CYFIXEDFRAME = 8, SM_CYVTHUMB = 9,
    SM_CXHTHUMB = 10, SM_CXICON = 11, SM_CYICON = 12, SM_CXCURSOR = 13, SM_CYCURSOR = 14,
    SM_CYMENU = 15, SM_CXFULLSCREEN = 16, SM_CYFULLSCREEN = 17, SM_CYVSCROLL = 20, SM_CXHSCROLL = 21,
    SM_SWAPBUTTON = 23, SM_CXMIN = 28, SM_CYMIN = 29, SM_CXSIZE = 30, SM_CYSIZE = 31,
    SM_CXFRAME = 32, SM_CYFRAME = 33, SM_CXDOUBLECLK = 36, SM_CYDOUBLECLK = 37,
    SM_CMOUSEBUTTONS = 43, SM_CXEDGE = 45, SM_CYEDGE = 46, SM_CXSMICON = 49, SM_CYSMICON = 50,
    SM_CXDRAG = 68, SM_CYDRAG = 69, SM_CXMENUCHECK = 71, SM_CYMENUCHECK = 72,
    SM_MOUSEWHEELPRESENT = 75, SM_CXFOCUSBORDER = 83, SM_CYFOCUSBORDER = 84,
};
enum : DWORD { SPI_GETWORKAREA = 0x0030, SPI_GETWHEELSCROLLLINES = 0x0068 };

// The metric's classic value; 0 for an index not known.
int GetSystemMetrics(int index);
// 500 milliseconds.
UINT GetDoubleClickTime();
// SPI_GETWHEELSCROLLLINES (3 lines) and SPI_GETWORKAREA (the whole screen, a RECT:
// no task bar takes a part of it); FALSE for any other request.
BOOL SystemParametersInfoW(UINT action, UINT uiParam, void* pvParam, UINT winIni);
