/*
 * The font, pen and brush caches of a report (gdi_cache.h) and the service's
 * selections through them: fonts resolved from their attributes for the current row
 * and made for the device (screen, printer or measuring), pens and brushes shared by
 * equal resolved values, the background mode and colours the context remembers.
 */
#include "paint/gdi_cache.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/colours.h"
#include "base/units.h"
#include "expr/attr_eval.h"
#include "expr/attr_value.h"
#include "host/shr/draw_text.h"
#include "host/shr/heap.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"
#include "platform/gdi.h"
#include "platform/text.h"

namespace {

// A flag above the 24 colour bits; SetBackground reads it from the unresolved colour, before the
// mask to 0xFFFFFF drops it.
constexpr uint32_t kTransparentBit = 0x20000000;

template <typename T>
T* heapNew(TFReportRecord* record) {
    // No constructor runs, so T must be valid with all its bytes zero: null handles, a null next
    // link and a reference count of 0. Answers null when the pool gives no block, which callers
    // have to test.
    void* block = zvshrPoolAlloc(record->heap, sizeof(T), record->groupTag);
    if (block) std::memset(block, 0, sizeof(T));
    return static_cast<T*>(block);
}

// Clearing the handle matters as much as deleting it: the Select methods take a null handle as the
// sign to make the object again, and a second release then does nothing.
void deleteHandle(HGDIOBJ& handle) {
    if (handle) DeleteObject(handle);
    handle = nullptr;
}

bool isPrinterDc(HDC dc) {
    const int technology = GetDeviceCaps(dc, TECHNOLOGY);
    return technology == DT_PLOTTER || technology == DT_RASPRINTER;
}

bool metafileOutput(const TFReportRecord* record) { return (record->paintState & TF_PAINT_METAFILE) != 0; }
bool printing(const TFReportRecord* record) { return (record->state1 & TF_STATE1_PRINTING) != 0; }
bool previewing(const TFReportRecord* record) { return (record->state1 & TF_STATE1_PRINT_PREVIEW) != 0; }
// A zoom of 0 counts as not set and 100 as natural size; both leave lengths untouched.
bool zoomed(int32_t zoom) { return zoom != 0 && zoom != 100; }

// The length at the zoom percentage, truncated as integer division does, held to
// the 32-bit range: a definition's font height may be any whole number.
int32_t zoomedLength(int32_t length, int32_t zoom) {
    // The product is taken in 64 bits so that it cannot overflow before the clamp. A height of -13
    // at 150 percent is -1950 / 100, which truncates to -19.
    return int32_t(std::clamp<int64_t>(int64_t(length) * zoom / 100, INT32_MIN, INT32_MAX));
}

template <typename Entry>
void freeList(TFReportRecord* record, Entry*& head) {
    // The head moves on before the block is freed, because the next link lives inside that block.
    // Only heap memory goes here; GDI handles must have been deleted earlier.
    while (Entry* e = head) {
        head = e->next;
        zvshrPoolFree(record->heap, e);
    }
}

template <typename Entry>
void unlink(Entry*& head, Entry* entry) {
    // Walks the links rather than the entries, so removing the first entry needs no case of its
    // own. An entry not in the list changes nothing.
    for (Entry** link = &head; *link; link = &(*link)->next)
        if (*link == entry) {
            *link = entry->next;
            return;
        }
}

// The dynamic flag is only ever raised here, never cleared, so one flag can gather the answer over
// a whole series of attributes. A missing attribute counts as 0.
int32_t evalWhole(TFAttrReport* attrs, TFAttrValue* value, bool* dynamic) {
    if (!value) return 0;
    if (value->expr) *dynamic = true;
    return tfEvalAttrLong(attrs, value);
}

// Selects into the context's device context and, in metafile output, into the
// reference context as well.
void selectBoth(TFPaintContext* context, const TFReportRecord* record, HGDIOBJ object) {
    // In metafile output text is measured on the reference context, so both contexts must hold the
    // same font or the metrics would not match the drawing.
    SelectObject(context->dc, object);
    if (metafileOutput(record) && context->referenceDc) SelectObject(context->referenceDc, object);
}

void characterExtraBoth(TFPaintContext* context, const TFReportRecord* record, int32_t extra) {
    SetTextCharacterExtra(context->dc, extra);
    if (metafileOutput(record) && context->referenceDc) SetTextCharacterExtra(context->referenceDc, extra);
}

// The printer's average character width over the screen's, in pixels to add between
// characters, for a font given in points.
int32_t fontBiasExtra(TFReportRecord* record, HDC dc, HDC reference, const LOGFONTW& key) {
    // Reads whatever font is selected in dc, so the caller must have selected the new screen font
    // first, as SelectFont does.
    TEXTMETRICW screen{};
    GetTextMetricsW(dc, &screen);
    const int32_t screenDpiX = std::max<int32_t>(record->resolutionX[0], 1);
    // Widths are compared in thousandths of an inch, as the two devices differ in resolution: 7
    // pixels at 96 dpi give 72.
    const int32_t screenWidth = screen.tmAveCharWidth * 1000 / screenDpiX;
    if (key.lfHeight >= 0) return 0;
    LOGFONTW printerKey = key;
    printerKey.lfHeight = MulDiv(key.lfHeight, GetDeviceCaps(reference, LOGPIXELSY), 72);
    if (zoomed(record->zoom)) printerKey.lfHeight = zoomedLength(printerKey.lfHeight, record->zoom);
    printerKey.lfWidth = 0;
    HFONT printerFont = zvshrFontCreate(&printerKey);
    if (!printerFont) return 0;
    HGDIOBJ before = SelectObject(reference, printerFont);
    TEXTMETRICW printer{};
    GetTextMetricsW(reference, &printer);
    // The earlier font goes back before the deletion, since a font must not be deleted while a
    // device context holds it.
    SelectObject(reference, before);
    DeleteObject(printerFont);
    const int32_t printerWidth = printer.tmAveCharWidth * 1000 / std::max(GetDeviceCaps(reference, LOGPIXELSX), 1);
    // Converts the difference back to screen pixels, and 499 makes the division round. With widths
    // 80 and 72 at 96 dpi, (96 * 8 + 499) / 1000 gives 1 extra pixel; a difference of 4 gives 0.
    return int16_t((screenDpiX * (printerWidth - screenWidth) + 499) / 1000);
}

// The caps of a device context (none: no printer, no resolution).
TFDeviceCaps capsOf(HDC dc) {
    TFDeviceCaps caps;
    caps.dc = dc;
    caps.printer = isPrinterDc(dc);
    caps.dpiY = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 0;
    return caps;
}

// The caps of the context's device context, asked once while it stays the same.
const TFDeviceCaps& deviceCapsOf(TFPaintContext* context) {
    // The device context handle is the key of the remembered caps, so a context given another
    // handle gets fresh ones on the next call.
    if (context->deviceCaps.dc != context->dc) context->deviceCaps = capsOf(context->dc);
    return context->deviceCaps;
}

// The resolution a font's height in points is converted with: the screen's in metafile
// output or without a device context, else the device's.
int32_t pointDpiY(const TFReportRecord* record, const TFDeviceCaps& caps) {
    return metafileOutput(record) || !caps.dc ? record->resolutionY[0] : caps.dpiY;
}

// The device a font selected into the context's device context now is resolved for
// (BuildLogFont's inputs other than the font's own attributes).
TFFontDevice fontDevice(const TFReportRecord* record, const TFAttrReport* attrs, const TFDeviceCaps& caps) {
    // Entries are matched on this value, so whatever ResolveLogFont reads besides the font's
    // attributes has to appear in it. An input left out would let a font resolved for one zoom or
    // device be reused for another.
    TFFontDevice device;
    device.pointDpiY = pointDpiY(record, caps);
    if (attrs) {
        device.scaleDpiY = attrs->scale.deviceDpiY;
        device.scaleZoom = attrs->scale.zoom;
        // The preview zoom counts as 0 outside preview, so a leftover value does not make
        // otherwise equal devices differ.
        device.scalePreviewZoom = attrs->scale.preview ? attrs->scale.previewZoom : 0;
        device.printing = attrs->scale.printing;
    }
    device.zoom = record->zoom;
    device.previewZoom = previewing(record) ? record->previewZoom : 0;
    device.printer = caps.printer;
    return device;
}

}  // namespace

