/*
 * The check-box painter (edit_style_painters.h).
 */
#include "paint/edit_style_painters.h"

int TFCheckBoxPainter::ToggleCheckBox(int32_t, int32_t) { return 0; }
int TFCheckBoxPainter::GetCheckBoxTextRect(int32_t, int32_t, RECT*) { return 0; }
void TFCheckBoxPainter::InvalidateCheckBoxFocus(RECT*, TFObjectRecord*, bool) {}
void TFCheckBoxPainter::PaintColumn(TFPaintContext*, int32_t, TFColumnRecord*, const RECT&) {}
void TFCheckBoxPainter::DrawGlyph(HDC, uint32_t, int32_t, int32_t, const RECT&, COLORREF, COLORREF, bool) {}
