/*
 * The drop-down painter (edit_style_painters.h).
 */
#include "paint/edit_style_painters.h"

int TFDropDownPainter::OpenDropDown(int32_t, int32_t) { return 0; }
int TFDropDownPainter::GetDropDownTextRect(int32_t, int32_t, RECT*, int32_t) { return 0; }
void TFDropDownPainter::InvalidateClientRect(const RECT*) {}
void TFDropDownPainter::PositionDropDownList(int32_t, const RECT&, int32_t, int32_t) {}
void TFDropDownPainter::ShowDropDownList(HWND, HWND, int32_t) {}
void TFDropDownPainter::PlaceDropDownList(int32_t) {}
void TFDropDownPainter::PaintColumn(TFPaintContext*, int32_t, TFColumnRecord*, const RECT&) {}
void TFDropDownPainter::DrawButton(TFPaintContext*, TFColumnRecord*, const RECT&, uint32_t, COLORREF, bool, bool) {}
TFDropDownButtonMetrics TFDropDownPainter::GetButtonMetrics(const RECT&) { return {}; }
