/*
 * The control's painting (control_paint.h): TFTabulaformCtrl::Paint, the exported
 * tfPaintDC, TFTabulaformCtrl::InvalidateCurrent and the background fill.
 */
#include "control/control_paint.h"

#include <algorithm>

#include "base/colours.h"
#include "control/control_object.h"
#include "control/crosstab_snapshot.h"
#include "control/export_guard.h"
#include "control/item_frame.h"
#include "model/graph_hooks.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"
#include "paint/rendering_engine.h"
#include "paint/split_bar.h"
#include "paint/view_geometry.h"
#include "paint/window_image.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/metrics.h"
#include "platform/paint.h"
#include "platform/region.h"
#include "platform/syscolors.h"
#include "platform/window.h"
#include "tf_window.h"

namespace {

constexpr uint32_t kTransparentBit = 0x20000000;
constexpr DWORD kPaintBatchLimit = 100;
constexpr uint16_t kRichTextStyle = 7;
constexpr uint16_t kFreeFormStyle = 3;
constexpr uint32_t kMask2VerticalScroll = 0x800000;

// The window's update area: begun and ended on the window without a target, taken
// and validated with one.
class PaintTarget {
public:
    // With a given context no BeginPaint runs, so the PAINTSTRUCT is filled by hand with the
    // context and the area. Without a clip the area is the update rectangle, and when nothing is
    // waiting for repaint it is the whole client area.
    PaintTarget(HWND window, HDC given, const RECT* clip) : window_(window), given_(given) {
        if (given) {
            ps_.hdc = given;
            if (clip) ps_.rcPaint = *clip;
            else if (!GetUpdateRect(window, &ps_.rcPaint, FALSE)) GetClientRect(window, &ps_.rcPaint);
        } else {
            BeginPaint(window, &ps_);
        }
    }
    // The null rectangle validates the whole client area, not just the clip. A BeginPaint must be
    // matched by EndPaint on the same structure, so the choice here has to follow the same test as
    // the constructor.
    ~PaintTarget() {
        if (given_) ValidateRect(window_, nullptr);
        else EndPaint(window_, &ps_);
    }
    PaintTarget(const PaintTarget&) = delete;
    PaintTarget& operator=(const PaintTarget&) = delete;
    HDC dc() const { return ps_.hdc; }
    PAINTSTRUCT& ps() { return ps_; }

private:
    HWND window_;
    HDC given_;
    PAINTSTRUCT ps_{};
};

void paintSplitBar(TFReportRecord* record, HDC dc) {
    const int32_t width = tfSplitBarWidth();
    const RECT bar{record->splitPosition, 0, record->splitPosition + width, record->clientHeight};
    // FillRect takes a system colour index plus one in place of a brush handle; nothing is
    // created, so nothing has to be deleted.
    FillRect(dc, &bar, reinterpret_cast<HBRUSH>(uintptr_t(COLOR_BTNFACE + 1)));
}

}  // namespace

// The transparent test comes first, so a transparent report stays unfilled even in print preview.
// The high byte of the resolved colour is masked off to leave a plain RGB value for the brush.
int tfFillBackground(TFReportRecord* record, HDC dc, const RECT* rect) {
    if (uint32_t(record->color) & kTransparentBit) return 1;
    const COLORREF colour = (record->state1 & TF_STATE1_PRINT_PREVIEW) ? GetSysColor(COLOR_BTNFACE)
                                                                        : tfResolveColor(uint32_t(record->color)) & 0xFFFFFF;
    // A solid fill: what a pattern copy of the brush gives, on the fill's quick road.
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, rect, brush);
    DeleteObject(brush);
    return 1;
}

int tfPaletteChanged(TFTabulaformCtrl*, UINT) { return 0; }

