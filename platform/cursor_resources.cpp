/*
 * The cursor and icon resources of modules: a module registers its cursors
 * and icons by resource id, LoadCursorW and LoadIconW hand out one shared
 * handle per image (as the system does for a program's own resources) and
 * LoadImageW a copy the caller owns. The images live in the icon store, so
 * they draw, read back and show like any other.
 */
#include "platform/resources.h"

#include <map>
#include <memory>
#include <utility>

#include "platform/icon_store.h"

namespace {

using Images = std::map<std::pair<HINSTANCE, int>, HICON__*>;

Images& cursors() {
    static Images all;
    return all;
}

Images& icons() {
    static Images all;
    return all;
}

HICON__* find(const Images& images, HINSTANCE module, const char16_t* name) {
    uintptr_t id = reinterpret_cast<uintptr_t>(name);
    if (id == 0 || id >= 0x10000) return nullptr;   // registered by id only
    auto it = images.find({module, int(id)});
    return it == images.end() ? nullptr : it->second;
}

// The record's image stretched (nearest pixel) to w x h, as an owned cursor or icon.
std::unique_ptr<HICON__> copyAt(const HICON__& from, int w, int h) {
    auto to = std::make_unique<HICON__>();
    to->icon = from.icon;
    to->width = w;
    to->height = h;
    to->hotX = from.hotX * w / from.width;
    to->hotY = from.hotY * h / from.height;
    to->hasAlpha = from.hasAlpha;
    to->pixels.resize(size_t(w) * size_t(h));
    to->mask.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            size_t src = size_t(y * from.height / h) * size_t(from.width) + size_t(x * from.width / w);
            to->pixels[size_t(y) * size_t(w) + size_t(x)] = from.pixels[src];
            to->mask[size_t(y) * size_t(w) + size_t(x)] = from.mask[src];
        }
    }
    return to;
}

BOOL registerImage(Images& images, bool icon, HINSTANCE module, int id, int width, int height, const uint32_t* pixels,
                   const uint8_t* mask, int hotX, int hotY) {
    if (id <= 0 || id >= 0x10000 || width <= 0 || height <= 0 || width > 256 || height > 256 || !pixels || !mask)
        return FALSE;
    if (hotX < 0 || hotY < 0 || hotX >= width || hotY >= height) return FALSE;
    auto record = std::make_unique<HICON__>();
    record->icon = icon;
    record->shared = true;
    record->width = width;
    record->height = height;
    record->hotX = hotX;
    record->hotY = hotY;
    size_t n = size_t(width) * size_t(height);
    record->pixels.resize(n);
    record->mask.resize(n);
    for (size_t i = 0; i < n; ++i) {
        record->pixels[i] = pixels[i] | 0xFF000000u;
        record->mask[i] = mask[i] ? 1 : 0;
    }
    HICON__*& slot = images[{module, id}];
    if (slot) {
        // Replaced in place: handles already given out show the new image.
        *pf::iconRecord(slot) = std::move(*record);
        return TRUE;
    }
    slot = pf::addIconRecord(std::move(record));
    return TRUE;
}

HICON__* loadImage(const Images& images, HINSTANCE module, const char16_t* name, int cx, int cy, bool shared) {
    HICON__* handle = find(images, module, name);
    if (!handle) return nullptr;
    if (shared) return handle;
    const HICON__* record = pf::iconRecord(handle);
    if (!record || cx < 0 || cy < 0 || cx > 256 || cy > 256) return nullptr;
    return pf::addIconRecord(copyAt(*record, cx ? cx : record->width, cy ? cy : record->height));
}

} // namespace

BOOL pfRegisterCursorResource(HINSTANCE module, int id, int width, int height, const uint32_t* pixels,
                              const uint8_t* mask, int hotX, int hotY) {
    return registerImage(cursors(), false, module, id, width, height, pixels, mask, hotX, hotY);
}

BOOL pfRegisterIconResource(HINSTANCE module, int id, int width, int height, const uint32_t* pixels,
                            const uint8_t* mask) {
    return registerImage(icons(), true, module, id, width, height, pixels, mask, width / 2, height / 2);
}

HICON__* pf::loadCursorResource(HINSTANCE module, const char16_t* name, int cx, int cy, bool shared) {
    return loadImage(cursors(), module, name, cx, cy, shared);
}

HICON__* pf::loadIconResource(HINSTANCE module, const char16_t* name, int cx, int cy, bool shared) {
    return loadImage(icons(), module, name, cx, cy, shared);
}

HICON LoadIconW(HINSTANCE module, const char16_t* name) { return pf::loadIconResource(module, name, 0, 0, true); }
