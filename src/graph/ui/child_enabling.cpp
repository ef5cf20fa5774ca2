/*
 * BGR_EnableChildWindowProc: the enumeration callback that enables or disables
 * the controls of a page, leaving its statics as they are.
 */
#include <cstdint>

#include "bgr_graph.h"
#include "host/shr/wstr.h"
#include "platform/window.h"

int32_t BGR_EnableChildWindowProc(HWND child, intptr_t enable) {
    char16_t kind[32] = {};
    GetClassNameW(child, kind, 32);
    if (_wcsicmp(kind, u"static") != 0) EnableWindow(child, enable ? TRUE : FALSE);
    return 1;
}
