/*
 * Device contexts: window, memory, information and journal DCs, their state
 * with save and restore, device capabilities, and where each one draws; see
 * gdi.h.
 */
#include <unordered_map>

#include "platform/gdi_store.h"
#include "platform/printer.h"
#include "platform/region.h"
#include "platform/journal.h"
#include "platform/metafile_recorder.h"
#include "platform/last_error.h"
#include "platform/metrics.h"
#include "platform/raster.h"
#include "platform/window_store.h"

namespace pf {
namespace {

// Keeps the DCs in one table keyed by handle and works out which pixels each may draw on. The
// public functions resolve a handle with findDC, then read or change the DC's current state, st; a
// handle that is not found gets the function's failure value. SaveDC and RestoreDC copy st to and
// from a stack, keeping the selection counts of the GDI objects in step. For drawing, targetOf
// combines a surface, an origin and the area from deviceArea into one clip in surface pixels.
struct DCs {
    std::unordered_map<uintptr_t, std::unique_ptr<DC>> table;
    uintptr_t nextId = 0x100000;
    // The latest DC looked up: every drawing call and every state change asks
    // for its DC, mostly the one of the call before. Handles are never given
    // out twice, so it holds until that DC goes.
    uintptr_t recentId = 0;
    DC* recent = nullptr;
};

// Built on first use, so a DC can be created even while the statics of other files are being set
// up.
DCs& dcs() {
    static DCs d;
    return d;
}

const RECT screenBox{0, 0, 1024, 768};

// Counts one more selection on each object the state names, skipping handles that findObject does
// not resolve. Every stored copy of a state needs its own hold, matched later by one dropAll.
void holdAll(DCState& s) {
    for (HGDIOBJ h : {s.pen, s.brush, s.font, s.bitmap})
        if (GdiObject* o = findObject(h)) o->selections++;
}

void dropAll(DCState& s) {
    for (HGDIOBJ h : {s.pen, s.brush, s.font, s.bitmap})
        if (GdiObject* o = findObject(h)) o->selections--;
}

HDC newDC(DC::Kind kind, HWND hwnd) {
    auto dc = std::make_unique<DC>();
    dc->kind = kind;
    dc->hwnd = hwnd;
    DC* raw = dc.get();
    // The table takes ownership here, but raw stays valid because the DC itself does not move. The
    // handle is already set when selectDefaults and startJournal run.
    HDC h = addDC(std::move(dc));
    selectDefaults(raw);
    if (kind == DC::JournalOnly) startJournal(raw);
    return h;
}

} // namespace

DC* findDC(HDC h) {
    DCs& all = dcs();
    const uintptr_t id = reinterpret_cast<uintptr_t>(h);
    // The pointer is tested as well as the id, because removeDC clears only the pointer. The
    // cached pointer survives growth of the table, since each DC is a separate heap object.
    if (all.recent && all.recentId == id) return all.recent;
    auto it = all.table.find(id);
    if (it == all.table.end()) return nullptr;
    all.recentId = id;
    all.recent = it->second.get();
    return all.recent;
}

HDC addDC(std::unique_ptr<DC> dc) {
    // The first handle is 0x100000, the next 0x100004, so a null handle is not among them.
    uintptr_t id = dcs().nextId;
    dcs().nextId += 4;
    dc->handle = reinterpret_cast<HDC>(id);
    dcs().table.emplace(id, std::move(dc));
    return reinterpret_cast<HDC>(id);
}

void removeDC(HDC h) {
    auto it = dcs().table.find(reinterpret_cast<uintptr_t>(h));
    if (it == dcs().table.end()) return;
    // The selections go first, while the DC still exists; the erase below destroys it.
    releaseSelections(it->second.get());
    // Without this, findDC would go on answering the destroyed DC for its old handle.
    if (dcs().recent == it->second.get()) dcs().recent = nullptr;
    dcs().table.erase(it);
}

HDC makeWindowDC(HWND hwnd, bool whole, const PixelRegion* paintRegion) {
    HDC h = newDC(DC::Window, hwnd);
    DC* dc = findDC(h);
    dc->wholeWindow = whole;
    // The flag is kept apart from the region, so an empty paint region means that nothing may be
    // drawn, while a null one means no such limit.
    if (paintRegion) {
        dc->paint = true;
        dc->paintRegion = *paintRegion;
    }
    return h;
}

// Answers where the DC may draw, in its own device coordinates and before the clip region selected
// by the program. An invisible or unknown window, or a memory DC without a bitmap, gives an empty
// region.
PixelRegion deviceArea(DC* dc) {
    switch (dc->kind) {
    case DC::Window: {
        Window* w = findWindow(dc->hwnd);
        if (!w || !IsWindowVisible(dc->hwnd)) return PixelRegion();
        PixelRegion area;
        if (dc->wholeWindow) {
            area.set(RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top});
            if (w->parent) {
                PixelRegion shown = visibleClientRegion(findWindow(w->parent), false);
                // The parent's region is moved into this window's coordinates. With the window at
                // (30, 20), a visible parent area of 0,0 to 100,80 becomes -30,-20 to 70,60, which
                // cuts a 100 x 50 window to 0,0 to 70,50.
                shown.offset(-w->rect.left, -w->rect.top);
                area.intersect(shown);
            }
        } else {
            area = visibleClientRegion(w, true);
        }
        if (dc->paint) area.intersect(dc->paintRegion);
        return area;
    }
    case DC::Memory: {
        GdiObject* bm = findObject(dc->st.bitmap, GdiKind::Bitmap);
        if (!bm) return PixelRegion();
        return PixelRegion(RECT{0, 0, cairo_image_surface_get_width(bm->surface), cairo_image_surface_get_height(bm->surface)});
    }
    case DC::Metafile: return PixelRegion(RECT{0, 0, 32767, 32767});   // as large as a metafile may be
    default: return PixelRegion(screenBox);
    }
}

