/*
 * The classic glyphs drawn with the platform's primitives into a 32-bit
 * bitmap: a square box with a check mark, or a round button with a dot; and
 * the tree's expand box with its minus or plus sign.
 */
#include "host/shr/glyph.h"

#include <cstdint>

#include "platform/draw_edge.h"
#include "platform/syscolors.h"

namespace {

constexpr int kSide = 13;

void fillRect(HDC dc, int l, int t, int r, int b, COLORREF c) {
    HBRUSH brush = CreateSolidBrush(c);
    RECT rc{l, t, r, b};
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
}

// The check mark: three two-pixel-high strokes over a 7-pixel run.
void drawCheck(HDC dc, COLORREF c) {
    static const int rise[7] = {2, 3, 4, 3, 2, 1, 0};
    for (int i = 0; i < 7; ++i) fillRect(dc, 3 + i, 3 + rise[i], 4 + i, 6 + rise[i], c);
}

void drawEllipse(HDC dc, int l, int t, int r, int b, COLORREF pen, COLORREF brushColor) {
    HPEN p = CreatePen(PS_SOLID, 1, pen);
    HBRUSH br = CreateSolidBrush(brushColor);
    HGDIOBJ oldPen = SelectObject(dc, p), oldBrush = SelectObject(dc, br);
    Ellipse(dc, l, t, r, b);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(p);
    DeleteObject(br);
}

}  // namespace

int zvshrGetGlyphSize() { return kSide; }

HBITMAP zvshrCreateGlyphBitmap(int kind, int state, COLORREF fill, BOOL threeD) {
    if ((kind != ZV_GLYPH_RADIO && kind != ZV_GLYPH_CHECKBOX) || state < ZV_GLYPH_OFF || state > ZV_GLYPH_OTHER)
        return nullptr;
    HBITMAP bitmap = CreateBitmap(kSide, kSide, 1, 32, nullptr);
    if (bitmap == nullptr) return nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF mark = state == ZV_GLYPH_OTHER ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_WINDOWTEXT);
    if (kind == ZV_GLYPH_CHECKBOX) {
        RECT box{0, 0, kSide, kSide};
        if (threeD) {
            DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        } else {
            fillRect(dc, 0, 0, kSide, kSide, 0x000000);
            InflateRect(&box, -1, -1);
        }
        fillRect(dc, box.left, box.top, box.right, box.bottom, fill);
        if (state != ZV_GLYPH_OFF) drawCheck(dc, mark);
    } else {
        fillRect(dc, 0, 0, kSide, kSide, kZVGlyphTransparent);
        drawEllipse(dc, 0, 0, kSide - 1, kSide - 1, threeD ? GetSysColor(COLOR_BTNSHADOW) : 0x000000, fill);
        if (state != ZV_GLYPH_OFF) drawEllipse(dc, 4, 4, 8, 8, mark, mark);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

HBITMAP zvshrTreeStateBitmap(BOOL collapsed) {
    constexpr int side = kZVTreeBoxSide, middle = side / 2;
    uint32_t bits[side * side];
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const bool frame = x == 0 || y == 0 || x == side - 1 || y == side - 1;
            const bool minus = y == middle && x >= 2 && x <= side - 3;
            const bool plus = collapsed && x == middle && y >= 2 && y <= side - 3;
            // Bitmap words are 0x00RRGGBB; the grey frame reads the same either way.
            bits[y * side + x] = frame ? 0x808080u : (minus || plus) ? 0x000000u : 0xFFFFFFu;
        }
    return CreateBitmap(side, side, 1, 32, bits);
}
