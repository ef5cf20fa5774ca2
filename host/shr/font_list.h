/*
 * The host's font list: the font families the machine has, sorted, for an
 * owner-drawn font box, with the point sizes of a size box.
 */
#pragma once
#include "platform/controls.h"

struct ZVFontList;

// The families the machine's fontconfig set-up knows, each once, sorted without
// regard to case; null when it knows none.
ZVFontList* zvshrFontListCreate();
void zvshrFontListDestroy(ZVFontList* list);
// Fills the box with the families; answers how many.
int zvshrFontListFillCombo(ZVFontList* list, HWND combo);
// Selects the family `face` (any case) and shows it in the box's field; answers its
// entry, -1 when the box has no such family (the field then shows `face`).
int zvshrFontListSetCurrent(ZVFontList* list, HWND combo, const char16_t* face);
// Fills a size box with the point sizes 8 to 72 a font dialog offers; answers how many.
int zvshrFontListFillSizes(HWND combo);
// The height of an entry: the character height of the page's font, and at
// least the height its average character width asks for.
BOOL zvshrFontListMeasureItem(ZVFontList* list, MEASUREITEMSTRUCT* item, int averageWidth, int charHeight);
// Draws an entry as its family's name.
BOOL zvshrFontListDrawItem(ZVFontList* list, const DRAWITEMSTRUCT* item);
