/*
 * Button glyph shapes (solid_shape.h).
 */
#include "host/shr/solid_shape.h"

// Polygon fills with the selected brush and outlines with the selected pen; both are deselected
// before deletion, because GDI objects must not be deleted while selected.
void zvFillTriangle(HDC hdc, const POINT (&corners)[3], COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ oldBrush = SelectObject(hdc, brush), oldPen = SelectObject(hdc, pen);
    Polygon(hdc, corners, 3);
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}
