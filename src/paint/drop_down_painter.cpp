/*
 * The drop-down painter (edit_style_painters.h): a drop-down list or drop-down
 * report column painted with its button (a framed face with a bevel and a black
 * arrow) beside its display text, the button's metrics, and the list window shown
 * and placed for the current item.
 */
#include "paint/edit_style_painters.h"

#include <algorithm>
#include <string_view>

#include "base/colours.h"
#include "expr/attr_eval.h"
#include "host/shr/live_registry.h"
#include "model/editor_slots.h"
#include "model/event_sender.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "paint/column_display.h"
#include "paint/ctrl_draw_service.h"
#include "paint/drop_down_geometry.h"
#include "paint/edit_item_look.h"
#include "paint/object_paint_support.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"
#include "paint/rendering_engine.h"
#include "paint/view_geometry.h"
#include "platform/gdi.h"
#include "platform/metrics.h"
#include "platform/syscolors.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/window.h"
#include "rows/report_eval.h"

namespace {

// Painting and pressing share the same metrics and rectangle helpers, so the button reacts where
// it is drawn. PaintColumn sets up the item's look, has DrawButton paint the button and then draws
// the text in the space left. On a press, OpenDropDown finds the current item's list window and
// ShowDropDownList shows or hides it. PositionDropDownList gives the list its size;
// ShowDropDownList keeps that size and settles the final position. After the owner is notified or
// a paint is forced, the record is checked to be still live before it is used again.
constexpr uint32_t bit(int n) { return 1u << n; }

// The drop-down flags in the list's layout: a child report's bits brought to them.
struct DropDownFlags {
    bool allowEdit = false;
    bool showList = false;
    bool useAsBorder = false;
};

// For a child report the edit and show-list flags sit one bit higher than for a plain list (31 and
// 28 against 30 and 27), so the TF_STYLE_DDTF bit must be tested before either is read.
DropDownFlags flagsOf(uint32_t style) {
    DropDownFlags f;
    f.useAsBorder = tfDropDownUsesBorder(style);
    if (style & TF_STYLE_DDTF) {
        f.allowEdit = style & bit(31);
        f.showList = style & bit(28);
    } else {
        f.allowEdit = style & bit(30);
        f.showList = style & bit(27);
    }
    return f;
}

void fill(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// The black arrow: horizontal lines shortening by a pixel on each side, its height
// half the arrow area's width, centred in the area.
void drawArrow(HDC dc, const RECT& area) {
    const int32_t width = area.right - area.left;
    const int32_t height = std::max(width / 2, 1);
    const int32_t top = area.top + (area.bottom - area.top - height) / 2;
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ before = SelectObject(dc, pen);
    // LineTo leaves out its end point, so line i covers width - 2 * i pixels: an area 13 wide
    // gives 6 lines of 13, 11, 9, 7, 5 and 3 pixels.
    for (int32_t i = 0; i < height; ++i) {
        const int32_t left = area.left + i, right = area.right - i;
        // Ends the loop for an area without width, where the height is still forced to 1.
        if (left >= right) break;
        MoveToEx(dc, left, top + i, nullptr);
        LineTo(dc, right, top + i);
    }
    // The pen has to leave the device context before it can be deleted.
    SelectObject(dc, before);
    DeleteObject(pen);
}

} // namespace

TFDropDownButtonMetrics TFDropDownPainter::GetButtonMetrics(const RECT& itemRect) {
    TFPaintService& service = *tfPaintService(report_);
    int32_t widths[4] = {};
    // Goes in as the system's scroll-bar width and a bevel of 2; the call is handed its address,
    // and the metrics are taken from it afterwards.
    SIZE scaled{GetSystemMetrics(SM_CXVSCROLL), 2};
    service.GetBorderWidths(2, widths, &scaled);
    return tfDropDownButtonMetrics(scaled.cx, scaled.cy, itemRect.bottom - itemRect.top);
}

// Paints nothing for a list that is shown all the time. With a themed drawer just the button is
// drawn; otherwise the rest of the item is filled too, so the caller must draw its text after this
// call.
void TFDropDownPainter::DrawButton(TFPaintContext* ctx, TFColumnRecord* item, const RECT& itemRect, uint32_t style,
                                   COLORREF fillColour, bool highlighted, bool hot) {
    const DropDownFlags flags = flagsOf(style);
    if (flags.showList) return;
    TFPaintService& service = *tfPaintService(report_);
    TFAttrReport* attrs = service.Attributes();
    // An alignment of 1 puts the button at the item's left end; a column without an alignment
    // expression keeps it at the right.
    const bool rightAligned = item->alignment && tfEvalAttrLong(attrs, item->alignment) == 1;
    const TFDropDownButtonMetrics m = GetButtonMetrics(itemRect);
    const RECT button = tfDropDownButtonRect(itemRect, m, rightAligned, flags.allowEdit);
    HDC dc = ctx->dc;
    if (TFCtrlDrawService* themed = tfThemedDrawer(service.record())) {
        themed->DrawDropDownButton(dc, hot ? 2 : 1, &button);
        return;
    }
    // The item beside the button, in the fill colour.
    RECT beside = itemRect;
    if (rightAligned) beside.left = button.right;
    else beside.right = button.left;
    fill(dc, beside, fillColour);
    // A highlighted row gets a black line along the top and bottom of the part beside the button.
    // The lower one is at bottom - 1 because a rectangle's bottom edge lies outside it.
    if (highlighted) {
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        HGDIOBJ before = SelectObject(dc, pen);
        MoveToEx(dc, beside.left, beside.top, nullptr);
        LineTo(dc, beside.right, beside.top);
        MoveToEx(dc, beside.left, beside.bottom - 1, nullptr);
        LineTo(dc, beside.right, beside.bottom - 1);
        SelectObject(dc, before);
        DeleteObject(pen);
    }
    fill(dc, button, GetSysColor(COLOR_BTNFACE));
    // The metrics keep twice the bevel below the button's height, so this face is at least 1 pixel
    // high. Its width can still run out on a very narrow button, and drawArrow then draws nothing.
    const RECT inner{button.left + m.bevel, button.top + m.bevel, button.right - m.bevel, button.bottom - m.bevel};
    const COLORREF colours[4] = {GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNHIGHLIGHT),
                                 GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_3DDKSHADOW)};
    service.DrawBevel(dc, 1, button, inner, nullptr, colours);
    drawArrow(dc, inner);
}

