/*
 * Device-independent bitmaps: the layouts of their bits, DIB sections with
 * the conversion between their bits and the drawing surface, and the calls
 * that read, write and draw such bits; see dib.h.
 */
#include "platform/dib.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi_store.h"
#include "platform/journal.h"
#include "platform/raster.h"

namespace pf {
namespace {

// Sides are checked against this before any arithmetic: at 32767 pixels of 32 bits a row is 131068
// bytes, so row sizes fit an int and a negative height can be negated.
constexpr int maxSide = 32767;

// How a block of bits is laid out.
struct Layout {
    int width = 0, height = 0;   // height > 0
    // The first row in memory is the lowest row of the image when true; a header says so with a
    // positive biHeight.
    bool bottomUp = true;
    int bitCount = 32;
    // Includes the padding to a multiple of four bytes, so it can be more than the pixels need.
    int rowBytes = 0;
    // Stays empty at 24 and 32 bits, and when layoutOf is asked not to read the table.
    std::vector<RGBQUAD> colors;

    // The bits of image row y (0 at the top).
    template <typename Byte>
    Byte* row(Byte* bits, int y) const {
        // With height 3 and bottom-up rows, image row 0 starts two rows into the block and row 2
        // at its beginning. The product is taken in size_t so that large images do not overflow an
        // int.
        return bits + size_t(bottomUp ? height - 1 - y : y) * size_t(rowBytes);
    }
    // The image row of scan line s.
    int rowOfScan(int s) const { return bottomUp ? height - 1 - s : s; }
};

bool knownDepth(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32; }

// Rounds a row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 gives 4
// words, so 16 bytes for 15 bytes of pixels.
int rowBytesOf(int width, int bitCount) { return int(((int64_t(width) * bitCount + 31) / 32) * 4); }

// The layout a header describes, with its colour table (following the header
// at biSize) when `withTable`; false for what this layer does not hold.
bool layoutOf(const BITMAPINFO* info, UINT usage, bool withTable, Layout* out) {
    // A refusal leaves *out untouched, as the fields are filled in only after the last check.
    if (!info || usage != DIB_RGB_COLORS) return false;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    // A header longer than BITMAPINFOHEADER is accepted; its extra fields are ignored and biSize
    // is used to step over them to the table.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biCompression != BI_RGB || !knownDepth(h.biBitCount)) return false;
    // The lower bound on biHeight comes before the negation below, which would overflow for the
    // smallest LONG.
    if (h.biWidth <= 0 || h.biWidth > maxSide || h.biHeight == 0 || h.biHeight < -maxSide || h.biHeight > maxSide)
        return false;
    out->width = h.biWidth;
    out->height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    out->bottomUp = h.biHeight > 0;
    out->bitCount = h.biBitCount;
    out->rowBytes = rowBytesOf(h.biWidth, h.biBitCount);
    out->colors.clear();
    if (h.biBitCount <= 8 && withTable) {
        size_t n = size_t(1) << h.biBitCount;
        // A biClrUsed of 0, or one above the depth's maximum, means the full table. At 8 bits, 10
        // gives 10 entries while 0 and 300 both give 256. The caller's memory must hold that many
        // entries after the header.
        if (h.biClrUsed > 0 && h.biClrUsed < n) n = h.biClrUsed;
        const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(info) + h.biSize);
        out->colors.assign(table, table + n);
    }
    return true;
}

uint32_t colorOf(const RGBQUAD& q) { return (uint32_t(q.rgbRed) << 16) | (uint32_t(q.rgbGreen) << 8) | q.rgbBlue; }
// RGBQUAD is stored blue, green, red, reserved, so the low byte of the colour comes first.
RGBQUAD quadOf(uint32_t p) { return RGBQUAD{BYTE(p & 0xFF), BYTE((p >> 8) & 0xFF), BYTE((p >> 16) & 0xFF), 0}; }

// The leftmost pixel sits in the highest bits of its byte. At 1 bit, pixel 10 is in byte 1,
// shifted down by 5; at 4 bits, pixel 3 is the low half of byte 1.
int indexAt(const uint8_t* row, int x, int bitCount) {
    switch (bitCount) {
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4: return (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
    default: return row[x];
    }
}

// Below 8 bits a byte is shared by several pixels, so it is read, changed in the pixel's own bits
// only and written back. The addressing mirrors indexAt.
void setIndex(uint8_t* row, int x, int bitCount, int index) {
    switch (bitCount) {
    case 1: {
        uint8_t bit = uint8_t(0x80 >> (x % 8));
        row[x / 8] = uint8_t(index ? row[x / 8] | bit : row[x / 8] & ~bit);
        return;
    }
    case 4: {
        int shift = x % 2 ? 0 : 4;
        row[x / 2] = uint8_t((row[x / 2] & ~(0xF << shift)) | ((index & 0xF) << shift));
        return;
    }
    default: row[x] = uint8_t(index);
    }
}

// The 0x00RRGGBB colour of pixel x of a row; an index beyond the table is black.
uint32_t pixelAt(const uint8_t* row, int x, const Layout& l) {
    // True colour needs no table; the fourth byte of a 32-bit pixel is not read.
    if (l.bitCount == 24 || l.bitCount == 32) {
        const uint8_t* p = row + size_t(x) * size_t(l.bitCount / 8);
        return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    }
    size_t i = size_t(indexAt(row, x, l.bitCount));
    return i < l.colors.size() ? colorOf(l.colors[i]) : 0;
}

// The table entry nearest a colour (the first of equals), remembered in a
// small cache so that a picture of few colours searches the table rarely.
class Nearest {
public:
    // Only a reference is kept: the table must outlive this object, and must not change while it
    // is in use because cached answers would go stale.
    explicit Nearest(const std::vector<RGBQUAD>& colors) : colors_(colors) {}
    int operator()(uint32_t p) {
        // Folds the colour to one of 64 slots. Two colours that share a slot simply replace each
        // other, which costs a new search but does not give a wrong index.
        Slot& s = cache_[(p ^ (p >> 11) ^ (p >> 19)) & 63];
        if (s.used && s.color == p) return s.index;
        // An empty table leaves this at 0.
        int best = 0;
        int64_t bestDistance = INT64_MAX;
        for (size_t i = 0; i < colors_.size(); ++i) {
            uint32_t c = colorOf(colors_[i]);
            int64_t dr = int64_t((c >> 16) & 0xFF) - ((p >> 16) & 0xFF), dg = int64_t((c >> 8) & 0xFF) - ((p >> 8) & 0xFF),
                    db = int64_t(c & 0xFF) - (p & 0xFF);
            int64_t d = dr * dr + dg * dg + db * db;
            // The strict comparison keeps the first of equally near entries.
            if (d < bestDistance) {
                bestDistance = d;
                best = int(i);
            }
        }
        s = Slot{true, p, best};
        return best;
    }

private:
    struct Slot {
        // Tells an empty slot from one that holds black, since both have colour 0.
        bool used = false;
        uint32_t color = 0;
        int index = 0;
    };
    const std::vector<RGBQUAD>& colors_;
    Slot cache_[64];
};

// At 32 bits the fourth byte is left as it was; `nearest` is consulted only for indexed depths and
// must have been built on the table of `l`.
void setPixel(uint8_t* row, int x, const Layout& l, uint32_t p, Nearest& nearest) {
    if (l.bitCount == 24 || l.bitCount == 32) {
        uint8_t* q = row + size_t(x) * size_t(l.bitCount / 8);
        q[0] = uint8_t(p & 0xFF);
        q[1] = uint8_t((p >> 8) & 0xFF);
        q[2] = uint8_t((p >> 16) & 0xFF);
        return;
    }
    setIndex(row, x, l.bitCount, nearest(p));
}

// The table GetDIBits gives a bitmap that has none of its own: black and
// white; the sixteen standard colours; those, a 6 x 6 x 6 colour cube and 24
// greys.
std::vector<RGBQUAD> defaultTable(int bitCount) {
    static const uint32_t standard[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                          0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                          0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    std::vector<RGBQUAD> t;
    if (bitCount == 1) return {quadOf(0), quadOf(0xFFFFFF)};
    for (uint32_t c : standard) t.push_back(quadOf(c));
    if (bitCount == 4) return t;
    // Steps of 51 take each channel from 0 to 255 in six levels. The 216 cube entries, the 16
    // standard ones and the 24 greys fill all 256 places.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) t.push_back(quadOf(uint32_t(r * 51) << 16 | uint32_t(g * 51) << 8 | uint32_t(b * 51)));
    for (int i = 0; i < 24; ++i) {
        // Runs from 8 to 238, so the greys do not repeat the black and white already in the table.
        uint32_t v = uint32_t(8 + i * 10);
        t.push_back(quadOf(v << 16 | v << 8 | v));
    }
    return t;
}

// Copies the colour table and so may allocate, which is why storeDib builds its layout by hand.
Layout layoutOfSection(const DibSection& d) {
    Layout l;
    l.width = d.width;
    l.height = d.height;
    l.bottomUp = d.bottomUp;
    l.bitCount = d.bitCount;
    l.rowBytes = d.rowBytes;
    l.colors = d.colors;
    return l;
}

// The scan lines [first, first + count) of `l` that exist, as image rows.
bool scanRange(const Layout& l, UINT start, UINT lines, int* first, int* count) {
    // Scan lines are counted in the order of memory, not from the top of the image; rowOfScan
    // converts them. A start beyond the image selects nothing.
    if (start >= UINT(l.height)) return false;
    *first = int(start);
    *count = int(std::min<UINT>(lines, UINT(l.height) - start));
    // With 10 rows, a start of 8 and 5 lines asked for, the count is 2. Clipping against the rows
    // left avoids adding start and lines, which could wrap. Asking for 0 lines answers false.
    return *count > 0;
}

// Journal entries of the drawing a call does through StretchBlt are left out,
// so that the journal shows the call made.
class JournalPause {
public:
    // Takes the journal out of the DC for the lifetime of this object. The DC must outlive it, as
    // the destructor puts the journal back there.
    explicit JournalPause(DC* dc) : dc_(dc), saved_(std::move(dc->journal)) {}
    ~JournalPause() { dc_->journal = std::move(saved_); }
    JournalPause(const JournalPause&) = delete;
    JournalPause& operator=(const JournalPause&) = delete;

private:
    DC* dc_;
    std::unique_ptr<Journal, JournalDeleter> saved_;
};

// Draws the source rectangle (image rows from the top) of decoded bits,
// limited to image rows [rowFrom, rowTo), with StretchBlt semantics.
bool drawBits(DC* dc, HDC hdc, int x, int y, int w, int h, int sx, int sy, int sw, int sh, const void* bits,
              const Layout& l, int rowFrom, int rowTo, DWORD rop) {
    // The bits are decoded into a temporary 32-bit bitmap first, so that StretchBlt can do the
    // scaling and apply the raster operation whatever the depth of the source.
    HBITMAP image = CreateBitmap(l.width, l.height, 1, 32, nullptr);
    GdiObject* obj = findObject(image, GdiKind::Bitmap);
    if (!obj) return false;
    uint32_t* px = surfacePixels(obj->surface);
    int stride = surfaceStride(obj->surface);
    const auto* src = static_cast<const uint8_t*>(bits);
    // For bottom-up bits holding image rows 2 to 4 (rowTo 5), row 4 is read from offset 0 and row
    // 2 from two rows further on. Rows outside the range are not filled from `bits`.
    for (int r = rowFrom; r < rowTo; ++r) {
        // The rows present are counted from the block's first scan line.
        const uint8_t* row = src + size_t(l.bottomUp ? rowTo - 1 - r : r - rowFrom) * size_t(l.rowBytes);
        for (int c = 0; c < l.width; ++c) px[r * stride + c] = pixelAt(row, c, l);
    }
    // Cairo has to be told about pixels written behind its back before the surface is used as a
    // source.
    cairo_surface_mark_dirty(obj->surface);
    HDC mem = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(mem, image);
    // The caller's entry keeps the pixels drawn, for devices that replay it.
    journalImage(dc, findDC(mem), sx, sy, sw, sh);
    {
        // Begins after journalImage, which still needs the journal in the DC, and ends with this
        // block.
        JournalPause pause(dc);
        StretchBlt(hdc, x, y, w, h, mem, sx, sy, sw, sh, rop);
    }
    // The temporary bitmap is selected out again before the DC and then the bitmap are deleted.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(image);
    return true;
}

} // namespace

// Brings the surface up to date with the section's bits, which the program may have written
// through its pointer. A direct section has bits and surface in the same memory, so there is
// nothing to convert.
void loadDib(GdiObject* bm) {
    if (!bm || !bm->dib || bm->dib->direct) return;
    const DibSection& d = *bm->dib;
    Layout l = layoutOfSection(d);
    // Pending cairo drawing must reach the pixels before they are accessed directly.
    cairo_surface_flush(bm->surface);
    uint32_t* px = surfacePixels(bm->surface);
    int stride = surfaceStride(bm->surface);
    for (int y = 0; y < d.height; ++y) {
        const uint8_t* row = l.row(d.memory.data(), y);
        for (int x = 0; x < d.width; ++x) px[y * stride + x] = pixelAt(row, x, l);
    }
    cairo_surface_mark_dirty(bm->surface);
}

// The reverse of loadDib: turns what was drawn on the surface back into the section's bits. Every
// pixel is compared, so bits changed through the pointer since the last loadDib are overwritten by
// the older surface.
void storeDib(GdiObject* bm) noexcept {
    if (!bm || !bm->dib || bm->dib->direct) return;
    DibSection& d = *bm->dib;
    // The layout borrows the section's table instead of copying it: this runs
    // when a drawing call's target goes and must not allocate.
    Layout l;
    l.width = d.width;
    l.height = d.height;
    l.bottomUp = d.bottomUp;
    l.bitCount = d.bitCount;
    l.rowBytes = d.rowBytes;
    // From here to the swap back at the end the section has no table, so nothing in between may
    // return early or read d.colors.
    std::swap(l.colors, d.colors);
    Nearest nearest(l.colors);
    cairo_surface_flush(bm->surface);
    const uint32_t* px = surfacePixels(bm->surface);
    int stride = surfaceStride(bm->surface);
    for (int y = 0; y < d.height; ++y) {
        uint8_t* row = l.row(d.memory.data(), y);
        for (int x = 0; x < d.width; ++x) {
            // Unchanged pixels keep their bits (an index among equal colours,
            // the fourth byte of 32-bit pixels).
            uint32_t p = px[y * stride + x] & 0xFFFFFF;
            // If entries 3 and 7 are the same colour, a pixel holding 7 stays 7; going through
            // `nearest` would turn it into 3.
            if (pixelAt(row, x, l) != p) setPixel(row, x, l, p, nearest);
        }
    }
    std::swap(l.colors, d.colors);
}

// Answers a guard whose last release runs storeDib; it does not own the bitmap. The handle is
// looked up again at that moment rather than keeping `bm`, and storeDib does nothing when the
// object is not found.
std::shared_ptr<void> dibWriteBack(GdiObject* bm, HBITMAP handle) {
    if (!bm || !bm->dib || bm->dib->direct) return nullptr;
    return std::shared_ptr<void>(handle, [](void* h) { storeDib(findObject(static_cast<HGDIOBJ>(h), GdiKind::Bitmap)); });
}

} // namespace pf

using pf::GdiKind;
using pf::GdiObject;

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD) {
    pf::Layout l;
    if (!pf::layoutOf(info, usage, true, &l)) return nullptr;
    auto dib = std::make_unique<pf::DibSection>();
    dib->width = l.width;
    dib->height = l.height;
    dib->bottomUp = l.bottomUp;
    dib->bitCount = l.bitCount;
    dib->rowBytes = l.rowBytes;
    dib->colors = l.colors;
    auto obj = std::make_unique<GdiObject>();
    obj->kind = GdiKind::Bitmap;
    obj->surface = pf::newSurface(l.width, l.height, 0);
    // Only this layout matches the surface exactly: top-down rows of 32-bit pixels with no gap
    // between them. The program's pointer can then lead straight to the surface, and loadDib and
    // storeDib have no work.
    if (l.bitCount == 32 && !l.bottomUp && pf::surfaceStride(obj->surface) == l.width) {
        dib->direct = true;
        dib->bits = reinterpret_cast<uint8_t*>(pf::surfacePixels(obj->surface));
    } else {
        // The program receives a pointer into this vector, so it must not be resized while the
        // bitmap lives.
        dib->memory.assign(size_t(l.rowBytes) * size_t(l.height), 0);
        dib->bits = dib->memory.data();
    }
    if (bits) *bits = dib->bits;
    obj->dib = std::move(dib);
    // Needs obj->dib in place. The zeroed bits of an indexed section all mean table entry 0, which
    // need not be black, so the surface has to be decoded even now.
    pf::loadDib(obj.get());
    return pf::addObject(std::move(obj));
}

