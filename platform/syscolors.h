/*
 * System colours of the platform layer: GetSysColor answers the colour of a display
 * element by its index. There is no desktop theme here, so the values start as a
 * classic scheme (grey faces, white windows, black text, navy highlight) that painting
 * and tests can rely on; SetSysColors changes them for the whole process, as a user
 * changing the colour scheme does.
 */
#pragma once
#include "platform/win32_types.h"

enum : int {
    COLOR_SCROLLBAR = 0, COLOR_BACKGROUND = 1, COLOR_ACTIVECAPTION = 2, COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4, COLOR_WINDOW = 5, COLOR_WINDOWFRAME = 6, COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8, COLOR_CAPTIONTEXT = 9, COLOR_ACTIVEBORDER = 10, COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12, COLOR_HIGHLIGHT = 13, COLOR_HIGHLIGHTTEXT = 14, COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16, COLOR_GRAYTEXT = 17, COLOR_BTNTEXT = 18, COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20, COLOR_3DDKSHADOW = 21, COLOR_3DLIGHT = 22, COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24, COLOR_HOTLIGHT = 26, COLOR_GRADIENTACTIVECAPTION = 27,
    COLOR_GRADIENTINACTIVECAPTION = 28, COLOR_MENUHILIGHT = 29, COLOR_MENUBAR = 30,
};

// The 0x00BBGGRR colour of the element; 0 for an index the scheme does not know.
COLORREF GetSysColor(int index);
// Sets the colours (low 24 bits of each value) of `count` elements at once: from then
// on GetSysColor and the stock brushes of GetSysColorBrush, whose handles stay the
// same, answer them. FALSE, and nothing changed, for a missing array or an index the
// scheme does not know. No window is told: a program asks again when it paints.
BOOL SetSysColors(int count, const int* elements, const COLORREF* values);