void TFDropDownPainter::PaintColumn(TFPaintContext* ctx, int32_t row, TFColumnRecord* item, const RECT& rect) {
    TFReportRecord* record = report_->record();
    if (tfPaintMisses(*tfPaintService(report_), rect)) return;
    TFPaintService& service = *tfPaintService(report_);
    // Comes before the button and text: it selects the font and sets the background mode and
    // colour in ctx that are read further down.
    const TFEditItemLook look = tfSetUpEditItem(service, ctx, row, item);
    TFAttrReport* attrs = service.Attributes();
    const std::u16string text = tfColumnDisplay(record, item, row).text;
    const int32_t border = item->border ? tfEvalAttrLong(attrs, item->border) : 0;
    TFCtrlDrawService* themed = tfThemedDrawer(record);
    // Without a theme, a column that has no border of its own gets border style 2 around the whole
    // item.
    if (!themed && border == 0) service.DrawBorder(ctx, &item->header, rect, 2, nullptr);
    const uint32_t style = item->editStyle;
    const DropDownFlags flags = flagsOf(style);
    DrawButton(ctx, item, rect, style, look.fill, look.highlighted, tfItemIsHot(service, themed, item, row));

    const bool rightAligned = item->alignment && tfEvalAttrLong(attrs, item->alignment) == 1;
    RECT textRect = rect;
    // The text starts 1 pixel from the edge when the item allows editing or shows its list, else 3
    // pixels. The inset goes on the side away from the button.
    const int32_t inset = 1 + (flags.allowEdit || flags.showList ? 0 : 2);
    if (!flags.showList) {
        const TFDropDownButtonMetrics m = GetButtonMetrics(rect);
        const RECT button = tfDropDownButtonRect(rect, m, rightAligned, flags.allowEdit);
        if (rightAligned) textRect.left = button.right;
        else textRect.right = button.left;
    }
    if (rightAligned) textRect.right -= inset;
    else textRect.left += inset;
    HDC dc = ctx->dc;
    // On a highlighted row tfSetUpEditItem has set the mode to 1, so the column's own background
    // is not painted over the highlight here.
    if (ctx->backgroundMode == 0 && ctx->backgroundColor >= 0) {
        HBRUSH brush = CreateSolidBrush(COLORREF(ctx->backgroundColor));
        HGDIOBJ before = SelectObject(dc, brush);
        PatBlt(dc, textRect.left, textRect.top, textRect.right - textRect.left, textRect.bottom - textRect.top,
               PATCOPY);
        SelectObject(dc, before);
        DeleteObject(brush);
    }
    // The background is already in place, so the text must not paint its own behind it.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, look.text);
    DrawTextW(dc, text.c_str(), int(text.size()), &textRect, rightAligned ? 0x20802u : UINT(DT_NOPREFIX));
    // This painting set the device context's mode and colours directly.
    tfForgetPaintSelections(*ctx);
}

