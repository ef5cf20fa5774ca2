/*
 * What the graph pages read from and show in their controls: names chosen in
 * their boxes, whole texts and unsigned whole numbers of their fields; and the frame
 * of a page's dialog template.
 */
#pragma once
#include <cstdint>
#include <string>

#include "platform/dialog.h"
#include "platform/win32_types.h"

// Selects the entry of exactly that name in a combo box (none when it has none).
void BGRSelectName(HWND box, const char16_t* name);
// The name of the chosen entry of a combo box, empty for none.
std::u16string BGRChosenName(HWND box);
// The whole text of a page's control, however long.
std::u16string BGRControlText(HWND page, int id);
// The field's text as an unsigned whole number; false when it is none.
bool BGRReadWhole(HWND page, int id, int32_t& value);
// Whether an edit is marked modified, and the mark cleared.
bool BGRIsModified(HWND page, int id);
void BGRClearModified(HWND page, int id);
// A page's dialog template without its items: the caption, its size in dialog units,
// the pages' font and the style a property sheet's page takes.
PFDialogTemplate BGRPageTemplate(const char16_t* caption, int cx, int cy);
