/*
 * Icons and cursors made from pixels (see icon.h). Drawing composes each
 * pixel directly on the device's surface, as the system's mask-then-image
 * drawing would, so the result does not depend on what is selected into the
 * DC; a journal gets the icon as an image for printers to replay.
 */
#include "platform/icon.h"

#include <map>
#include <memory>

#include "platform/dib.h"
#include "platform/gdi_store.h"
#include "platform/icon_store.h"
#include "platform/journal.h"
#include "platform/last_error.h"
#include "platform/metrics.h"

namespace {

// Turns bitmaps or raw pixels into icon records, keeps them in a table by handle, and draws them
// straight onto a device's surface. Creation ends in pfCreateIconFromPixels, which normalises the
// colour and mask arrays that compose and leavesOut later read. DrawIconEx uses that pair twice:
// over white paper for the journal's image, and over the device's own pixels for the surface.
// Handles are looked up through madeIcon, so a system cursor or destroyed icon simply isn't found.
constexpr int kMaxIconSide = 256;
// The largest box an icon is stretched to, as for bitmaps.
constexpr int kMaxStretch = 32767;

// Made icons by handle. Handles are numbers counted up and never reused, so a
// destroyed icon's handle stays invalid.
std::map<uintptr_t, std::unique_ptr<HICON__>>& icons() {
    static std::map<uintptr_t, std::unique_ptr<HICON__>> all;
    return all;
}

HICON addIcon(std::unique_ptr<HICON__> record) { return pf::addIconRecord(std::move(record)); }

// The handle is compared as a number and never dereferenced here, so a stale one gives null
// instead of touching freed memory.
HICON__* madeIcon(HICON handle) {
    auto it = icons().find(reinterpret_cast<uintptr_t>(handle));
    return it == icons().end() ? nullptr : it->second.get();
}

// 32-bit top-down 0x00RRGGBB pixels of a bitmap, or false.
bool readPixels(HBITMAP bitmap, int width, int height, std::vector<uint32_t>* out) {
    out->assign(size_t(width) * size_t(height), 0);
    BITMAPINFO info = pfTopDown32Info(width, height);
    HDC screen = GetDC(nullptr);
    int lines = GetDIBits(screen, bitmap, 0, UINT(height), out->data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // A partial read counts as failure, since the rows not delivered would still hold the zeros
    // assigned above.
    return lines == height;
}

// The alpha bytes of a 32-bit DIB section, when its owner wrote any.
bool readAlpha(HBITMAP bitmap, std::vector<uint32_t>* pixels) {
    // Expects `pixels` to hold the section's width x height entries already, as readPixels leaves
    // them; only their top bytes are replaced.
    pf::GdiObject* obj = pf::findObject(bitmap, pf::GdiKind::Bitmap);
    if (!obj || !obj->dib || obj->dib->bitCount != 32 || !obj->dib->bits) return false;
    const pf::DibSection& d = *obj->dib;
    bool any = false;
    for (int y = 0; y < d.height; ++y) {
        // Rows are visited top to bottom whichever way they are stored: in a bottom-up section of
        // height 3, y = 0 reads stored row 2.
        const uint8_t* row = d.bits + size_t(d.bottomUp ? d.height - 1 - y : y) * size_t(d.rowBytes);
        for (int x = 0; x < d.width; ++x) any = any || row[x * 4 + 3] != 0;
    }
    // All alpha bytes zero means the owner never used them; taking them as alpha would make the
    // whole icon invisible, so the mask decides instead.
    if (!any) return false;
    for (int y = 0; y < d.height; ++y) {
        const uint8_t* row = d.bits + size_t(d.bottomUp ? d.height - 1 - y : y) * size_t(d.rowBytes);
        for (int x = 0; x < d.width; ++x) {
            uint32_t& p = (*pixels)[size_t(y) * size_t(d.width) + size_t(x)];
            p = (p & 0xFFFFFF) | uint32_t(row[x * 4 + 3]) << 24;
        }
    }
    return true;
}

BITMAP bitmapSize(HBITMAP bitmap) {
    BITMAP bm{};
    // A handle that is no bitmap gives size 0 x 0, which CreateIconIndirect's size check then
    // rejects.
    if (!GetObjectW(bitmap, sizeof bm, &bm)) bm.bmWidth = bm.bmHeight = 0;
    return bm;
}

// Mixes each channel by the top byte of `over`, whose colour is not premultiplied. The 127 rounds
// to nearest: 200 over 100 at alpha 128 is (25600 + 12700 + 127) / 255 = 150.
uint32_t blend(uint32_t over, uint32_t under) {
    uint32_t a = over >> 24, out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        uint32_t o = (over >> shift) & 0xFF, u = (under >> shift) & 0xFF;
        out |= ((o * a + u * (255 - a) + 127) / 255) << shift;
    }
    return out;
}

// The pixel the icon leaves over `under` (0x00RRGGBB), by the drawing flags.
uint32_t compose(const HICON__& icon, size_t at, UINT flags, uint32_t under) {
    uint32_t color = icon.pixels[at] & 0xFFFFFF;
    uint32_t keep = icon.mask[at] ? 0xFFFFFF : 0;
    if ((flags & DI_NORMAL) == DI_MASK) return under & keep;
    if ((flags & DI_NORMAL) == DI_IMAGE) return color;
    if (icon.hasAlpha) return blend(icon.pixels[at], under);
    // AND, then XOR: a masked pixel with a white colour inverts the device, a masked black one
    // leaves it alone, and an unmasked one replaces it.
    return (under & keep) ^ color;
}

// Whether the icon leaves the device's pixel untouched there.
bool leavesOut(const HICON__& icon, size_t at, UINT flags) {
    // With only the mask or only the image asked for, each pixel in the box counts as drawn, even
    // where the AND changes nothing.
    if ((flags & DI_NORMAL) != DI_NORMAL) return false;
    if (icon.hasAlpha) return (icon.pixels[at] >> 24) == 0;
    return icon.mask[at] && (icon.pixels[at] & 0xFFFFFF) == 0;
}

// The journal's image: the icon at its own size as it lands on white paper,
// alpha 0 where it leaves the paper as it was. Partly transparent pixels are
// blended over white.
std::shared_ptr<PFJournalImage> paperImage(const HICON__& icon, UINT flags) {
    auto img = std::make_shared<PFJournalImage>();
    img->width = icon.width;
    img->height = icon.height;
    img->pixels.resize(icon.pixels.size());
    // An inverting pixel (mask 1, white) becomes 0xFFFFFF ^ 0xFFFFFF, so it lands on the paper as
    // opaque black.
    for (size_t i = 0; i < icon.pixels.size(); ++i)
        img->pixels[i] = leavesOut(icon, i, flags) ? 0 : 0xFF000000u | compose(icon, i, flags, 0xFFFFFF);
    return img;
}

} // namespace