TFPaintCaches* tfPaintCaches(TFReportRecord* record) {
    // Made on first use and kept in the record until tfFreePaintCaches; the answer is null when
    // the allocation fails, and the next call tries again.
    if (!record->paintCaches) record->paintCaches = heapNew<TFPaintCaches>(record);
    return record->paintCaches;
}

// Deletes GDI handles but leaves the entries in their lists, so cached pointers in the font, pen
// and brush records stay valid and the next selection recreates the handle. With keep, only the
// screen and measuring fonts survive; printer fonts, pens, brushes and the zoomed system font go
// either way.
void tfReleaseCacheHandles(TFReportRecord* record, bool keep) {
    TFPaintCaches* caches = record->paintCaches;
    if (!caches) return;
    for (TFFontCacheEntry* list : {caches->fonts, caches->unsharedFonts})
        for (TFFontCacheEntry* e = list; e; e = e->next) {
            deleteHandle(e->printerFont);
            if (keep) continue;
            deleteHandle(e->screenFont);
            deleteHandle(e->measureFont);
        }
    for (TFPenCacheEntry* list : {caches->pens, caches->unsharedPens})
        for (TFPenCacheEntry* e = list; e; e = e->next) deleteHandle(e->pen);
    for (TFBrushCacheEntry* list : {caches->brushes, caches->unsharedBrushes})
        for (TFBrushCacheEntry* e = list; e; e = e->next) deleteHandle(e->brush);
    if (caches->zoomedSystemFont) DeleteObject(caches->zoomedSystemFont);
    caches->zoomedSystemFont = nullptr;
}

