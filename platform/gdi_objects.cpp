/*
 * GDI objects: pens, brushes, fonts, bitmaps and regions behind handles, the
 * stock objects, selection into DCs and deletion; see gdi.h.
 */
#include <cstring>
#include <unordered_map>

#include "platform/metafile_recorder.h"
#include "platform/gdi_store.h"
#include "platform/journal.h"
#include "platform/last_error.h"
#include "platform/raster.h"
#include "platform/region.h"

namespace pf {
namespace {

// Owns each object in `table`, keyed by its handle's numeric value; raw pointers handed out
// elsewhere stay good until `erase`, since a rehash moves the unique_ptrs and not the objects.
// `live` is kept by the callers, not by `erase`.
struct Objects {
    std::unordered_map<uintptr_t, std::unique_ptr<GdiObject>> table;
    // Identifiers go up by 4 from here, so the low two bits of a handle are zero and `slotOf`
    // shifts them away.
    uintptr_t nextId = 0x200000;
    int live = 0;
    HGDIOBJ stock[20] = {};
    // The latest look-ups by handle: drawing asks for the same few pens, brushes
    // and fonts call after call. Handles are never given out twice, so an entry
    // holds until its object is erased.
    struct Recent {
        uintptr_t id = 0;
        GdiObject* object = nullptr;
    };
    Recent recent[64];
    // Consecutive handles take consecutive slots and wrap after 64: 0x200000 gives slot 0,
    // 0x200004 slot 1 and 0x200100 slot 0 again.
    static size_t slotOf(uintptr_t id) { return (id >> 2) % 64; }

