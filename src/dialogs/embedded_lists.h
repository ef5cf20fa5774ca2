/*
 * The embedded lists of the sort and crosstab dialogs: report controls on a
 * one-column built-in definition whose rows are dragged from one list into
 * another. Here are the private messages the dialogs send them, their rows read
 * and written through the exported item functions, the insertion mark (the
 * rectangles r1 to r3 of the definition) shown where a dragged row would land,
 * and the drag itself: started by a row click, tracked while the dialog holds the
 * mouse, ended by the release over a target list or elsewhere.
 */
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/messages.h"
#include "platform/win32_types.h"

struct TFReportRecord;

// The private messages of a list.
enum : UINT {
    TF_LIST_DELETE_ROW = 0x51B,      // row L
    TF_LIST_INSERT_ROW = 0x520,      // before row L (0: at the end); the new row's number
    TF_LIST_ROW_COUNT = 0x528,
    TF_LIST_SELECT_ROW = 0x535,      // W: select (1) or deselect (0) row L
    TF_LIST_CLICKED_COLUMN = 0x537,
    TF_LIST_CLICKED_ROW = 0x538,
    TF_LIST_ACCEPT_TEXT = 0x53A,     // negative when the edited text is refused
};

// Rows of the lists' definitions, in thousandths of an inch; the longest item.
constexpr int32_t TF_LIST_ROW_HEIGHT = 166;
constexpr size_t TF_LIST_ITEM_LIMIT = 389;

// The pixels per inch of the report's screen (96 before it knows).
int16_t tfReportPixelsPerInch(const TFReportRecord* record);
// The dialogs' caption font: "Tahoma" 8 points at the pixels per inch (the caller
// deletes it).
HFONT tfDialogCaptionFont(int16_t pixelsPerInch);
// A point of a mouse message's second parameter.
POINT tfPointOfMessage(LPARAM lParam);

// Applies a Modify request to the list.
void tfListModify(HWND list, const std::u16string& request);
// A new row before `before` (0: at the end) with the texts in columns 1, 2, ...
// Answers its number, or a negative answer when none was made.
int32_t tfListInsertRow(HWND list, int32_t before, std::initializer_list<const char16_t*> texts);
inline int32_t tfListAppendRow(HWND list, std::initializer_list<const char16_t*> texts) {
    return tfListInsertRow(list, 0, texts);
}
// The text of a cell (empty for null).
std::u16string tfListCellText(HWND list, int32_t row, int32_t column);
int32_t tfListRowCount(HWND list);

// A double-clicked item edited in the Modify Expression dialog in the terms of
// `context`'s report (empty not allowed): the cell takes the text after OK.
void tfListEditClickedItem(TFReportRecord* context, HWND dialog, HWND list);

// The insertion mark hidden; made as wide as `measured`'s client area.
void tfListHideMark(HWND list);
void tfListFitMark(HWND list, HWND measured, int16_t pixelsPerInch);

// A drag between the lists of a dialog.
struct TFListDrag {
    int32_t row = 0;          // the dragged row
    int fromId = 0;           // the id of the list it comes from
    int16_t pixelsPerInch = 96;
    HCURSOR cursor = nullptr; // shown while dragging
    bool dragging = false;
};
// Where a released drag lands: the target list under the point and the row the
// dragged one goes before (its count + 1: after the last), or no list.
struct TFListDrop {
    HWND list = nullptr;
    int32_t position = 0;
};

// Starts dragging the list's clicked row: selected, the click answered with return
// code 1 (the list neither moves nor toggles), the mouse held by the dialog. False
// when no row was clicked.
bool tfListStartDrag(HWND dialog, TFListDrag& drag, int id, HWND list);
// The drop under the dialog's client point, marked on its list; the other targets
// hide their marks. With no point given, where the cursor is.
TFListDrop tfListTrackDrop(HWND dialog, const TFListDrag& drag, std::initializer_list<HWND> targets);
TFListDrop tfListTrackDropAt(HWND dialog, const TFListDrag& drag, std::initializer_list<HWND> targets, POINT at);
// Ends the drag at the dialog's client point: the mouse let go, the dragged row
// deselected, every mark hidden; answers where it landed.
TFListDrop tfListEndDrag(HWND dialog, TFListDrag& drag, std::initializer_list<HWND> targets, POINT at);
// WM_SETCURSOR and WM_MOUSEMOVE: the drag cursor while dragging, else the arrow;
// the message's result is TRUE.
intptr_t tfListSetCursor(HWND dialog, const TFListDrag& drag);
// The drag messages of a dialog whose lists drag rows onto the targets: the cursor
// (WM_SETCURSOR, WM_MOUSEMOVE), the drop place marked while dragging, and `drop`
// called with the point where a drag is released (WM_LBUTTONUP). True, with the
// message's result, when the message was one of them.
template <class Drop>
bool tfListDragMessage(HWND dialog, const TFListDrag& drag, uint32_t message, LPARAM lParam,
                       std::initializer_list<HWND> targets, Drop&& drop, intptr_t* result) {
    switch (message) {
    case WM_SETCURSOR: *result = tfListSetCursor(dialog, drag); return true;
    case WM_MOUSEMOVE:
        *result = tfListSetCursor(dialog, drag);
        if (drag.dragging) tfListTrackDropAt(dialog, drag, targets, tfPointOfMessage(lParam));
        return true;
    case WM_LBUTTONUP:
        if (drag.dragging) drop(tfPointOfMessage(lParam));
        *result = TRUE;
        return true;
    default: return false;
    }
}
