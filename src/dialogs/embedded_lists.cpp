/*
 * The dialogs' embedded lists and the drags between them (embedded_lists.h).
 */
#include "dialogs/embedded_lists.h"

#include <cstring>

#include "dialogs/expression_dialog.h"
#include "host/shr/draw_text.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "platform/cursor.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/text.h"
#include "platform/window.h"
#include "tabulaform.h"
#include "tf_events.h"
#include "tf_items.h"
#include "tf_requests.h"

namespace {

// Turns mouse points into row positions of the embedded lists and carries a dragged row from click
// to release. Lists are driven from outside, by private messages and by Modify and Describe
// requests, so geometry is converted from pixels to the thousandths of an inch their definitions
// use. A drag lives in the caller's TFListDrag: starting fills it, tracking reads it and moves the
// mark, ending clears its dragging flag and reports the landing place. The caller moves the row
// itself.
constexpr int16_t kDefaultPixelsPerInch = 96;
constexpr int32_t kHalfRow = TF_LIST_ROW_HEIGHT / 2;
constexpr int32_t kMarkRise = 52;      // the mark's ends stand above its line
constexpr int32_t kMarkEndInset = 41;  // the right end's distance from the width

std::u16string number(long value) { return zvshrUtf8ToUtf16(std::to_string(value)); }

// A missing answer, or one that is not a number, counts as 0; the answer's storage goes back to
// the list.
int32_t describeNumber(HWND list, const char16_t* request) {
    char16_t* answer = tfDescribe(list, request);
    const int32_t value = answer ? int32_t(_wtol(answer)) : 0;
    if (answer) tfStgFree(list, answer);
    return value;
}

// The drop position in the list at its client point `at`, or 0 when the point lies
// outside it; *slot the mark's place from the list's top, in rows.
int32_t dropPosition(HWND list, int16_t pixelsPerInch, POINT at, int32_t* slot) {
    RECT client{};
    GetClientRect(list, &client);
    if (!PtInRect(&client, at)) return 0;
    *slot = (at.y * 1000 / pixelsPerInch + kHalfRow) / TF_LIST_ROW_HEIGHT;
    // Adding half a row rounds to the nearest row boundary: y = 40 at 96 pixels per inch is 416
    // thousandths, and (416 + 83) / 166 gives slot 3. An empty list has a single place, answered
    // as 1 because 0 means no drop.
    if (tfListRowCount(list) == 0) {
        *slot = 0;
        return 1;
    }
    const int32_t first = describeNumber(list, u"TABULAFORM.FIRSTROWONPAGE");
    const int32_t last = describeNumber(list, u"TABULAFORM.LASTROWONPAGE");
    // Below the last row the mark stops right after it: with rows 5 to 8 on the page, slot 6
    // becomes 4 and the position 9.
    if (*slot + first > last + 1) *slot = last - first + 1;
    return *slot + first;
}

// Slot 3 puts the line at 498 and the tops of both end pieces at 446.
void showMark(HWND list, int32_t slot) {
    const long line = long(slot) * TF_LIST_ROW_HEIGHT;
    const std::u16string ends = number(line - kMarkRise);
    tfListModify(list, u"r1.visible=1 r2.visible=1 r3.visible=1 r1.y=" + number(line) + u" r2.y=" + ends +
                           u" r3.y=" + ends);
}

POINT toClient(HWND from, HWND to, POINT at) {
    MapWindowPoints(from, to, &at, 1);
    return at;
}

} // namespace

int16_t tfReportPixelsPerInch(const TFReportRecord* record) {
    // Zero or negative resolutions fall back too, so callers can divide by the result.
    const int16_t known = record ? int16_t(record->resolutionY[0]) : 0;
    return known > 0 ? known : kDefaultPixelsPerInch;
}

HFONT tfDialogCaptionFont(int16_t pixelsPerInch) {
    LOGFONTW font{};
    // A negative height asks for character height rather than cell height; at 96 pixels per inch
    // the division truncates to 10.
    font.lfHeight = -(8 * pixelsPerInch / 72);
    font.lfWeight = 400;
    font.lfCharSet = ANSI_CHARSET;
    font.lfQuality = 1;   // draft
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::memcpy(font.lfFaceName, u"Tahoma", sizeof(u"Tahoma"));
    return zvshrFontCreate(&font);
}

POINT tfPointOfMessage(LPARAM lParam) {
    // The signed casts matter while the mouse is captured: left of or above the dialog the
    // coordinates are negative, and unsigned words would turn -1 into 65535.
    return POINT{int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))};
}

void tfListModify(HWND list, const std::u16string& request) {
    char16_t* error = tfModify(list, request.c_str());
    if (error) tfStgFree(list, error);
}

int32_t tfListInsertRow(HWND list, int32_t before, std::initializer_list<const char16_t*> texts) {
    const int32_t row = int32_t(SendMessageW(list, TF_LIST_INSERT_ROW, 0, before));
    if (row <= 0) return row;
    int32_t column = 1;
    for (const char16_t* text : texts) tfSetItemString(list, row, column++, text);
    return row;
}

