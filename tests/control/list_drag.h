// Where the rows of a dialog's embedded list lie, and a drag from one list to
// another, for the tests of the sort and crosstab dialogs.
#pragma once
#include "dialogs/embedded_lists.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/window.h"

namespace controltest {

inline int listPixelsPerInch() {
    HDC screen = GetDC(nullptr);
    const int ppi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return ppi;
}

// The middle of a row of a list (rows from 1, the list at its top), `x` pixels from
// its left.
inline POINT listRowPoint(int32_t row, int x = 10) {
    return POINT{x, ((row - 1) * TF_LIST_ROW_HEIGHT + TF_LIST_ROW_HEIGHT / 2) * listPixelsPerInch() / 1000};
}
// The line above row `row`: a drop there lands before that row.
inline POINT listSlotPoint(int32_t row) {
    return POINT{10, (row - 1) * TF_LIST_ROW_HEIGHT * listPixelsPerInch() / 1000 + 1};
}

// Presses at a point of one list and releases at a point of another (or the same).
inline void dragBetweenLists(HWND from, POINT start, HWND to, POINT end) {
    MapWindowPoints(to, from, &end, 1);
    pfDrag(from, start.x, start.y, end.x, end.y);
}

} // namespace controltest