// Works in three stages: stored images and empty client areas are answered early, then the area to
// draw is collected, then one or two panes are drawn through tfPaintWithContext into a bitmap that
// is copied out at the end. Each early exit still builds a PaintTarget, because that is what
// validates the window; without it WM_PAINT would keep coming.
int TFTabulaformCtrl::Paint(HDC target, const RECT* clip) {
    TFReportRecord* record = report->record();
    const int32_t width = record->clientWidth, height = record->clientHeight;
    if ((record->state1 & TF_STATE1_PRINTING) || width < 1 || height < 1) {
        PaintTarget paint(window, target, clip);
        tfFillBackground(record, paint.dc(), &paint.ps().rcPaint);
        // A print job shows the window's image as it was when the job started.
        if (record->state1 & TF_STATE1_PRINTING)
            tfDrawWindowImage(paint.dc(), static_cast<HBITMAP>(record->printSnapshot));
        return 0;
    }
    // A crosstab being rebuilt shows the image it had when its retrieve began.
    if (record->crosstabSnapshot) {
        PaintTarget paint(window, target, clip);
        tfFillBackground(record, paint.dc(), &paint.ps().rcPaint);
        tfDrawWindowImage(paint.dc(), static_cast<HBITMAP>(record->crosstabSnapshot));
        return 0;
    }

    // The update region has to be read before the PaintTarget below is built: BeginPaint validates
    // the window, and GetUpdateRgn would then find nothing. With neither a clip nor an update
    // region the whole client area is drawn.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (clip) SetRectRgn(region, clip->left, clip->top, clip->right, clip->bottom);
    else if (GetUpdateRgn(window, region, FALSE) == NULLREGION) SetRectRgn(region, 0, 0, width, height);
    // What the window still has to repaint joins the area.
    HRGN pending = CreateRectRgn(0, 0, 0, 0);
    // Results above NULLREGION are a simple or a complex region; an error or an empty region
    // leaves the area as it is.
    if (GetUpdateRgn(window, pending, FALSE) > NULLREGION) CombineRgn(region, region, pending, RGN_OR);
    DeleteObject(pending);

    PaintTarget paint(window, target, clip);
    // The caller's context gets its state (its clip above all) back at the end.
    const int saved = target ? SaveDC(target) : 0;
    // GdiSetBatchLimit answers the previous limit, which is set again before returning.
    const DWORD batch = GdiSetBatchLimit(kPaintBatchLimit);
    HDC memory = CreateCompatibleDC(paint.dc());
    HBITMAP bitmap = memory ? CreateCompatibleBitmap(paint.dc(), width, height) : nullptr;
    // The bitmap first selected in the memory context is kept, since the new one must be
    // deselected before DeleteObject can free it.
    HGDIOBJ oldBitmap = bitmap ? SelectObject(memory, bitmap) : nullptr;
    // Without a bitmap the report is drawn straight into the target.
    HDC dc = bitmap ? memory : paint.dc();
    SetMapMode(dc, MM_TEXT);
    // A transparent report shows what lies under it: the bitmap starts as the target.
    if (bitmap && (uint32_t(record->color) & kTransparentBit)) BitBlt(memory, 0, 0, width, height, paint.dc(), 0, 0, SRCCOPY);

    RECT area{};
    GetRgnBox(region, &area);
    // A region may begin left of or above the client area; the box handed to the painters starts
    // at 0 at the lowest.
    area.left = std::max<LONG>(area.left, 0);
    area.top = std::max<LONG>(area.top, 0);
    SelectClipRgn(dc, region);
    tfFillBackground(record, dc, &area);

    // A copy, so that narrowing rcPaint does not alter the structure EndPaint receives.
    PAINTSTRUCT ps = paint.ps();
    ps.rcPaint = area;
    TFPaintContext context;
    context.dc = dc;
    context.paint = &ps;
    context.updateRegion = region;
    const bool split = record->splitPosition > 0;
    // Each pane is cut down to the area being drawn. With a split at 200 in a client 600 wide, the
    // first pass gets x 0 to 200 and the second, marked as the right pane, x 200 to 600. Without a
    // split the first pass gets the full width.
    HRGN pane = CreateRectRgn(0, 0, split ? record->splitPosition : width, height);
    CombineRgn(pane, pane, region, RGN_AND);
    context.updateRegion = pane;
    tfPaintWithContext(report, &context);
    if (split) {
        SetRectRgn(pane, record->splitPosition, 0, width, height);
        CombineRgn(pane, pane, region, RGN_AND);
        TFPaintContext right;
        right.dc = dc;
        right.paint = &ps;
        right.updateRegion = pane;
        right.rightPane = 1;
        tfPaintWithContext(report, &right);
        // The bar is drawn after both panes, because it lies over the first pixels of the right
        // one. The clip is set to the whole area again so that it does not depend on what the
        // passes left selected.
        SelectClipRgn(dc, region);
        paintSplitBar(record, dc);
    }
    DeleteObject(pane);

    if (bitmap) {
        // The copy below covers the full client size, so the clip confines it to the drawn area in
        // a caller's context. A context from BeginPaint is already clipped to the update region.
        if (target) SelectClipRgn(target, region);
        SelectClipRgn(memory, nullptr);
        BitBlt(paint.dc(), 0, 0, width, height, memory, 0, 0, SRCCOPY);
        SelectObject(memory, oldBitmap);
        DeleteObject(bitmap);
    }
    if (memory) DeleteDC(memory);
    if (saved) RestoreDC(target, saved);
    DeleteObject(region);
    GdiSetBatchLimit(batch);
    return 0;
}

