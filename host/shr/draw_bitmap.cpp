/*
 * Bitmap drawing of the host over the platform's device-independent bits:
 * the bitmap is read once as 32-bit top-down bits, combined in memory with
 * what the device shows where needed, and put back in one call.
 */
#include "host/shr/draw_bitmap.h"

#include <cstddef>
#include <vector>

#include "platform/dib.h"
#include "platform/syscolors.h"

namespace {

// The bitmap's pixels as 0x00RRGGBB words, top-down; false when it is not a bitmap.
bool readBits(HBITMAP bitmap, BITMAP& bm, std::vector<uint32_t>& bits) {
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof bm, &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return false;
    bits.assign(std::size_t(bm.bmWidth) * bm.bmHeight, 0);
    BITMAPINFO info = pfTopDown32Info(bm.bmWidth, bm.bmHeight);
    HDC screen = GetDC(nullptr);
    const int lines = GetDIBits(screen, bitmap, 0, UINT(bm.bmHeight), bits.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return lines == bm.bmHeight;
}

uint32_t wordOf(COLORREF c) { return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); }

// Runs `change` over a w x h copy of what hdc shows at (x, y) and puts it back.
template <typename Change>
int changePixels(HDC hdc, int x, int y, int w, int h, Change change) {
    HDC mem = CreateCompatibleDC(hdc);
    const BITMAPINFO info = pfTopDown32Info(w, h);
    void* raw = nullptr;
    HBITMAP section = CreateDIBSection(mem, &info, DIB_RGB_COLORS, &raw, nullptr, 0);
    if (section == nullptr) {
        DeleteDC(mem);
        return 0;
    }
    HGDIOBJ old = SelectObject(mem, section);
    BitBlt(mem, 0, 0, w, h, hdc, x, y, SRCCOPY);
    GdiFlush();
    change(static_cast<uint32_t*>(raw));
    const BOOL ok = BitBlt(hdc, x, y, w, h, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(section);
    DeleteDC(mem);
    return ok ? 1 : 0;
}

}  // namespace

int zvshrDrawTransparentBitmap(HDC hdc, HBITMAP bitmap, int x, int y, COLORREF transparent) {
    if (hdc == nullptr) return 0;
    BITMAP bm{};
    std::vector<uint32_t> bits;
    if (!readBits(bitmap, bm, bits)) return 0;
    const uint32_t key = wordOf(transparent);
    return changePixels(hdc, x, y, bm.bmWidth, bm.bmHeight, [&](uint32_t* below) {
        for (std::size_t i = 0; i < bits.size(); ++i)
            if ((bits[i] & 0xFFFFFF) != key) below[i] = bits[i] & 0xFFFFFF;
    });
}

int zvshrDrawDIB(HDC hdc, HBITMAP bitmap, const RECT* box) {
    if (hdc == nullptr || box == nullptr) return 0;
    BITMAP bm{};
    std::vector<uint32_t> bits;
    if (!readBits(bitmap, bm, bits)) return 0;
    const BITMAPINFO info = pfTopDown32Info(bm.bmWidth, bm.bmHeight);
    return StretchDIBits(hdc, box->left, box->top, box->right - box->left, box->bottom - box->top, 0, 0, bm.bmWidth,
                         bm.bmHeight, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY) != 0;
}

int zvshrDrawDisabledPicture(HDC hdc, const RECT* rc) {
    if (hdc == nullptr || rc == nullptr || rc->right <= rc->left || rc->bottom <= rc->top) return 0;
    const uint32_t face = wordOf(GetSysColor(COLOR_BTNFACE));
    const int w = rc->right - rc->left;
    return changePixels(hdc, rc->left, rc->top, w, rc->bottom - rc->top, [&](uint32_t* pixels) {
        for (int y = 0; y < rc->bottom - rc->top; ++y)
            for (int x = 0; x < w; ++x)
                if (((rc->left + x) + (rc->top + y)) % 2 != 0) pixels[std::size_t(y) * w + x] = face;
    });
}

HBITMAP zvshrPrepareButtonBitmap(HDC hdc, HBITMAP bitmap) {
    BITMAP bm{};
    std::vector<uint32_t> bits;
    if (hdc == nullptr || !readBits(bitmap, bm, bits)) return nullptr;
    const BITMAPINFO info = pfTopDown32Info(bm.bmWidth, bm.bmHeight);
    return CreateDIBitmap(hdc, &info.bmiHeader, CBM_INIT, bits.data(), &info, DIB_RGB_COLORS);
}
