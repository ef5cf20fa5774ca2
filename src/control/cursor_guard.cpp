/*
 * The wait-cursor guard (see cursor_guard.h).
 */
#include "control/cursor_guard.h"

TFCursor::TFCursor(int cursorId) : previous_(SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(cursorId)))) {
    ShowCursor(TRUE);
}

TFCursor::~TFCursor() {
    ShowCursor(FALSE);
    SetCursor(previous_);
}
