/*
 * The projection of a 3D graph (projection.h): two matrices, A taking a point into
 * the turned box around its centre and B back onto the screen, with the perspective
 * division between them.
 */
#include "graph/draw/projection.h"

#include <algorithm>
#include <cmath>

#include "graph/draw/layout.h"
#include "graph/engine/graph.h"

namespace {

using Matrix = double[4][4];

constexpr double kRadiansPerDegree = 0.01745328888888889;

void identity(Matrix m) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[r][c] = r == c ? 1 : 0;
}

// out = x * y, through a buffer so that out may be either.
void multiply(const Matrix x, const Matrix y, Matrix out) {
    double product[4][4] = {};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k) product[r][c] += x[r][k] * y[k][c];
    std::copy(&product[0][0], &product[0][0] + 16, &out[0][0]);
}

void then(Matrix m, const Matrix next) { multiply(m, next, m); }

void translation(Matrix m, double x, double y, double z) {
    identity(m);
    m[3][0] = x;
    m[3][1] = y;
    m[3][2] = z;
}

void diagonal(Matrix m, double x, double y, double z) {
    identity(m);
    m[0][0] = x;
    m[1][1] = y;
    m[2][2] = z;
}

// The factor that keeps a turned extent within the 1.3-fold room, 1 when it fits.
double fit(double angle, double length, double d2) {
    const double turned = std::max(std::fabs(std::cos(angle) * length + std::sin(angle) * d2),
                                   std::fabs(std::cos(angle) * length - std::sin(angle) * d2));
    return turned <= length ? 1.0 : 1.3 * length / turned;
}

} // namespace

void BGRProjection::Setup(BGRGraph* g, const BGRLayout& layout) {
    backDepth_ = int32_t(std::lround(layout.width[kBGRPlotArea] * g->depth));
    d2_ = 2.0 * backDepth_;
    const double e = -g->elevation * kRadiansPerDegree, r = g->rotation * kRadiansPerDegree;
    scale_ = 0.8;
    if (g->baseType != kBGRPie) {
        const double f = std::min(fit(r, layout.width[kBGRBodyArea], d2_), fit(e, layout.height[kBGRBodyArea], d2_));
        if (f <= 0.8) scale_ = f;
    }
    perspective_ = g->perspective * 0.04;
    if (perspective_ == 0) perspective_ = 1.0;
    const double cx = g->plotCentreX, cy = g->plotCentreY;

    Matrix step;
    translation(a_, -cx, -cy, -backDepth_ / 2.0);
    diagonal(step, 1, -1, 1);
    then(a_, step);
    diagonal(step, scale_, scale_, scale_);
    then(a_, step);
    identity(step);
    step[1][1] = std::cos(e);
    step[1][2] = std::sin(e);
    step[2][1] = -std::sin(e);
    step[2][2] = std::cos(e);
    then(a_, step);
    identity(step);
    step[0][0] = std::cos(r);
    step[0][2] = std::sin(r);
    step[2][0] = -std::sin(r);
    step[2][2] = std::cos(r);
    then(a_, step);

    diagonal(b_, 1, -1, 1);
    translation(step, cx, cy, 0);
    then(b_, step);
}

POINT BGRProjection::Project(double x, double y, double z, int32_t* depth) const {
    const double p[4] = {x, y, z, 1};
    double v[4] = {};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k) v[c] += p[k] * a_[k][c];
    // Points in front of the centre plane are not enlarged; a box without depth
    // (a plot too narrow for any) is seen without perspective.
    double w = d2_ > 0 ? 1 + 2 * perspective_ * (v[2] + backDepth_ / 2.0) / d2_ : 1;
    if (w < 1) w = 1;
    const double q[4] = {v[0] / w, v[1] / w, v[2], 1};
    double u[4] = {};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k) u[c] += q[k] * b_[k][c];
    if (depth) *depth = int32_t(std::trunc(u[2] + 0.5));
    return POINT{int32_t(std::trunc(u[0] + 0.5)), int32_t(std::trunc(u[1] + 0.5))};
}
