/*
 * The line-style box (line_style_combo.h).
 */
#include "host/shr/line_style_combo.h"

#include "platform/gdi.h"
#include "platform/message_loop.h"
#include "platform/paint.h"
#include "platform/syscolor_brush.h"
#include "platform/syscolors.h"
#include "platform/text.h"

namespace {

// Fills a combo box with six fixed entries and paints them. An entry's item data is its index in
// this table, and the painter goes by that number, not by the text: 1 to 5 become a pen line,
// anything else is drawn as the first name. The order is therefore tied to the pen styles.
constexpr const char16_t* kNames[] = {u"(None)", u"Solid", u"Dash", u"Dot", u"Dash-Dot", u"Dash-Dot-Dot"};

} // namespace

int zvshrLineStyleComboInit(HWND combo) {
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < 6; ++i) {
        const LRESULT at = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kNames[i]));
        // Attached at the index the box answered, which differs from i when the box sorts its
        // entries.
        SendMessageW(combo, CB_SETITEMDATA, WPARAM(at), LPARAM(i));
    }
    return int(SendMessageW(combo, CB_GETCOUNT, 0, 0));
}

BOOL zvshrLineStyleComboDrawItem(const DRAWITEMSTRUCT* item) {
    if (!item || !item->hDC) return FALSE;
    const bool selected = item->itemState & ODS_SELECTED;
    FillRect(item->hDC, &item->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // An empty box passes item ID -1: only the background is painted.
    if (int(item->itemID) < 0) return TRUE;
    const COLORREF ink = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    const int data = int(item->itemData);
    if (data < 1 || data > 5) {
        SetBkMode(item->hDC, TRANSPARENT);
        SetTextColor(item->hDC, ink);
        RECT text = item->rcItem;
        text.left += 2;
        DrawTextW(item->hDC, kNames[0], -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        return TRUE;
    }
    // Data 3 ("Dot") gives pen style 2, PS_DOT.
    HPEN pen = CreatePen(data - 1, 1, ink);
    HGDIOBJ old = SelectObject(item->hDC, pen);
    SetBkMode(item->hDC, TRANSPARENT);
    const int y = (item->rcItem.top + item->rcItem.bottom) / 2;
    MoveToEx(item->hDC, item->rcItem.left + 4, y, nullptr);
    LineTo(item->hDC, item->rcItem.right - 4, y);
    // The pen must leave the device context before it is deleted.
    SelectObject(item->hDC, old);
    DeleteObject(pen);
    return TRUE;
}
