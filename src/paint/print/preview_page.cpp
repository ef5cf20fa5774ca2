/*
 * The preview page's drawing (see preview_page.h), over the geometry the print
 * service measured (print_service.h).
 */
#include "paint/print/preview_page.h"

#include <algorithm>
#include <string>

#include "model/report_record.h"
#include "paint/paint_context.h"
#include "paint/print/print_service.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/text.h"

namespace {

// This bit suppresses the margin rectangle and the grey markers. The division marks and numbers
// don't test it; they depend on the ruler sizes alone.
constexpr uint32_t kNoRulersStyle = 0x0100;
// DT_NOCLIP lets a number run past its rectangle, which can be narrower than the digits.
constexpr UINT kTopNumber = DT_RIGHT | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;
constexpr UINT kBottomNumber = kTopNumber | DT_BOTTOM;
constexpr UINT kLeftNumber = DT_BOTTOM | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;

// Thousandths of a centimetre rule in millimetres, thousandths of an inch in
// sixteenths; other units follow the system's measurement setting.
bool metricRuler(const TFReportRecord* r) {
    if (r->units == 3) return true;
    if (r->units == 2) return false;
    // The setting is 1 for inches and 0 for metric; when it is missing, the default of 1 selects
    // inches.
    return GetProfileIntW(u"intl", u"iMeasure", 1) != 1;
}

// LineTo leaves out the end point, so a mark drawn with length L covers exactly L pixels.
void line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

void number(HDC dc, int32_t n, RECT rc, UINT format) {
    const std::string text = std::to_string(n);
    const std::u16string wide(text.begin(), text.end());
    DrawTextW(dc, wide.c_str(), int(wide.size()), &rc, format);
}

// A double arrow across the ruler at the margin line p, from the ruler's edge e.
void marker(HDC dc, int32_t p, int32_t e, int32_t thickness, bool horizontal) {
    // The arrow head scales with the font selected in the context, so the ruler font must be
    // selected before this call. Half the width is rounded up to even and kept at 4 or more: a
    // width of 11 gives 5, then 6.
    SIZE w{};
    GetTextExtentPoint32W(dc, u"w", 1, &w);
    int32_t s = w.cx / 2;
    if (s % 2) ++s;
    s = std::max(s, 4);
    const int32_t t = int16_t(e + thickness - 2);
    // The outline starts and ends at the near tip, with a shaft reaching one pixel to either side
    // of p. It is built for a horizontal ruler; swapping x and y turns it for a vertical one.
    POINT across[15] = {{p, e},         {p - s, e + s},     {p - s, e + s + 1}, {p - 1, e + s + 1}, {p - 1, t - s - 1},
                        {p - s, t - s - 1}, {p - s, t - s}, {p, t},             {p + s, t - s},     {p + s, t - s - 1},
                        {p + 1, t - s - 1}, {p + 1, e + s + 1}, {p + s, e + s + 1}, {p + s, e + s}, {p, e}};
    if (!horizontal)
        for (POINT& pt : across) std::swap(pt.x, pt.y);
    // Only the pen is set here; the fill is whatever brush the caller has selected.
    HGDIOBJ pen = SelectObject(dc, GetStockObject(WHITE_PEN));
    Polygon(dc, across, 15);
    SelectObject(dc, pen);
}

} // namespace

// The tests run from the coarsest division to the finest, because a multiple of 16 also passes the
// finer ones. For a thickness of 20, a is 15 and the metric lengths are 17, 11 and 5 pixels.
int32_t tfRulerMarkLength(int32_t t, int32_t i, bool metric) {
    const int32_t a = 3 * t / 4;
    if (metric) {
        if (i % 10 == 0) return 7 * t / 8;
        if (i % 5 == 0) return 12 * a / 16;
        return 6 * a / 16;
    }
    if (i % 16 == 0) return 7 * t / 8;
    if (i % 8 == 0) return 15 * a / 16;
    if (i % 4 == 0) return 12 * a / 16;
    if (i % 2 == 0) return 9 * a / 16;
    return 6 * a / 16;
}