void tfFreePaintCaches(TFReportRecord* record) {
    TFPaintCaches* caches = record->paintCaches;
    if (!caches) return;
    // Handles first: freeList gives back only the heap blocks, and the handles could no longer be
    // reached once the entries are gone.
    tfReleaseCacheHandles(record, false);
    freeList(record, caches->fonts);
    freeList(record, caches->unsharedFonts);
    freeList(record, caches->pens);
    freeList(record, caches->unsharedPens);
    freeList(record, caches->brushes);
    freeList(record, caches->unsharedBrushes);
    zvshrPoolFree(record->heap, caches);
    record->paintCaches = nullptr;
}

void tfReleaseFontEntry(TFReportRecord* record, TFFontCacheEntry* entry) {
    // The count drops for shared entries too, but they stay in the list at zero so that a later
    // equal font can find them again. Only an unshared entry is taken apart when its last user
    // lets go.
    if (!entry || --entry->refCount > 0 || !entry->unshared) return;
    unlink(record->paintCaches->unsharedFonts, entry);
    deleteHandle(entry->screenFont);
    deleteHandle(entry->printerFont);
    deleteHandle(entry->measureFont);
    zvshrPoolFree(record->heap, entry);
}

void tfReleasePenEntry(TFReportRecord* record, TFPenCacheEntry* entry) {
    // The same rule as for fonts: a shared pen remains cached without users, an unshared one is
    // unlinked and freed.
    if (!entry || --entry->refCount > 0 || !entry->unshared) return;
    unlink(record->paintCaches->unsharedPens, entry);
    deleteHandle(entry->pen);
    zvshrPoolFree(record->heap, entry);
}

void tfReleaseBrushEntry(TFReportRecord* record, TFBrushCacheEntry* entry) {
    if (!entry || --entry->refCount > 0 || !entry->unshared) return;
    unlink(record->paintCaches->unsharedBrushes, entry);
    deleteHandle(entry->brush);
    zvshrPoolFree(record->heap, entry);
}

