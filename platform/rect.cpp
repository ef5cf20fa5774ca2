/*
 * Rectangle arithmetic and MulDiv; see gdi.h. Empty rectangles (right <= left or
 * bottom <= top) take part in no union or intersection.
 */
#include <algorithm>
#include <cstdint>

#include "platform/gdi.h"

// Plain arithmetic on RECT values, where right and bottom lie just outside the rectangle. The
// functions that write a rectangle reject null pointers with FALSE and leave the output alone.
// IsRectEmpty is the shared test behind intersection, union and subtraction, which write an
// all-zero rectangle when nothing is left.
BOOL SetRect(RECT* rc, int left, int top, int right, int bottom) {
    if (!rc) return FALSE;
    *rc = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(RECT* rc) { return SetRect(rc, 0, 0, 0, 0); }

BOOL CopyRect(RECT* dst, const RECT* src) {
    if (!dst || !src) return FALSE;
    *dst = *src;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* rc) { return !rc || rc->right <= rc->left || rc->bottom <= rc->top; }

// Negative amounts shrink, and the edges may cross: {0,0,10,10} by -6 becomes {6,6,4,4}, which
// IsRectEmpty counts as empty.
BOOL InflateRect(RECT* rc, int dx, int dy) {
    if (!rc) return FALSE;
    rc->left -= dx;
    rc->top -= dy;
    rc->right += dx;
    rc->bottom += dy;
    return TRUE;
}

BOOL OffsetRect(RECT* rc, int dx, int dy) {
    if (!rc) return FALSE;
    rc->left += dx;
    rc->right += dx;
    rc->top += dy;
    rc->bottom += dy;
    return TRUE;
}

BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b) {
    if (!out || !a || !b) return FALSE;
    // Worked out in a local, so `out` may be the same rectangle as `a` or `b`.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(a) || IsRectEmpty(b) || IsRectEmpty(&r)) {
        SetRectEmpty(out);
        return FALSE;
    }
    *out = r;
    return TRUE;
}

BOOL UnionRect(RECT* out, const RECT* a, const RECT* b) {
    if (!out || !a || !b) return FALSE;
    if (IsRectEmpty(a) && IsRectEmpty(b)) {
        SetRectEmpty(out);
        return FALSE;
    }
    // An empty operand is skipped rather than merged; otherwise {0,0,0,0} would stretch the union
    // to the origin.
    if (IsRectEmpty(a)) *out = *b;
    else if (IsRectEmpty(b)) *out = *a;
    else *out = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    return TRUE;
}

// From {0,0,10,10}, taking {0,0,10,4} leaves {0,4,10,10}. Taking the corner {5,5,20,20} or the
// middle band {0,3,10,6} leaves it whole, as the rest would not be one rectangle. When b covers a,
// top moves down to bottom and the result is empty.
BOOL SubtractRect(RECT* out, const RECT* a, const RECT* b) {
    if (!out || !a || !b) return FALSE;
    RECT r = *a;
    RECT both;
    if (IntersectRect(&both, a, b)) {
        // Only a cut through the whole width or height leaves a rectangle.
        if (both.left <= a->left && both.right >= a->right) {
            if (both.top <= a->top) r.top = both.bottom;
            else if (both.bottom >= a->bottom) r.bottom = both.top;
        } else if (both.top <= a->top && both.bottom >= a->bottom) {
            if (both.left <= a->left) r.left = both.right;
            else if (both.right >= a->right) r.right = both.left;
        }
    }
    *out = r;
    if (IsRectEmpty(&r)) {
        SetRectEmpty(out);
        return FALSE;
    }
    return TRUE;
}

// Left and top are inside, right and bottom are not, so rectangles that share an edge never both
// contain a point.
BOOL PtInRect(const RECT* rc, POINT pt) {
    return rc && pt.x >= rc->left && pt.x < rc->right && pt.y >= rc->top && pt.y < rc->bottom;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

// The product is formed in 64 bits, where two ints cannot overflow. A zero denominator and a
// quotient outside int both give -1, which can also be a true result.
int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    int64_t p = int64_t(number) * numerator;
    // Rounded half away from zero, as the system does.
    int64_t half = std::abs(int64_t(denominator)) / 2;
    // Half the denominator is added with the sign of p, because integer division cuts toward zero:
    // 5/2 becomes 6/2 = 3, -5/2 becomes -6/2 = -3, and 5/-2 becomes 6/-2 = -3.
    int64_t q = ((p < 0) != (denominator < 0)) ? (p - ((p < 0) ? half : -half)) / denominator
                                               : (p + ((p < 0) ? -half : half)) / denominator;
    if (q > INT32_MAX || q < INT32_MIN) return -1;
    return int(q);
}
