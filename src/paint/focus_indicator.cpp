/*
 * The row focus indicator of the current row: a bitmap beside the row (the built-in
 * hand or the owner's, magenta transparent) or, when the control has the focus, a
 * focus rectangle round the row. Only on the screen.
 */
#include "host/shr/draw_bitmap.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"
#include "paint/view_geometry.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/region.h"

namespace {

constexpr uintptr_t kFocusRectangle = 1;
constexpr COLORREF kMagenta = 0xFF00FF;

}  // namespace

void TFPaintService::PaintRowFocusIndicator() {
    TFReportRecord* rec = record();
    TFPaintContext* ctx = context_;
    if (!ctx || !ctx->dc || !rec->table || rec->focusMode == 0) return;
    if (rec->state1 & (TF_STATE1_PRINTING | TF_STATE1_PRINT_PREVIEW)) return;
    RECT row{};
    if (!tfGetRowRect(rec, &row, rec->table->currentRow)) return;
    const bool metafileOutput = (rec->paintState & TF_PAINT_METAFILE) != 0;
    if (rec->focusMode > kFocusRectangle) {
        auto* bitmap = static_cast<HBITMAP>(rec->focusBitmap);
        if (!bitmap) return;
        const int32_t x = row.left + rec->focusOffsetX - rec->scrollLeft;
        const int32_t y = row.top + rec->focusOffsetY;
        const RECT box{x, y, x + rec->focusBitmapWidth, y + rec->focusBitmapHeight};
        if (!metafileOutput && ctx->updateRegion && !RectInRegion(ctx->updateRegion, &box)) return;
        zvshrDrawTransparentBitmap(ctx->dc, bitmap, x, y, kMagenta);
        return;
    }
    if (metafileOutput || (rec->state1 & TF_STATE1_READONLY) || !rec->window || GetFocus() != rec->window) return;
    RECT frame = row;
    frame.top -= 1;
    const COLORREF background = SetBkColor(ctx->dc, RGB(255, 255, 255));
    const COLORREF text = ::SetTextColor(ctx->dc, RGB(0, 0, 0));
    DrawFocusRect(ctx->dc, &frame);
    SetBkColor(ctx->dc, background);
    ::SetTextColor(ctx->dc, text);
    // The text colour and background were changed behind the context's back.
    ctx->textColor = -1;
    ctx->backgroundColor = -1;
}
