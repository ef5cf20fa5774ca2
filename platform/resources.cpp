/*
 * The bitmap resources of modules; see resources.h.
 */
#include "platform/resources.h"

#include <map>
#include <utility>
#include <vector>

#include "platform/gdi_store.h"
#include "platform/raster.h"
#include "platform/syscolor_brush.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

std::map<std::pair<HINSTANCE, int>, Picture>& pictures() {
    static std::map<std::pair<HINSTANCE, int>, Picture> p;
    return p;
}

const Picture* find(HINSTANCE module, const char16_t* name) {
    uintptr_t id = reinterpret_cast<uintptr_t>(name);
    if (id == 0 || id >= 0x10000) return nullptr;
    auto it = pictures().find({module, int(id)});
    return it == pictures().end() ? nullptr : &it->second;
}

uint32_t map3d(uint32_t p) {
    switch (p & 0xFFFFFF) {
    case 0x808080: return pf::toPixel(GetSysColor(COLOR_3DSHADOW));
    case 0xC0C0C0: return pf::toPixel(GetSysColor(COLOR_3DFACE));
    case 0xDFDFDF: return pf::toPixel(GetSysColor(COLOR_3DLIGHT));
    default: return p & 0xFFFFFF;
    }
}

HBITMAP makeBitmap(const Picture& pic, int cx, int cy, bool map) {
    int w = cx > 0 ? cx : pic.width, h = cy > 0 ? cy : pic.height;
    HBITMAP bm = CreateBitmap(w, h, 1, 32, nullptr);
    pf::GdiObject* obj = pf::findObject(bm, pf::GdiKind::Bitmap);
    if (!obj) return nullptr;
    uint32_t* px = pf::surfacePixels(obj->surface);
    int stride = pf::surfaceStride(obj->surface);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t v = pic.pixels[size_t(y * pic.height / h) * size_t(pic.width) + size_t(x * pic.width / w)];
            px[y * stride + x] = map ? map3d(v) : (v & 0xFFFFFF);
        }
    }
    cairo_surface_mark_dirty(obj->surface);
    return bm;
}

} // namespace

BOOL pfRegisterBitmapResource(HINSTANCE module, int id, int width, int height, const uint32_t* pixels) {
    if (width <= 0 || height <= 0 || !pixels || id <= 0 || id >= 0x10000) return FALSE;
    Picture& p = pictures()[{module, id}];
    p.width = width;
    p.height = height;
    p.pixels.assign(pixels, pixels + size_t(width) * size_t(height));
    return TRUE;
}

HBITMAP LoadBitmapW(HINSTANCE module, const char16_t* name) {
    const Picture* p = find(module, name);
    return p ? makeBitmap(*p, 0, 0, false) : nullptr;
}

HANDLE LoadImageW(HINSTANCE module, const char16_t* name, UINT type, int cx, int cy, UINT flags) {
    if (type != IMAGE_BITMAP || (flags & LR_LOADFROMFILE)) return nullptr;
    const Picture* p = find(module, name);
    return p ? makeBitmap(*p, cx, cy, flags & LR_LOADMAP3DCOLORS) : nullptr;
}
