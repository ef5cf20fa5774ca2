/*
 * Logical clip regions moved into device coordinates (see logical_clip.h).
 */
#include "paint/logical_clip.h"

#include "platform/gdi.h"

// Shifts a logical clip region by the viewport origin for selection into a context; GDI copies the
// region it selects, so the holder can be destroyed right after.
TFDeviceClip::TFDeviceClip(HDC dc, HRGN logical) : region_(logical) {
    POINT origin{};
    if (!logical || !GetViewportOrgEx(dc, &origin) || (origin.x == 0 && origin.y == 0)) return;
    // CombineRgn needs an existing destination region, even for a plain copy.
    region_ = CreateRectRgn(0, 0, 0, 0);
    owned_ = true;
    CombineRgn(region_, logical, nullptr, RGN_COPY);
    OffsetRgn(region_, origin.x, origin.y);
}

TFDeviceClip::~TFDeviceClip() {
    if (owned_) DeleteObject(region_);
}

int tfSelectLogicalClip(HDC dc, HRGN region, int mode) {
    const TFDeviceClip device(dc, region);
    return ExtSelectClipRgn(dc, device.get(), mode);
}
