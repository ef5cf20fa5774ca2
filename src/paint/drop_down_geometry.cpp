/*
 * Drop-down geometry (see drop_down_geometry.h).
 */
#include "paint/drop_down_geometry.h"

#include <algorithm>

// Works out in plain integers how big a drop-down button is, where it sits in its item and where
// the list's top goes. The metrics come first, since the button rectangle is built from them.
TFDropDownButtonMetrics tfDropDownButtonMetrics(int32_t scrollWidth, int32_t bevel, int32_t itemHeight) {
    TFDropDownButtonMetrics m{};
    m.width = std::max(scrollWidth, 1);
    m.height = std::max(itemHeight - 2, 1);
    m.bevel = std::max(bevel, 1);
    // A bevel that would leave no face shrinks to what the height allows.
    if (2 * m.bevel >= m.height) m.bevel = (m.height - 1) / 2;
    m.arrowArea.cx = std::max(m.width - 2 * m.bevel, 0);
    m.arrowArea.cy = std::max(m.height - 2 * m.bevel, 0);
    return m;
}

RECT tfDropDownButtonRect(const RECT& item, const TFDropDownButtonMetrics& m, bool rightAligned, bool allowEdit) {
    // Integer division leaves the inset at 0 for a bevel under 6.
    const int32_t inset = allowEdit ? m.bevel / 6 : 0;
    RECT button;
    button.top = item.top + 1;
    button.bottom = button.top + m.height;
    if (rightAligned) {
        button.left = item.left + inset;
        button.right = button.left + m.width;
    } else {
        button.right = item.right - inset;
        button.left = button.right - m.width;
    }
    return button;
}

int32_t tfDropDownListTop(const RECT& owner, int32_t listHeight, const RECT& workArea) {
    const int32_t below = owner.bottom + 1;
    // With a work area ending at 1000, a list 200 high fits below an owner whose bottom is 799
    // (800 + 200); for a bottom of 800 it goes above.
    if (below + listHeight <= workArea.bottom) return below;
    return std::max(owner.top - listHeight - 1, 0);
}
