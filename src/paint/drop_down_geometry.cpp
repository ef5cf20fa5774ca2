/*
 * Drop-down geometry (see drop_down_geometry.h).
 */
#include "paint/drop_down_geometry.h"

#include <algorithm>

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

RECT tfDropDownListRect(const RECT& itemOnScreen, int32_t listHeight, int32_t widthPercent, bool rightAligned,
                        const RECT& workArea) {
    RECT item = itemOnScreen;
    item.left -= 1;
    item.top -= 1;
    item.right += 1;
    item.bottom += 1;
    int32_t width = item.right - item.left;
    if (widthPercent > 0) width = int32_t(int64_t(width) * widthPercent / 100);
    RECT list;
    list.top = item.bottom;
    if (list.top + listHeight > workArea.bottom) list.top = std::max(item.top - listHeight, 0);
    list.bottom = list.top + listHeight;
    list.left = rightAligned ? std::max(item.right - width, 0) : item.left;
    const int32_t areaWidth = workArea.right - workArea.left;
    if (width > areaWidth) {
        list.left = 0;
        width = areaWidth;
    } else if (list.left + width > workArea.right) {
        list.left = workArea.right - width;
    }
    list.right = list.left + width;
    return list;
}

int32_t tfDropDownListTop(const RECT& owner, int32_t listHeight, const RECT& workArea) {
    const int32_t below = owner.bottom + 1;
    if (below + listHeight <= workArea.bottom) return below;
    return std::max(owner.top - listHeight - 1, 0);
}