namespace {

// Sent before the list opens, if the report wants the event of the bit below; a nonzero answer
// keeps the list closed.
constexpr uint16_t kEventDropDown = 0x917;
constexpr uint32_t kEventDropDownBit = 0x1000000;
// Tells an owner window of class zvtfst110 that its list was shown (wParam 1) or hidden (wParam
// 0).
constexpr UINT kStaticChildShown = 0x402;

// Evaluates the alignment for the record's current row through an attribute report of its own,
// since these callers run outside painting. A null column counts as not right-aligned.
bool rightAlignedColumn(TFReportRecord* record, const TFColumnRecord* column) {
    if (!column || !column->alignment) return false;
    TFRecordAttrReport attrs(record, record->currentRow);
    return tfEvalAttrLong(attrs.get(), column->alignment) == 1;
}

const TFColumnRecord* currentColumn(const TFReportRecord* record) {
    const TFTableBlock* table = record->table;
    if (!table || !table->editObjects || table->editCurrent >= table->editCount) return nullptr;
    return table->editObjects[table->editCurrent];
}

} // namespace

// Narrows the caller's item rectangle to the part left for text. Returns 0 with the rectangle
// untouched when it is null, the item does not exist or its column is not a drop-down.
int TFDropDownPainter::GetDropDownTextRect(int32_t row, int32_t columnIndex, RECT* rect, int32_t minimumHeight) {
    TFReportRecord* record = report_->record();
    TFCurrentEditItem item;
    if (!rect || !tfEditItemAt(record, row, columnIndex, &item) ||
        !(item.column->editStyle & (TF_STYLE_DDLB | TF_STYLE_DDTF)))
        return 0;
    const DropDownFlags flags = flagsOf(item.column->editStyle);
    // Taken from the full item before the rectangle is narrowed, since the button's height follows
    // the item's height.
    const TFDropDownButtonMetrics m = GetButtonMetrics(*rect);
    if (!flags.showList) {
        const RECT button = tfDropDownButtonRect(*rect, m, rightAlignedColumn(record, item.column), flags.allowEdit);
        if (button.left <= rect->left) rect->left = button.right;
        else rect->right = button.left;
    }
    if (flags.allowEdit) {
        // Grows downward only: an item 14 high with a minimum of 17 keeps its top and ends 3
        // pixels lower.
        if (rect->bottom - rect->top < minimumHeight) rect->bottom = rect->top + minimumHeight;
        const int32_t inset = m.bevel / 6;
        rect->left += inset;
        rect->right -= inset;
    }
    return 1;
}

void TFDropDownPainter::InvalidateClientRect(const RECT* rect) {
    TFReportRecord* record = report_->record();
    if (!record->window) return;
    tfScreenRenderer(record)->InvalidateRect(record->window, rect, TRUE);
}