int TFPaintService::BuildLogFont(TFFontRecord* font, LOGFONTW* out, HDC dc) {
    return ResolveLogFont(font, out, capsOf(dc));
}

int TFPaintService::ResolveLogFont(TFFontRecord* font, LOGFONTW* out, const TFDeviceCaps& caps) {
    // The zero fill is needed beyond the defaults: SelectFont compares whole keys with memcmp, so
    // unused characters after the face name must be equal as well. It also supplies the name's
    // terminator.
    std::memset(out, 0, sizeof(*out));
    if (!font) return 0;
    TFReportRecord* rec = record();
    TFAttrReport* attrs = Attributes();
    bool dynamic = false;
    TFAttrValue** v = font->values;
    out->lfCharSet = BYTE(evalWhole(attrs, v[TF_FONT_CHARSET], &dynamic));
    if (TFAttrValue* face = v[TF_FONT_FACE]) {
        if (face->expr) dynamic = true;
        if (const char16_t* name = tfEvalAttrString(attrs, face)) {
            // Copies at most LF_FACESIZE - 1 characters; a longer name is cut.
            size_t n = 0;
            for (; name[n] && n < LF_FACESIZE - 1; ++n) out->lfFaceName[n] = name[n];
        }
    }
    const int32_t family = evalWhole(attrs, v[TF_FONT_FAMILY], &dynamic);
    // The family takes the high four bits and the pitch is added below it: family 2 with pitch 2
    // gives 0x22. Values outside 1 to 5 leave the family unset.
    if (family >= 1 && family <= 5) out->lfPitchAndFamily = BYTE(family << 4);
    int32_t height = evalWhole(attrs, v[TF_FONT_HEIGHT], &dynamic);
    // The sign chooses the unit. Negative heights are points: -10 at 96 dpi becomes -13 pixels,
    // and -19 with a zoom of 150. Positive heights are report units converted by the attribute
    // scale, and zero leaves the choice to the system except in a zoomed preview on a non-printer.
    if (height < 0) {
        const int32_t dpi = pointDpiY(rec, caps);
        height = MulDiv(height, dpi, 72);   // negative points in, negative pixels out
        if (zoomed(rec->zoom)) height = zoomedLength(height, rec->zoom);
        if (previewing(rec) && zoomed(rec->previewZoom)) height = zoomedLength(height, rec->previewZoom);
    } else if (height > 0) {
        height = tfUnitsToPixelsY(attrs->scale, height);
    } else if (previewing(rec) && zoomed(rec->previewZoom) && !caps.printer) {
        // No height given: the system font's cell, zoomed with the preview.
        LOGFONTW system{};
        GetObjectW(GetStockObject(SYSTEM_FONT), sizeof system, &system);
        height = system.lfHeight * rec->previewZoom / 100;
    }
    out->lfHeight = height;
    out->lfItalic = BYTE(evalWhole(attrs, v[TF_FONT_ITALIC], &dynamic));
    const int32_t pitch = evalWhole(attrs, v[TF_FONT_PITCH], &dynamic);
    if (pitch == 1 || pitch == 2) out->lfPitchAndFamily = BYTE(out->lfPitchAndFamily + pitch);
    out->lfStrikeOut = BYTE(evalWhole(attrs, v[TF_FONT_STRIKETHROUGH], &dynamic));
    out->lfWeight = evalWhole(attrs, v[TF_FONT_WEIGHT], &dynamic);
    out->lfWidth = evalWhole(attrs, v[TF_FONT_WIDTH], &dynamic);
    out->lfUnderline = BYTE(evalWhole(attrs, v[TF_FONT_UNDERLINE], &dynamic));
    out->lfOrientation = evalWhole(attrs, v[TF_FONT_ORIENTATION], &dynamic);
    out->lfEscapement = evalWhole(attrs, v[TF_FONT_ESCAPEMENT], &dynamic);
    // SelectFont stores this answer in painterDynamic: 1 means that some attribute has an
    // expression, so the font is resolved anew at each selection.
    return dynamic ? 1 : 0;
}