// Only window and memory DCs get a surface. The other kinds, an unknown window and a memory DC
// without a bitmap return the Target before any surface is set.
Target targetOf(DC* dc) {
    Target t;
    if (dc->kind == DC::Window) {
        Window* w = findWindow(dc->hwnd);
        if (!w) return t;
        t.surface = rootOf(w)->raster;
        t.origin = clientRasterOrigin(w);
        if (dc->wholeWindow) {
            // The origin so far is the client area's corner, but a whole-window DC counts from the
            // window's corner. With the client area at (4, 23) and a raster origin of (104, 123),
            // the result is (100, 100).
            t.origin.x -= w->client.left;
            t.origin.y -= w->client.top;
        }
    } else if (dc->kind == DC::Memory) {
        GdiObject* bm = findObject(dc->st.bitmap, GdiKind::Bitmap);
        if (!bm) return t;
        loadDib(bm);
        t.writeBack = dibWriteBack(bm, dc->st.bitmap);
        t.surface = bm->surface;
    } else {
        return t;
    }
    // Cairo may hold back drawing, so it must be flushed before the pixels are accessed directly.
    cairo_surface_flush(t.surface);
    t.pixels = surfacePixels(t.surface);
    t.stride = surfaceStride(t.surface);
    t.width = cairo_image_surface_get_width(t.surface);
    t.height = cairo_image_surface_get_height(t.surface);
    t.clip = deviceArea(dc);
    if (dc->st.hasClip) t.clip.intersect(dc->st.clip);
    // Both regions are in device coordinates until here; with an origin of (100, 50), a clip of
    // 0,0 to 20,10 becomes 100,50 to 120,60. The last intersection keeps it inside the surface,
    // whatever the window's position.
    t.clip.offset(t.origin.x, t.origin.y);
    t.clip.intersect(RECT{0, 0, t.width, t.height});
    return t;
}

} // namespace pf

using pf::DC;

HDC GetDC(HWND hwnd) {
    // A null or desktop handle gets an information DC, for which targetOf has no surface.
    if (!hwnd || hwnd == GetDesktopWindow()) return pf::newDC(DC::Info, nullptr);
    if (!pf::findWindow(hwnd)) return nullptr;
    return pf::makeWindowDC(hwnd, false, nullptr);
}

HDC GetWindowDC(HWND hwnd) {
    if (!hwnd || hwnd == GetDesktopWindow()) return pf::newDC(DC::Info, nullptr);
    if (!pf::findWindow(hwnd)) return nullptr;
    return pf::makeWindowDC(hwnd, true, nullptr);
}

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD) {
    HDC hdc = GetDC(hwnd);
    if (hdc && clip) SelectClipRgn(hdc, clip);
    return hdc;
}

int ReleaseDC(HWND, HDC hdc) {
    DC* dc = pf::findDC(hdc);
    // A memory DC is refused and stays alive; DeleteDC removes it.
    if (!dc || dc->kind == DC::Memory) return 0;
    pf::removeDC(hdc);
    return 1;
}

HDC CreateCompatibleDC(HDC hdc) {
    // The given DC is only checked for existence; the new one takes no settings from it. Null is
    // accepted.
    if (hdc && !pf::findDC(hdc)) return nullptr;
    return pf::newDC(DC::Memory, nullptr);
}

HDC CreateICW(const char16_t*, const char16_t* device, const char16_t*, const void* devmode) {
    if (HDC printer = pfCreatePrinterDC(device, devmode, true)) return printer;
    return pf::newDC(DC::Info, nullptr);
}

