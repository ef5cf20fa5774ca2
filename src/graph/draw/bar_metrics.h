/*
 * The metrics bars and columns are placed by, shared by the drawers, the layout
 * and the category positions of the axes: the bar unit, the cluster of a category's
 * bars, the gap between clusters, their pitch and a series' offset in its cluster.
 */
#pragma once
#include <cstdint>

struct BGRGraph;

struct BGRBarMetrics {
    double unit = -1;     // u: a bar's width in pixels; -1 without categories
    int32_t cluster = 0;  // c
    double gap = 0;       // e: between clusters and at both ends
    double pitch = 0;     // p = c + e
    double offset = 0;    // from one series' bar to the next in a cluster
};

// The metrics over a length of `length` pixels along the categories.
BGRBarMetrics BGRComputeBarMetrics(BGRGraph* graph, int32_t length);

// The series of a 3D graph along a depth length: each one's thickness (the series
// unit), the step from one to the next and the front depth of the last one, which
// stands at the back.
struct BGRSeriesDepths {
    double unit = 0;
    int32_t step = 0;
    int32_t last = 0;
};
BGRSeriesDepths BGRComputeSeriesDepths(BGRGraph* graph, double length);
