/*
 * The colour object of a fill style (colour_object.h).
 */
#include "graph/engine/colour_object.h"

#include "graph/engine/colour_value.h"
#include "graph/engine/tool_cache.h"

// A colour keeps its brushes and pens until its resolved value or pattern changes. Brush and Pen
// first call Value, which resolves the requested value again and lets the tools go when the result
// differs; only then do they look for a tool and fetch a missing one from the cache. ReleaseTools
// hands everything fetched back to the cache.
int32_t BGRColor::Resolve(int32_t v) { return BGRResolveColor(v); }

void BGRColor::Destroy(int flag) {
    // The pens must go back before the lists that hold them are destroyed.
    ReleaseTools();
    bgrDestroy(colourPens);
    bgrDestroy(blackPens);
    colourPens = blackPens = nullptr;
    BGRObject::Destroy(flag);
}

int32_t BGRColor::Value() {
    const int32_t resolved = BGRResolveColor(requested);
    if (resolved != value) {
        value = resolved;
        ReleaseTools();
    }
    return value;
}

bool BGRColor::Unchanged(int32_t newValue) {
    const int32_t current = Value();
    // With 0x8000005 requested and a white window colour, both 0x8000005 and its resolved form
    // 0x8FFFFFF count as unchanged.
    return newValue == current || BGRResolveColor(newValue) == current;
}

int32_t BGRColor::Set(int32_t newValue) {
    if (Unchanged(newValue)) return 1;
    requested = newValue;
    value = BGRResolveColor(newValue);
    ReleaseTools();
    return 0;
}

void BGRColor::SetPattern(int32_t newPattern) {
    if (newPattern == pattern) return;
    pattern = newPattern;
    ReleaseTools();
}

void BGRColor::ReleaseTools() {
    if (!cache) return;
    cache->Release(ownBrush);
    cache->Release(monoBrush);
    ownBrush = monoBrush = nullptr;
    for (BGRPtrList* list : {colourPens, blackPens}) {
        if (!list) continue;
        for (int32_t i = list->Count(); i >= 1; --i) cache->Release(static_cast<BGRPen*>(list->At(i)));
        list->Clear();
    }
}

HBRUSH BGRColor::Brush(bool monochrome) {
    const int32_t v = Value();
    if (!monochrome) {
        if (!ownBrush) ownBrush = cache->Brush(bgrRgb(v), pattern);
        return ownBrush->brush;
    }
    if (!monoBrush) {
        // White and transparent become plain white. Another colour becomes black in its own
        // pattern, or in a hatch chosen from the colour when the pattern is 0.
        if ((v & kBGRTransparent) || bgrRgb(v) == 0xFFFFFF)
            monoBrush = cache->Brush(0xFFFFFF, 0);
        else
            monoBrush = cache->Brush(0, pattern ? pattern : BGRMonoHatchFor(int32_t(bgrRgb(v))));
    }
    return monoBrush->brush;
}

BGRPen* BGRColor::FindPen(BGRPtrList*& list, uint32_t rgb, int32_t style) {
    if (!list) list = Make<BGRPtrList>();
    for (int32_t i = list->Count(); i >= 1; --i) {
        auto* pen = static_cast<BGRPen*>(list->At(i));
        // A listed pen is reused, so each is fetched once and released once.
        if (pen->style == style && pen->rgb == rgb) return pen;
    }
    BGRPen* pen = cache->Pen(rgb, style);
    list->InsertAt(pen, 0);
    return pen;
}

HPEN BGRColor::Pen(int32_t style, bool monochrome) {
    const int32_t v = Value();
    BGRPen* pen = monochrome ? FindPen(blackPens, 0, style) : FindPen(colourPens, bgrRgb(v), style);
    return pen->pen;
}
