/*
 * The classic system colours and their stock brushes; see syscolors.h.
 */
#include "platform/syscolors.h"

#include "platform/gdi_store.h"

namespace {

constexpr int colorCount = 31;

const COLORREF classicColors[colorCount] = {
    RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128), RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(181, 181, 181), RGB(0, 0, 128),     RGB(166, 202, 240), RGB(192, 192, 192), RGB(49, 106, 197),
    RGB(212, 208, 200),
};

} // namespace

COLORREF GetSysColor(int index) {
    if (index < 0 || index >= colorCount) return 0;
    return classicColors[index];
}

HBRUSH GetSysColorBrush(int index) {
    if (index < 0 || index >= colorCount) return nullptr;
    static HBRUSH brushes[colorCount] = {};
    if (!brushes[index]) brushes[index] = pf::makeStockBrush(classicColors[index]);
    return brushes[index];
}