// Works in three ways: without bits and with biBitCount 0 it describes the bitmap in the header,
// without bits but with a depth it fills in the table and image size, and with bits it also
// converts the scan lines.
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage) {
    GdiObject* bm = pf::findObject(bitmap, GdiKind::Bitmap);
    if (!pf::findDC(hdc) || !bm || !info || usage != DIB_RGB_COLORS) return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER)) return 0;
    int width = cairo_image_surface_get_width(bm->surface), height = cairo_image_surface_get_height(bm->surface);
    int ownDepth = bm->dib ? bm->dib->bitCount : bm->mono ? 1 : 32;
    if (!bits && h.biBitCount == 0) {
        h.biWidth = width;
        h.biHeight = bm->dib && !bm->dib->bottomUp ? -height : height;
        h.biPlanes = 1;
        h.biBitCount = WORD(ownDepth);
        h.biCompression = BI_RGB;
        h.biSizeImage = DWORD(pf::rowBytesOf(width, ownDepth)) * DWORD(height);
        h.biClrUsed = h.biClrImportant = 0;
        return 1;
    }
    pf::Layout l;
    // The table is not read because here it is output: the caller's memory after the header may
    // still be uninitialised.
    if (!pf::layoutOf(info, usage, false, &l)) return 0;
    // A bitmap read at its own indexed depth keeps its own table; other reads
    // get the standard one for the depth.
    if (l.bitCount <= 8) {
        l.colors = bm->dib && bm->dib->bitCount == l.bitCount ? bm->dib->colors : pf::defaultTable(l.bitCount);
        // The caller must leave room after the header for the entries written, up to 256 at 8
        // bits, even when no bits are asked for.
        auto* table = reinterpret_cast<RGBQUAD*>(reinterpret_cast<uint8_t*>(info) + h.biSize);
        std::copy(l.colors.begin(), l.colors.end(), table);
        // Zero stands for a full table, the same convention layoutOf reads.
        h.biClrUsed = l.colors.size() == (size_t(1) << l.bitCount) ? 0 : DWORD(l.colors.size());
    }
    h.biSizeImage = DWORD(l.rowBytes) * DWORD(l.height);
    if (!bits) return 1;
    int first = 0, count = 0;
    if (!pf::scanRange(l, start, lines, &first, &count)) return 0;
    // Picks up what the program wrote into a section's bits, since the conversion below reads the
    // surface.
    pf::loadDib(bm);
    cairo_surface_flush(bm->surface);
    const uint32_t* px = pf::surfacePixels(bm->surface);
    int stride = pf::surfaceStride(bm->surface);
    // Equal depths share the table, so indexes are copied as they are. Searching by colour would
    // merge entries of the same colour. A direct section is 32 bits deep and never gets here, so
    // `memory` is filled.
    bool sameIndexes = bm->dib && bm->dib->bitCount == l.bitCount && l.bitCount <= 8;
    pf::Layout own = bm->dib ? pf::layoutOfSection(*bm->dib) : pf::Layout{};
    pf::Nearest nearest(l.colors);
    auto* out = static_cast<uint8_t*>(bits);
    for (int k = 0; k < count; ++k) {
        int y = l.rowOfScan(first + k);
        uint8_t* row = out + size_t(k) * size_t(l.rowBytes);
        // Clears the padding and any pixels to the right of the bitmap when the requested width is
        // larger.
        std::memset(row, 0, size_t(l.rowBytes));
        // The requested image may be taller than the bitmap; such rows stay zero but still count
        // in the result.
        if (y >= height) continue;
        const uint8_t* ownRow = sameIndexes ? own.row(bm->dib->memory.data(), y) : nullptr;
        for (int x = 0; x < l.width && x < width; ++x) {
            if (ownRow) pf::setIndex(row, x, l.bitCount, pf::indexAt(ownRow, x, l.bitCount));
            else pf::setPixel(row, x, l, px[y * stride + x] & 0xFFFFFF, nearest);
        }
    }
    return count;
}

int SetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
    GdiObject* bm = pf::findObject(bitmap, GdiKind::Bitmap);
    pf::Layout l;
    if (!bm || !bits || !pf::layoutOf(info, usage, true, &l)) return 0;
    int first = 0, count = 0;
    if (!pf::scanRange(l, start, lines, &first, &count)) return 0;
    int width = cairo_image_surface_get_width(bm->surface), height = cairo_image_surface_get_height(bm->surface);
    // storeDib at the end writes back the whole surface, so it must first hold the current bits;
    // otherwise rows outside the range would lose what the program wrote directly.
    pf::loadDib(bm);
    cairo_surface_flush(bm->surface);
    uint32_t* px = pf::surfacePixels(bm->surface);
    int stride = pf::surfaceStride(bm->surface);
    const auto* in = static_cast<const uint8_t*>(bits);
    for (int k = 0; k < count; ++k) {
        int y = l.rowOfScan(first + k);
        if (y >= height) continue;
        const uint8_t* row = in + size_t(k) * size_t(l.rowBytes);
        for (int x = 0; x < l.width && x < width; ++x) {
            uint32_t p = pf::pixelAt(row, x, l);
            // A monochrome bitmap keeps black and white only.
            if (bm->mono) p = ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) >= 3 * 128 ? 0xFFFFFF : 0;
            // On a monochrome bitmap, grey 128 sums to 384 and arrives here as white, grey 127
            // sums to 381 and arrives as black.
            px[y * stride + x] = p;
        }
    }
    cairo_surface_mark_dirty(bm->surface);
    pf::storeDib(bm);
    return count;
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage) {
    // The size comes from `header` alone; `info` describes only the bits and is checked by
    // SetDIBits.
    if (!header || header->biWidth <= 0 || header->biHeight == 0 || header->biWidth > pf::maxSide ||
        header->biHeight > pf::maxSide || header->biHeight < -pf::maxSide)
        return nullptr;
    int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    // Without a DC the screen's is borrowed just long enough to create the bitmap.
    HDC screen = hdc ? nullptr : GetDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(hdc ? hdc : screen, header->biWidth, height);
    if (screen) ReleaseDC(nullptr, screen);
    if (!bm || !(init & CBM_INIT)) return bm;
    // Zero lines set means the bits or their description were refused; the new bitmap is deleted
    // so that it does not leak.
    if (SetDIBits(hdc, bm, 0, UINT(height), bits, info, usage) == 0) {
        DeleteObject(bm);
        return nullptr;
    }
    return bm;
}

