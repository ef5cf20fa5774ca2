/*
 * Object borders of the paint service: the widths of each border style (scaled by
 * the zoom and, while printing, the printer's resolution), a rectangle grown by
 * them, the borders themselves and the graded bevel the 3-D styles draw. Every frame
 * is a filled rectangle; with a clip rectangle only what lies outside it is drawn.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/object_record.h"
#include "model/report_record.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"
#include "platform/gdi.h"
#include "platform/metrics.h"
#include "platform/syscolors.h"

namespace {

struct Scale {
    double x = 1.0;
    double y = 1.0;
};

// The printer's resolution over the screen's, 1 when not printing.
Scale printerRatio(const TFReportRecord* record) {
    Scale s;
    if (!(record->state1 & TF_STATE1_PRINTING)) return s;
    // Index 0 is the screen and index 1 the printer: 600 over 96 gives 6.25. A zero on either side
    // leaves the factor at 1, which also avoids a division by zero.
    if (record->resolutionX[0] && record->resolutionX[1]) s.x = double(record->resolutionX[1]) / record->resolutionX[0];
    if (record->resolutionY[0] && record->resolutionY[1]) s.y = double(record->resolutionY[1]) / record->resolutionY[0];
    return s;
}

// A zoom of 0 counts as 100. In a preview both zooms multiply: 150 with a preview zoom of 50 gives
// 0.75.
double zoomFactor(const TFReportRecord* record) {
    double factor = record->zoom == 0 || record->zoom == 100 ? 1.0 : record->zoom / 100.0;
    if ((record->state1 & TF_STATE1_PRINT_PREVIEW) && record->previewZoom != 0 && record->previewZoom != 100)
        factor *= record->previewZoom / 100.0;
    return factor;
}

// Cuts off the fraction but never goes below 1, so a line survives a small zoom: 4 at 1.4 gives 5,
// and 2 at 0.25 gives 1.
int32_t scaled(int32_t n, double s) { return int32_t(std::max(1.0, n * s)); }

int32_t clamp16(int64_t v) { return int32_t(std::clamp<int64_t>(v, -32768, 32767)); }

// Fills an inclusive rectangle; with a clip rectangle that it meets, only the parts
// outside the clip.
void fillFrame(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom, COLORREF colour, const RECT* clip) {
    if (right < left || bottom < top) return;
    // FillRect leaves out the right and bottom edges, so one is added to each to cover the
    // inclusive rectangle.
    const RECT area{left, top, right + 1, bottom + 1};
    HBRUSH brush = CreateSolidBrush(colour);
    RECT meet{};
    if (!clip || !IntersectRect(&meet, &area, clip)) {
        FillRect(dc, &area, brush);
    } else {
        // The strips above and below the overlap span the full width, those beside it only its
        // height, so no pixel is filled twice. An area of (0, 0, 100, 10) with a clip of (20, 0,
        // 60, 10) leaves 0 to 20 and 60 to 100; the empty strips are skipped.
        const RECT pieces[4] = {{area.left, area.top, area.right, meet.top},
                                {area.left, meet.bottom, area.right, area.bottom},
                                {area.left, meet.top, meet.left, meet.bottom},
                                {meet.right, meet.top, area.right, meet.bottom}};
        for (const RECT& piece : pieces)
            if (piece.right > piece.left && piece.bottom > piece.top) FillRect(dc, &piece, brush);
    }
    DeleteObject(brush);
}

// A one-pixel frame on the edge of an inclusive rectangle.
void frameOutline(HDC dc, const RECT& r, COLORREF colour, const RECT* clip) {
    fillFrame(dc, r.left, r.top, r.right, r.top, colour, clip);
    fillFrame(dc, r.left, r.bottom, r.right, r.bottom, colour, clip);
    fillFrame(dc, r.left, r.top, r.left, r.bottom, colour, clip);
    fillFrame(dc, r.right, r.top, r.right, r.bottom, colour, clip);
}

int channel(COLORREF c, int shift) { return int((c >> shift) & 0xFF); }

COLORREF midpoint(COLORREF a, COLORREF b) {
    COLORREF out = 0;
    // Each channel is averaged on its own and rounded down: 0 and 255 give 127.
    for (int shift : {0, 8, 16}) out |= COLORREF((channel(a, shift) + channel(b, shift)) / 2) << shift;
    return out;
}

// The colour of ring i of `rings` stepping from start toward end: steps of
// (end - start) / k, the remainder spread one unit per ring from the first.
COLORREF stepColour(COLORREF start, COLORREF end, int32_t i, int32_t k) {
    COLORREF out = 0;
    for (int shift : {0, 8, 16}) {
        const int s = channel(start, shift), e = channel(end, shift);
        // From 100 to 110 with k = 4 the step is 2 and the rest 2, so rings 0 to 4 get 100, 103,
        // 106, 108 and 110. The divisor k must not be 0.
        const int step = (e - s) / k, rest = (e - s) % k;
        // The remainder has the sign of e - s, so a falling channel takes its extra units
        // downward.
        const int extra = std::min<int>(i, std::abs(rest)) * (rest < 0 ? -1 : 1);
        out |= COLORREF(std::clamp(s + i * step + extra, 0, 255)) << shift;
    }
    return out;
}

COLORREF sys(int index) { return GetSysColor(index); }

// The ring width: 1, wider on a printer of three or more times the screen's resolution.
int32_t ringWidth(const TFReportRecord* record) {
    const Scale r = printerRatio(record);
    const double m = std::min(r.x, r.y);
    // A ratio of 6.25 gives (6 + 1) / 2 = 3 pixels and a ratio of 3 gives 2. Off the printer the
    // ratio is 1, and so is the ring.
    return m >= 3.0 ? (int32_t(m) + 1) / 2 : 1;
}

}  // namespace

// Fills widths in the order left, top, right, bottom, with zeros for a style outside 1 to 8. A
// given size is both input and output: it is scaled in place by the same factors, whatever the
// style.
void TFPaintService::GetBorderWidths(int32_t style, int32_t widths[4], SIZE* size) {
    const TFReportRecord* rec = record();
    const Scale ratio = printerRatio(rec);
    const double zoom = zoomFactor(rec);
    const double sx = zoom * ratio.x, sy = zoom * ratio.y;
    int32_t w[4] = {0, 0, 0, 0};
    switch (style) {
    // The right and bottom widths include the drop shadow, so only they scale; the frame itself
    // stays one pixel.
    case 1: w[0] = 1, w[1] = 1, w[2] = scaled(4, sx), w[3] = scaled(4, sy); break;
    case 2: w[0] = w[1] = w[2] = w[3] = 1; break;
    case 3: {
        // The smaller of the two axes is used for all four sides, which keeps the border even when
        // the scales differ.
        const int32_t b = std::min(scaled(GetSystemMetrics(SM_CXFRAME), sx), scaled(GetSystemMetrics(SM_CYFRAME), sy));
        w[0] = w[1] = w[2] = w[3] = b;
        break;
    }
    case 4: w[3] = 1; break;
    case 5:
    case 6:
    case 7:
    case 8: {
        const int32_t b = std::min(scaled(2, sx), scaled(2, sy));
        w[0] = w[1] = w[2] = w[3] = b;
        break;
    }
    default: break;
    }
    std::copy(w, w + 4, widths);
    // The minimum of scaled applies here too, so an extent of 0 comes back as 1.
    if (size) *size = SIZE{scaled(size->cx, sx), scaled(size->cy, sy)};
}

// The sums are made in 64 bits and then limited to the 16-bit range, so coordinates near the
// limits stick there and do not wrap.
void TFPaintService::InflateByBorder(int32_t style, const RECT& in, RECT* out) {
    int32_t w[4];
    GetBorderWidths(style, w, nullptr);
    *out = RECT{clamp16(int64_t(in.left) - w[0]), clamp16(int64_t(in.top) - w[1]), clamp16(int64_t(in.right) + w[2]),
                clamp16(int64_t(in.bottom) + w[3])};
}

// Draws rings from outer inward until the ring of inner is covered; both rectangles are inclusive.
// Colours 0 and 1 are the outer and inner ends of the top and left sides, 3 and 2 the outer and
// inner ends of the bottom and right sides.
void TFPaintService::DrawBevel(HDC dc, int32_t ring, const RECT& outer, const RECT& inner, const RECT* clip,
                               const COLORREF colours[4]) {
    // The thickness in pixels, taken from the left side and used for all sides: edges at 10 and 11
    // give 2.
    const int32_t n = inner.left - outer.left + 1;
    if (n < 1 || ring < 1) return;
    const COLORREF a = colours[0], b = colours[1], c = colours[2], d = colours[3];
    const int32_t q = n / ring;
    // The index of the last ring, so that it lands exactly on the end colour. With n = 6 and ring
    // 1, k is 5; with n = 7 and ring 2, three full rings and a one-pixel rest make k = 3.
    const int32_t k = q - (n % ring == 0 ? 1 : 0);
    RECT r = outer;
    for (int32_t i = 0, used = 0; used < n; ++i, used += ring) {
        // The last ring is narrower when the thickness is not a multiple of the ring width.
        const int32_t t = std::min(ring, n - used);
        COLORREF topLeft, bottomRight;
        if (n == 1) {
            topLeft = midpoint(a, b);
            // Grading needs more than two full rings, which also keeps k above 0; a single pixel
            // blends both colours, and thinner bevels switch after the first ring.
            bottomRight = midpoint(d, c);
        } else if (q > 2) {
            topLeft = stepColour(a, b, i, k);
            bottomRight = stepColour(d, c, i, k);
        } else {
            topLeft = i == 0 ? a : b;
            bottomRight = i == 0 ? d : c;
        }
        // The bottom and right sides come first, so the top and left sides drawn next own the two
        // corners they share.
        fillFrame(dc, r.left, r.bottom - t + 1, r.right, r.bottom, bottomRight, clip);
        fillFrame(dc, r.right - t + 1, r.top, r.right, r.bottom, bottomRight, clip);
        fillFrame(dc, r.left, r.top, r.right, r.top + t - 1, topLeft, clip);
        fillFrame(dc, r.left, r.top, r.left + t - 1, r.bottom, topLeft, clip);
        InflateRect(&r, -t, -t);
    }
}

void TFPaintService::DrawBorder(TFPaintContext* ctx, TFObjectRecord* object, const RECT& rect, int32_t style,
                                const RECT* clip) {
    if (!ctx || !ctx->dc || style < 1 || style > 8 || IsRectEmpty(&rect)) return;
    HDC dc = ctx->dc;
    int32_t w[4];
    GetBorderWidths(style, w, nullptr);
    // Inclusive edges of the rectangle, its inner ring and its outer edge.
    const RECT r{rect.left, rect.top, rect.right - 1, rect.bottom - 1};
    // The ring directly around the object, one pixel outside it; borders never cover the object's
    // own pixels.
    const RECT inner{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
    // The left and top widths serve the opposite sides too, so the shadow of style 1 stays out of
    // this rectangle.
    const RECT outer{r.left - w[0], r.top - w[1], r.right + w[0], r.bottom + w[1]};
    const COLORREF black = RGB(0, 0, 0);
    switch (style) {
    case 1: {
        frameOutline(dc, inner, black, clip);
        // One pixel of the width is the frame, the rest is shadow: an unscaled width of 4 leaves a
        // shadow of 3, shifted right and down by 3.
        const int32_t dx = w[2] - 1, dy = w[3] - 1;
        if (dx < 1 && dy < 1) break;
        fillFrame(dc, inner.left + dx, inner.bottom + 1, inner.right + dx, inner.bottom + dy, sys(COLOR_BTNSHADOW), clip);
        fillFrame(dc, inner.right + 1, inner.top + dy, inner.right + dx, inner.bottom + dy, sys(COLOR_BTNSHADOW), clip);
        break;
    }
    case 2: frameOutline(dc, inner, black, clip); break;
    case 3: {
        const int32_t b = inner.left - outer.left + 1;
        // How the border compares with the system's sizing frame; the lower limit of 1 prevents a
        // division by zero.
        const double f = std::min(double(b) / std::max(GetSystemMetrics(SM_CXFRAME), 1),
                                  double(b) / std::max(GetSystemMetrics(SM_CYFRAME), 1));
        int32_t bevel = 2, line = b == 2 ? 0 : 1;
        // With a system frame of 4, a border of 8 gives f = 2: four bevel rings, two in the
        // inactive border colour and two light ones, 8 in all.
        if (f >= 1.0) bevel = int32_t(2 * f), line = int32_t(f);
        bevel = std::min(bevel, b);
        const COLORREF colours[4] = {sys(COLOR_3DLIGHT), sys(COLOR_BTNHIGHLIGHT), sys(COLOR_BTNSHADOW),
                                     sys(COLOR_3DDKSHADOW)};
        RECT bevelInner = outer;
        // Shrinking by one less than bevel makes DrawBevel count exactly bevel rings, because it
        // includes both ends.
        InflateRect(&bevelInner, -(bevel - 1), -(bevel - 1));
        DrawBevel(dc, 1, outer, bevelInner, clip, colours);
        RECT rest = outer;
        InflateRect(&rest, -bevel, -bevel);
        for (int32_t i = bevel; i < b - line; ++i, InflateRect(&rest, -1, -1))
            frameOutline(dc, rest, sys(COLOR_INACTIVEBORDER), clip);
        for (int32_t i = 0; i < line && i + bevel < b; ++i, InflateRect(&rest, -1, -1))
            frameOutline(dc, rest, sys(COLOR_3DLIGHT), clip);
        break;
    }
    case 4: fillFrame(dc, rect.left, rect.bottom, rect.right - 1, rect.bottom + w[3] - 1, black, clip); break;
    default: {
        const bool groupBox = object && object->kind == TF_OBJ_GROUPBOX;
        COLORREF colours[4];
        const int i = style - 5;
        // Each row follows the order DrawBevel expects: outer top-left, inner top-left, inner
        // bottom-right, outer bottom-right.
        static const int kOther[4][4] = {
            {COLOR_BTNSHADOW, COLOR_3DDKSHADOW, COLOR_3DLIGHT, COLOR_BTNHIGHLIGHT},
            {COLOR_3DLIGHT, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_3DDKSHADOW},
            {COLOR_BTNHIGHLIGHT, COLOR_3DLIGHT, COLOR_BTNSHADOW, COLOR_3DDKSHADOW},
            {COLOR_BTNSHADOW, COLOR_3DLIGHT, COLOR_3DLIGHT, COLOR_BTNSHADOW}};
        static const int kGroupBox[2][4] = {{COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT},
                                            {COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW}};
        // Group boxes have their own colours for styles 5 and 6 only; i < 2 also keeps the index
        // inside that table.
        for (int j = 0; j < 4; ++j) colours[j] = sys(groupBox && i < 2 ? kGroupBox[i][j] : kOther[i][j]);
        DrawBevel(dc, ringWidth(record()), outer, inner, clip, colours);
        break;
    }
    }
}