// Resolves the font to a cache entry, shared when key and device are equal, then selects the
// entry's handle for this use, making it when it does not exist yet. With measureOnly the previous
// font is put back in the context's dc at the end, and the entry and font record keep the metrics.
void TFPaintService::SelectFont(TFFontRecord* font, TFPaintContext* ctx, bool measureOnly, int16_t unshared) {
    if (!ctx || !ctx->dc) return;
    TFReportRecord* rec = record();
    if (!font) {
        // An object without a font writes in the system font, zoomed with the preview.
        if (measureOnly || !previewing(rec) || !zoomed(rec->previewZoom) || deviceCapsOf(ctx).printer) return;
        TFPaintCaches* caches = tfPaintCaches(rec);
        if (!caches) return;
        // Only one zoomed system font is kept, so a change of preview zoom replaces it.
        if (caches->zoomedSystemFont && caches->zoomedSystemFontZoom != rec->previewZoom) {
            DeleteObject(caches->zoomedSystemFont);
            caches->zoomedSystemFont = nullptr;
        }
        if (!caches->zoomedSystemFont) {
            LOGFONTW system{};
            GetObjectW(GetStockObject(SYSTEM_FONT), sizeof system, &system);
            system.lfHeight = system.lfHeight * rec->previewZoom / 100;
            system.lfWidth = system.lfWidth * rec->previewZoom / 100;
            caches->zoomedSystemFont = zvshrFontCreate(&system);
            caches->zoomedSystemFontZoom = rec->previewZoom;
        }
        if (caches->zoomedSystemFont) selectBoth(ctx, rec, caches->zoomedSystemFont);
        // The system font has no cache entry; clearing the remembered one keeps the next call with
        // that entry from returning early with the wrong font selected.
        ctx->font = nullptr;
        return;
    }
    const TFDeviceCaps& caps = deviceCapsOf(ctx);
    const bool printer = caps.printer;
    const TFFontDevice device = fontDevice(rec, Attributes(), caps);
    auto* entry = static_cast<TFFontCacheEntry*>(font->cachedFont);
    // An attribute changed (or the font follows the row), or the font was resolved
    // for another device: resolve it again.
    if (entry && (font->painterDynamic || font->recreate || !(entry->device == device))) {
        // The context forgets the entry before the release, which may free it; a stale pointer
        // could otherwise match a later entry at the same address.
        if (ctx->font == entry) ctx->font = nullptr;
        tfReleaseFontEntry(rec, entry);
        font->cachedFont = entry = nullptr;
        font->recreate = 0;
    }
    if (entry && !unshared) {
        // For measuring, an existing handle means that the metrics were already taken; for
        // drawing, the entry must be the one the context remembers.
        if (measureOnly ? entry->measureFont != nullptr : ctx->font == entry) return;
    }
    if (!entry) {
        LOGFONTW key;
        font->painterDynamic = uint16_t(ResolveLogFont(font, &key, caps));
        TFPaintCaches* caches = tfPaintCaches(rec);
        if (!unshared)
            for (TFFontCacheEntry* e = caches->fonts; e; e = e->next)
                if (std::memcmp(&e->key, &key, sizeof key) == 0 && e->device == device) {
                    entry = e;
                    break;
                }
        if (!entry) {
            entry = heapNew<TFFontCacheEntry>(rec);
            if (!entry) return;
            entry->key = key;
            entry->device = device;
            entry->unshared = unshared != 0;
            // Font entries are appended at the tail, so equal lookups meet the oldest entry first.
            // Pens and brushes are put at the head instead.
            TFFontCacheEntry** link = unshared ? &caches->unsharedFonts : &caches->fonts;
            while (*link) link = &(*link)->next;
            *link = entry;
        }
        ++entry->refCount;
        font->cachedFont = entry;
    }
    if (!measureOnly && !unshared) ctx->font = entry;

    // One entry can hold three handles, for printer, measuring and screen. A printer context takes
    // the printer slot even when only measuring.
    HFONT& slot = printer ? entry->printerFont : measureOnly ? entry->measureFont : entry->screenFont;
    HGDIOBJ before = GetCurrentObject(ctx->dc, OBJ_FONT);
    if (slot) {
        selectBoth(ctx, rec, slot);
        characterExtraBoth(ctx, rec, entry->charExtra);
        if (measureOnly) SelectObject(ctx->dc, before);
        return;
    }

    // Changes for quality or a fallback face are made on a copy. The entry's key must keep the
    // resolved values, or the next equal font would not match it.
    LOGFONTW made = entry->key;
    const bool trueTypeOnly = zoomed(rec->zoom) || (previewing(rec) && zoomed(rec->previewZoom));
    if (trueTypeOnly) made.lfOutPrecision = 7;
    made.lfQuality = BYTE(printer || trueTypeOnly ? 2 : 1);
    HFONT handle = zvshrFontCreate(&made);
    if (!handle) return;
    selectBoth(ctx, rec, handle);
    if (trueTypeOnly) {
        const int32_t dpiY = std::max(caps.dpiY, 1);
        // Turns the pixel height back into points for the size check: -19 at 96 dpi asks for 14.
        // If the face comes out 20 pixels high without internal leading, that is 15 points, and
        // the fallback face is taken.
        const int32_t requested =
            made.lfHeight < 0 ? MulDiv(made.lfHeight, -72, dpiY) : zvshrFontPointSize(ctx->dc, &made);
        TEXTMETRICW tm{};
        GetTextMetricsW(ctx->dc, &tm);
        if (MulDiv(tm.tmHeight - tm.tmInternalLeading, 72, dpiY) > requested) {
            // The face's TrueType rendering runs larger than asked: a face that keeps the size.
            static const char16_t kFallback[] = u"Tahoma";
            std::memset(made.lfFaceName, 0, sizeof made.lfFaceName);
            std::memcpy(made.lfFaceName, kFallback, sizeof kFallback);
            made.lfCharSet = 0;
            if (HFONT second = zvshrFontCreate(&made)) {
                // The second font is selected before the first is deleted, so that the first is no
                // longer held by a device context. If the second cannot be made, the first stays
                // in use.
                selectBoth(ctx, rec, second);
                DeleteObject(handle);
                handle = second;
            }
        }
    }
    entry->charExtra = 0;
    // Extra spacing applies only to a non-printer preview with a reference context to compare
    // against; otherwise it is 0. The value stays in the entry and is applied again whenever the
    // handle is reused.
    if (rec->fontBias == 1 && !printer && previewing(rec) && ctx->referenceDc)
        entry->charExtra = fontBiasExtra(rec, ctx->dc, ctx->referenceDc, entry->key);
    if (!measureOnly) characterExtraBoth(ctx, rec, entry->charExtra);
    slot = handle;
    TEXTMETRICW tm{};
    GetTextMetricsW(metafileOutput(rec) && ctx->referenceDc ? ctx->referenceDc : ctx->dc, &tm);
    entry->lineHeight = int16_t(tm.tmHeight + tm.tmExternalLeading);
    // Keeps the average character width relative to the line height, times 100000: 7 by 16 gives
    // 43750. Printer fonts, font bias and a zoomed preview leave the earlier value standing.
    if (!printer && rec->fontBias != 1 && !(previewing(rec) && zoomed(rec->previewZoom)))
        font->painterWord = entry->lineHeight ? uint32_t(int64_t(tm.tmAveCharWidth) * 100000 / entry->lineHeight) : 0;
    if (measureOnly) SelectObject(ctx->dc, before);
}