std::u16string tfListCellText(HWND list, int32_t row, int32_t column) {
    char16_t buffer[TF_LIST_ITEM_LIMIT + 2] = {};
    char16_t* into = buffer;
    if (tfGetItemStringLong(list, row, column, &into, TF_LIST_ITEM_LIMIT + 2, nullptr, 0) < 0) return {};
    return buffer;
}

int32_t tfListRowCount(HWND list) { return int32_t(SendMessageW(list, TF_LIST_ROW_COUNT, 0, 0)); }

void tfListEditClickedItem(TFReportRecord* context, HWND dialog, HWND list) {
    const int32_t row = int32_t(SendMessageW(list, TF_LIST_CLICKED_ROW, 0, 0));
    if (row <= 0) return;
    const std::u16string before = tfListCellText(list, row, 1);
    char16_t* text = zvshrPoolStrDup(context->heap, before.c_str(), context->groupTag);
    char16_t* given = text;
    if (tfModifyExpressionDialog(context, dialog, nullptr, &text, false, false) == 1 && text)
        tfSetItemString(list, row, 1, text);
    // The dialog may put another string in text, so given remembers the first copy: a replacement
    // is freed here and the copy below, each once.
    if (text != given) zvshrPoolFree(context->heap, text);
    zvshrPoolFree(context->heap, given);
}

void tfListHideMark(HWND list) { tfListModify(list, u"r1.visible=0 r2.visible=0 r3.visible=0"); }

void tfListFitMark(HWND list, HWND measured, int16_t pixelsPerInch) {
    RECT client{};
    GetClientRect(measured, &client);
    const long width = long(client.right - client.left) * 1000 / pixelsPerInch;
    // 1000 / pixelsPerInch is one pixel in thousandths. A client 192 pixels wide at 96 gives width
    // 2000 and a right end at 10 + 2000 - 41 = 1969.
    const long right = 1000 / pixelsPerInch + width - kMarkEndInset;
    tfListModify(list, u"r1.width=" + number(width) + u" r3.x=" + number(right));
}

// The caller sets pixelsPerInch and cursor beforehand, as they are not filled here. A click on no
// row leaves the drag untouched.
bool tfListStartDrag(HWND dialog, TFListDrag& drag, int id, HWND list) {
    const int32_t row = int32_t(SendMessageW(list, TF_LIST_CLICKED_ROW, 0, 0));
    if (row <= 0) return false;
    drag.row = row;
    drag.fromId = id;
    SendMessageW(list, TF_LIST_SELECT_ROW, 1, row);
    tfSetRC(list, 1, nullptr);
    SetCapture(dialog);
    drag.dragging = true;
    return true;
}

TFListDrop tfListTrackDropAt(HWND dialog, const TFListDrag& drag, std::initializer_list<HWND> targets, POINT at) {
    TFListDrop drop;
    for (HWND list : targets) {
        int32_t slot = 0;
        // Once a list has taken the drop, later ones are not tested but still pass through the
        // hiding branch, so at most one mark shows and the earlier target wins an overlap.
        const int32_t position = drop.list ? 0 : dropPosition(list, drag.pixelsPerInch, toClient(dialog, list, at), &slot);
        if (position > 0) {
            drop = {list, position};
            showMark(list, slot);
        } else {
            tfListHideMark(list);
        }
    }
    return drop;
}

TFListDrop tfListTrackDrop(HWND dialog, const TFListDrag& drag, std::initializer_list<HWND> targets) {
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(dialog, &at);
    return tfListTrackDropAt(dialog, drag, targets, at);
}

TFListDrop tfListEndDrag(HWND dialog, TFListDrag& drag, std::initializer_list<HWND> targets, POINT at) {
    // Capture may have gone to another window meanwhile, which must keep it.
    if (GetCapture() == dialog) ReleaseCapture();
    drag.dragging = false;
    // Deselecting comes before the caller moves anything, while the row number still fits. The row
    // and fromId stay set for the caller to use afterwards.
    SendMessageW(GetDlgItem(dialog, drag.fromId), TF_LIST_SELECT_ROW, 0, drag.row);
    // The place is computed afresh from the release point, not taken from the last mouse move;
    // this may show a mark again, hence the hiding after it.
    const TFListDrop drop = tfListTrackDropAt(dialog, drag, targets, at);
    for (HWND list : targets) tfListHideMark(list);
    return drop;
}

intptr_t tfListSetCursor(HWND dialog, const TFListDrag& drag) {
    SetCursor(drag.dragging && drag.cursor ? drag.cursor : LoadCursorW(nullptr, IDC_ARROW));
    // A dialog procedure hands its result over through DWLP_MSGRESULT; for WM_SETCURSOR, TRUE ends
    // further processing, which could otherwise set another cursor.
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
    return TRUE;
}
