/*
 * Keyboard, wheel and cursor helpers over the platform's installed layouts, its
 * system settings and the icon loader's cursor files.
 */
#include "host/shr/input_helpers.h"

#include <vector>

#include "host/shr/icon_load.h"
#include "platform/metrics.h"

int zvshrWheelScrollLines() {
    UINT lines = 3;
    if (!SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0)) return 3;
    // The system's "one page" value is all bits set; callers read it as negative.
    return lines == 0xFFFFFFFFu ? -1 : int(lines);
}

HKL zvshrDefaultKeyboardLayout(int which) {
    if (which != 1) return nullptr;
    HKL first = nullptr;
    return GetKeyboardLayoutList(1, &first) > 0 ? first : nullptr;
}

int zvshrSelectInputDirection(int direction, int) {
    const bool rightToLeft = direction == 2;
    if (pfKeyboardLayoutIsRightToLeft(GetKeyboardLayout(0)) == rightToLeft) return 1;
    const int count = GetKeyboardLayoutList(0, nullptr);
    std::vector<HKL> installed(size_t(count > 0 ? count : 0));
    GetKeyboardLayoutList(count, installed.data());
    for (HKL layout : installed) {
        if (pfKeyboardLayoutIsRightToLeft(layout) != rightToLeft) continue;
        ActivateKeyboardLayout(layout, KLF_ACTIVATE);
        return 1;
    }
    return 0;
}

int zvshrInputDirectionKept() { return 0; }

HCURSOR zvshrLoadCursor(ZVHeap*, ZVGroup, HWND, const char16_t* fileName, HCURSOR* kept) {
    HCURSOR cursor = zvshrCursorLoad(fileName);
    if (cursor && kept) *kept = cursor;
    return cursor;
}
