/*
 * A set of pixels made of rectangles, over pixman's regions: the update regions
 * of windows, the clip regions of device contexts and the GDI region objects all
 * use it. Internal to the platform layer.
 */
#pragma once
#include <pixman.h>

#include <cstddef>
#include <vector>

#include "platform/win32_types.h"

namespace pf {

class PixelRegion {
public:
    PixelRegion() { pixman_region32_init(&r_); }
    explicit PixelRegion(const RECT& rc) { pixman_region32_init(&r_); set(rc); }
    PixelRegion(const PixelRegion& o) { pixman_region32_init(&r_); pixman_region32_copy(&r_, &o.r_); }
    PixelRegion& operator=(const PixelRegion& o) {
        if (this != &o) pixman_region32_copy(&r_, &o.r_);
        return *this;
    }
    ~PixelRegion() { pixman_region32_fini(&r_); }

    // Replaces the set by one rectangle (an empty or inverted rectangle empties it).
    // Coordinates are held to +-2^29 so that extents never overflow.
    void set(const RECT& rc) {
        pixman_region32_fini(&r_);
        auto hold = [](LONG v) { return v < -(1 << 29) ? -(1 << 29) : v > (1 << 29) ? (1 << 29) : int(v); };
        int l = hold(rc.left), t = hold(rc.top), r = hold(rc.right), b = hold(rc.bottom);
        if (r > l && b > t) pixman_region32_init_rect(&r_, l, t, unsigned(r - l), unsigned(b - t));
        else pixman_region32_init(&r_);
    }
    // Replaces the set by the union of the rectangles (each within +-2^29).
    void setRects(const std::vector<RECT>& rects) {
        std::vector<pixman_box32_t> boxes;
        boxes.reserve(rects.size());
        for (const RECT& rc : rects)
            if (rc.right > rc.left && rc.bottom > rc.top)
                boxes.push_back(pixman_box32_t{int(rc.left), int(rc.top), int(rc.right), int(rc.bottom)});
        pixman_region32_fini(&r_);
        pixman_region32_init_rects(&r_, boxes.data(), int(boxes.size()));
    }
    void clear() { pixman_region32_clear(&r_); }
    void unite(const PixelRegion& o) { pixman_region32_union(&r_, &r_, &o.r_); }
    void unite(const RECT& rc) { unite(PixelRegion(rc)); }
    void intersect(const PixelRegion& o) { pixman_region32_intersect(&r_, &r_, &o.r_); }
    void intersect(const RECT& rc) { intersect(PixelRegion(rc)); }
    void subtract(const PixelRegion& o) { pixman_region32_subtract(&r_, &r_, &o.r_); }
    void subtract(const RECT& rc) { subtract(PixelRegion(rc)); }
    void exclusiveOr(const PixelRegion& o) {
        PixelRegion both(*this);
        both.intersect(o);
        unite(o);
        subtract(both);
    }
    void offset(int dx, int dy) { pixman_region32_translate(&r_, dx, dy); }
    bool empty() const { return !pixman_region32_not_empty(const_cast<pixman_region32_t*>(&r_)); }
    bool contains(int x, int y) const {
        return pixman_region32_contains_point(const_cast<pixman_region32_t*>(&r_), x, y, nullptr);
    }
    bool equals(const PixelRegion& o) const {
        return pixman_region32_equal(const_cast<pixman_region32_t*>(&r_), const_cast<pixman_region32_t*>(&o.r_));
    }
    // The bounding box; all zero when empty.
    RECT box() const {
        if (empty()) return RECT{0, 0, 0, 0};
        const pixman_box32_t* b = pixman_region32_extents(const_cast<pixman_region32_t*>(&r_));
        return RECT{b->x1, b->y1, b->x2, b->y2};
    }
    bool isRectangle() const { return pixman_region32_n_rects(const_cast<pixman_region32_t*>(&r_)) == 1; }
    std::vector<RECT> rects() const {
        int n = 0;
        const pixman_box32_t* b = pixman_region32_rectangles(const_cast<pixman_region32_t*>(&r_), &n);
        std::vector<RECT> out;
        out.reserve(size_t(n));
        for (int i = 0; i < n; ++i) out.push_back(RECT{b[i].x1, b[i].y1, b[i].x2, b[i].y2});
        return out;
    }
    pixman_region32_t* raw() { return &r_; }

private:
    pixman_region32_t r_;
};

} // namespace pf
