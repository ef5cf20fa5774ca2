/*
 * The band fills of the band visits (band_fill.h) and the print-cancel check that
 * keeps the application answering while a report prints.
 */
#include "paint/band_fill.h"

#include "base/colours.h"
#include "base/coordinates.h"
#include "expr/attr_eval.h"
#include "host/shr/live_registry.h"
#include "model/band_record.h"
#include "model/jump_frame.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "paint/layout/layout_scale.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"
#include "paint/split_bar.h"
#include "platform/gdi.h"
#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/metrics.h"
#include "platform/region.h"
#include "platform/syscolors.h"

namespace {

constexpr uint32_t kTransparentBit = 0x20000000;
constexpr int32_t kControlGone = 0x600;

bool noScreenFill(const TFReportRecord* record) {
    return (record->state1 & (TF_STATE1_PRINTING | TF_STATE1_PRINT_PREVIEW)) != 0;
}

// The region is in the device units of the context, and PaintRgn fills it with whichever brush is
// selected, so the new brush must be selected first.
void fillRegion(HDC dc, HRGN region, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ before = SelectObject(dc, brush);
    PaintRgn(dc, region);
    // The earlier brush goes back before the delete, because GDI does not delete a brush that is
    // still selected.
    SelectObject(dc, before);
    DeleteObject(brush);
}

}  // namespace

void tfFillBandBackground(TFPaintService& service, TFBandRecord* band, bool highlight) {
    TFReportRecord* record = service.record();
    TFPaintContext* ctx = service.context();
    if (!ctx || !band || noScreenFill(record) || !ctx->clipRegion) return;
    uint32_t colour = 0;
    if (highlight) {
        colour = GetSysColor(COLOR_HIGHLIGHT);
    } else {
        if (!band->color) return;
        colour = uint32_t(tfEvalAttrLong(service.Attributes(), band->color));
        // Tested on the raw value, since the mask after tfResolveColor keeps only 24 bits and
        // would drop this flag.
        if (colour & kTransparentBit) return;
        colour = tfResolveColor(colour) & 0xFFFFFF;
    }
    fillRegion(ctx->dc, ctx->clipRegion, colour);
}

// Dispatching a message can run application code that moves the current rows, sets the abort flag
// or destroys the record, so the rows are kept beforehand and the record is looked up again
// afterwards.
int tfPrintCancelCheck(TFReportRecord* record) {
    if (record->paintState & TF_PAINT_ABORT) return 1;
    const int32_t row = record->currentRow;
    const int32_t tableRow = record->table ? record->table->currentRow : 0;
    bool quit = false;
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The application's own loop must see it after the job.
            PostThreadMessageW(GetCurrentThreadId(), WM_QUIT, msg.wParam, msg.lParam);
            // Leaving the loop here matters: the WM_QUIT just posted would otherwise be fetched
            // and posted again without end.
            quit = true;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        // A handler may have destroyed the record; the remaining messages then stay in the queue.
        if (!zvshrLiveContains(record)) break;
    }
    if (!zvshrLiveContains(record)) {
        // With a jump frame armed the exception unwinds to it; otherwise the caller learns of the
        // loss only through the 1.
        if (tfJumpFrameArmed(record)) throw TFJump(kControlGone);
        return 1;
    }
    record->currentRow = row;
    // The table pointer is read again, as a handler may have removed the table.
    if (record->table) record->table->currentRow = tableRow;
    return quit || (record->paintState & TF_PAINT_ABORT) ? 1 : 0;
}
