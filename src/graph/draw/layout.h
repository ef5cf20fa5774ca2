/*
 * The ten areas of a graph a paint pass lays out (title, legend, body, the three
 * axis titles, the three tick-label strips, the plot), in pixels of the graph.
 */
#pragma once
#include <cstdint>

struct BGRGraph;

enum BGRArea : int32_t {
    kBGRTitleArea = 0,
    kBGRLegendArea = 1,
    kBGRBodyArea = 2,
    kBGRHorizontalTitleArea = 3,
    kBGRVerticalTitleArea = 4,
    kBGRSeriesTitleArea = 5,
    kBGRHorizontalTickArea = 6,
    kBGRVerticalTickArea = 7,
    kBGRSeriesTickArea = 8,
    kBGRPlotArea = 9,
    kBGRAreaCount = 10,
};

// The layout's answer when the plot has no room: nothing but background, title and
// legend is drawn.
constexpr int32_t kBGRNoRoom = 1001;

struct BGRLayout {
    int32_t left[kBGRAreaCount] = {}, top[kBGRAreaCount] = {}, width[kBGRAreaCount] = {},
            height[kBGRAreaCount] = {};
    int32_t Right(int32_t area) const { return left[area] + width[area]; }
    int32_t Bottom(int32_t area) const { return top[area] + height[area]; }
    void Set(int32_t area, int32_t l, int32_t t, int32_t w, int32_t h) {
        left[area] = l;
        top[area] = t;
        width[area] = w;
        height[area] = h;
    }
    void Clear() { *this = BGRLayout{}; }
};
