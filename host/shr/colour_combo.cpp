/*
 * The colour boxes (colour_combo.h).
 */
#include "host/shr/colour_combo.h"

#include <string>

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/message_loop.h"
#include "platform/paint.h"
#include "platform/syscolor_brush.h"
#include "platform/syscolors.h"
#include "platform/text.h"

namespace {

// A list entry: the name shown and the graph colour value stored as its item data.
struct NamedColour {
    const char16_t* name;
    int32_t value;
};

// Values are in COLORREF order, blue in the high byte and red in the low one: 0x0000FF is red,
// 0xFF0000 blue.
constexpr NamedColour kColours[] = {
    {u"Black", 0x000000},      {u"White", 0xFFFFFF},       {u"Red", 0x0000FF},       {u"Green", 0x00FF00},
    {u"Blue", 0xFF0000},       {u"Yellow", 0x00FFFF},      {u"Magenta", 0xFF00FF},   {u"Cyan", 0xFFFF00},
    {u"Dark Red", 0x000080},   {u"Dark Green", 0x008000},  {u"Dark Blue", 0x800000}, {u"Olive", 0x008080},
    {u"Teal", 0x808000},       {u"Purple", 0x800080},      {u"Gray", 0x808080},      {u"Silver", 0xC0C0C0},
    {u"Violet", 0xC000C0},
};

// Each value is a single flag bit with no RGB part; shown() must know every flag listed here, or
// the entry is drawn black.
constexpr NamedColour kSystemColours[] = {
    {u"Window Text", 0x2000000},
    {u"Button Face", 0x4000000},
    {u"Application Workspace", 0x10000000},
    {u"Window Background", 0x40000000},
};

// The value is tied to the index CB_ADDSTRING answers, so name and colour stay together wherever
// the box puts the entry.
void add(HWND combo, const char16_t* name, int32_t value) {
    const LRESULT at = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    SendMessageW(combo, CB_SETITEMDATA, WPARAM(at), LPARAM(value));
}

// The RGB a colour value shows now.
COLORREF shown(int32_t value) {
    // A flag wins over the low 24 bits, which count only when none of the four is set. The
    // transparent bit is not handled here; the drawing code tests it first.
    if (value & 0x2000000) return GetSysColor(COLOR_WINDOWTEXT);
    if (value & 0x10000000) return GetSysColor(COLOR_APPWORKSPACE);
    if (value & 0x40000000) return GetSysColor(COLOR_WINDOW);
    if (value & 0x4000000) return GetSysColor(COLOR_BTNFACE);
    return COLORREF(value) & 0xFFFFFF;
}

} // namespace

int zvshrColorComboInit(HWND combo, int flags) {
    // Emptying first lets a box be filled again without doubled entries, and drops any "Custom"
    // added by a selection. The count is then 21, or 22 with "Transparent".
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    if (flags & ZVSHR_COLOR_BACKGROUND) add(combo, u"Transparent", ZVSHR_COLOR_TRANSPARENT);
    for (const NamedColour& c : kColours) add(combo, c.name, c.value);
    for (const NamedColour& c : kSystemColours) add(combo, c.name, c.value);
    return int(SendMessageW(combo, CB_GETCOUNT, 0, 0));
}

// Compares the whole 32-bit value, flags included, and takes the first match.
int zvshrColorComboSelect(HWND combo, int32_t colour) {
    const int count = int(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (int32_t(SendMessageW(combo, CB_GETITEMDATA, WPARAM(i), 0)) == colour) {
            SendMessageW(combo, CB_SETCURSEL, WPARAM(i), 0);
            return i;
        }
    add(combo, u"Custom", colour);
    // `count` was taken before the add, so it is the index of the new last entry: with 21 entries,
    // 0 to 20, "Custom" becomes 21. This relies on a box that does not sort.
    SendMessageW(combo, CB_SETCURSEL, WPARAM(count), 0);
    return count;
}

BOOL zvshrColorComboMeasureItem(HWND, MEASUREITEMSTRUCT* item) {
    if (!item) return FALSE;
    // The height in pixels; the swatch in the drawing takes its size from it.
    item->itemHeight = 16;
    return TRUE;
}

BOOL zvshrColorComboDrawItem(const DRAWITEMSTRUCT* item) {
    if (!item || !item->hDC) return FALSE;
    const bool selected = item->itemState & ODS_SELECTED;
    FillRect(item->hDC, &item->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // An item ID of -1 means there is no entry to draw, as in a box without a selection; the
    // background alone is then the whole picture.
    if (int(item->itemID) < 0) return TRUE;
    const auto value = int32_t(item->itemData);
    const int height = item->rcItem.bottom - item->rcItem.top;
    // Twice as wide as the entry is high, with a margin of 2: an entry 16 high gets a swatch 32
    // wide and 12 high.
    RECT swatch{item->rcItem.left + 2, item->rcItem.top + 2, item->rcItem.left + 2 + 2 * height, item->rcItem.bottom - 2};
    const bool transparent = value & ZVSHR_COLOR_TRANSPARENT;
    HBRUSH brush = CreateSolidBrush(transparent ? GetSysColor(COLOR_WINDOW) : shown(value));
    FillRect(item->hDC, &swatch, brush);
    // The brush was created for this call and must be deleted, or each redraw would leak one. The
    // stock and system colour brushes are shared and are not deleted.
    DeleteObject(brush);
    FrameRect(item->hDC, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (transparent) {
        MoveToEx(item->hDC, swatch.left, swatch.top, nullptr);
        LineTo(item->hDC, swatch.right, swatch.bottom);
    }
    const std::u16string name = pfComboItemText(item->hwndItem, int(item->itemID));
    // Without the transparent mode the text would paint its own background box over the highlight.
    SetBkMode(item->hDC, TRANSPARENT);
    SetTextColor(item->hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text{swatch.right + 4, item->rcItem.top, item->rcItem.right, item->rcItem.bottom};
    // DT_NOPREFIX shows an "&" in a name as it is, not as an underline mark.
    DrawTextW(item->hDC, name.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    return TRUE;
}
