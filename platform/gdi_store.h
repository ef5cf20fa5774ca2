/*
 * The records behind GDI object and device-context handles, shared by the
 * drawing, region, text and journal code. Internal to the platform layer.
 */
#pragma once
#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/pixel_region.h"
#include "platform/text.h"

struct PFJournalImage;

namespace pf {

class FontFace;
struct Journal;
struct JournalDeleter {
    void operator()(Journal* j) const;
};
struct MetaRecorder;
struct MetaRecorderDeleter {
    void operator()(MetaRecorder* m) const;
};

enum class GdiKind { Pen, Brush, Font, Bitmap, Region };

// The pixel memory of a DIB section as its owner sees it. A 32-bit top-down
// section is the surface's own memory (`direct`); any other layout keeps its
// own bits, which the drawing code reads into the surface before each call
// and writes back after it (see loadDib and storeDib in dib.cpp).
struct DibSection {
    int width = 0, height = 0;      // height > 0 whichever way the rows run
    bool bottomUp = false;
    int bitCount = 32;              // 1, 4, 8, 24 or 32
    int rowBytes = 0;               // padded to 32 bits
    std::vector<RGBQUAD> colors;    // the colour table (8 bits or fewer)
    std::vector<uint8_t> memory;    // the bits, unless `direct`
    bool direct = false;
    uint8_t* bits = nullptr;        // what the owner was given
};

struct GdiObject {
    GdiKind kind = GdiKind::Pen;
    bool stock = false;
    int selections = 0;              // DCs that have it selected
    // Pens.
    int penStyle = PS_SOLID;
    int penWidth = 1;
    // Pens and brushes.
    COLORREF color = 0;
    // Brushes.
    UINT brushStyle = BS_SOLID;
    int hatch = 0;
    HBITMAP pattern = nullptr;       // a private copy of a pattern brush's bitmap
    // Fonts.
    LOGFONTW logFont{};
    // Bitmaps: the pixels (RGB24); a monochrome bitmap keeps black and white.
    cairo_surface_t* surface = nullptr;
    bool mono = false;
    std::unique_ptr<DibSection> dib;  // DIB sections only
    // Regions.
    PixelRegion region;
    ~GdiObject();
};

// The object behind a handle, of the kind asked (any when kind is null), or null.
GdiObject* findObject(HGDIOBJ h);
GdiObject* findObject(HGDIOBJ h, GdiKind kind);
HGDIOBJ addObject(std::unique_ptr<GdiObject> obj);
// A solid brush that is never deleted (the system colour brushes).
HBRUSH makeStockBrush(COLORREF color);

struct DCState {
    HGDIOBJ pen = nullptr, brush = nullptr, font = nullptr, bitmap = nullptr;
    COLORREF textColor = 0, bkColor = RGB(255, 255, 255);
    COLORREF dcBrushColor = RGB(255, 255, 255), dcPenColor = 0;
    int bkMode = OPAQUE, rop2 = R2_COPYPEN, polyFill = ALTERNATE, stretchMode = 1;
    UINT textAlign = 0;
    int charExtra = 0;
    POINT current{0, 0};
    POINT viewportOrg{0, 0};   // added to logical coordinates
    POINT brushOrg{0, 0};
    bool hasClip = false;
    PixelRegion clip;          // device coordinates of the DC (before the surface offset)
    // Anything but MM_TEXT only on metafile DCs, which record it.
    int mapMode = MM_TEXT;
    SIZE windowExt{1, 1}, viewportExt{1, 1};
};

struct DC {
    enum Kind { Window, Memory, Info, JournalOnly, Metafile } kind = Info;
    HDC handle = nullptr;
    HWND hwnd = nullptr;
    bool wholeWindow = false;   // GetWindowDC: the origin is the window's corner
    bool paint = false;         // made by BeginPaint: limited to the update region
    PixelRegion paintRegion;    // client coordinates, when `paint`
    DCState st;
    std::vector<DCState> saved;
    HBITMAP ownBitmap = nullptr;  // a memory DC's first 1 x 1 bitmap
    std::unique_ptr<Journal, JournalDeleter> journal;
    std::unique_ptr<MetaRecorder, MetaRecorderDeleter> meta;   // metafile DCs (metafile_recorder.h)
};

DC* findDC(HDC h);
// A DC on a window's client area (`whole`: the whole window), limited to
// `paintRegion` (client coordinates) when one is given.
HDC makeWindowDC(HWND hwnd, bool whole, const PixelRegion* paintRegion);
HDC addDC(std::unique_ptr<DC> dc);
void removeDC(HDC h);
// Selects the DC's defaults (stock pen, brush, font; a memory DC's 1 x 1 bitmap).
void selectDefaults(DC* dc);
void releaseSelections(DC* dc);

// Where a DC draws: a surface, the offset of the DC's 0,0 on it and the pixels
// it may change (surface coordinates). Absent for DCs without pixels.
struct Target {
    cairo_surface_t* surface = nullptr;
    uint32_t* pixels = nullptr;
    int stride = 0;          // in pixels
    int width = 0, height = 0;
    POINT origin{0, 0};      // surface position of device 0,0
    PixelRegion clip;        // surface coordinates
    // Writes the surface back into a DIB section's own bits when the last
    // copy of the target goes (null for every other target).
    std::shared_ptr<void> writeBack;
    bool valid() const { return pixels != nullptr; }
};
Target targetOf(DC* dc);
// A DIB section's bits read into its surface (loadDib) and the surface's
// changed pixels written back into the bits (storeDib); nothing for other
// bitmaps and for direct sections. dibWriteBack answers the Target's
// `writeBack` for a selected bitmap.
void loadDib(GdiObject* bitmap);
void storeDib(GdiObject* bitmap) noexcept;
std::shared_ptr<void> dibWriteBack(GdiObject* bitmap, HBITMAP handle);
// What the DC may draw, in device coordinates, before its clip region: the
// showing part of the window (within the paint region), or the bitmap.
PixelRegion deviceArea(DC* dc);

// Journal entries (see journal.h); nothing when the DC keeps no journal.
// `brush`, when given, is the brush the call paints with instead of the DC's.
void journalEntry(DC* dc, const char* call, const std::string& args, GdiObject* brush);
// The same with the arguments' text made by `args()` only for a DC that keeps
// a journal: most DCs keep none, and a Polyline's text grows with its points.
template <class Args>
void journalCall(DC* dc, const char* call, const Args& args, GdiObject* brush = nullptr) {
    if (dc->journal) journalEntry(dc, call, args(), brush);
}
// Gives the DC's last entry the source pixels of a bitmap call: the w x h
// rectangle at logical (sx, sy) of `src` (a negative extent mirrors it), as
// `dst` would see them. Nothing when `dst` keeps no journal.
void journalImage(DC* dst, DC* src, int sx, int sy, int w, int h);
// Gives the DC's last journal entry `image` (journal.cpp).
void journalAttach(DC* dc, std::shared_ptr<const PFJournalImage> image);
void startJournal(DC* dc);
std::string journalRect(const RECT& rc);
std::string journalText(const char16_t* text, int count);

// 0x00RRGGBB pixel of a colour and back.
inline uint32_t toPixel(COLORREF c) { return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c); }
inline COLORREF toColor(uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

// The colour a DC's brush paints at a device pixel (solid, hatch or pattern)
// and whether that pixel is painted at all (hatch gaps are not in transparent
// mode; a null brush paints nothing).
bool brushPixel(DC* dc, GdiObject* brush, int x, int y, uint32_t* out);
// Applies a binary raster operation to a destination pixel.
uint32_t applyRop2(int rop2, uint32_t pen, uint32_t dst);
// Applies a ternary raster operation (the high word of a ROP code).
uint32_t applyRop3(BYTE code, uint32_t pat, uint32_t src, uint32_t dst);

} // namespace pf
