/*
 * The radio-button painter (edit_style_painters.h).
 */
#include "paint/edit_style_painters.h"

int TFRadioButtonPainter::SelectRadioButton(int32_t, int32_t) { return 0; }
int TFRadioButtonPainter::GetRadioButtonRect(int32_t, int32_t, RECT*) { return 0; }
void TFRadioButtonPainter::InvalidateRadioFocus(const RECT&, TFObjectRecord*, bool) {}
void TFRadioButtonPainter::PaintColumn(TFPaintContext*, int32_t, TFColumnRecord*, const RECT&) {}
void TFRadioButtonPainter::DrawGlyph(HDC, uint32_t, bool, int32_t, const RECT&, COLORREF, COLORREF, bool) {}