// Works as SelectFont does: drop an outdated entry, find or make one for the resolved style, width
// and colour, then create the handle on demand.
void TFPaintService::SelectPen(TFPenRun& pen, TFPaintContext* ctx, bool unshared) {
    if (!ctx || !ctx->dc) return;
    TFReportRecord* rec = record();
    auto* entry = static_cast<TFPenCacheEntry*>(pen.cachedPen);
    if (entry && (pen.painterDynamic || pen.recreate)) {
        if (ctx->pen == entry) ctx->pen = nullptr;
        tfReleasePenEntry(rec, entry);
        pen.cachedPen = entry = nullptr;
        pen.recreate = 0;
    }
    // The handle is tested too, because tfReleaseCacheHandles can empty an entry that the context
    // still remembers.
    if (entry && !unshared && ctx->pen == entry && entry->pen) return;
    if (!entry) {
        TFAttrReport* attrs = Attributes();
        bool dynamic = false;
        const int32_t style = evalWhole(attrs, pen.style, &dynamic);
        int32_t width = evalWhole(attrs, pen.width, &dynamic);
        const bool constantShape = !(pen.style && pen.style->expr) && !(pen.width && pen.width->expr);
        const COLORREF colour = tfResolveColor(uint32_t(evalWhole(attrs, pen.color, &dynamic))) & 0xFFFFFF;
        // A width without expressions is scaled from screen to printer resolution: width 1 at 96
        // and 600 dpi becomes 6. When style or width has an expression, the evaluated width is
        // used as it is.
        if (constantShape && printing(rec) && rec->resolutionX[0])
            width = width * std::max<int32_t>(rec->resolutionX[1], 1) / rec->resolutionX[0];
        pen.painterDynamic = dynamic ? 1 : 0;
        TFPaintCaches* caches = tfPaintCaches(rec);
        if (!unshared)
            for (TFPenCacheEntry* e = caches->pens; e; e = e->next)
                if (e->style == style && e->width == width && e->color == colour) {
                    entry = e;
                    break;
                }
        if (!entry) {
            entry = heapNew<TFPenCacheEntry>(rec);
            if (!entry) return;
            entry->style = int16_t(style);
            entry->width = int16_t(width);
            entry->color = colour;
            entry->unshared = unshared;
            TFPenCacheEntry*& head = unshared ? caches->unsharedPens : caches->pens;
            entry->next = head;
            head = entry;
        }
        ++entry->refCount;
        pen.cachedPen = entry;
    }
    if (!entry->pen) {
        const int style = entry->style >= 1 && entry->style <= 6 ? int(entry->style) : int(PS_SOLID);
        // CreatePen draws the dashed and dotted styles 1 to 4 only at a width of one pixel; a
        // wider pen would come out solid. Other styles are at least 1 wide.
        const int width = style >= 1 && style <= 4 ? 1 : std::max<int>(entry->width, 1);
        entry->pen = CreatePen(style, width, entry->color);
    }
    SelectObject(ctx->dc, entry->pen);
    if (!unshared) ctx->pen = entry;
}

