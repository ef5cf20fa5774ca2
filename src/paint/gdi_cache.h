/*
 * The report's caches of fonts, pens and brushes: one entry per distinct logical
 * font, pen or brush, on the report heap, listed from the report's paint cache
 * heads. Attribute objects that resolve to equal values share an entry and its GDI
 * handles; an unshared entry belongs to its owner alone and is freed when its count
 * reaches 0. Handles are made lazily and may be deleted at any time
 * (ReleaseGdiCache); entries live as long as the report.
 */
#pragma once
#include <cstdint>

#include "platform/text.h"
#include "platform/win32_types.h"

struct TFReportRecord;

// What a font's logical size was resolved for besides its attributes: the
// resolution a point size is taken at, the paint scale's device resolution and
// zooms, and whether the context is a printer's. A font resolved for one device is
// resolved again before it serves another (a print job's printer, then the screen).
struct TFFontDevice {
    int32_t pointDpiY = 0;
    int32_t scaleDpiY = 0, scaleZoom = 0, scalePreviewZoom = 0;
    int32_t zoom = 0, previewZoom = 0;
    bool printing = false;
    bool printer = false;
    bool operator==(const TFFontDevice&) const = default;
};

struct TFFontCacheEntry {
    TFFontCacheEntry* next;
    int32_t refCount;
    HFONT screenFont;
    HFONT printerFont;
    HFONT measureFont;
    LOGFONTW key;                 // equal keys (all bytes) for one device share the entry
    TFFontDevice device;          // the device the key was resolved for
    int16_t lineHeight;           // tmHeight + tmExternalLeading of the font last made
    int32_t charExtra;            // extra pixels between characters (font bias)
    bool unshared;                // not in the list: freed when the count reaches 0
};

struct TFPenCacheEntry {
    TFPenCacheEntry* next;
    int32_t refCount;
    int16_t style;
    int16_t width;
    COLORREF color;
    HPEN pen;
    bool unshared;
};

struct TFBrushCacheEntry {
    TFBrushCacheEntry* next;
    int32_t refCount;
    COLORREF color;
    int16_t hatch;
    HBRUSH brush;                 // null for a hatch code above 6 (the stock null brush)
    bool unshared;
};

// The list heads of one report; on the report heap, made on first use. Unshared
// entries are listed apart: never found for sharing, freed with the report.
struct TFPaintCaches {
    TFFontCacheEntry* fonts;
    TFPenCacheEntry* pens;
    TFBrushCacheEntry* brushes;
    TFFontCacheEntry* unsharedFonts;
    TFPenCacheEntry* unsharedPens;
    TFBrushCacheEntry* unsharedBrushes;
    // The system font at the preview's zoom, for objects that name no font, and the
    // zoom it was made for.
    HFONT zoomedSystemFont;
    int32_t zoomedSystemFontZoom;
};

// The report's caches, made zeroed on the report heap when missing.
TFPaintCaches* tfPaintCaches(TFReportRecord* record);
// Deletes the handles of every entry (the screen and measuring fonts stay with keep).
void tfReleaseCacheHandles(TFReportRecord* record, bool keep);
// Deletes every handle and frees every entry (the report goes).
void tfFreePaintCaches(TFReportRecord* record);
// Drops one use of an entry; an unshared one is freed with its handles at 0.
void tfReleaseFontEntry(TFReportRecord* record, TFFontCacheEntry* entry);
void tfReleasePenEntry(TFReportRecord* record, TFPenCacheEntry* entry);
void tfReleaseBrushEntry(TFReportRecord* record, TFBrushCacheEntry* entry);
