/*
 * Bar metrics (bar_metrics.h): n category positions share the length with n + 1
 * gaps of g bar units each; flat clusters hold s bars that overlap by ov.
 */
#include "graph/draw/bar_metrics.h"

#include <cmath>

#include "graph/engine/graph.h"

BGRBarMetrics BGRComputeBarMetrics(BGRGraph* graph, int32_t length) {
    BGRBarMetrics m;
    const int32_t n = graph->MaxItemCount();
    if (n == 0) return m;
    int32_t s = graph->SeriesCount() - graph->LeadingOverlayCount();
    if (s < 1) s = 1;
    const double g = graph->gap, ov = graph->overlap, L = length;
    if (graph->threeD || graph->stacked) m.unit = L / ((n + 1) * g + n);
    else if (graph->threeDObjects) m.unit = L / ((n + 1) * g + s * n);
    else m.unit = L / ((s - (s - 1) * ov) * n + (n + 1) * g);
    // The whole-pixel unit fixes the cluster, and what rounding drops goes into the gaps. Flat,
    // with n = 4, s = 2, g = 1, ov = 0 and L = 200, the unit is 200 / 13 = 15.38, so f = 15 and
    // the cluster is 30. The remaining 80 pixels make five gaps of 16, a pitch of 46.
    const int32_t f = int32_t(std::floor(m.unit));
    if (graph->threeD || graph->stacked) m.cluster = f;
    else if (graph->threeDObjects) m.cluster = s * f;
    else m.cluster = int32_t(std::ceil((1 - ov) * (s - 1) * f)) + f;
    const double r = L - double(n) * m.cluster;
    m.gap = r <= 0.1 ? 0 : r / (n + 1);
    m.pitch = m.cluster + m.gap;
    const double ovSeries = graph->threeDObjects ? 0 : ov;
    m.offset = std::ceil((1 - ovSeries) * std::trunc(m.unit));
    return m;
}

BGRSeriesDepths BGRComputeSeriesDepths(BGRGraph* g, double length) {
    BGRSeriesDepths d;
    const int32_t m = g->SeriesCount();
    if (m == 0) return d;
    // A length of 100 with two series and a gap of 1 gives a unit of 100 / 5 = 20, a step of 40
    // and a last front depth of 58.
    d.unit = std::trunc(length) / ((m + 1) * g->gap + m);
    d.step = int32_t(std::trunc((g->gap + 1) * d.unit + 0.5));
    d.last = int32_t(std::trunc(length - 1 - (d.unit * g->gap + 0.5) - d.unit));
    return d;
}
