/*
 * Keyboard, wheel and cursor helpers over the platform's one layout, its
 * system settings and the icon loader's cursor files.
 */
#include "host/shr/input_helpers.h"

#include "host/shr/icon_load.h"
#include "platform/metrics.h"

int zvshrWheelScrollLines() {
    UINT lines = 3;
    if (!SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0)) return 3;
    // The system's "one page" value is all bits set; callers read it as negative.
    return lines == 0xFFFFFFFFu ? -1 : int(lines);
}

HKL zvshrDefaultKeyboardLayout(int which) { return which == 1 ? GetKeyboardLayout(0) : nullptr; }

int zvshrSelectInputDirection(int direction, int) { return direction == 1 ? 1 : 0; }

int zvshrInputDirectionKept() { return 0; }

HCURSOR zvshrLoadCursor(ZVHeap*, ZVGroup, HWND, const char16_t* fileName, HCURSOR* kept) {
    HCURSOR cursor = zvshrCursorLoad(fileName);
    if (cursor && kept) *kept = cursor;
    return cursor;
}