int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD w, DWORD h, int xSrc, int ySrc, UINT startScan, UINT lines,
                      const void* bits, const BITMAPINFO* info, UINT usage) {
    pf::DC* dc = pf::findDC(hdc);
    pf::Layout l;
    if (!dc || !bits || !pf::layoutOf(info, usage, true, &l)) return 0;
    // Bounds the unsigned sizes before they are converted to int and added to coordinates.
    if (w > UINT(pf::maxSide) || h > UINT(pf::maxSide)) return 0;
    int first = 0, count = 0;
    if (!pf::scanRange(l, startScan, lines, &first, &count)) return 0;
    pf::journalCall(dc, "SetDIBitsToDevice", [&] {
        return pf::journalRect(RECT{x, y, x + int(w), y + int(h)}) + " from " + std::to_string(xSrc) + "," +
               std::to_string(ySrc);
    });
    // The rows the bits hold, as image rows from the top.
    int rowFrom = l.bottomUp ? l.height - first - count : first, rowTo = rowFrom + count;
    int top = l.bottomUp ? l.height - ySrc - int(h) : ySrc;
    // Only the part of the source rectangle within those rows is drawn, one to one.
    int from = std::max(top, rowFrom), to = std::min(top + int(h), rowTo);
    // The answer is the number of scan lines the bits supplied, even when none of them falls
    // within the source rectangle.
    if (to <= from) return count;
    // Rows cut off at the top move the destination down by the same number, so a picture sent in
    // bands lands in its proper place.
    pf::drawBits(dc, hdc, x, y + (from - top), int(w), to - from, xSrc, from, int(w), to - from, bits, l, rowFrom, rowTo,
                 SRCCOPY);
    return count;
}

