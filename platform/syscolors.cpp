/*
 * The process's colour scheme behind GetSysColor and SetSysColors (see syscolors.h).
 */
#include "platform/syscolors.h"

#include "platform/syscolor_brush.h"

namespace {

constexpr COLORREF rgb(int r, int g, int b) { return COLORREF(r | (g << 8) | (b << 16)); }

COLORREF scheme[] = {
    rgb(212, 208, 200),   // scroll bar
    rgb(58, 110, 165),    // desktop
    rgb(10, 36, 106),     // active caption
    rgb(128, 128, 128),   // inactive caption
    rgb(212, 208, 200),   // menu
    rgb(255, 255, 255),   // window
    rgb(0, 0, 0),         // window frame
    rgb(0, 0, 0),         // menu text
    rgb(0, 0, 0),         // window text
    rgb(255, 255, 255),   // caption text
    rgb(212, 208, 200),   // active border
    rgb(212, 208, 200),   // inactive border
    rgb(128, 128, 128),   // application workspace
    rgb(10, 36, 106),     // highlight
    rgb(255, 255, 255),   // highlight text
    rgb(212, 208, 200),   // button face
    rgb(128, 128, 128),   // button shadow
    rgb(128, 128, 128),   // grey text
    rgb(0, 0, 0),         // button text
    rgb(212, 208, 200),   // inactive caption text
    rgb(255, 255, 255),   // button highlight
    rgb(64, 64, 64),      // 3-D dark shadow
    rgb(212, 208, 200),   // 3-D light
    rgb(0, 0, 0),         // tooltip text
    rgb(255, 255, 225),   // tooltip background
    0,                    // (no element)
    rgb(0, 0, 128),       // hot-tracked item
    rgb(166, 202, 240),   // gradient of the active caption
    rgb(192, 192, 192),   // gradient of the inactive caption
    rgb(10, 36, 106),     // menu highlight
    rgb(212, 208, 200),   // menu bar
};

} // namespace

constexpr int kCount = int(sizeof scheme / sizeof scheme[0]);

COLORREF GetSysColor(int index) {
    if (index < 0 || index >= kCount) return 0;
    return scheme[index];
}

BOOL SetSysColors(int count, const int* elements, const COLORREF* values) {
    if (count < 0 || (count > 0 && (!elements || !values))) return FALSE;
    for (int i = 0; i < count; ++i)
        if (elements[i] < 0 || elements[i] >= kCount) return FALSE;
    for (int i = 0; i < count; ++i) scheme[elements[i]] = values[i] & 0xFFFFFF;
    // The stock brush of each element takes its new colour.
    for (int i = 0; i < count; ++i) GetSysColorBrush(elements[i]);
    return TRUE;
}
