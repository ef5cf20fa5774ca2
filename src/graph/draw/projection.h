/*
 * The projection of a 3D graph: the plot box (x right, y down, z into the screen
 * from the front of the box to its back depth) scaled to fit, turned by the
 * graph's elevation and rotation and seen in perspective, onto graph pixels. Set up
 * by each paint pass after the layout, for every graph.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

struct BGRGraph;
struct BGRLayout;

class BGRProjection {
public:
    // From the layout's body and plot and the graph's view settings.
    void Setup(BGRGraph* graph, const BGRLayout& layout);
    // The screen point of (x, y, z), its z the projected depth.
    POINT Project(double x, double y, double z, int32_t* depth = nullptr) const;
    // The factor the box is scaled by to fit the body.
    double Scale() const { return scale_; }
    // The back depth of the box in pixels.
    int32_t BackDepth() const { return backDepth_; }

private:
    double a_[4][4] = {};
    double b_[4][4] = {};
    double scale_ = 0.8;
    double perspective_ = 1;
    double d2_ = 0;
    int32_t backDepth_ = 0;
};