void tfDrawPreviewPage(TFReportRecord* r, TFPaintContext* context) {
    HDC dc = context->dc;
    const int32_t rw = tfRulerWidth(r), rh = tfRulerHeight(r);
    const bool metric = metricRuler(r);
    const int32_t z = r->previewZoom;
    const int32_t pw = r->previewPageWidth, ph = r->previewPageHeight;
    // A zoom of 0 means unscaled; a width of 816 at zoom 50 becomes 408.
    const int32_t pz = z ? pw * z / 100 : pw, qz = z ? ph * z / 100 : ph;
    const int32_t W = r->previewExtentWidth, H = r->previewExtentHeight;
    const int32_t hs = context->rightPane ? r->rightPaneScrollLeft : r->scrollLeft, vs = r->previewOffsetY;
    const int32_t lm = r->deviceMargins[0], tm = r->deviceMargins[1], rm = r->deviceMargins[2], bm = r->deviceMargins[3];
    const int32_t screenX = r->resolutionX[0] ? r->resolutionX[0] : 96, screenY = r->resolutionY[0] ? r->resolutionY[0] : 96;
    // Counts whole divisions on the unzoomed page. In inches, 816 pixels at 96 per inch give 136
    // sixteenths; in metric, the tenths of an inch are truncated first and then turned into
    // millimetres, so 816 gives 85 and then 215.
    const int32_t nx = metric ? pw * 10 / screenX * 254 / 100 : pw * 16 / screenX;
    const int32_t ny = metric ? ph * 10 / screenY * 254 / 100 : ph * 16 / screenY;

    LOGFONTW lf{};
    // A negative height asks for the character height without internal leading: 7 points, or -9 at
    // 96 pixels per inch.
    lf.lfHeight = -(7 * screenY) / 72;
    lf.lfWeight = 400;
    lf.lfQuality = 1;
    lf.lfPitchAndFamily = 0x22;
    // Only the six letters are copied; the zeroed structure supplies the terminator.
    std::u16string(u"Tahoma").copy(lf.lfFaceName, 6);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ oldFont = SelectObject(dc, font);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    // Rectangle excludes its right and bottom edges, hence the + 1.
    Rectangle(dc, rw - hs, rh - vs, W - rw - hs + 1, H - rh - vs + 1);

    // Without the outline setting the rectangle is still drawn, but in white, so it doesn't show
    // on the white page.
    HPEN outline = CreatePen(PS_SOLID, 1, (r->state3 & TF_STATE3_PREVIEW_OUTLINE) ? RGB(0, 0, 255) : RGB(255, 255, 255));
    SelectObject(dc, outline);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    if (!(r->styleWord & kNoRulersStyle)) Rectangle(dc, lm - hs, tm - vs, W - rm - hs + 1, H - bm - vs + 1);
    // The outline pen has to leave the context before it can be deleted, and the marks below need
    // the black one.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(outline);

    // A page narrower than one division has no marks.
    const int32_t step = z && z < 50 ? 2 : 1;
    const int32_t every = metric ? 10 : 16;
    if ((rw || rh) && nx > 0)
        for (int32_t i = 0; i <= nx; i += step) {
            // Each position is computed from the full width rather than by adding up a rounded
            // spacing, so errors don't accumulate and the last mark lands exactly at pz. With pz
            // 408 and nx 136, mark 16 lies 48 pixels in. The check on nx also prevents a division
            // by zero.
            const int32_t x = pz * i / nx - hs + rw, L = tfRulerMarkLength(rh, i, metric);
            line(dc, x, rh - vs, x, rh - vs - L);
            const int32_t y0 = H - vs - rh;
            line(dc, x, y0, x, y0 + L);
            if (i > 0 && i % every == 0) {
                // Dividing by `every` gives whole centimetres or inches. The rectangle ends one
                // pixel before the mark, so the right-aligned number stands just left of it.
                number(dc, i / every, RECT{x - rw, rh - vs - L, x - 1, rh - vs}, kTopNumber);
                number(dc, i / every, RECT{x - rw, H - rh / 2 - vs, x - 1, y0 + L}, kBottomNumber);
            }
        }
    if ((rw || rh) && ny > 0)
        for (int32_t i = 0; i <= ny; i += step) {
            const int32_t y = qz * i / ny - vs + rh, L = tfRulerMarkLength(rw, i, metric);
            const int32_t x0 = rw - hs, x1 = W - hs - rw;
            line(dc, x0, y, x0 - L, y);
            line(dc, x1, y, x1 + L, y);
            if (i > 0 && i % every == 0) {
                // The rectangle's bottom is the mark itself, so the number stands on top of it.
                number(dc, i / every, RECT{x0 - L, y - rh, -hs, y}, kLeftNumber);
                number(dc, i / every, RECT{x1, y - rh, x1 + L, y}, kBottomNumber);
            }
        }
    if ((rw || rh) && !(r->styleWord & kNoRulersStyle)) {
        HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
        SelectObject(dc, grey);
        // The markers use the same margin positions as the rectangle above, and each is drawn on
        // both opposite rulers.
        for (int32_t x : {lm - hs, W - rm - hs}) {
            marker(dc, x, 1 - vs, rh, true);
            marker(dc, x, H - vs - rh + 1, rh, true);
        }
        for (int32_t y : {tm - vs, H - bm - vs}) {
            marker(dc, y, 1 - hs, rw, false);
            marker(dc, y, W - rw - hs + 1, rw, false);
        }
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        DeleteObject(grey);
    }
    // The caller's objects go back first, because the font can't be deleted while it is selected.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
    DeleteObject(font);
}