void TFPaintService::SelectBrush(TFBrushRun& brush, TFPaintContext* ctx, bool unshared) {
    if (!ctx || !ctx->dc) return;
    TFReportRecord* rec = record();
    auto* entry = static_cast<TFBrushCacheEntry*>(brush.cachedBrush);
    if (entry && (brush.painterDynamic || brush.recreate)) {
        if (ctx->brush == entry) ctx->brush = nullptr;
        tfReleaseBrushEntry(rec, entry);
        brush.cachedBrush = entry = nullptr;
        brush.recreate = 0;
    }
    // A hatch above 6 uses the stock null brush and never gets a handle of its own, so a missing
    // handle does not force a new selection there.
    if (entry && !unshared && ctx->brush == entry && (entry->brush || entry->hatch > 6)) return;
    if (!entry) {
        TFAttrReport* attrs = Attributes();
        bool dynamic = false;
        const int32_t hatch = evalWhole(attrs, brush.hatch, &dynamic);
        // The colour is compared after resolving and masking, so attributes written differently
        // share a brush when they come to the same colour.
        const COLORREF colour = tfResolveColor(uint32_t(evalWhole(attrs, brush.color, &dynamic))) & 0xFFFFFF;
        brush.painterDynamic = dynamic ? 1 : 0;
        TFPaintCaches* caches = tfPaintCaches(rec);
        if (!unshared)
            for (TFBrushCacheEntry* e = caches->brushes; e; e = e->next)
                if (e->hatch == hatch && e->color == colour) {
                    entry = e;
                    break;
                }
        if (!entry) {
            entry = heapNew<TFBrushCacheEntry>(rec);
            if (!entry) return;
            entry->hatch = int16_t(hatch);
            entry->color = colour;
            entry->unshared = unshared;
            TFBrushCacheEntry*& head = unshared ? caches->unsharedBrushes : caches->brushes;
            entry->next = head;
            head = entry;
        }
        ++entry->refCount;
        brush.cachedBrush = entry;
    }
    // Hatch 0 to 5 picks a pattern, 6 is solid and anything else paints nothing. Testing the range
    // first keeps the table index below within its six entries.
    if (entry->hatch > 6 || entry->hatch < 0) {
        SelectObject(ctx->dc, GetStockObject(NULL_BRUSH));
    } else {
        if (!entry->brush) {
            static const int kHatchStyles[6] = {HS_HORIZONTAL, HS_BDIAGONAL, HS_VERTICAL, HS_CROSS, HS_FDIAGONAL,
                                                HS_DIAGCROSS};
            // The brush is created at its first selection and belongs to the entry, while the
            // stock null brush is never stored and so never deleted.
            entry->brush = entry->hatch == 6 ? CreateSolidBrush(entry->color)
                                             : CreateHatchBrush(kHatchStyles[entry->hatch], entry->color);
        }
        SelectObject(ctx->dc, entry->brush);
    }
    if (!unshared) ctx->brush = entry;
}

