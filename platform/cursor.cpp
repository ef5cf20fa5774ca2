/*
 * Mouse cursors: the table of system cursors and the process's cursor state (see
 * cursor.h). The engine runs on one thread, as its windows do, so the state is
 * kept without locking.
 */
#include "platform/cursor.h"

#include "platform/icon_store.h"

namespace {

HICON__ systemCursors[] = {
    {32512}, {32513}, {32514}, {32515}, {32516}, {32642}, {32643},
    {32644}, {32645}, {32646}, {32648}, {32649}, {32650}, {32651},
};

HCURSOR currentCursor = &systemCursors[0];
int displayCount = 0;

HCURSOR findSystemCursor(uintptr_t id) {
    for (HICON__& c : systemCursors)
        if (uintptr_t(c.id) == id) return &c;
    return nullptr;
}

}  // namespace

HCURSOR LoadCursorW(HINSTANCE instance, const char16_t* name) {
    if (instance) return nullptr;
    return findSystemCursor(reinterpret_cast<uintptr_t>(name));
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR previous = currentCursor;
    currentCursor = cursor;
    return previous;
}

HCURSOR GetCursor() { return currentCursor; }

int ShowCursor(BOOL show) {
    displayCount += show ? 1 : -1;
    return displayCount;
}

int pfCursorId(HCURSOR cursor) {
    for (const HICON__& c : systemCursors)
        if (&c == cursor) return c.id;
    return 0;
}
