/*
 * The font list (font_list.h).
 */
#include "host/shr/font_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "host/shr/wstr.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/message_loop.h"
#include "platform/paint.h"
#include "platform/syscolor_brush.h"
#include "platform/syscolors.h"
#include "platform/text.h"
#include "platform/window.h"

// Holds the machine's font families as strings and feeds them to an owner-drawn combo box. The
// list is made once by zvshrFontListCreate and is read when the box is filled; selecting and
// drawing work from the box's own entries, so they ignore the list argument. The size box needs no
// list and is filled from a constant table.
struct ZVFontList {
    std::vector<std::u16string> families;
};

namespace {

constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

} // namespace

ZVFontList* zvshrFontListCreate() {
    std::vector<std::u16string> families = pfFontFamilies();
    if (families.empty()) return nullptr;
    return new ZVFontList{std::move(families)};
}

void zvshrFontListDestroy(ZVFontList* list) { delete list; }

int zvshrFontListFillCombo(ZVFontList* list, HWND combo) {
    // Emptied first, so that refilling does not double the entries and a null list leaves an empty
    // box.
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    if (!list) return 0;
    for (const std::u16string& f : list->families) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.c_str()));
    return int(SendMessageW(combo, CB_GETCOUNT, 0, 0));
}

int zvshrFontListSetCurrent(ZVFontList*, HWND combo, const char16_t* face) {
    const char16_t* wanted = face ? face : u"";
    // Starting at -1 searches the box from its first entry.
    const int at = int(SendMessageW(combo, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(wanted)));
    SendMessageW(combo, CB_SETCURSEL, WPARAM(at), 0);
    // Selecting -1 clears the box's field, so the unknown face has to be written after
    // CB_SETCURSEL, not before.
    if (at < 0) SetWindowTextW(combo, wanted);
    return at;
}

int zvshrFontListFillSizes(HWND combo) {
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (int size : kSizes) {
        const std::u16string text = zvshrUtf8ToUtf16(std::to_string(size));
        const LRESULT at = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        // The size is stored at the index CB_ADDSTRING answered, which stays right even if the box
        // sorts its entries as text.
        SendMessageW(combo, CB_SETITEMDATA, WPARAM(at), LPARAM(size));
    }
    return int(std::size(kSizes));
}

BOOL zvshrFontListMeasureItem(ZVFontList*, MEASUREITEMSTRUCT* item, int averageWidth, int charHeight) {
    if (!item) return FALSE;
    // With a character height of 13 and an average width of 7 the entry is 14 high; the 1 keeps
    // the height above zero.
    item->itemHeight = UINT(std::max({charHeight, averageWidth * 2, 1}));
    return TRUE;
}

BOOL zvshrFontListDrawItem(ZVFontList*, const DRAWITEMSTRUCT* item) {
    if (!item || !item->hDC) return FALSE;
    const bool selected = item->itemState & ODS_SELECTED;
    FillRect(item->hDC, &item->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // An item number of -1 means there is no entry to draw, so the background alone is painted.
    if (int(item->itemID) < 0) return TRUE;
    const std::u16string name = pfComboItemText(item->hwndItem, int(item->itemID));
    SetBkMode(item->hDC, TRANSPARENT);
    SetTextColor(item->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text = item->rcItem;
    text.left += 2;
    // DT_NOPREFIX draws an "&" in a family name as it is instead of underlining the next letter.
    DrawTextW(item->hDC, name.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    return TRUE;
}