void TFPaintService::SetBackground(const TFBackgroundRun& background, TFPaintContext* ctx) {
    if (!ctx || !ctx->dc) return;
    TFReportRecord* rec = record();
    TFAttrReport* attrs = Attributes();
    const int32_t modeValue = background.mode ? tfEvalAttrLong(attrs, background.mode) : 2;
    const int32_t colour = background.color ? tfEvalAttrLong(attrs, background.color) : int32_t(rec->color);
    // Either the flag in the colour or a mode value of 1 makes the background transparent. Without
    // a mode attribute the value is 2, so only the colour can do so.
    const int16_t mode = (uint32_t(colour) & kTransparentBit) || modeValue == 1 ? 1 : 0;
    if (mode != ctx->backgroundMode) {
        SetBkMode(ctx->dc, mode ? TRANSPARENT : OPAQUE);
        if (metafileOutput(rec) && ctx->referenceDc) SetBkMode(ctx->referenceDc, mode ? TRANSPARENT : OPAQUE);
        ctx->backgroundMode = mode;
    }
    const int32_t resolved = int32_t(tfResolveColor(uint32_t(colour)) & 0xFFFFFF);
    // Resolved colours fit in 24 bits and can never equal -1, so code that stores -1 in the
    // context, as the row focus indicator does, forces the next call to set the colour.
    if (resolved != ctx->backgroundColor) {
        SetBkColor(ctx->dc, COLORREF(resolved));
        ctx->backgroundColor = resolved;
    }
}

void TFPaintService::SetTextColor(int32_t colour, TFPaintContext* ctx) {
    // The comparison uses the colour as given, before resolving, and that same form is remembered
    // below.
    if (!ctx || !ctx->dc || colour == ctx->textColor) return;
    ::SetTextColor(ctx->dc, tfResolveColor(uint32_t(colour)) & 0xFFFFFF);
    ctx->textColor = colour;
}

void TFPaintService::ReleaseGdiCache(bool keep) {
    tfReleaseCacheHandles(record(), keep);
    // The context must forget its entries along with the handles: SelectFont returns early on a
    // remembered entry without looking at its handle, and text would go on without the font being
    // made again.
    if (context_) {
        context_->font = nullptr;
        context_->pen = nullptr;
        context_->brush = nullptr;
    }
}
