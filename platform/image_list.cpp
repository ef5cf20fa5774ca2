/*
 * Image lists (image_list.h): each image an icon of the list's size.
 */
#include "platform/image_list.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/dib.h"
#include "platform/paint.h"

// Holds lists of equally sized icons, each a private copy that the list destroys itself. An added
// icon passes through copyAtSize, which renders it at the list's size and builds a new icon from
// the result, so the caller's icon is not kept. The set of live lists is checked before a handle
// is dereferenced, so calls on a null or destroyed list fail quietly.
struct PFImageList {
    int cx = 0, cy = 0;
    std::vector<HICON> images;
};

namespace {

std::set<PFImageList*>& liveLists() {
    static std::set<PFImageList*> lists;
    return lists;
}

// Looks the pointer up by value only, without reading what it points to.
bool live(HIMAGELIST list) { return list && liveLists().count(list); }

// The icon drawn at the list's size into an icon of its own: its colour image
// and its mask read back, the colour cleared where the mask lets the device show.
HICON copyAtSize(const PFImageList& list, HICON icon) {
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = list.cx;
    // Negative height asks for top-down rows, the order pfCreateIconFromPixels expects.
    info.bmiHeader.biHeight = -list.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* colourBits = nullptr;
    void* maskBits = nullptr;
    HBITMAP colour = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &colourBits, nullptr, 0);
    HBITMAP mask = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &maskBits, nullptr, 0);
    HICON copy = nullptr;
    if (colour && mask) {
        const RECT all{0, 0, list.cx, list.cy};
        HGDIOBJ old = SelectObject(dc, colour);
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        const bool drawn = DrawIconEx(dc, 0, 0, icon, list.cx, list.cy, 0, nullptr, DI_IMAGE);
        SelectObject(dc, mask);
        // DI_MASK ANDs into the device, so it needs white beneath: see-through pixels stay white
        // and covered ones turn black.
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        const bool masked = DrawIconEx(dc, 0, 0, icon, list.cx, list.cy, 0, nullptr, DI_MASK);
        // Both bitmaps must be out of the DC before they are deleted below.
        SelectObject(dc, old);
        if (drawn && masked) {
            const size_t n = size_t(list.cx) * size_t(list.cy);
            std::vector<uint32_t> pixels(n);
            std::vector<uint8_t> through(n);
            const auto* c = static_cast<const uint32_t*>(colourBits);
            const auto* m = static_cast<const uint32_t*>(maskBits);
            for (size_t i = 0; i < n; ++i) {
                through[i] = (m[i] & 0xFFFFFF) ? 1 : 0;
                // Clearing the colour under the mask makes those pixels plain see-through; one
                // that inverted the device no longer does so in the copy.
                pixels[i] = through[i] ? 0 : (c[i] | 0xFF000000u);
            }
            // Passes no alpha, so the mask alone decides what shows in the copy.
            copy = pfCreateIconFromPixels(list.cx, list.cy, pixels.data(), through.data(), false, TRUE, 0, 0);
        }
    }
    if (colour) DeleteObject(colour);
    if (mask) DeleteObject(mask);
    DeleteDC(dc);
    return copy;
}

} // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT, int initial, int) {
    // The upper bound matches the largest side pfCreateIconFromPixels accepts; a bigger list could
    // never take an image.
    if (cx < 1 || cy < 1 || cx > 256 || cy > 256) return nullptr;
    auto* list = new PFImageList{cx, cy, {}};
    list->images.reserve(size_t(std::max(0, initial)));
    liveLists().insert(list);
    return list;
}

BOOL ImageList_Destroy(HIMAGELIST list) {
    if (!live(list)) return FALSE;
    // Has to run while the list is still registered, since ImageList_Remove refuses one that isn't
    // live.
    ImageList_Remove(list, -1);
    liveLists().erase(list);
    delete list;
    return TRUE;
}

int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon) {
    if (!live(list) || index < -1 || index >= int(list->images.size())) return -1;
    // Copying before the old image is destroyed leaves the list unchanged on failure, and lets
    // `icon` be the very image being replaced.
    HICON copy = copyAtSize(*list, icon);
    if (!copy) return -1;
    // Index -1 appends: with three images the new one gets index 3.
    if (index == -1) {
        list->images.push_back(copy);
        return int(list->images.size()) - 1;
    }
    DestroyIcon(list->images[size_t(index)]);
    list->images[size_t(index)] = copy;
    return index;
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
    if (!live(list) || index < -1 || index >= int(list->images.size())) return FALSE;
    if (index == -1) {
        for (HICON i : list->images) DestroyIcon(i);
        list->images.clear();
        return TRUE;
    }
    DestroyIcon(list->images[size_t(index)]);
    // Later images move down one, so indexes held by callers beyond this one change.
    list->images.erase(list->images.begin() + index);
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list) { return live(list) ? int(list->images.size()) : 0; }

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
    if (!live(list) || !cx || !cy) return FALSE;
    *cx = list->cx;
    *cy = list->cy;
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style) {
    if (!live(list) || index < 0 || index >= int(list->images.size())) return FALSE;
    // Passes the list's size explicitly; any style without ILD_MASK draws normally.
    return DrawIconEx(hdc, x, y, list->images[size_t(index)], list->cx, list->cy, 0, nullptr,
                      (style & ILD_MASK) ? DI_MASK : DI_NORMAL);
}

// Counts lists, not images; the icons inside them show up in pfLiveIconCount.
int pfLiveImageListCount() { return int(liveLists().size()); }