HDC CreateDCW(const char16_t* driver, const char16_t* device, const char16_t* port, const void* devmode) {
    if (HDC printer = pfCreatePrinterDC(device, devmode, false)) return printer;
    // CreateICW asks for a printer once more, with true as the last argument, before it settles
    // for an information DC.
    return CreateICW(driver, device, port, devmode);
}

HDC pfCreateJournalDC() { return pf::newDC(DC::JournalOnly, nullptr); }

BOOL DeleteDC(HDC hdc) {
    if (!pf::findDC(hdc)) return FALSE;
    // Called while the handle still resolves; after removeDC, findDC no longer knows it.
    pfPrinterDCGone(hdc);
    pf::removeDC(hdc);
    return TRUE;
}

HWND WindowFromDC(HDC hdc) {
    DC* dc = pf::findDC(hdc);
    return dc ? dc->hwnd : nullptr;
}

int pfLiveDCCount() { return int(pf::dcs().table.size()); }

int SaveDC(HDC hdc) {
    DC* dc = pf::findDC(hdc);
    if (!dc) return 0;
    dc->saved.push_back(dc->st);
    // The copy names the same objects as st, so it takes holds of its own. The level answered
    // counts from 1.
    pf::holdAll(dc->saved.back());
    return int(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int level) {
    DC* dc = pf::findDC(hdc);
    if (!dc) return FALSE;
    int depth = int(dc->saved.size());
    // A negative level counts back from the latest save: at depth 3, -1 becomes 3 and -3 becomes
    // 1, while -4 becomes 0 and is refused below.
    if (level < 0) level = depth + 1 + level;
    if (level < 1 || level > depth) return FALSE;
    pf::dropAll(dc->st);
    // Drops the levels above the wanted one: from depth 3 to level 1, indexes 2 and 1. The wanted
    // level keeps its holds, which pass to st with the copy, so they are neither dropped nor taken
    // again. That level is then removed too.
    for (int i = depth - 1; i > level - 1; --i) pf::dropAll(dc->saved[size_t(i)]);
    dc->st = dc->saved[size_t(level - 1)];
    dc->saved.resize(size_t(level - 1));
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
    DC* dc = pf::findDC(hdc);
    if (!dc) return 0;
    // Printer support is asked first; the values below apply only when it does not answer.
    if (int value = 0; pfPrinterDeviceCaps(hdc, index, &value)) return value;
    RECT area = pf::screenBox;
    bool mono = false;
    int bitsPixel = 32;
    // A memory DC reports the size and depth of its selected bitmap instead of the screen's.
    if (dc->kind == DC::Memory) {
        if (pf::GdiObject* bm = pf::findObject(dc->st.bitmap, pf::GdiKind::Bitmap)) {
            area = RECT{0, 0, cairo_image_surface_get_width(bm->surface), cairo_image_surface_get_height(bm->surface)};
            mono = bm->mono;
            if (bm->dib) bitsPixel = bm->dib->bitCount;
        }
    }
    switch (index) {
    case DRIVERVERSION: return 0x4000;
    // A Windows metafile DC says so; an enhanced one answers for its screen.
    case TECHNOLOGY: return dc->kind == DC::Metafile && pf::metaWindows(dc) ? DT_METAFILE : DT_RASDISPLAY;
    // Millimetres at 96 pixels per inch, as 25.4 / 96 equals 254 / 960. MulDiv rounds to nearest,
    // so 1024 pixels give 271.
    case HORZSIZE: return MulDiv(area.right, 254, 960);
    case VERTSIZE: return MulDiv(area.bottom, 254, 960);
    case HORZRES: return area.right;
    case VERTRES: return area.bottom;
    case BITSPIXEL: return mono ? 1 : bitsPixel;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT;
    case LOGPIXELSX: case LOGPIXELSY: return 96;
    default: return 0;
    }
}

namespace {

// Sets one colour of the DC's state (its RGB bits) and answers the colour it
// had; CLR_INVALID for an unknown DC.
COLORREF replaceColor(HDC hdc, COLORREF pf::DCState::*field, COLORREF color) {
    pf::DC* dc = pf::findDC(hdc);
    if (!dc) return CLR_INVALID;
    COLORREF old = dc->st.*field;
    // The top byte is dropped, so 0x02FF8000 is stored as 0x00FF8000 and a colour set here cannot
    // be mistaken for CLR_INVALID.
    dc->st.*field = color & 0xFFFFFF;
    return old;
}

// Sets one mode of the DC's state and answers the mode it had; 0 (nothing
// changed) for an unknown DC or when the caller found the mode not `valid`.
int replaceMode(HDC hdc, int pf::DCState::*field, int mode, bool valid) {
    pf::DC* dc = pf::findDC(hdc);
    if (!dc || !valid) return 0;
    int old = dc->st.*field;
    dc->st.*field = mode;
    return old;
}

// Sets one point of the DC's state, handing the old one out through `old`
// unless it is null; FALSE for an unknown DC.
BOOL replacePoint(HDC hdc, POINT pf::DCState::*field, POINT value, POINT* old) {
    pf::DC* dc = pf::findDC(hdc);
    if (!dc) return FALSE;
    if (old) *old = dc->st.*field;
    dc->st.*field = value;
    return TRUE;
}

// Copies one point of the DC's state to `out`; FALSE for an unknown DC or a
// null `out`.
BOOL readPoint(HDC hdc, POINT pf::DCState::*field, POINT* out) {
    pf::DC* dc = pf::findDC(hdc);
    if (!dc || !out) return FALSE;
    *out = dc->st.*field;
    return TRUE;
}

} // namespace

COLORREF SetTextColor(HDC hdc, COLORREF color) { return replaceColor(hdc, &pf::DCState::textColor, color); }

COLORREF GetTextColor(HDC hdc) {
    DC* dc = pf::findDC(hdc);
    return dc ? dc->st.textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) { return replaceColor(hdc, &pf::DCState::bkColor, color); }

COLORREF GetBkColor(HDC hdc) {
    DC* dc = pf::findDC(hdc);
    return dc ? dc->st.bkColor : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
    return replaceMode(hdc, &pf::DCState::bkMode, mode, mode == TRANSPARENT || mode == OPAQUE);
}

int GetBkMode(HDC hdc) {
    DC* dc = pf::findDC(hdc);
    return dc ? dc->st.bkMode : 0;
}

int SetROP2(HDC hdc, int rop2) {
    // The codes run without gaps from R2_BLACK (1) to R2_WHITE (16), so a range test is enough and
    // 0 remains free to mean failure.
    return replaceMode(hdc, &pf::DCState::rop2, rop2, rop2 >= R2_BLACK && rop2 <= R2_WHITE);
}

int GetROP2(HDC hdc) {
    DC* dc = pf::findDC(hdc);
    return dc ? dc->st.rop2 : 0;
}

int SetPolyFillMode(HDC hdc, int mode) {
    return replaceMode(hdc, &pf::DCState::polyFill, mode, mode == ALTERNATE || mode == WINDING);
}

int SetMapMode(HDC hdc, int mode) {
    DC* dc = pf::findDC(hdc);
    // The two scalable modes are accepted only on a DC with a metafile recording. Any mode other
    // than these and MM_TEXT answers 0 and changes nothing.
    bool recorded = dc && dc->meta && (mode == MM_ANISOTROPIC || mode == MM_ISOTROPIC);
    if (!dc || (mode != MM_TEXT && !recorded)) return 0;
    int old = dc->st.mapMode;
    dc->st.mapMode = mode;
    return old;
}

int GetMapMode(HDC hdc) {
    DC* dc = pf::findDC(hdc);
    return dc ? dc->st.mapMode : 0;
}

int SetStretchBltMode(HDC hdc, int mode) { return replaceMode(hdc, &pf::DCState::stretchMode, mode, true); }

COLORREF SetDCBrushColor(HDC hdc, COLORREF color) { return replaceColor(hdc, &pf::DCState::dcBrushColor, color); }

COLORREF SetDCPenColor(HDC hdc, COLORREF color) { return replaceColor(hdc, &pf::DCState::dcPenColor, color); }

BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* old) {
    return replacePoint(hdc, &pf::DCState::brushOrg, POINT{x, y}, old);
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* old) {
    return replacePoint(hdc, &pf::DCState::viewportOrg, POINT{x, y}, old);
}

