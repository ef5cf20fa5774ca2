/*
 * The exported drawing of graphs: painting into the cached picture, showing it or
 * painting straight into a device context, the clipboard copy, and the questions
 * asked of the last drawing (what lies under a point, the inversion of an area).
 */
#include <vector>

#include "bgr_graph.h"
#include "graph/draw/paint_pass.h"
#include "graph/engine/engine_state.h"
#include "graph/engine/export_guard.h"
#include "graph/engine/graph.h"
#include "platform/clipboard.h"
#include "platform/cursor.h"
#include "platform/gdi.h"
#include "platform/region.h"

namespace {

// Sets the default text height from the current height, then the new size.
void takeSize(BGRGraph* g, int32_t width, int32_t height) {
    // This comes before SetSize, so the default follows the size the graph had until now: going
    // from a height of 400 to 800 stores 20, and the next call at 800 stores 40.
    bgrEngine().defaultTextHeight = g->height / 20;
    if (g->height != height || g->width != width) g->SetSize(width, height);
}

BITMAP pictureSize(HBITMAP picture) {
    // Zeroed first, so a failed GetObjectW reads as 0 by 0, which BGR_ShowGraph never accepts as a
    // wanted size and so drops the picture.
    BITMAP info{};
    GetObjectW(picture, sizeof info, &info);
    return info;
}

// In a bar graph the values run across and the categories up, the reverse of the other types.
BGRAxis* horizontalAxis(BGRGraph* g) { return g->baseType == kBGRBar ? g->valueAxis : g->categoryAxis; }
BGRAxis* verticalAxis(BGRGraph* g) { return g->baseType == kBGRBar ? g->categoryAxis : g->valueAxis; }

// The outline of a layout area moved by (dx, dy); false when the area has none (the
// body and plot of a 3D graph, whose outlines follow the projection).
bool areaOutline(BGRGraph* g, int32_t area, int32_t dx, int32_t dy, std::vector<POINT>& points) {
    if (g->threeD && area != kBGRTitleArea && area != kBGRLegendArea) return false;
    const BGRLayout& a = BGRDrawingOf(g).layout;
    const int32_t l = a.left[area] + dx, t = a.top[area] + dy, r = a.Right(area) + dx, b = a.Bottom(area) + dy;
    points = {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
    return true;
}

bool inArea(BGRGraph* g, int32_t area, POINT p) {
    std::vector<POINT> outline;
    if (!areaOutline(g, area, 0, 0, outline)) return false;
    HRGN rgn = CreatePolygonRgn(outline.data(), int(outline.size()), WINDING);
    const bool in = rgn && PtInRegion(rgn, p.x, p.y);
    if (rgn) DeleteObject(rgn);
    return in;
}

// The kind of the axis strip under a point when no drawn part is there.
void fallBack(BGRGraph* g, POINT p, int32_t* kind) {
    // A pie has no strips, as BGRLayoutGraph returns before setting them. A point in neither strip
    // leaves *kind as the caller had it; so does any point of a 3D graph, because areaOutline
    // refuses both strips.
    if (g->baseType == kBGRPie) return;
    if (inArea(g, kBGRHorizontalTickArea, p)) *kind = horizontalAxis(g)->ClickedKind();
    else if (inArea(g, kBGRVerticalTickArea, p)) *kind = verticalAxis(g)->ClickedKind();
}

// Series are numbered from 1, which leaves 0 to mean no series or one not found in the graph.
int32_t seriesNumber(BGRGraph* g, const BGRSeries* series) {
    if (!series) return 0;
    for (int32_t s = g->SeriesCount(); s >= 1; --s)
        if (g->SeriesAt(s) == series) return s;
    return 0;
}

// The area inverted for a clicked-object kind, -1 for none; bar graphs swap the
// category and value strips.
int32_t areaOfKind(BGRGraph* g, int32_t kind) {
    const bool bars = g->baseType == kBGRBar;
    switch (kind) {
    case kBGRClickedTitle: return kBGRTitleArea;
    case kBGRClickedLegend: return kBGRLegendArea;
    case kBGRClickedSeriesLabel: return kBGRSeriesTitleArea;
    case kBGRClickedCategoryLabel: return bars ? kBGRVerticalTitleArea : kBGRHorizontalTitleArea;
    case kBGRClickedValueLabel: return bars ? kBGRHorizontalTitleArea : kBGRVerticalTitleArea;
    case kBGRClickedSeriesAxis: return kBGRSeriesTickArea;
    case kBGRClickedCategoryAxis: return bars ? kBGRVerticalTickArea : kBGRHorizontalTickArea;
    case kBGRClickedValueAxis: return bars ? kBGRHorizontalTickArea : kBGRVerticalTickArea;
    default: return -1;
    }
}

} // namespace

TF_EXPORT int32_t BGR_UpdateGraph(BGRGraph* g, HDC dc) {
    return bgrGuard(-1, [&] {
        HDC memory = CreateCompatibleDC(dc);
        if (!memory) {
            g->MarkChanged();
            return -1;
        }
        // The bitmap is made from dc, not memory: a new memory DC holds a monochrome bitmap, and
        // one compatible with it would lose the colours. An existing picture is painted over at
        // the size it has, so a caller that wants another size drops it first.
        if (!g->picture) g->picture = CreateCompatibleBitmap(dc, g->width, g->height);
        if (!g->picture) {
            DeleteDC(memory);
            g->MarkChanged();
            return -1;
        }
        HGDIOBJ old = SelectObject(memory, g->picture);
        BGRPaintGraph(g, dc, memory);
        // The picture must leave this DC before the DC is deleted; a bitmap can be selected into
        // one DC at a time, and the callers select it into their own next.
        SelectObject(memory, old);
        DeleteDC(memory);
        // BGR_ShowGraph and BGR_Clipboard test this flag to decide whether the picture can be
        // reused, so it is cleared after the painting.
        g->changed = 0;
        return 0;
    });
}

TF_EXPORT int32_t BGR_ShowGraphDirect(BGRGraph* g, HDC target, HDC drawing, int32_t x, int32_t y, int32_t width,
                                      int32_t height) {
    if (width < 1 || height < 1) return 0;
    return bgrGuard(0, [&] {
        takeSize(g, width, height);
        POINT old{0, 0};
        // The layout counts from the graph's own corner at 0, 0, so moving the viewport origin
        // places the whole drawing at (x, y). The caller's origin is put back afterwards.
        SetViewportOrgEx(drawing, x, y, &old);
        BGRPaintGraph(g, target, drawing);
        SetViewportOrgEx(drawing, old.x, old.y, nullptr);
        return 0;
    });
}

TF_EXPORT int32_t BGR_ShowGraph(BGRGraph* g, HDC dc, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (width < 1 || height < 1) return 0;
    return bgrGuard(0, [&] {
        if (g->picture) {
            const BITMAP info = pictureSize(g->picture);
            // This must precede BGR_UpdateGraph, which makes a bitmap of the new size just when
            // there is none.
            if (info.bmWidth != width || info.bmHeight != height) g->DropPicture();
        }
        takeSize(g, width, height);
        HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        if (!g->picture || g->changed) BGR_UpdateGraph(g, dc);
        if (g->picture) {
            HDC memory = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(memory, g->picture);
            BitBlt(dc, x, y, g->width, g->height, memory, 0, 0, SRCCOPY);
            SelectObject(memory, old);
            DeleteDC(memory);
        } else {
            // Without a bitmap to hold the picture, the graph is still shown by painting it into
            // dc itself.
            BGR_ShowGraphDirect(g, dc, dc, x, y, width, height);
        }
        SetCursor(previous);
        return 0;
    });
}

TF_EXPORT int32_t BGR_Clipboard(BGRGraph* g) {
    return bgrGuard(-1, [&] {
        HDC dc = GetDC(g->window);
        if (!dc) return -1;
        if ((!g->picture || g->changed) && BGR_UpdateGraph(g, dc) != 0) {
            ReleaseDC(g->window, dc);
            return -1;
        }
        // The clipboard takes ownership of the handle it is given, so it gets a copy and
        // g->picture stays with the graph.
        HBITMAP copy = CreateCompatibleBitmap(dc, g->width, g->height);
        HDC from = CreateCompatibleDC(dc), to = CreateCompatibleDC(dc);
        HGDIOBJ oldFrom = SelectObject(from, g->picture), oldTo = SelectObject(to, copy);
        BitBlt(to, 0, 0, g->width, g->height, from, 0, 0, SRCCOPY);
        SelectObject(from, oldFrom);
        // The copy has to be out of its DC before it is handed to the clipboard.
        SelectObject(to, oldTo);
        DeleteDC(from);
        DeleteDC(to);
        ReleaseDC(g->window, dc);
        if (!OpenClipboard(g->window)) {
            // The copy has not been handed over yet, so it is freed here; -2 tells a busy
            // clipboard from the drawing failures, which give -1.
            DeleteObject(copy);
            return -2;
        }
        EmptyClipboard();
        SetClipboardData(CF_BITMAP, copy);
        CloseClipboard();
        return 0;
    });
}

TF_EXPORT int32_t BGR_GetClickedObject(BGRGraph* g, BGRPoint point, int32_t* kind, int32_t* series, int32_t* item) {
    *series = *item = 0;
    const POINT p{point.x, point.y};
    // The test runs against the objects of the last paint, so the point is in graph pixels,
    // without the offset at which the graph was shown.
    const BGRDrawnObject* hit = BGRDrawingOf(g).HitTest(p);
    if (!hit) {
        fallBack(g, p, kind);
        return 0;
    }
    *kind = hit->kind == kBGRClickedOwner ? kBGRClickedGraph : hit->kind;
    *series = seriesNumber(g, hit->series);
    *item = hit->item < 0 ? 0 : hit->item;
    return 0;
}

TF_EXPORT int32_t BGR_GetPainterObject(BGRGraph* g, BGRPoint point, int32_t* code) {
    const POINT p{point.x, point.y};
    const BGRDrawnObject* hit = BGRDrawingOf(g).HitTest(p);
    if (!hit) {
        fallBack(g, p, code);
        return 0;
    }
    *code = hit->subKind == kBGRClickedOwner ? kBGRClickedGraph : hit->subKind;
    return 0;
}

TF_EXPORT int32_t BGR_InvertPainterObject(BGRGraph* g, HWND window, int32_t dx, int32_t dy, int32_t kind) {
    // Kind 12 succeeds with nothing inverted; areaOfKind has no case for it and would make it -1.
    if (kind == 12) return 0;
    const int32_t area = areaOfKind(g, kind);
    std::vector<POINT> outline;
    // The offset carries the area from graph pixels to where the graph stands in the window. In a
    // 3D graph just the title and the legend get past this point.
    if (area < 0 || !areaOutline(g, area, dx, dy, outline)) return -1;
    HRGN rgn = CreatePolygonRgn(outline.data(), int(outline.size()), WINDING);
    if (!rgn) return -1;
    HDC dc = GetDC(window);
    if (!dc) {
        DeleteObject(rgn);
        return -1;
    }
    // Inverting is its own undo: a second call with the same arguments restores the pixels, as
    // long as neither the layout nor the window's content has changed between.
    InvertRgn(dc, rgn);
    ReleaseDC(window, dc);
    DeleteObject(rgn);
    return 0;
}
