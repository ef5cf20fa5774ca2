/*
 * Symbol bitmaps: the per-graph cache, the numbered names and the drawing of a
 * symbol on colour, monochrome and printing devices (symbol_bitmap.h).
 */
#include "graph/engine/symbol_bitmap.h"

#include <cstring>
#include <vector>

#include "base/message_lookup.h"
#include "graph/engine/engine_state.h"
#include "graph/engine/string_holder.h"
#include "platform/dib.h"
#include "platform/resources.h"

namespace {

// Loads bitmaps from the engine's module once per name, counts their users and paints them centred
// on a point. Load and Release must be paired: an entry leaves the list and its bitmap is deleted
// when the count reaches 0, while Destroy frees what is left whatever its count. Drawing takes one
// of four paths, chosen by the bit depths of bitmap and target and by the kind of reference
// device, and puts the target's text and background colours back at the end.
bool sameName(const char16_t* a, const char16_t* b) {
    for (;; ++a, ++b) {
        char16_t x = *a >= 'a' && *a <= 'z' ? char16_t(*a - 32) : *a;
        char16_t y = *b >= 'a' && *b <= 'z' ? char16_t(*b - 32) : *b;
        if (x != y) return false;
        if (!x) return true;
    }
}

// The two passes that paint a one-bit source: its black pixels take the colour,
// its white ones leave the target as it was.
void paintMask(HDC target, int x, int y, int w, int h, HDC source, int sw, int sh, COLORREF colour) {
    SetTextColor(target, 0x000000);
    SetBkColor(target, 0xFFFFFF);
    // GDI shows the 0 bits of a one-bit source in the target's text colour and the 1 bits in its
    // background colour. The AND therefore clears the symbol's pixels and leaves the rest alone.
    StretchBlt(target, x, y, w, h, source, 0, 0, sw, sh, SRCAND);
    SetTextColor(target, colour);
    SetBkColor(target, 0x000000);
    // The cleared pixels take the colour by OR, the others are ORed with 0. Without the first pass
    // the old target bits would mix into the colour.
    StretchBlt(target, x, y, w, h, source, 0, 0, sw, sh, SRCPAINT);
}

}  // namespace

void BGRSymbolCache::Destroy(int flag) {
    while (symbols) {
        BGRSymbolBitmap* s = symbols;
        symbols = s->next;
        if (s->bitmap) DeleteObject(s->bitmap);
        Free(s->name);
        Free(s);
    }
    BGRObject::Destroy(flag);
}