int StretchDIBits(HDC hdc, int x, int y, int w, int h, int xSrc, int ySrc, int wSrc, int hSrc, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop) {
    pf::DC* dc = pf::findDC(hdc);
    pf::Layout l;
    // Zero sizes are refused, negative ones are passed on to StretchBlt.
    if (!dc || !bits || !pf::layoutOf(info, usage, true, &l) || w == 0 || h == 0 || wSrc == 0 || hSrc == 0) return 0;
    pf::journalCall(dc, "StretchDIBits", [&] {
        return pf::journalRect(RECT{x, y, x + w, y + h}) + " from " +
               pf::journalRect(RECT{xSrc, ySrc, xSrc + wSrc, ySrc + hSrc}) + " " + std::to_string(rop);
    });
    // Converts ySrc to a row from the top, as in SetDIBitsToDevice. Here all rows of the image
    // must be present in `bits`.
    int top = l.bottomUp ? l.height - ySrc - hSrc : ySrc;
    if (!pf::drawBits(dc, hdc, x, y, w, h, xSrc, top, wSrc, hSrc, bits, l, 0, l.height, rop)) return 0;
    // Counts the scan lines of the whole image, not those within the source rectangle.
    return l.height;
}

// Reads the table of the section selected into the DC. A section of 24 or 32 bits has an empty
// table, so any start is out of range and the answer is 0.
UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colors) {
    pf::DC* dc = pf::findDC(hdc);
    GdiObject* bm = dc ? pf::findObject(dc->st.bitmap, GdiKind::Bitmap) : nullptr;
    if (!bm || !bm->dib || !colors || start >= bm->dib->colors.size()) return 0;
    // With 256 entries, a start of 250 and a count of 10, only 6 are copied.
    UINT n = std::min<UINT>(count, UINT(bm->dib->colors.size()) - start);
    std::copy_n(bm->dib->colors.begin() + start, n, colors);
    return n;
}

// Replaces existing entries and cannot lengthen the table. The bits keep their indexes; the
// surface takes on the new colours when loadDib next decodes them.
UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colors) {
    pf::DC* dc = pf::findDC(hdc);
    GdiObject* bm = dc ? pf::findObject(dc->st.bitmap, GdiKind::Bitmap) : nullptr;
    if (!bm || !bm->dib || !colors || start >= bm->dib->colors.size()) return 0;
    UINT n = std::min<UINT>(count, UINT(bm->dib->colors.size()) - start);
    std::copy_n(colors, n, bm->dib->colors.begin() + start);
    return n;
}

BITMAPINFO pfTopDown32Info(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // Negative for top-down rows, the order in which CreateDIBSection can let the bits and the
    // surface share memory. Compression and colour count stay zero from the initialisation,
    // meaning plain uncompressed pixels.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    return info;
}