// Code 64 opens the list and any other code hides it; OpenDropDown passes 128 to hide. Hiding
// skips the focus and owner checks, so a list can be closed after the focus has moved away.
void TFDropDownPainter::ShowDropDownList(HWND list, HWND owner, int32_t code) {
    TFReportRecord* record = report_->record();
    if (!list || !owner) return;
    char16_t ownerClass[41] = {};
    GetClassNameW(owner, ownerClass, 40);
    const bool staticOwner = std::u16string_view(ownerClass) == u"zvtfst110";
    if (code != 64) {
        ShowWindow(list, SW_HIDE);
        if (staticOwner) SendMessageW(owner, kStaticChildShown, 0, 0);
        return;
    }
    // Only while the control (or one of its editors) has the focus.
    HWND focus = GetFocus();
    if (!record->window || !focus || (focus != record->window && !IsChild(record->window, focus))) return;
    // The owner may refuse the list.
    if (tfEventWanted(record, 0, kEventDropDownBit) && tfNotifyOwner(record, kEventDropDown) != 0) return;
    // The owner's handler may have destroyed the report, so the record must not be read again
    // until it is known to be live.
    if (!zvshrLiveContains(record)) return;
    RECT ownerRect{}, listRect{}, control{}, work{};
    GetWindowRect(owner, &ownerRect);
    GetWindowRect(list, &listRect);
    GetWindowRect(record->window, &control);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int32_t width = listRect.right - listRect.left;
    const int32_t height = listRect.bottom - listRect.top;
    const int32_t top = tfDropDownListTop(ownerRect, height, work);
    // A list already placed strictly between the left edges of the control and the owner keeps its
    // place. With the control at 40 and the owner at 100, a list at 70 moves to 68, while one at
    // 100 or 130 goes to 98. When the owner is the control itself the edges coincide and the
    // owner's edge is used.
    const bool between = listRect.left > std::min(ownerRect.left, control.left) &&
                         listRect.left < std::max(ownerRect.left, control.left);
    int32_t left = (between ? listRect.left : ownerRect.left) - 2;
    // Lines up the right ends instead: an owner ending at 300 and a list 120 wide give a left of
    // 182, so the list ends at 302.
    if (rightAlignedColumn(record, currentColumn(record))) left = ownerRect.right + 2 - width;
    if (left + width > work.right) left = work.right - width;
    // Moves without resizing and without activation, so the size set earlier stays and the focus
    // remains with the editor.
    SetWindowPos(list, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(list, SW_SHOWNOACTIVATE);
    if (staticOwner) SendMessageW(owner, kStaticChildShown, 1, 0);
}

// A press on the current drop-down item opens its list, or closes it when it is open;
// a press elsewhere closes an open list. A press on the text of a drop-down that
// allows editing belongs to its editor. Lists shown all the time (showlist) have
// nothing to open.
int TFDropDownPainter::OpenDropDown(int32_t x, int32_t y) {
    TFReportRecord* record = report_->record();
    TFCurrentEditItem item;
    if (!tfCurrentEditItem(record, TF_STYLE_DDLB | TF_STYLE_DDTF, &item)) return 0;
    const DropDownFlags flags = flagsOf(item.column->editStyle);
    const TFEditorSlot* slot = tfColumnSlot(record, item.column);
    if (flags.showList || !slot || !slot->dropDown) return 0;
    HWND list = slot->dropDown;
    // The list is placed against the editor when there is one, else against the report's window.
    HWND owner = record->currentEditor ? record->currentEditor : record->window;
    // The list's own visibility: the control may itself be hidden (a report off screen).
    const bool shown = (GetWindowLongW(list, GWL_STYLE) & WS_VISIBLE) != 0;
    const POINT point{x, y};
    if (!item.inView || !PtInRect(&item.rect, point)) {
        if (shown) ShowDropDownList(list, owner, 128);
        return 0;
    }
    if (flags.allowEdit) {
        const RECT button = tfDropDownButtonRect(item.rect, GetButtonMetrics(item.rect),
                                                 rightAlignedColumn(record, item.column), true);
        if (!PtInRect(&button, point)) return 0;
    }
    // Paints what is pending before the list covers it. This runs window procedures at once, which
    // is why the record is checked again below.
    if (!shown && record->window) UpdateWindow(record->window);
    if (!zvshrLiveContains(record)) return 0;
    ShowDropDownList(list, owner, shown ? 128 : 64);
    return 1;
}

void TFDropDownPainter::PositionDropDownList(int32_t columnIndex, const RECT& itemRect, int32_t listHeight,
                                             int32_t minimumWidth) {
    TFReportRecord* record = report_->record();
    const TFTableBlock* table = record->table;
    // Rejects a negative index before the comparison with editCount, so the lookup below stays
    // inside the edit list.
    if (!record->window || !table || columnIndex < 0 || columnIndex >= int32_t(table->editCount)) return;
    const TFEditorSlot* slot = tfColumnSlot(record, table->editObjects[columnIndex]);
    if (!slot || !slot->dropDown) return;
    // The list hangs below the item, at least as wide as the item (screen pixels).
    POINT corner{itemRect.left, itemRect.bottom};
    ClientToScreen(record->window, &corner);
    // A drop-down child report's list may be a percentage of the item's width.
    int32_t width = itemRect.right - itemRect.left;
    // An item 80 wide with a list width of 150 gives 120; the minimum width is applied after the
    // percentage.
    if ((slot->flags & TF_STYLE_DDTF) && slot->dropDownWidth > 0) width = width * slot->dropDownWidth / 100;
    width = std::max<int32_t>(width, minimumWidth);
    SetWindowPos(slot->dropDown, nullptr, corner.x, corner.y, width, std::max(listHeight, 1),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Fits the list to the current item again, for instance with a new minimum width. It does nothing
// when there is no current item, no list or no rectangle for the item.
void TFDropDownPainter::PlaceDropDownList(int32_t minimumWidth) {
    TFReportRecord* record = report_->record();
    const TFTableBlock* table = record->table;
    if (!table || table->editCurrent >= table->editCount) return;
    const TFEditorSlot* slot = tfColumnSlot(record, table->editObjects[table->editCurrent]);
    RECT item{}, list{};
    if (!slot || !slot->dropDown || !tfGetItemRect(record, &item, table->currentRow, table->editCurrent, true)) return;
    // The list's present window height is passed back in, so only its place and width change.
    GetWindowRect(slot->dropDown, &list);
    PositionDropDownList(table->editCurrent, item, list.bottom - list.top, minimumWidth);
}