BGRSymbolBitmap* BGRSymbolCache::Load(const char16_t* name) {
    if (!name || !*name) return nullptr;
    for (BGRSymbolBitmap* s = symbols; s; s = s->next)
        if (sameName(s->name, name)) {
            ++s->count;
            return s;
        }
    auto bitmap = static_cast<HBITMAP>(LoadImageW(bgrEngine().module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap) return nullptr;
    BGRSymbolBitmap* s = nullptr;
    try {
        s = static_cast<BGRSymbolBitmap*>(Alloc(sizeof(BGRSymbolBitmap)));
        s->name = zvshrPoolStrDup(heap, name, group);
    } catch (...) {
        // The entry is not linked yet, so nothing else would free it or the bitmap.
        Free(s);
        DeleteObject(bitmap);
        throw;
    }
    s->bitmap = bitmap;
    GetObjectW(bitmap, sizeof(BITMAP), &s->description);
    s->count = 1;
    s->next = symbols;
    symbols = s;
    return s;
}

void BGRSymbolCache::Release(BGRSymbolBitmap* symbol) {
    if (!symbol || --symbol->count > 0) return;
    // Walking by the address of the link removes the first entry in the same way as a later one.
    for (BGRSymbolBitmap** link = &symbols; *link; link = &(*link)->next)
        if (*link == symbol) {
            *link = symbol->next;
            break;
        }
    if (symbol->bitmap) DeleteObject(symbol->bitmap);
    Free(symbol->name);
    Free(symbol);
}

bool BGRSymbolName(int32_t n, char16_t* out) {
    out[0] = 0;
    if (n < 0 || n >= 14) return false;
    return tfLoadString(int16_t(2500 + n), out, 64) > 0;
}

int32_t BGRDrawSymbol(const BGRSymbolBitmap* symbol, HDC reference, HDC target, int32_t x, int32_t y,
                      int32_t width, int32_t height, int32_t colour) {
    if (!symbol || !symbol->bitmap) return 0;
    const COLORREF rgb = colour == -1 ? GetTextColor(reference) : COLORREF(colour) & 0xFFFFFF;
    const BITMAP& bm = symbol->description;
    // Width 9 at x 100 starts at 96, so the symbol covers 96 to 104.
    const int left = x - width / 2, top = y - height / 2;
    const COLORREF oldText = GetTextColor(target), oldBack = GetBkColor(target);
    const int targetBits = GetDeviceCaps(target, BITSPIXEL) * GetDeviceCaps(target, PLANES);
    const int sourceBits = bm.bmBitsPixel * bm.bmPlanes;
    HDC source = CreateCompatibleDC(reference);
    HGDIOBJ oldSource = SelectObject(source, symbol->bitmap);
    if (sourceBits == 1 && targetBits == 1) {
        // A monochrome target can show no colour: the black pixels are cleared and `colour` has no
        // effect.
        SetTextColor(target, 0x000000);
        SetBkColor(target, 0xFFFFFF);
        StretchBlt(target, left, top, width, height, source, 0, 0, bm.bmWidth, bm.bmHeight, SRCAND);
    } else if (sourceBits == 1) {
        paintMask(target, left, top, width, height, source, bm.bmWidth, bm.bmHeight, rgb);
    } else if (GetDeviceCaps(reference, TECHNOLOGY) & 1) {
        // Screens come here (DT_RASDISPLAY is 1), raster printers (DT_RASPRINTER is 2) do not.
        HDC mono = CreateCompatibleDC(reference);
        HBITMAP monoBitmap = CreateBitmap(bm.bmWidth, bm.bmHeight, 1, 1, nullptr);
        HGDIOBJ oldMono = SelectObject(mono, monoBitmap);
        SetTextColor(source, 0x000000);
        SetBkColor(source, 0xFFFFFF);
        // Going from colour to one bit, GDI turns pixels of the source's background colour white
        // and the others black, so whatever is not pure white joins the mask.
        BitBlt(mono, 0, 0, bm.bmWidth, bm.bmHeight, source, 0, 0, SRCCOPY);
        paintMask(target, left, top, width, height, mono, bm.bmWidth, bm.bmHeight, rgb);
        SelectObject(mono, oldMono);
        DeleteObject(monoBitmap);
        DeleteDC(mono);
    } else {
        // A 4-bit bitmap has 16 palette entries; above 8 bits there is no palette and the bitmap
        // keeps its own colours.
        const int entries = sourceBits <= 8 ? 1 << sourceBits : 0;
        std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + size_t(entries) * sizeof(RGBQUAD));
        auto* header = reinterpret_cast<BITMAPINFO*>(info.data());
        header->bmiHeader.biSize = 40;
        header->bmiHeader.biWidth = bm.bmWidth;
        header->bmiHeader.biHeight = bm.bmHeight;
        header->bmiHeader.biPlanes = 1;
        header->bmiHeader.biBitCount = WORD(sourceBits);
        header->bmiHeader.biCompression = BI_RGB;
        header->bmiHeader.biSizeImage = DWORD(bm.bmWidthBytes * bm.bmHeight);
        if (entries) {
            GetDIBColorTable(source, 0, UINT(entries), header->bmiColors);
            // Only palette entry 0 takes the symbol's colour. A COLORREF has red in its low byte
            // and RGBQUAD starts with blue: 0x0000FF becomes {0, 0, 255, 0}.
            header->bmiColors[0] = RGBQUAD{BYTE(rgb >> 16), BYTE(rgb >> 8), BYTE(rgb), 0};
        }
        StretchDIBits(target, left, top, width, height, 0, 0, bm.bmWidth, bm.bmHeight, bm.bmBits, header,
                      DIB_RGB_COLORS, SRCCOPY);
    }
    // The cached bitmap must leave this context, as a bitmap can be selected into only one at a
    // time.
    SelectObject(source, oldSource);
    DeleteDC(source);
    SetTextColor(target, oldText);
    SetBkColor(target, oldBack);
    return 0;
}
