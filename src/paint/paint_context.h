/*
 * The paint context: the record the caller of a paint pass fills (device context,
 * paint structure, update region, reference context) and the paint service works
 * through. The service keeps in it what it last selected and set, so that repeated
 * selections cost nothing; the caller starts those at "none" (tfInitPaintContext).
 * The caller owns the context and everything it hands in.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

struct PAINTSTRUCT;
struct TFBandRecord;
struct TFBrushCacheEntry;
struct TFFontCacheEntry;
struct TFPenCacheEntry;

// What font selections ask of a context's device: its technology and vertical
// resolution, which never change for one device context.
struct TFDeviceCaps {
    HDC dc = nullptr;          // the context the answers are for, none yet
    bool printer = false;      // a printer or plotter
    int32_t dpiY = 0;          // LOGPIXELSY
};

struct TFPaintContext {
    int32_t backgroundColor = -1;          // last background colour set, -1 none yet
    TFBrushCacheEntry* brush = nullptr;    // last brush entry selected
    TFFontCacheEntry* font = nullptr;      // last font entry selected
    TFPenCacheEntry* pen = nullptr;        // last pen entry selected
    TFBandRecord* band = nullptr;          // the band being painted
    int32_t textColor = -1;                // last text colour set (unresolved), -1 none yet
    HRGN clipRegion = nullptr;             // region of the current band instance, not owned
    HDC dc = nullptr;                      // where everything is drawn
    const PAINTSTRUCT* paint = nullptr;    // its rcPaint is the rectangle to repaint
    RECT paintRect{};                      // copy of rcPaint taken at the start of the pass
    int32_t rowTop = 0;                    // document y of the current band instance
    char16_t* textBuffer = nullptr;        // item texts, during the pass only
    HRGN updateRegion = nullptr;           // objects missing it are skipped
    int16_t backgroundMode = -1;           // 1 transparent, 0 opaque, -1 none yet
    int32_t rightPane = 0;                 // nonzero while the right pane of a split view is painted
    HDC referenceDc = nullptr;             // the printer's information context in metafile output
    const RECT* nestedArea = nullptr;      // a nested child's pass: the parent's rectangle it shows in
    TFDeviceCaps deviceCaps;               // asked of dc on the first font selection
};

// Forgets every remembered selection and colour (after drawing that changed them directly).
inline void tfForgetPaintSelections(TFPaintContext& context) {
    context.backgroundColor = -1;
    context.brush = nullptr;
    context.font = nullptr;
    context.pen = nullptr;
    context.textColor = -1;
    context.backgroundMode = -1;
}
