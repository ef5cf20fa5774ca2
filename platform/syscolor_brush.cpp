/*
 * The stock brushes of the system colours; see syscolor_brush.h.
 */
#include "platform/syscolor_brush.h"

#include "platform/gdi_store.h"

HBRUSH GetSysColorBrush(int index) {
    constexpr int count = 31;
    if (index < 0 || index >= count) return nullptr;
    static HBRUSH brushes[count] = {};
    if (!brushes[index]) brushes[index] = pf::makeStockBrush(GetSysColor(index));
    // The same stock brush paints in the scheme's colour of the moment.
    if (pf::GdiObject* brush = pf::findObject(brushes[index], pf::GdiKind::Brush)) brush->color = GetSysColor(index);
    return brushes[index];
}
