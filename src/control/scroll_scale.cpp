/*
 * The scroll bars' 0 to 10000 scale (scroll_scale.h).
 */
#include "control/scroll_scale.h"

#include <algorithm>

int32_t tfScrollPageSize(int64_t visible, int64_t maximum) {
    visible = std::max<int64_t>(visible, 0);
    maximum = std::max<int64_t>(maximum, 0);
    if (visible + maximum == 0) return 0;
    return int32_t(std::clamp<int64_t>(visible * kScrollScale / (maximum + visible), 0, kScrollScale));
}

int32_t tfScrollBarPosition(int64_t position, int64_t maximum, int32_t page) {
    if (maximum <= 0) return 0;
    const int64_t usable = std::max<int64_t>(kScrollScale - int64_t(page), 0);
    return int32_t(std::clamp<int64_t>(position * usable / maximum, 0, usable));
}

int32_t tfScrollThumbPosition(int64_t thumb, int64_t maximum, int32_t range) {
    if (maximum <= 0 || range <= 0 || thumb <= 0) return 0;
    const int64_t position = (thumb * maximum + range - 1) / range;
    return int32_t(std::min<int64_t>(position, maximum));
}
