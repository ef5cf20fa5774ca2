/*
 * Clip regions the painters build in the logical coordinates they draw in (the bands'
 * regions, a row's, an item's), given to a device context, whose clip region lives in
 * device coordinates: the region is moved by the context's viewport origin first, so
 * that a page drawn inside its margins is clipped where it is drawn.
 */
#pragma once
#include "platform/region.h"

// A logical region in the device coordinates of a context, for as long as the
// holder lives: the region itself while the viewport origin is (0, 0), else a moved
// copy. Null for a null region. The caller keeps the region it gave.
class TFDeviceClip {
public:
    TFDeviceClip(HDC dc, HRGN logical);
    ~TFDeviceClip();
    TFDeviceClip(const TFDeviceClip&) = delete;
    TFDeviceClip& operator=(const TFDeviceClip&) = delete;
    HRGN get() const { return region_; }

private:
    HRGN region_ = nullptr;
    bool owned_ = false;
};

// Combines `region` (logical coordinates; null with RGN_COPY removes the clip region)
// with the clip region of `dc` by `mode` (RGN_COPY, RGN_AND ...); answers the kind of
// the result as ExtSelectClipRgn does. The caller keeps the region.
int tfSelectLogicalClip(HDC dc, HRGN region, int mode = RGN_COPY);