BOOL GetViewportOrgEx(HDC hdc, POINT* out) { return readPoint(hdc, &pf::DCState::viewportOrg, out); }

BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* old) {
    DC* dc = pf::findDC(hdc);
    if (!dc) return FALSE;
    if (old) *old = dc->st.viewportOrg;
    dc->st.viewportOrg.x += dx;
    dc->st.viewportOrg.y += dy;
    return TRUE;
}

BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* old) {
    // With MM_TEXT the window origin only moves the viewport the other way.
    DC* dc = pf::findDC(hdc);
    if (!dc) return FALSE;
    // The window origin is not stored but derived from viewportOrg: after setting (10, 20) the
    // viewport is at (-10, -20), and the next call hands (10, 20) back. SetViewportOrgEx writes
    // the same field.
    if (old) *old = POINT{-dc->st.viewportOrg.x, -dc->st.viewportOrg.y};
    dc->st.viewportOrg = POINT{-x, -y};
    return TRUE;
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* old) {
    // Only the position is stored and nothing is drawn. It belongs to the DC's state, so RestoreDC
    // brings it back too.
    return replacePoint(hdc, &pf::DCState::current, POINT{x, y}, old);
}

BOOL GetCurrentPositionEx(HDC hdc, POINT* out) { return readPoint(hdc, &pf::DCState::current, out); }