    // Tries the handle's one slot first, then the table, and a table hit replaces whatever the
    // slot held. A failed look-up is not remembered. The test of `r.object` keeps a null handle
    // from matching an empty slot, whose id is also 0.
    GdiObject* find(uintptr_t id) {
        Recent& r = recent[slotOf(id)];
        if (r.id == id && r.object) return r.object;
        auto it = table.find(id);
        if (it == table.end()) return nullptr;
        r = Recent{id, it->second.get()};
        return r.object;
    }
    void erase(uintptr_t id) {
        // The slot must be emptied before the object dies, or `find` would go on answering a
        // dangling pointer. It is left alone when another handle that shares it has taken it over.
        if (recent[slotOf(id)].id == id) recent[slotOf(id)] = Recent{};
        table.erase(id);
    }
};

Objects& objects() {
    static Objects o;
    return o;
}

// Marks an object so that DeleteObject leaves it in place, and takes back the count that
// `addObject` added, which keeps it out of `pfLiveGdiObjectCount`.
HGDIOBJ makeStock(std::unique_ptr<GdiObject> obj) {
    obj->stock = true;
    HGDIOBJ h = addObject(std::move(obj));
    objects().live--;
    return h;
}

std::unique_ptr<GdiObject> brushObject(UINT style, COLORREF color, int hatch) {
    auto b = std::make_unique<GdiObject>();
    b->kind = GdiKind::Brush;
    b->brushStyle = style;
    b->color = color & 0xFFFFFF;
    b->hatch = hatch;
    return b;
}

// Only the low four style bits count, and values above PS_INSIDEFRAME turn solid. For example,
// style 0x10002 with width 5 becomes PS_DOT with width 1, while PS_SOLID with width 0 gets width
// 1.
std::unique_ptr<GdiObject> penObject(int style, int width, COLORREF color) {
    auto p = std::make_unique<GdiObject>();
    p->kind = GdiKind::Pen;
    p->penStyle = style & PS_STYLE_MASK;
    if (p->penStyle > PS_INSIDEFRAME) p->penStyle = PS_SOLID;
    p->penWidth = width < 1 ? 1 : width;
    // Styled pens are cosmetic: one pixel wide whatever was asked.
    if (p->penStyle >= PS_DASH && p->penStyle <= PS_DASHDOTDOT) p->penWidth = 1;
    p->color = color & 0xFFFFFF;
    return p;
}

std::unique_ptr<GdiObject> fontObject(const char16_t* face, int height, int weight, BYTE pitch) {
    auto f = std::make_unique<GdiObject>();
    f->kind = GdiKind::Font;
    f->logFont.lfHeight = height;
    f->logFont.lfWeight = weight;
    f->logFont.lfPitchAndFamily = pitch;
    // Copies at most LF_FACESIZE - 1 characters, so a long name is cut and the last element is
    // never written.
    for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) f->logFont.lfFaceName[i] = face[i];
    return f;
}

// `mono` is only a flag beside the surface: the pixels are 32-bit words either way, as
// CreateBitmap and CreatePatternBrush rely on.
std::unique_ptr<GdiObject> bitmapObject(int width, int height, bool mono, uint32_t fill) {
    auto b = std::make_unique<GdiObject>();
    b->kind = GdiKind::Bitmap;
    b->surface = newSurface(width, height, fill);
    b->mono = mono;
    return b;
}

// Fills the slots by their public index. Indices 9 and 15 have no object and stay null, so
// GetStockObject answers null for them.
void makeStockObjects() {
    HGDIOBJ* s = objects().stock;
    s[WHITE_BRUSH] = makeStock(brushObject(BS_SOLID, RGB(255, 255, 255), 0));
    s[LTGRAY_BRUSH] = makeStock(brushObject(BS_SOLID, RGB(192, 192, 192), 0));
    s[GRAY_BRUSH] = makeStock(brushObject(BS_SOLID, RGB(128, 128, 128), 0));
    s[DKGRAY_BRUSH] = makeStock(brushObject(BS_SOLID, RGB(64, 64, 64), 0));
    s[BLACK_BRUSH] = makeStock(brushObject(BS_SOLID, 0, 0));
    s[NULL_BRUSH] = makeStock(brushObject(BS_NULL, 0, 0));
    s[WHITE_PEN] = makeStock(penObject(PS_SOLID, 1, RGB(255, 255, 255)));
    s[BLACK_PEN] = makeStock(penObject(PS_SOLID, 1, 0));
    s[NULL_PEN] = makeStock(penObject(PS_NULL, 1, 0));
    s[OEM_FIXED_FONT] = makeStock(fontObject(u"Courier New", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN));
    s[ANSI_FIXED_FONT] = makeStock(fontObject(u"Courier New", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN));
    s[ANSI_VAR_FONT] = makeStock(fontObject(u"MS Sans Serif", 13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS));
    s[SYSTEM_FONT] = makeStock(fontObject(u"System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS));
    s[DEVICE_DEFAULT_FONT] = makeStock(fontObject(u"System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS));
    s[SYSTEM_FIXED_FONT] = makeStock(fontObject(u"Courier New", 16, FW_NORMAL, FIXED_PITCH | FF_MODERN));
    // A negative height asks for an em of that many pixels, here 11; the positive heights above
    // are cell heights, ascent plus descent, from which FontFace works out the em.
    s[DEFAULT_GUI_FONT] = makeStock(fontObject(u"MS Shell Dlg", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS));
    s[DC_BRUSH] = makeStock(brushObject(BS_SOLID, RGB(255, 255, 255), 0));
    s[DC_PEN] = makeStock(penObject(PS_SOLID, 1, 0));
}

// The stock set is made on the first request, whatever the index. The white brush's slot serves as
// the sign that this has happened, so makeStockObjects must always fill it.
HGDIOBJ stockObject(int index) {
    if (!objects().stock[WHITE_BRUSH]) makeStockObjects();
    if (index < 0 || index >= 20) return nullptr;
    return objects().stock[index];
}

} // namespace

// Runs when the table entry is erased and gives up the object's reference to its surface. A
// brush's `pattern` is a handle to a separate entry, which DeleteObject has to erase itself.
GdiObject::~GdiObject() {
    if (surface) cairo_surface_destroy(surface);
}

GdiObject* findObject(HGDIOBJ h) { return objects().find(reinterpret_cast<uintptr_t>(h)); }

GdiObject* findObject(HGDIOBJ h, GdiKind kind) {
    GdiObject* o = findObject(h);
    return o && o->kind == kind ? o : nullptr;
}

// Takes ownership and answers the new handle. Each object is counted as live here; callers adding
// one that should not count must lower `live` afterwards.
HGDIOBJ addObject(std::unique_ptr<GdiObject> obj) {
    uintptr_t id = objects().nextId;
    objects().nextId += 4;
    objects().table.emplace(id, std::move(obj));
    objects().live++;
    return reinterpret_cast<HGDIOBJ>(id);
}

// Each call adds a new brush that DeleteObject will not remove.
HBRUSH makeStockBrush(COLORREF color) { return makeStock(brushObject(BS_SOLID, color, 0)); }

// Gives a DC its first objects and counts each selection. It overwrites the handles without
// releasing earlier ones, so it suits only a DC that holds none yet.
void selectDefaults(DC* dc) {
    dc->st.pen = stockObject(BLACK_PEN);
    dc->st.brush = stockObject(WHITE_BRUSH);
    dc->st.font = stockObject(SYSTEM_FONT);
    for (HGDIOBJ h : {dc->st.pen, dc->st.brush, dc->st.font}) findObject(h)->selections++;
    if (dc->kind == DC::Memory) {
        auto bm = bitmapObject(1, 1, true, 0);
        bm->stock = true;
        dc->st.bitmap = makeStock(std::move(bm));
        // Remembered apart from the selected bitmap, because SelectObject may replace that one
        // while this must still be found when the DC goes.
        dc->ownBitmap = dc->st.bitmap;
        findObject(dc->st.bitmap)->selections++;
    }
}

// Undoes the selection counts of a DC, with every saved state counted as a holder of its own, so
// saving has to raise the counts for the balance to hold. The DC's own bitmap is erased directly:
// DeleteObject would keep it as stock, and it was never in `live`.
void releaseSelections(DC* dc) {
    auto drop = [](HGDIOBJ h) {
        // A null handle, such as the bitmap of a DC that has none, finds no object and is skipped.
        if (GdiObject* o = findObject(h)) o->selections--;
    };
    drop(dc->st.pen);
    drop(dc->st.brush);
    drop(dc->st.font);
    drop(dc->st.bitmap);
    for (DCState& s : dc->saved) {
        drop(s.pen);
        drop(s.brush);
        drop(s.font);
        drop(s.bitmap);
    }
    // A memory DC's own 1 x 1 bitmap goes with it.
    if (dc->ownBitmap) objects().erase(reinterpret_cast<uintptr_t>(dc->ownBitmap));
    dc->ownBitmap = nullptr;
}

} // namespace pf

using pf::GdiKind;
using pf::GdiObject;

HGDIOBJ GetStockObject(int index) { return pf::stockObject(index); }

// The object's kind picks the slot in the DC's state, and the handle found there is the answer.
// Unknown handles set the last error; a bitmap refused for its DC or for being in use elsewhere
// answers null without setting it.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj) {
    pf::DC* dc = pf::findDC(hdc);
    GdiObject* o = pf::findObject(obj);
    if (!dc || !o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    HGDIOBJ* slot = nullptr;
    switch (o->kind) {
    case GdiKind::Pen: slot = &dc->st.pen; break;
    case GdiKind::Brush: slot = &dc->st.brush; break;
    case GdiKind::Font: slot = &dc->st.font; break;
    case GdiKind::Bitmap:
        if (dc->kind != pf::DC::Memory) return nullptr;
        // A bitmap is in one memory DC at a time.
        if (o->selections > 0 && obj != dc->st.bitmap) return nullptr;
        slot = &dc->st.bitmap;
        break;
    case GdiKind::Region: {
        // A region takes no slot and no selection count here; the integer result of SelectClipRgn
        // travels back in the handle's type.
        int kind = SelectClipRgn(hdc, obj);
        return reinterpret_cast<HGDIOBJ>(intptr_t(kind));
    }
    }
    HGDIOBJ old = *slot;
    if (old == obj) return old;
    // The counts decide what DeleteObject may remove. When pen A, selected once, gives way to an
    // unselected pen B, A drops to 0 and can be deleted, while B rises to 1 and cannot.
    if (GdiObject* prev = pf::findObject(old)) prev->selections--;
    *slot = obj;
    o->selections++;
    return old;
}

BOOL DeleteObject(HGDIOBJ obj) {
    GdiObject* o = pf::findObject(obj);
    if (!o) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Stock objects report success yet stay in the table, so callers may pass one without harm to
    // later users.
    if (o->stock) return TRUE;
    // Selections held by saved DC states count too, so an object can be refused although no DC has
    // it as its current one.
    if (o->selections > 0) return FALSE;
    // Read before the erase, which destroys `o`.
    HBITMAP pattern = o->pattern;
    pf::objects().erase(reinterpret_cast<uintptr_t>(obj));
    pf::objects().live--;
    // A pattern brush's private bitmap was never counted as live.
    if (pattern) pf::objects().erase(reinterpret_cast<uintptr_t>(pattern));
    return TRUE;
}

// With a null `out` the answer is the size needed. Pens, brushes and bitmaps are copied whole or,
// when the buffer is too small, not at all.
int GetObjectW(HGDIOBJ obj, int size, void* out) {
    GdiObject* o = pf::findObject(obj);
    if (!o) return 0;
    switch (o->kind) {
    case GdiKind::Pen: {
        LOGPEN lp{UINT(o->penStyle), POINT{o->penWidth, 0}, o->color};
        if (!out) return sizeof lp;
        if (size < int(sizeof lp)) return 0;
        std::memcpy(out, &lp, sizeof lp);
        return sizeof lp;
    }
    case GdiKind::Brush: {
        LOGBRUSH lb{o->brushStyle, o->color, ULONG_PTR(o->hatch)};
        if (!out) return sizeof lb;
        if (size < int(sizeof lb)) return 0;
        std::memcpy(out, &lb, sizeof lb);
        return sizeof lb;
    }
    case GdiKind::Font: {
        if (!out) return sizeof(LOGFONTW);
        // Unlike the other kinds, a font is cut to the caller's size, and the answer is the number
        // of bytes copied.
        int n = std::min<int>(size, sizeof(LOGFONTW));
        std::memcpy(out, &o->logFont, size_t(n));
        return n;
    }
    case GdiKind::Bitmap: {
        BITMAP bm{0, cairo_image_surface_get_width(o->surface), cairo_image_surface_get_height(o->surface), 0,
                  1, WORD(o->mono ? 1 : 32), nullptr};
        // Monochrome rows are padded to 16 bits: a width of 16 gives 2 bytes and a width of 17
        // gives 4.
        bm.bmWidthBytes = o->mono ? ((bm.bmWidth + 15) / 16) * 2 : bm.bmWidth * 4;
        // A DIB reports its own row size, depth and bits; for other bitmaps `bmBits` stays null.
        if (o->dib) {
            bm.bmWidthBytes = o->dib->rowBytes;
            bm.bmBitsPixel = WORD(o->dib->bitCount);
            bm.bmBits = o->dib->bits;
        }
        if (!out) return sizeof bm;
        if (size < int(sizeof bm)) return 0;
        std::memcpy(out, &bm, sizeof bm);
        return sizeof bm;
    }
    case GdiKind::Region: return 0;
    }
    return 0;
}

// DC handles are tried first, since they are looked up apart from the object table.
DWORD GetObjectType(HGDIOBJ obj) {
    if (pf::DC* dc = pf::findDC(reinterpret_cast<HDC>(obj))) {
        if (dc->kind == pf::DC::Metafile) return pf::metaWindows(dc) ? OBJ_METADC : OBJ_ENHMETADC;
        return dc->kind == pf::DC::Memory ? OBJ_MEMDC : OBJ_DC;
    }
    GdiObject* o = pf::findObject(obj);
    if (!o) return 0;
    switch (o->kind) {
    case GdiKind::Pen: return OBJ_PEN;
    case GdiKind::Brush: return OBJ_BRUSH;
    case GdiKind::Font: return OBJ_FONT;
    case GdiKind::Bitmap: return OBJ_BITMAP;
    case GdiKind::Region: return OBJ_REGION;
    }
    return 0;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
    pf::DC* dc = pf::findDC(hdc);
    if (!dc) return nullptr;
    switch (type) {
    case OBJ_PEN: return dc->st.pen;
    case OBJ_BRUSH: return dc->st.brush;
    case OBJ_FONT: return dc->st.font;
    case OBJ_BITMAP: return dc->st.bitmap;
    default: return nullptr;
    }
}

HPEN CreatePen(int style, int width, COLORREF color) { return pf::addObject(pf::penObject(style, width, color)); }

HPEN CreatePenIndirect(const LOGPEN* lp) {
    // Only the x part of the width is used.
    return lp ? CreatePen(int(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color) { return pf::addObject(pf::brushObject(BS_SOLID, color, 0)); }

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
    return pf::addObject(pf::brushObject(BS_HATCHED, color, hatch));
}

// The brush gets a private copy of the pixels, so the caller may redraw or delete the source
// bitmap afterwards.
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    GdiObject* src = pf::findObject(bitmap, GdiKind::Bitmap);
    if (!src) return nullptr;
    int w = cairo_image_surface_get_width(src->surface), h = cairo_image_surface_get_height(src->surface);
    pf::loadDib(src);
    auto copy = pf::bitmapObject(w, h, src->mono, 0);
    // cairo must finish pending drawing before the pixels are read directly, and must be told once
    // the copy's have been written. The stride counts pixels, not bytes, hence the separate factor
    // of 4 in the copy length.
    cairo_surface_flush(src->surface);
    for (int y = 0; y < h; ++y)
        std::memcpy(pf::surfacePixels(copy->surface) + y * pf::surfaceStride(copy->surface),
                    pf::surfacePixels(src->surface) + y * pf::surfaceStride(src->surface), size_t(w) * 4);
    cairo_surface_mark_dirty(copy->surface);
    auto b = pf::brushObject(BS_PATTERN, 0, 0);
    b->pattern = pf::addObject(std::move(copy));
    pf::objects().live--;  // the copy lives and dies with the brush
    return pf::addObject(std::move(b));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
    if (!lb) return nullptr;
    switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    case BS_NULL: return pf::addObject(pf::brushObject(BS_NULL, 0, 0));
    case BS_HATCHED: return CreateHatchBrush(int(lb->lbHatch), lb->lbColor);
    // `lbHatch` has two meanings: a hatch index for BS_HATCHED, a bitmap handle for BS_PATTERN.
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
    default: return nullptr;
    }
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    pf::DC* dc = pf::findDC(hdc);
    if (!dc || width < 0 || height < 0) return nullptr;
    bool mono = false;
    // A memory DC passes on the depth of its selected bitmap. A new one still holds its 1 x 1
    // monochrome bitmap, so asking it gives a monochrome result; ask the window's DC for a colour
    // one.
    if (dc->kind == pf::DC::Memory) {
        GdiObject* bm = pf::findObject(dc->st.bitmap, GdiKind::Bitmap);
        mono = bm && bm->mono;
    }
    return pf::addObject(pf::bitmapObject(width, height, mono, 0));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (width < 0 || height < 0 || planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) return nullptr;
    bool mono = bitsPerPixel == 1;
    auto obj = pf::bitmapObject(width, height, mono, 0);
    // Without `bits` the pixels keep the zero fill.
    if (bits) {
        uint32_t* px = pf::surfacePixels(obj->surface);
        int stride = pf::surfaceStride(obj->surface);
        const auto* src = static_cast<const uint8_t*>(bits);
        int rowBytes = mono ? ((width + 15) / 16) * 2 : width * 4;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const uint8_t* row = src + size_t(y) * size_t(rowBytes);
                uint32_t v;
                // The leftmost pixel is the highest bit, and a set bit is white: x = 10 reads byte
                // 1 with mask 0x20. Colour pixels are stored blue first and the fourth byte is
                // dropped, so bytes 10 20 30 FF (hex) give 0x302010.
                if (mono) v = (row[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFF : 0;
                else v = (uint32_t(row[x * 4 + 2]) << 16) | (uint32_t(row[x * 4 + 1]) << 8) | row[x * 4];
                px[y * stride + x] = v;
            }
        }
        cairo_surface_mark_dirty(obj->surface);
    }
    return pf::addObject(std::move(obj));
}

// Leaves out stock objects, the memory DCs' own bitmaps and the copies inside pattern brushes.
int pfLiveGdiObjectCount() { return pf::objects().live; }
