/*
 * Three-dimensional edges; see draw_edge.h.
 */
#include "platform/draw_edge.h"

#include "platform/gdi.h"
#include "platform/syscolor_brush.h"
#include "platform/syscolors.h"

namespace {

// One ring: the top and left sides in one colour, the bottom and right in another.
void ring(HDC hdc, RECT& rc, int topLeft, int bottomRight, UINT flags) {
    HBRUSH tl = GetSysColorBrush(topLeft), br = GetSysColorBrush(bottomRight);
    if (flags & BF_TOP) {
        RECT r{rc.left, rc.top, rc.right, rc.top + 1};
        FillRect(hdc, &r, tl);
    }
    if (flags & BF_LEFT) {
        RECT r{rc.left, rc.top, rc.left + 1, rc.bottom};
        FillRect(hdc, &r, tl);
    }
    // Drawn after the top and left, so the shared top-right and bottom-left corner pixels end up
    // in the bottom-right colour.
    if (flags & BF_BOTTOM) {
        RECT r{rc.left, rc.bottom - 1, rc.right, rc.bottom};
        FillRect(hdc, &r, br);
    }
    if (flags & BF_RIGHT) {
        RECT r{rc.right - 1, rc.top, rc.right, rc.bottom};
        FillRect(hdc, &r, br);
    }
    // Only the sides drawn move in, so the next ring lies just inside this one: with all four
    // flags 0,0,10,10 becomes 1,1,9,9, with top and left alone 1,1,10,10.
    if (flags & BF_LEFT) ++rc.left;
    if (flags & BF_TOP) ++rc.top;
    if (flags & BF_RIGHT) --rc.right;
    if (flags & BF_BOTTOM) --rc.bottom;
}

} // namespace

BOOL DrawEdge(HDC hdc, RECT* rc, UINT edge, UINT flags) {
    if (!rc) return FALSE;
    RECT r = *rc;
    // The outer ring must come first because it shrinks r for the inner one; when both raised and
    // sunken bits are set, raised wins.
    if (edge & BDR_RAISEDOUTER) ring(hdc, r, COLOR_3DLIGHT, COLOR_3DDKSHADOW, flags);
    else if (edge & BDR_SUNKENOUTER) ring(hdc, r, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT, flags);
    if (edge & BDR_RAISEDINNER) ring(hdc, r, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW, flags);
    else if (edge & BDR_SUNKENINNER) ring(hdc, r, COLOR_3DDKSHADOW, COLOR_3DLIGHT, flags);
    // Two rings can turn a rectangle under four pixels wide inside out, hence the test.
    if ((flags & BF_MIDDLE) && r.left < r.right && r.top < r.bottom) FillRect(hdc, &r, GetSysColorBrush(COLOR_3DFACE));
    if (flags & BF_ADJUST) *rc = r;
    return TRUE;
}