// Rich-text and free-form reports are invalidated whole. Otherwise up to three things are
// invalidated, namely the current item's frame, the row's focus rectangle and a drop-down's cell,
// and a single UpdateWindow then repaints them together.
LRESULT TFTabulaformCtrl::InvalidateCurrent() {
    TFReportRecord* record = report->record();
    TFRenderingEngine* renderer = tfScreenRenderer(record);
    if (record->processing == kRichTextStyle || record->processing == kFreeFormStyle) {
        renderer->InvalidateRect(window, nullptr, TRUE);
        return renderer->UpdateWindow(window);
    }
    const TFTableBlock* table = record->table;
    // The comparison also guards the index into editObjects further down; with no current item
    // neither the item frame nor the drop-down is touched.
    const bool hasCurrentItem = table && table->editCurrent < table->editCount;
    if (hasCurrentItem) tfInvalidateItemFrame(record, table->currentRow, table->editCurrent);
    RECT row{};
    if (record->focusMode == 1 && table && tfGetRowRect(record, &row, table->currentRow)) {
        // Four strips one pixel wide just outside the row. For a row of 10, 20, 110, 40 (left,
        // top, right, bottom) they cover y 19 to 20, y 40 to 41, x 9 to 10 and x 110 to 111, so
        // the row's contents are not invalidated.
        const RECT edges[4] = {{row.left, row.top - 1, row.right, row.top},
                               {row.left, row.bottom, row.right, row.bottom + 1},
                               {row.left - 1, row.top, row.left, row.bottom},
                               {row.right, row.top, row.right + 1, row.bottom}};
        for (const RECT& edge : edges) renderer->InvalidateRect(window, &edge, TRUE);
    }
    // A drop-down that is not its own border shows its drop-down look only while it
    // is the focused current item.
    RECT item{};
    if (record->hasFocus && hasCurrentItem) {
        const uint32_t style = table->editObjects[table->editCurrent]->editStyle;
        if ((style & (TF_STYLE_DDLB | TF_STYLE_DDTF)) && !tfDropDownUsesBorder(style) &&
            tfGetItemRect(record, &item, table->currentRow, table->editCurrent, true))
            renderer->InvalidateRect(window, &item, TRUE);
    }
    return renderer->UpdateWindow(window);
}

// Borrows the live record: client size, view height, page height and event mask are saved,
// replaced for the paint and put back. Code called in between sees the temporary size, so a new
// early return must not skip the restoring lines at the end.
void tfPaintReportInto(TFReportRecord* record, HDC dc, const RECT& rectangle) {
    const int16_t width = record->clientWidth, height = record->clientHeight;
    const int32_t view = record->detailViewHeight, page = record->pageHeight;
    const uint32_t mask = record->eventMask[1];
    record->clientWidth = int16_t(rectangle.right - rectangle.left);
    record->clientHeight = int16_t(rectangle.bottom - rectangle.top);
    record->eventMask[1] &= ~kMask2VerticalScroll;
    // The client rectangle starts at 0, 0 because the viewport origin is moved to the rectangle's
    // corner. A rectangle of 50, 30, 250, 130 gives a client of 200 by 100 drawn from 50, 30.
    const RECT client{0, 0, record->clientWidth, record->clientHeight};
    const POINT origin = {rectangle.left, rectangle.top};
    // The caller's context gets its state (its clip and origin above all) back.
    const int saved = SaveDC(dc);
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    TFTabulaformCtrl* control = record->controlObject;
    if (control && control->window) {
        control->Paint(dc, &client);
    } else if (record->reportObject && record->clientWidth > 0 && record->clientHeight > 0) {
        TFPaintService* service = tfPaintService(record->reportObject);
        tfSetPaintViewSize(service, record->clientWidth, record->clientHeight);
        // A pending layout has to run before the visible rows are computed, since the rows are
        // measured from it.
        if (record->layoutState & TF_LAYOUT_PENDING) record->reportObject->RunLayout(nullptr, false);
        tfComputeVisibleRows(record);
        tfFillBackground(record, dc, &client);
        PAINTSTRUCT ps{};
        ps.hdc = dc;
        ps.rcPaint = client;
        HRGN region = CreateRectRgn(0, 0, client.right, client.bottom);
        TFPaintContext context;
        context.dc = dc;
        context.paint = &ps;
        context.updateRegion = region;
        // Drawn as into a picture: the bands' clips are the window's, so the pass
        // culls nothing and the rectangle alone holds the drawing.
        IntersectClipRect(dc, 0, 0, client.right, client.bottom);
        record->paintState |= TF_PAINT_METAFILE;
        tfPaintWithContext(record->reportObject, &context);
        record->paintState &= ~TF_PAINT_METAFILE;
        DeleteObject(region);
        tfSetPaintViewSize(service, width, height);
    }
    RestoreDC(dc, saved);
    record->clientWidth = width;
    record->clientHeight = height;
    record->detailViewHeight = view;
    record->pageHeight = page;
    // The direct road computed the visible rows for the borrowed size, so they are computed again
    // for the restored one. This comes before the event mask is put back, so the scroll event is
    // still masked meanwhile.
    if (!(control && control->window)) tfComputeVisibleRows(record);
    record->eventMask[1] = mask;
    tfDestroyRowGraphs(record);
}

// Answers 0 both when there is no control window to paint and after painting, since Paint answers
// 0 on each of its paths.
TF_EXPORT int32_t tfPaintDC(HWND__* window, HDC__* dc, const RECT* clip) {
    return tfWindowExport(window, int32_t(0), [&](TFReportRecord* record) {
        TFTabulaformCtrl* control = record->controlObject;
        return control && control->window ? int32_t(control->Paint(dc, clip)) : int32_t(0);
    });
}