HICON pfCreateIconFromPixels(int width, int height, const uint32_t* pixels, const uint8_t* mask, bool hasAlpha,
                             BOOL icon, int hotX, int hotY) {
    // The side limit is tested before the arrays are sized, which keeps them to 256 x 256 = 65536
    // entries.
    if (width <= 0 || height <= 0 || width > kMaxIconSide || height > kMaxIconSide || !pixels) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto record = std::make_unique<HICON__>();
    size_t n = size_t(width) * size_t(height);
    record->icon = icon != FALSE;
    record->width = width;
    record->height = height;
    record->hotX = hotX;
    record->hotY = hotY;
    record->hasAlpha = hasAlpha;
    record->pixels.assign(pixels, pixels + n);
    // Zero means the icon covers the device, so a null mask gives a fully opaque icon unless alpha
    // decides.
    record->mask.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        if (!hasAlpha) record->pixels[i] |= 0xFF000000u;
        if (mask) record->mask[i] = mask[i] ? 1 : 0;
    }
    return addIcon(std::move(record));
}

HICON CreateIconIndirect(const ICONINFO* info) {
    if (!info || !info->hbmMask) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    BITMAP m = bitmapSize(info->hbmMask);
    // Without a colour bitmap the mask holds two stacked halves: a 32 x 64 mask makes a 32 x 32
    // icon.
    int width = m.bmWidth, height = info->hbmColor ? m.bmHeight : m.bmHeight / 2;
    if (info->hbmColor) {
        BITMAP c = bitmapSize(info->hbmColor);
        // A height of 0 sends mismatched sizes into the parameter error below.
        if (c.bmWidth != width || c.bmHeight != height) height = 0;
    }
    std::vector<uint32_t> maskPixels, color;
    // Reads the mask at its full height, because the monochrome case takes its colour from the
    // rows after the first n pixels.
    if (width <= 0 || height <= 0 || !readPixels(info->hbmMask, m.bmWidth, m.bmHeight, &maskPixels)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    size_t n = size_t(width) * size_t(height);
    bool alpha = false;
    if (info->hbmColor) {
        if (!readPixels(info->hbmColor, width, height, &color)) return nullptr;
        alpha = readAlpha(info->hbmColor, &color);
    } else {
        // A monochrome icon: the XOR half below the AND half.
        color.assign(maskPixels.begin() + std::ptrdiff_t(n), maskPixels.end());
    }
    std::vector<uint8_t> mask(n);
    // Any colour other than black counts as see-through; the top byte is ignored.
    for (size_t i = 0; i < n; ++i) mask[i] = (maskPixels[i] & 0xFFFFFF) != 0;
    return pfCreateIconFromPixels(width, height, color.data(), mask.data(), alpha, info->fIcon,
                                  int(info->xHotspot), int(info->yHotspot));
}

BOOL GetIconInfo(HICON icon, ICONINFO* info) {
    HICON__* rec = madeIcon(icon);
    if (!rec || !info) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::vector<uint32_t> rgb(rec->pixels.size());
    // The alpha byte is dropped; transparency is reported through the mask alone.
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = rec->pixels[i] & 0xFFFFFF;
    // Monochrome rows are padded to 16 bits; a set bit is white (shows through).
    size_t rowBytes = size_t((rec->width + 15) / 16 * 2);
    std::vector<uint8_t> maskBits(rowBytes * size_t(rec->height), 0);
    for (int y = 0; y < rec->height; ++y)
        for (int x = 0; x < rec->width; ++x)
            if (rec->mask[size_t(y) * size_t(rec->width) + size_t(x)])
                maskBits[size_t(y) * rowBytes + size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
    HBITMAP color = CreateBitmap(rec->width, rec->height, 1, 32, rgb.data());
    HBITMAP mask = CreateBitmap(rec->width, rec->height, 1, 1, maskBits.data());
    if (!color || !mask) {
        // The caller gets both bitmaps or neither, so a lone one is deleted before failing.
        if (color) DeleteObject(color);
        if (mask) DeleteObject(mask);
        return FALSE;
    }
    info->fIcon = rec->icon ? TRUE : FALSE;
    info->xHotspot = DWORD(rec->hotX);
    info->yHotspot = DWORD(rec->hotY);
    info->hbmColor = color;
    info->hbmMask = mask;
    return TRUE;
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH flicker, UINT flags) {
    pf::DC* dc = pf::findDC(hdc);
    HICON__* rec = madeIcon(icon);
    if (!dc || !rec) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!(flags & DI_NORMAL)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (cx == 0) cx = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(rec->icon ? SM_CXICON : SM_CXCURSOR) : rec->width;
    if (cy == 0) cy = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(rec->icon ? SM_CYICON : SM_CYCURSOR) : rec->height;
    // A negative extent draws nothing but still succeeds; zero was replaced above.
    if (cx <= 0 || cy <= 0) return TRUE;
    if (cx > kMaxStretch || cy > kMaxStretch) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    RECT box{x, y, x + cx, y + cy};
    // Must come before the pixel loop, which composes over whatever the surface holds by then.
    if (flicker) FillRect(hdc, &box, flicker);
    pf::journalCall(dc, "DrawIconEx", [&] { return pf::journalRect(box) + " " + std::to_string(flags); });
    // Attaches to the DC's last journal entry, so it has to follow the DrawIconEx entry directly.
    pf::journalAttach(dc, paperImage(*rec, flags));
    pf::Target t = pf::targetOf(dc);
    // A DC without pixels is finished once its journal entry is made.
    if (!t.valid()) return TRUE;
    // Moves logical coordinates to surface ones: the viewport origin first, then the DC's place on
    // the surface.
    int ox = t.origin.x + dc->st.viewportOrg.x, oy = t.origin.y + dc->st.viewportOrg.y;
    pf::PixelRegion area(RECT{box.left + ox, box.top + oy, box.right + ox, box.bottom + oy});
    area.intersect(t.clip);
    for (const RECT& r : area.rects()) {
        for (int sy = r.top; sy < r.bottom; ++sy) {
            // Nearest-pixel scaling, rounding down. Clipping keeps sy inside the box, so v stays
            // below the icon's height: 32 rows stretched to 64 map row 63 to 63 * 32 / 64 = 31.
            size_t v = size_t(int64_t(sy - oy - y) * rec->height / cy);
            uint32_t* row = t.pixels + sy * t.stride;
            for (int sx = r.left; sx < r.right; ++sx) {
                size_t u = size_t(int64_t(sx - ox - x) * rec->width / cx);
                size_t at = v * size_t(rec->width) + u;
                if (!leavesOut(*rec, at, flags)) row[sx] = compose(*rec, at, flags, row[sx] & 0xFFFFFF);
            }
        }
    }
    // Cairo has to be told about pixels changed behind its back, or it may go on using stale
    // cached contents.
    cairo_surface_mark_dirty(t.surface);
    return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) { return DrawIconEx(hdc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }

BOOL DestroyIcon(HICON icon) {
    HICON__* made = madeIcon(icon);
    // Tested before the erase, which would otherwise free a record other users still hold by
    // handle.
    if (made && made->shared) return FALSE;   // a module's cursor resource stays for every user
    if (!icons().erase(reinterpret_cast<uintptr_t>(icon))) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The record is gone by now, but only handle values are compared; this stops a destroyed
    // cursor from staying current.
    if (GetCursor() == icon) SetCursor(nullptr);
    return TRUE;
}

BOOL DestroyCursor(HCURSOR cursor) { return DestroyIcon(cursor); }

int pfLiveIconCount() {
    int n = 0;
    // Adds 1 for each record not shared, so loaded module cursors don't look like leaks.
    for (const auto& [handle, record] : icons()) n += !record->shared;
    return n;
}

// Takes ownership of the record. The counter moves before use, so the first handle is 0x7C000004.
HICON__* pf::addIconRecord(std::unique_ptr<HICON__> record) {
    static uintptr_t next = 0x7C000000;
    next += 4;
    icons()[next] = std::move(record);
    return reinterpret_cast<HICON>(next);
}

HICON__* pf::iconRecord(HICON__* handle) { return madeIcon(handle); }
