/*
 * Colour resolution of definitions: the flag bits are tested from the highest
 * precedence down, and the system colours come from the platform's GetSysColor.
 */
#include "base/colours.h"

#include "platform/syscolors.h"

uint32_t tfResolveColor(uint32_t colour) {
    if (colour & TF_COLOR_WINDOW_FLAG) return GetSysColor(COLOR_WINDOW);
    if (colour & TF_COLOR_APPWORKSPACE_FLAG) return GetSysColor(COLOR_APPWORKSPACE);
    if (colour & TF_COLOR_BACKGROUND_FLAG) return GetSysColor(COLOR_WINDOW);
    if (colour & TF_COLOR_BTNFACE_FLAG) return GetSysColor(COLOR_BTNFACE);
    if (colour & TF_COLOR_WINDOWTEXT_FLAG) return GetSysColor(COLOR_WINDOWTEXT);
    if (!(colour & TF_COLOR_SYSTEM_FLAG)) return colour & 0x00FFFFFF;
    uint32_t index = colour & 0xFFFF;
    if (index < 128) return GetSysColor(int(index));
    switch (index) {
    case 128: return 0xFF0000;
    case 129: return 0x0000FF;
    case 130:
    case 131: return 0x800080;
    default: return 0xFFFFFF;
    }
}
