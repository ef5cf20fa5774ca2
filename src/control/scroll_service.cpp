/*
 * The scroll service (scroll_service.h): the bars' recomputation, the scroll-bar
 * messages, the scroll operation with its navigation codes and the control's scroll
 * messages. Positions are document pixels; rows are 0-based inside, 1-based in
 * answers and events.
 */
#include "control/scroll_service.h"

#include <algorithm>

#include "base/message_lookup.h"
#include "control/band_geometry.h"
#include "control/control_object.h"
#include "control/current_item_editor.h"
#include "control/preview_paging.h"
#include "control/scroll_scale.h"
#include "db/retrieval.h"
#include "db/retrieve_road.h"
#include "expr/attr_eval.h"
#include "model/band_record.h"
#include "model/event_sender.h"
#include "model/ink_site_hooks.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "model/tree_definition.h"
#include "paint/grid_style.h"
#include "paint/layout/layout_scale.h"
#include "paint/layout/page_table.h"
#include "paint/print/preview_view.h"
#include "paint/split_bar.h"
#include "paint/view_geometry.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/metrics.h"
#include "platform/paint.h"
#include "platform/window.h"
#include "rows/data_buffer.h"
#include "rows/report_eval.h"
#include "rows/row.h"
#include "rows/row_display.h"
#include "rows/row_hooks.h"
#include "rows/row_operations.h"
#include "rows/table_rows.h"
#include "tf_window.h"

namespace {

constexpr uint16_t kEventRowFocusChanged = 0x800;
constexpr uint16_t kEventHorizontalScroll = 0x90D;
constexpr uint16_t kEventVerticalScroll = 0x90E;
constexpr uint32_t kMaskHorizontalScroll = 0x400000;   // first word
constexpr uint32_t kMaskVerticalScroll = 0x800000;     // second word
constexpr uint16_t kNoTabStop = 0x7FFE;
// The word before the tip's page number.
constexpr int16_t kPageWord = 274;
// The children of split scrolling.
constexpr int kLeftBarChild = 1, kRightBarChild = 2, kVerticalBarChild = 3, kSplitBoxChild = 4, kCornerChild = 5;

void placeChild(HWND parent, int id, int x, int y, int width, int height, bool show) {
    HWND child = GetDlgItem(parent, id);
    if (!child) return;
    if (show) MoveWindow(child, x, y, std::max(width, 0), std::max(height, 0), TRUE);
    ShowWindow(child, show ? SW_SHOW : SW_HIDE);
}

int32_t rowCount(TFReportRecord* record) { return tfRowCount(record); }

const TFDataBuffer* primaryOf(const TFReportRecord* record) {
    return tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
}

int32_t rowTop(const TFReportRecord* record, int32_t row) {
    return tfRowTop(record, primaryOf(record), uint32_t(row));
}

int32_t areaTop(TFReportRecord* record, int32_t row) { return tfGetRowAreaTop(record, row, nullptr); }

bool fixedHeights(const TFReportRecord* record) {
    return !record->rowsOwnHeights && !(record->detailBand && record->detailBand->heightAutosize);
}

int32_t pixelsDown(const TFReportRecord* record, int32_t units) {
    return tfUnitsToPixelsY(tfLayoutScale(record, false, 0, 0), units);
}
int32_t pixelsAcross(const TFReportRecord* record, int32_t units) {
    return tfUnitsToPixelsX(tfLayoutScale(record, false, 0, 0), units);
}

// The row's own height (the detail band's for rows no pass placed).
int32_t ownHeight(const TFReportRecord* record, int32_t row) {
    return tfRowPlaceAt(record, primaryOf(record), uint32_t(row)).height;
}

// The style the window was made with: hiding a bar takes its bit out of the window's own.
uint32_t windowStyle(const TFReportRecord* record) { return record->styleWord; }

bool rightToLeftStays(const TFReportRecord* record) { return tfIsTreeStyle(record->processing); }

// The bar window and bar kind of the vertical or a pane's horizontal bar.
struct Bar {
    HWND window;
    int kind;
};

Bar verticalBar(const TFReportRecord* record) {
    if (record->styleWord & TF_STYLE_SPLIT_SCROLL)
        if (HWND child = GetDlgItem(record->window, kVerticalBarChild)) return {child, SB_CTL};
    return {record->window, SB_VERT};
}

Bar horizontalBar(const TFReportRecord* record, int pane) {
    if (record->styleWord & TF_STYLE_SPLIT_SCROLL)
        if (HWND child = GetDlgItem(record->window, pane ? kRightBarChild : kLeftBarChild)) return {child, SB_CTL};
    return {record->window, SB_HORZ};
}

void setRange(Bar bar, int minimum, int maximum) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minimum, maximum, 0, 0, 0};
    SCROLLINFO now{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
    GetScrollInfo(bar.window, bar.kind, &now);
    if (now.nMin != minimum || now.nMax != maximum) SetScrollInfo(bar.window, bar.kind, &info, TRUE);
    if (bar.kind != SB_CTL) ShowScrollBar(bar.window, bar.kind, minimum != maximum);
}

int32_t barPage(Bar bar) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 0, 0, 0};
    GetScrollInfo(bar.window, bar.kind, &info);
    return int32_t(info.nPage);
}

// Shows position P of maximum M with visible extent V on the bar.
void setScale(Bar bar, int64_t position, int64_t maximum, int64_t visible) {
    const int32_t page = tfScrollPageSize(visible, maximum);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_PAGE | SIF_POS, 0, 0, UINT(page),
                    tfScrollBarPosition(position, maximum, page), 0};
    SetScrollInfo(bar.window, bar.kind, &info, TRUE);
}

void sendScrollEvent(TFReportRecord* record, bool vertical, int pane) {
    const TFUnitScale scale = tfLayoutScale(record, false, 0, 0);
    if (vertical) {
        if (!tfEventWanted(record, 1, kMaskVerticalScroll)) return;
        tfSetEventArg(record, 0, uintptr_t(tfPixelsToUnitsY(scale, record->scrollTop)));
        tfNotifyOwner(record, kEventVerticalScroll);
        return;
    }
    if (!tfEventWanted(record, 0, kMaskHorizontalScroll)) return;
    const int32_t x = pane ? record->rightPaneScrollLeft : record->scrollLeft;
    tfSetEventArg(record, 0, uintptr_t(tfPixelsToUnitsX(scale, x)));
    tfSetEventArg(record, 1, uintptr_t(pane ? 2 : 1));
    tfNotifyOwner(record, kEventHorizontalScroll);
}

bool tallRow(const TFReportRecord* record) { return (record->scrollFlags & TF_SCROLL_TALL_ROW) != 0; }

// A pending retrieve-as-needed fetches its next portion (all with `all`).
bool finishPending(TFReportRecord* record, bool all) {
    TFRetrieval* retrieval = static_cast<TFRetrieval*>(record->retrieval);
    if (!retrieval || !retrieval->pending || retrieval->running) return false;
    tfFinishPendingRetrieveBody(record, all);
    return true;
}

bool retrievePending(const TFReportRecord* record) {
    const TFRetrieval* retrieval = static_cast<const TFRetrieval*>(record->retrieval);
    return retrieval && retrieval->pending && !retrieval->running;
}

// The column object at an index of the tab sequence, or null.
TFColumnRecord* tabEntry(const TFReportRecord* record, int32_t index) {
    const TFTableBlock* table = record->table;
    if (index < 0 || index >= int32_t(table->editCount)) return nullptr;
    return table->editObjects[index];
}

int32_t tabStops(const TFReportRecord* record) {
    const TFTableBlock* table = record->table;
    int32_t stops = 0;
    while (stops < int32_t(table->editCount) && table->editObjects[stops]->tabSequence != kNoTabStop) ++stops;
    return stops;
}

// A column takes the focus on the row when it is visible, not protected and wider
// than 0.
bool focusable(TFReportRecord* record, TFColumnRecord* column, int32_t row) {
    TFRecordAttrReport attrs(record, row);
    if (column->header.visible && tfEvalAttrLong(attrs.get(), column->header.visible) == 0) return false;
    if (column->protect && tfEvalAttrLong(attrs.get(), column->protect) != 0) return false;
    return !column->width || tfEvalAttrLong(attrs.get(), column->width) > 0;
}

}  // namespace

int tfIsValidRow(const TFTableBlock* table, int32_t row) {
    if (!table || row < 0) return 0;
    return uint32_t(row) < tfTableBufferRowCount(table, TF_BUFFER_PRIMARY) ? 1 : 0;
}

void TFScrollService::UpdateScrollBars() {
    TFReportRecord* r = record_;
    // A window-less report and a nested child's control keep no bars of their own.
    if (!r->window || (r->styleWord & (TF_STYLE_WINDOWLESS | TF_STYLE_NESTED)) || (r->scrollFlags & TF_SCROLL_UPDATING))
        return;
    r->scrollFlags |= TF_SCROLL_UPDATING;
    const int32_t h = tfDetailHeightPixels(r);
    if (r->styleWord & TF_STYLE_SPLIT_SCROLL) ShowScrollBar(r->window, SB_BOTH, FALSE);
    // Showing or hiding a bar changes the client area: up to three rounds settle it.
    for (int round = 0; round < 3; ++round) {
        const uint32_t before = r->scrollFlags & (TF_SCROLL_VERTICAL_SHOWN | TF_SCROLL_HORIZONTAL_SHOWN);
        r->documentWidth = pixelsAcross(r, r->reportWidth) + (tfIsGridLikeStyle(r) ? 1 : 0);
        r->tallRowOffset = tallRow(r) ? r->tallRowOffset : 0;
        if (r->state1 & TF_STATE1_PRINT_PREVIEW) {
            // The preview surface scrolls across; down, the bar spans the pages.
            r->documentWidth = r->previewExtentWidth;
            UpdateHorizontal();
            UpdatePreviewBar();
            if ((r->scrollFlags & (TF_SCROLL_VERTICAL_SHOWN | TF_SCROLL_HORIZONTAL_SHOWN)) == before) break;
            continue;
        }
        UpdateHorizontal();
        const bool tall = fixedHeights(r) && h > 0 && r->detailViewHeight > 0 &&
                          (r->detailViewHeight < h || r->detailViewHeight < r->lastDetailHeight);
        if (tall) UpdateTallRow(h);
        else UpdateRowMode(h);
        if ((r->scrollFlags & (TF_SCROLL_VERTICAL_SHOWN | TF_SCROLL_HORIZONTAL_SHOWN)) == before) break;
    }
    if (r->styleWord & TF_STYLE_SPLIT_SCROLL) LayoutSplitBars();
    tfComputeVisibleRows(r);
    r->scrollFlags &= ~TF_SCROLL_UPDATING;
}

void TFScrollService::LayoutSplitBars() {
    TFReportRecord* r = record_;
    RECT client{};
    GetClientRect(r->window, &client);
    const bool vertical = (r->scrollFlags & TF_SCROLL_VERTICAL_SHOWN) != 0;
    const int32_t barWidth = GetSystemMetrics(SM_CXVSCROLL), barHeight = GetSystemMetrics(SM_CYHSCROLL);
    const int32_t b = tfSplitBarWidth();
    r->clientWidth = int16_t(std::clamp<LONG>(vertical ? client.right - barWidth : client.right, 0, INT16_MAX));
    r->leftPaneWidth = r->splitPosition > 0 ? r->splitPosition : r->clientWidth;
    r->scrollLeftMax = std::max(r->documentWidth - r->leftPaneWidth, 0);
    const bool horizontal = r->scrollLeftMax > 0;
    const int32_t y = r->clientHeight;
    placeChild(r->window, kSplitBoxChild, r->splitPosition, y, b, barHeight, horizontal);
    if (r->splitPosition > 0) {
        placeChild(r->window, kLeftBarChild, 0, y, r->splitPosition, barHeight, true);
        placeChild(r->window, kRightBarChild, r->splitPosition + b, y, r->clientWidth - b - r->splitPosition, barHeight,
                   true);
    } else {
        placeChild(r->window, kLeftBarChild, b, y, r->clientWidth - b, barHeight, horizontal);
        placeChild(r->window, kRightBarChild, 0, 0, 0, 0, false);
    }
    placeChild(r->window, kVerticalBarChild, r->clientWidth, 0, barWidth, y, vertical);
    placeChild(r->window, kCornerChild, r->clientWidth, y, barWidth, barHeight, vertical && horizontal);
}

void TFScrollService::SetHorizontalSplit(int32_t position) {
    TFReportRecord* r = record_;
    if (position < 1 || position >= r->clientWidth) {
        if (position < 1) {
            r->currentInRightPane = false;
            r->rightPaneScrollLeft = 0;
        }
        position = 1;
    }
    // A first split continues the document in the right pane where the left one ends.
    if (r->splitPosition == 0 && position >= 2) r->rightPaneScrollLeft = tfSplitBarWidth() + position - 1;
    r->splitPosition = position - 1;
    if (r->splitPosition == 0) {
        r->currentInRightPane = false;
        r->rightPaneScrollLeft = 0;
    }
    UpdateScrollBars();
    tfComputeVisibleRows(r);
    InvalidateRect(r->window, nullptr, TRUE);
}

bool TFScrollService::HitTestSplitBar(int32_t x, int32_t y) const {
    const TFReportRecord* r = record_;
    if (!(r->styleWord & TF_STYLE_SPLIT_SCROLL) || (r->state1 & TF_STATE1_PRINT_PREVIEW)) return false;
    HWND box = GetDlgItem(r->window, kSplitBoxChild);
    if (!box || !IsWindowVisible(box)) return false;
    RECT rect{};
    GetWindowRect(box, &rect);
    POINT corners[2] = {{rect.left + 1, rect.top}, {rect.right - 1, rect.bottom}};
    for (POINT& corner : corners) ScreenToClient(r->window, &corner);
    return x >= corners[0].x && x < corners[1].x && y >= corners[0].y && y < corners[1].y;
}

void TFScrollService::DrawSplitBarFeedback(int32_t x, bool eraseOnly) {
    TFReportRecord* r = record_;
    HDC dc = GetDC(r->window);
    if (!dc) return;
    const int oldRop = SetROP2(dc, R2_NOTXORPEN);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(GRAY_BRUSH));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    const int32_t b = tfSplitBarWidth();
    auto bar = [&](int32_t at) { Rectangle(dc, at - 1, 0, at - 1 + b, r->clientHeight + 1); };
    if (r->splitFeedbackShown) bar(r->splitFeedback);
    r->splitFeedbackShown = false;
    if (!eraseOnly) {
        r->splitFeedback = std::clamp<int32_t>(x < r->clientWidth ? x : 0, 0, r->clientWidth);
        r->splitFeedbackShown = true;
        bar(r->splitFeedback);
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    SetROP2(dc, oldRop);
    ReleaseDC(r->window, dc);
}

void TFScrollService::UpdateHorizontal() {
    TFReportRecord* r = record_;
    RECT client{};
    GetClientRect(r->window, &client);
    r->clientWidth = int16_t(std::clamp<LONG>(client.right, 0, INT16_MAX));
    r->clientHeight = int16_t(std::clamp<LONG>(client.bottom, 0, INT16_MAX));
    if ((r->styleWord & TF_STYLE_SPLIT_SCROLL) && (r->scrollFlags & TF_SCROLL_VERTICAL_SHOWN))
        r->clientWidth = int16_t(std::max(0, r->clientWidth - GetSystemMetrics(SM_CXVSCROLL)));

    // The view: the client height less the header bands and the footer, in whole rows
    // when rows have one height.
    int32_t view = r->clientHeight;
    const int32_t headers = tfGetBandsTotalHeight(r);
    if (view > headers) view -= headers;
    const int32_t footer = r->footerBand ? pixelsDown(r, tfGetBandHeight(r->footerBand)) : 0;
    if (view > footer) view -= footer;
    const int32_t h = tfDetailHeightPixels(r);
    if (fixedHeights(r) && !r->groups && h > 0 && view > h) view -= view % h;
    r->detailViewHeight = view;

    r->lineStepX = std::max(r->clientWidth / 8, 10);
    if (r->clientWidth < 1 && !(r->styleWord & TF_STYLE_DROPDOWN)) return;
    const bool split = r->splitPosition > 0;
    const bool hasBar = (windowStyle(r) & WS_HSCROLL) || (r->styleWord & TF_STYLE_SPLIT_SCROLL);
    if (r->documentWidth <= r->clientWidth && !(r->styleWord & TF_STYLE_SPLIT_SCROLL)) {
        r->scrollLeft = r->scrollLeftMax = 0;
        r->rightPaneScrollLeft = r->rightPaneScrollLeftMax = 0;
        r->leftPaneWidth = r->clientWidth;
        if (windowStyle(r) & WS_HSCROLL) ShowScrollBar(r->window, SB_HORZ, FALSE);
        r->scrollFlags &= ~TF_SCROLL_HORIZONTAL_SHOWN;
        return;
    }
    r->leftPaneWidth = split ? r->splitPosition : r->clientWidth;
    r->scrollLeftMax = std::max(r->documentWidth - r->leftPaneWidth, 0);
    // The bar controls of split scrolling stand below the client area, inside it.
    const int32_t barHeight = GetSystemMetrics(SM_CYHSCROLL);
    if ((r->styleWord & TF_STYLE_SPLIT_SCROLL) && r->scrollLeftMax > 0 && r->detailViewHeight > barHeight) {
        r->clientHeight = int16_t(r->clientHeight - barHeight);
        r->detailViewHeight -= barHeight;
    }
    if (!hasBar) {
        r->scrollLeft = std::clamp(r->scrollLeft, 0, r->scrollLeftMax);
        r->scrollFlags &= ~TF_SCROLL_HORIZONTAL_SHOWN;
        return;
    }
    r->scrollLeft = std::clamp(r->scrollLeft, 0, r->scrollLeftMax);
    if ((r->styleWord & TF_STYLE_RIGHT_TO_LEFT) && !rightToLeftStays(r)) r->scrollLeft = r->scrollLeftMax;
    const Bar left = horizontalBar(r, 0);
    if (!(r->scrollFlags & TF_SCROLL_HORIZONTAL_SHOWN)) {
        setRange(left, 0, kScrollScale);
        r->scrollFlags |= TF_SCROLL_HORIZONTAL_SHOWN;
    }
    setScale(left, r->scrollLeft, r->scrollLeftMax, r->leftPaneWidth);
    if (r->styleWord & TF_STYLE_SPLIT_SCROLL) {
        const int32_t bar = tfSplitBarWidth();
        if (split) {
            r->rightPaneWidth = std::max(r->clientWidth - bar - r->splitPosition, 0);
            r->rightPaneScrollLeftMax = std::max(r->documentWidth - r->rightPaneWidth, 0);
            r->rightPaneScrollLeft = std::clamp(r->rightPaneScrollLeft, 0, r->rightPaneScrollLeftMax);
            setScale(horizontalBar(r, 1), r->rightPaneScrollLeft, r->rightPaneScrollLeftMax, r->rightPaneWidth);
        } else {
            r->rightPaneWidth = r->clientWidth;
            r->rightPaneScrollLeftMax = r->rightPaneScrollLeft = 0;
        }
    }
}

void TFScrollService::SetVerticalBar(int32_t position, int32_t maximum) {
    setScale(verticalBar(record_), position, maximum, record_->detailViewHeight);
}

void TFScrollService::UpdateRowMode(int32_t h) {
    TFReportRecord* r = record_;
    r->scrollFlags &= ~TF_SCROLL_TALL_ROW;
    r->tallRowOffset = r->tallRowMax = 0;
    r->lineStepY = r->groups ? r->detailViewHeight : h;
    if (r->lineStepY == 0) r->lineStepY = 10;
    const int32_t count = rowCount(r);
    const int32_t view = r->detailViewHeight;
    int64_t maximum = 0;
    if (count > 0 && view > 0) {
        const int32_t last = count - 1;
        int64_t content = std::max<int64_t>(r->layoutHeight, int64_t(rowTop(r, last)) + ownHeight(r, last));
        if (r->summaryBand) content += pixelsDown(r, tfGetBandHeight(r->summaryBand));
        if (content > view) {
            if (r->groups) {
                maximum = (content + view - 1) / view * view - view;
            } else {
                // The last page begins on a row: the first row whose area top lies at most
                // one view height above the content's end.
                const int64_t limit = content - view;
                int32_t lo = 0, hi = last;
                while (lo < hi) {
                    const int32_t mid = lo + (hi - lo) / 2;
                    if (areaTop(r, mid) >= limit) hi = mid;
                    else lo = mid + 1;
                }
                maximum = areaTop(r, lo);
                if (maximum < limit && lo < last) maximum = areaTop(r, lo + 1);
            }
        }
    }
    maximum = std::clamp<int64_t>(maximum, 0, INT32_MAX);
    const bool hasBar = (windowStyle(r) & WS_VSCROLL) || (r->styleWord & TF_STYLE_SPLIT_SCROLL);
    const Bar bar = verticalBar(r);
    if ((r->clientHeight > 0 || (r->styleWord & TF_STYLE_DROPDOWN)) && maximum > 0) {
        r->scrollTopMax = int32_t(maximum);
        if (hasBar && !(r->scrollFlags & TF_SCROLL_VERTICAL_SHOWN)) {
            InvalidateRect(r->window, nullptr, TRUE);
            setRange(bar, 0, kScrollScale);
        }
        r->scrollFlags |= TF_SCROLL_VERTICAL_SHOWN;
        if (r->scrollTop > r->scrollTopMax) r->scrollTop = r->scrollTopMax;
        if (hasBar) SetVerticalBar(r->scrollTop, r->scrollTopMax);
        return;
    }
    r->scrollTopMax = 0;
    r->scrollTop = 0;
    r->scrollFlags &= ~TF_SCROLL_VERTICAL_SHOWN;
    if (hasBar) setRange(bar, 0, 0);
}

void TFScrollService::UpdateTallRow(int32_t h) {
    TFReportRecord* r = record_;
    r->scrollFlags |= TF_SCROLL_TALL_ROW;
    r->lineStepY = r->detailViewHeight / 5;
    if (r->lineStepY < 2) r->lineStepY = 1;
    const int32_t count = rowCount(r);
    const bool hasBar = (windowStyle(r) & WS_VSCROLL) || (r->styleWord & TF_STYLE_SPLIT_SCROLL);
    const Bar bar = verticalBar(r);
    if (count == 0 || (r->clientHeight <= 0 && !(r->styleWord & TF_STYLE_DROPDOWN))) {
        r->tallRowOffset = r->scrollTop = r->scrollTopMax = r->tallRowMax = 0;
        r->scrollFlags &= ~TF_SCROLL_VERTICAL_SHOWN;
        if (hasBar) setRange(bar, 0, 0);
        return;
    }
    int32_t content = std::max(h, r->lastDetailHeight);
    if (r->summaryBand && r->table->currentRow == count - 1) content += pixelsDown(r, tfGetBandHeight(r->summaryBand));
    r->tallRowMax = std::max(content - r->detailViewHeight, 0);
    r->tallRowOffset = std::clamp(r->tallRowOffset, 0, r->tallRowMax);
    r->scrollTopMax = r->tallRowMax;
    if (hasBar) {
        if (!(r->scrollFlags & TF_SCROLL_VERTICAL_SHOWN)) {
            setRange(bar, 0, kScrollScale);
            InvalidateRect(r->window, nullptr, TRUE);
        }
        if (r->tallRowMax) SetVerticalBar(r->tallRowOffset, r->tallRowMax);
    }
    r->scrollFlags |= TF_SCROLL_VERTICAL_SHOWN;
    const int32_t lastTop = rowTop(r, count - 1);
    if (r->scrollTop > lastTop + r->tallRowMax) r->scrollTop = lastTop;
}

void TFScrollService::ScrollContent(int32_t dx, int32_t dy, int pane) {
    TFReportRecord* r = record_;
    // A placed ink picture stays where it was placed: it is closed before the rows move.
    if (tfHasInkPictures(r)) tfInkDeactivateAll(r);
    if (dy) tfComputeVisibleRows(r);
    if (!(r->state1 & TF_STATE1_DRAWING_SUSPENDED) && r->window) {
        const int32_t headers = tfGetBandsTotalHeight(r);
        RECT detail{0, headers, r->clientWidth, headers + r->detailViewHeight};
        HDC dc = GetDC(r->window);
        if (dc) {
            ScrollDC(dc, -dx, -dy, &detail, &detail, nullptr, nullptr);
            ReleaseDC(r->window, dc);
        }
    }
    if (dx) sendScrollEvent(r, false, pane);
    if (dy) sendScrollEvent(r, true, pane);
    if (r->window) InvalidateRect(r->window, nullptr, TRUE);
}

int32_t TFScrollService::FirstVisibleRow() const {
    const TFTableBlock* table = record_ ? record_->table : nullptr;
    return table && table->firstVisibleRow >= 0 ? table->firstVisibleRow + 1 : 0;
}

int32_t TFScrollService::VerticalAmount(int32_t position, int code) {
    TFReportRecord* r = record_;
    const int32_t p = r->scrollTop;
    const int32_t count = rowCount(r);
    const int32_t first = r->table ? r->table->firstVisibleRow : -1;
    const int32_t last = r->table ? r->table->lastVisibleRow : -1;
    const int32_t nUp = std::max(tfRowsAcross(r), 1);
    const int32_t view = r->detailViewHeight;
    const int32_t line = r->lineStepY;
    const bool tall = tallRow(r);
    const int32_t range = kScrollScale - barPage(verticalBar(r));
    // Rows that share a top (one line, hidden rows) are passed over together.
    auto walkBack = [&](int32_t row) {
        while (row > 0 && areaTop(r, row - 1) == areaTop(r, row)) --row;
        return row;
    };
    auto walkForward = [&](int32_t row) {
        while (row < count - 1 && areaTop(r, row + 1) == areaTop(r, row)) ++row;
        return row;
    };
    switch (code) {
    case SB_LINEUP:
        if (tall || first < 1) return -line;
        return areaTop(r, walkBack(first - 1)) - p;
    case SB_PAGEUP: {
        if (tall || count == 0 || first <= 0) return -std::max(view, line);
        int32_t target = first - 1;
        while (target > 0 && int64_t(p) - areaTop(r, target - 1) <= view) --target;
        return areaTop(r, target) - p;
    }
    case SB_LINEDOWN: {
        if (tall || count == 0) return line;
        if (first + nUp - 1 >= count - 1) return line;
        const int32_t target = std::min(first + nUp, count - 1);
        const int32_t top = areaTop(r, target);
        if (top == areaTop(r, target - 1)) return areaTop(r, walkForward(target)) - p;
        return top - p;
    }
    case SB_PAGEDOWN: {
        if (tall || count == 0) return std::max(view, line);
        int32_t reached = std::min(last + 1, count - 1);
        while (reached < count - 1 && int64_t(areaTop(r, reached + 1)) - p <= view) ++reached;
        const int32_t top = areaTop(r, reached);
        if (top > p && int64_t(top) - p <= view) return top - p;
        return int64_t(p) + view > r->scrollTopMax ? r->scrollTopMax - p : view;
    }
    case SB_THUMBTRACK:
        if (!(r->styleWord & TF_STYLE_DROPDOWN)) return 0;
        [[fallthrough]];
    case SB_THUMBPOSITION: {
        const int32_t target = tfScrollThumbPosition(position, r->scrollTopMax, range);
        if (tall) return target - r->tallRowOffset;
        const int32_t row = tfRowAtDocY(r, target);
        if (row < 0) return 0;
        if (row == count - 1 && target > areaTop(r, row)) return target - p;
        return areaTop(r, row) - p;
    }
    case SB_TOP: return tall ? -r->tallRowOffset : -p;
    case SB_BOTTOM: return tall ? r->tallRowMax - r->tallRowOffset : r->scrollTopMax - p;
    case kScrollToPosition: {
        if (tall) return position - r->tallRowOffset;
        const int32_t target = std::clamp(position, 0, r->scrollTopMax);
        const int32_t row = tfRowAtDocY(r, target);
        if (row < 0) return 0;
        if (row == count - 1 && target > areaTop(r, row)) return target - p;
        return areaTop(r, row) - p;
    }
    default: return 0;
    }
}

int32_t TFScrollService::UpdatePreviewBar() {
    TFReportRecord* r = record_;
    const int32_t H = r->previewExtentHeight, Ch = r->clientHeight;
    const int32_t visible = std::min(Ch, H);
    r->viewHeight = H;
    r->lineStepY = Ch >= H ? H : Ch / 5;
    if (r->lineStepY < 2) r->lineStepY = 1;
    const int64_t pages = tfPreviewPageCount(r);
    const int64_t maximum = std::max<int64_t>(int64_t(tfPreviewPagesAcross(r)) * H * pages - visible, 0);
    r->scrollTopMax = int32_t(std::min<int64_t>(maximum, INT32_MAX));
    const bool hasBar = (windowStyle(r) & WS_VSCROLL) || (r->styleWord & TF_STYLE_SPLIT_SCROLL);
    const Bar bar = verticalBar(r);
    if (Ch >= H && pages <= 1 && tfPreviewPagesAcross(r) <= 1) {
        r->previewOffsetY = r->previewContinuationOffset = r->previewAcrossOffset = r->previewAcrossIndex = 0;
        r->scrollTop = r->scrollTopMax = 0;
        r->scrollFlags &= ~TF_SCROLL_VERTICAL_SHOWN;
        if (hasBar) setRange(bar, 0, 0);
        return 0;
    }
    if (!hasBar) return 0;
    bool shown = false;
    if (!(r->scrollFlags & TF_SCROLL_VERTICAL_SHOWN)) {
        r->scrollFlags |= TF_SCROLL_VERTICAL_SHOWN;
        setRange(bar, 0, kScrollScale);
        InvalidateRect(r->window, nullptr, TRUE);
        shown = true;
    }
    if (r->scrollTopMax == 0) return shown ? 1 : 0;
    const int32_t page = tfScrollPageSize(visible, r->scrollTopMax);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, UINT(page), 0, 0};
    SetScrollInfo(bar.window, bar.kind, &info, TRUE);
    SetPreviewThumb();
    return shown ? 1 : 0;
}

void TFScrollService::SetPreviewThumb() {
    TFReportRecord* r = record_;
    const Bar bar = verticalBar(r);
    const int32_t range = kScrollScale - barPage(bar);
    const int64_t thumb = tfPreviewStackPosition(r) * range / std::max(r->scrollTopMax, 1);
    SetScrollPos(bar.window, bar.kind, int(std::clamp<int64_t>(thumb, 0, range)), TRUE);
}

void TFScrollService::RenewPreviewTip(bool make) {
    TFReportRecord* r = record_;
    if (make && !r->previewTip) {
        r->previewTip = CreateWindowExW(0, u"edit", u"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_READONLY,
                                        r->clientWidth - 100, r->clientHeight / 2, 80, 25, r->window, nullptr,
                                        nullptr, nullptr);
        if (r->previewTip) ShowWindow(r->previewTip, SW_SHOW);
    }
    const TFPageEntry* entry = tfPreviewCurrentEntry(r);
    if (!r->previewTip || !entry) return;
    char16_t word[51] = {};
    tfLoadString(kPageWord, word, 50);
    const int32_t c = r->printColumns >= 2 ? int32_t(r->printColumns) : 1;
    const std::string number = std::to_string((entry->pagesBefore + r->previewContinuation) / c + 1);
    const std::u16string text = std::u16string(word) + u": " + std::u16string(number.begin(), number.end());
    SetWindowTextW(r->previewTip, text.c_str());
}

int TFScrollService::PreviewVerticalScroll(int32_t position, int code) {
    TFReportRecord* r = record_;
    if (!r->pageTable) return 0;
    const int32_t H = r->previewExtentHeight, Ch = r->clientHeight, L = r->lineStepY;
    const int32_t M = r->scrollTopMax;
    const int32_t range = kScrollScale - barPage(verticalBar(r));
    int64_t P = tfPreviewStackPosition(r);
    int64_t v = r->previewOffsetY;
    int64_t amount = 0;
    switch (code) {
    case SB_LINEUP: amount = -L; break;
    case SB_LINEDOWN: amount = L; break;
    case SB_PAGEUP: amount = -std::max(Ch, L); break;
    case SB_PAGEDOWN: amount = std::max(Ch, L); break;
    case SB_TOP:
        r->previewContinuationOffset = r->previewAcrossOffset = r->previewAcrossIndex = 0;
        r->scrollTop = 0;
        amount = -P;
        break;
    case SB_BOTTOM:
        r->previewContinuationOffset = r->previewAcrossOffset = r->previewAcrossIndex = 0;
        r->scrollTop = 0;
        amount = M;
        break;
    case kScrollToPosition: amount = position - v; break;
    case SB_THUMBPOSITION:
        if (r->previewTip) DestroyWindow(r->previewTip);
        r->previewTip = nullptr;
        break;
    case SB_THUMBTRACK: {
        const int64_t target = tfScrollThumbPosition(position, M, range);
        if (!r->previewTracking) {
            r->previewTracking = true;
            RenewPreviewTip(true);
        }
        // A page that fills the bar leaves the thumb no room: nothing moves.
        amount = range > 0 ? target - P : 0;
        break;
    }
    default: return 0;
    }
    amount = std::clamp<int64_t>(amount, -P, int64_t(M) - P);
    if (amount == 0 && code != SB_THUMBPOSITION) return 0;
    if (code != SB_THUMBPOSITION) UpdateWindow(r->window);
    // The top of the page shows before the page before it.
    if ((code == SB_LINEUP || code == SB_PAGEUP) && v > 0 && v + amount < 0) amount = -v;
    const int64_t before = v;
    v += amount;
    P += amount;
    if (v >= 0 && v < H && amount != 0) {
        const int64_t bottom = std::max(H - Ch, 0);
        if (before < bottom && v >= bottom) {
            P -= v - bottom;
            amount -= v - bottom;
            v = bottom;
        } else if (before >= bottom && v >= bottom) {
            if (code == SB_LINEDOWN || code == SB_PAGEDOWN) {
                // At the page's bottom a step down goes on to the next page.
                v = before + Ch;
                P = P - amount + Ch;
                amount = Ch;
            } else {
                v = before;
                P -= amount;
                amount = 0;
            }
        }
    }
    r->previewOffsetY = int32_t(v);
    if (M != 0 && code != SB_THUMBTRACK) {
        const Bar bar = verticalBar(r);
        const int64_t thumb = code == SB_THUMBPOSITION ? position : P * range / M;
        SetScrollPos(bar.window, bar.kind, int(std::clamp<int64_t>(thumb, 0, range)), TRUE);
    }
    if (code == SB_THUMBPOSITION) {
        // The drag ends on the page it reached.
        r->previewTracking = false;
        if (const TFPageEntry* entry = tfPreviewCurrentEntry(r)) tfMakePreviewEntryCurrent(r, entry, r->previewContinuation);
        InvalidateRect(r->window, nullptr, FALSE);
        return 0;
    }
    if (v >= 0 && v < H) {
        if (amount != 0) ScrollContent(0, int32_t(amount), 0);
        return 0;
    }
    // The view left the page: the page before or after it shows.
    tfSetEventArg(r, 0, uintptr_t(tfPixelsToUnitsY(tfLayoutScale(r, false, 0, 0), int32_t(P))));
    const bool wantsEvent = tfEventWanted(r, 1, kMaskVerticalScroll);
    switch (code) {
    case SB_LINEUP: case SB_PAGEUP:
        r->previewOffsetY = H - std::min(Ch, H);
        SendMessageW(r->window, 0x527, 0, 0);
        break;
    case SB_LINEDOWN: case SB_PAGEDOWN:
        r->previewOffsetY = 0;
        SendMessageW(r->window, 0x526, 0, 0);
        break;
    case SB_TOP: SendMessageW(r->window, 0x52C, 0, 0); break;
    case SB_BOTTOM: SendMessageW(r->window, 0x52E, 0, 0); break;
    case SB_THUMBTRACK: {
        // Page by page to the page the thumb reached, the tip following.
        const int64_t bottom = std::max(H - Ch, 0);
        auto step = [&](UINT message) {
            SendMessageW(r->window, message, 0, 0);
            RenewPreviewTip(false);
            if (wantsEvent) tfNotifyOwner(r, kEventVerticalScroll);
            InvalidateRect(r->window, nullptr, TRUE);
            UpdateWindow(r->window);
        };
        if (amount < 0) {
            while (v < 0) {
                const int32_t entry = r->previewEntry, continuation = r->previewContinuation;
                const int32_t across = r->previewAcrossOffset;
                step(0x527);
                v = std::min(v + H, bottom);
                if (entry == r->previewEntry && continuation == r->previewContinuation && across == r->previewAcrossOffset)
                    break;
            }
        } else {
            while (v >= H) {
                const int32_t entry = r->previewEntry, continuation = r->previewContinuation;
                const int32_t across = r->previewAcrossOffset;
                step(0x526);
                v -= H;
                if (v < H && v > bottom) v = bottom;
                if (entry == r->previewEntry && continuation == r->previewContinuation && across == r->previewAcrossOffset)
                    break;
            }
        }
        r->previewOffsetY = int32_t(std::clamp<int64_t>(v, 0, bottom));
        return 0;
    }
    default: break;
    }
    if (wantsEvent) tfNotifyOwner(r, kEventVerticalScroll);
    return 0;
}

int TFScrollService::VerticalScroll(HWND, int32_t position, int code) {
    TFReportRecord* r = record_;
    if (!r->table) return 0;
    if (r->state1 & TF_STATE1_PRINT_PREVIEW) return PreviewVerticalScroll(position, code);
    int32_t amount = VerticalAmount(position, code);
    if (tallRow(r)) {
        amount = std::clamp(amount, -r->tallRowOffset, r->tallRowMax - r->tallRowOffset);
        if (amount == 0 && code != SB_THUMBPOSITION) return 0;
        UpdateWindow(r->window);
        r->tallRowOffset += amount;
        if (code != SB_THUMBTRACK) SetVerticalBar(r->tallRowOffset, r->tallRowMax);
        ScrollContent(0, amount, r->currentInRightPane ? 1 : 0);
        return 0;
    }
    const int32_t p = r->scrollTop;
    amount = int32_t(std::clamp<int64_t>(amount, -int64_t(p), int64_t(r->scrollTopMax) - p));
    if (retrievePending(r) && int64_t(p) + amount >= r->scrollTopMax) {
        finishPending(r, code == SB_BOTTOM);
        UpdateScrollBars();
        if (code == SB_BOTTOM) amount = r->scrollTopMax - p;
        amount = int32_t(std::clamp<int64_t>(amount, -int64_t(p), int64_t(r->scrollTopMax) - p));
    }
    if (amount == 0 && code != SB_THUMBPOSITION) return 0;
    UpdateWindow(r->window);
    r->scrollTop = p + amount;
    if (code != SB_THUMBTRACK) {
        SetVerticalBar(r->scrollTop, r->scrollTopMax);
        InvalidateRect(r->window, nullptr, FALSE);
    }
    ScrollContent(0, amount, r->currentInRightPane ? 1 : 0);
    return 0;
}

int TFScrollService::HorizontalScroll(HWND bar, int32_t position, int code) {
    TFReportRecord* r = record_;
    const int pane = bar && (r->styleWord & TF_STYLE_SPLIT_SCROLL) && bar == GetDlgItem(r->window, kRightBarChild) ? 1 : 0;
    int32_t& p = pane ? r->rightPaneScrollLeft : r->scrollLeft;
    const int32_t maximum = pane ? r->rightPaneScrollLeftMax : r->scrollLeftMax;
    const int32_t width = pane ? r->rightPaneWidth : (r->splitPosition > 0 ? r->splitPosition : r->clientWidth);
    const Bar barOf = horizontalBar(r, pane);
    const int32_t range = kScrollScale - barPage(barOf);
    int64_t amount = 0;
    switch (code) {
    case kScrollToPosition: amount = std::clamp(position, 0, maximum) - p; break;
    case SB_LINELEFT: amount = -r->lineStepX; break;
    case SB_LINERIGHT: amount = r->lineStepX; break;
    case SB_PAGELEFT: amount = -width; break;
    case SB_PAGERIGHT: amount = width; break;
    case SB_THUMBTRACK:
        if (!(r->styleWord & TF_STYLE_DROPDOWN)) break;
        [[fallthrough]];
    case SB_THUMBPOSITION: amount = tfScrollThumbPosition(position, maximum, range) - p; break;
    default: break;
    }
    if (tfIsGridLikeStyle(r) && r->spreadSheet && code != kScrollToPosition && code != SB_THUMBPOSITION &&
        code != SB_THUMBTRACK)
        amount = TFGridStyleService(r).ColumnScrollAmount(code, pane, int32_t(amount));
    amount = std::clamp<int64_t>(amount, -int64_t(p), int64_t(maximum) - p);
    if (amount == 0) return 0;
    UpdateWindow(r->window);
    p += int32_t(amount);
    setScale(barOf, p, maximum, width);
    ScrollContent(int32_t(amount), 0, pane);
    return 0;
}

namespace {

// The target of a move: the row (0-based line start for n-up rows) and the index in
// the tab sequence (-1 none), with the vertical amount a code has already decided.
struct Target {
    int32_t row;
    int32_t column;
    int32_t dy = 0;
    bool dySet = false;
};

// Where the target's item lies across the document: its column object's x and width.
bool columnSpan(TFReportRecord* record, TFColumnRecord* column, int32_t row, int32_t* left, int32_t* right) {
    if (!column || !column->x || !column->width) return false;
    TFRecordAttrReport attrs(record, row);
    const int32_t x = pixelsAcross(record, tfEvalAttrLong(attrs.get(), column->x));
    const int32_t w = pixelsAcross(record, tfEvalAttrLong(attrs.get(), column->width));
    *left = x - (tfIsGridLikeStyle(record) ? 1 : 0);
    *right = x + w + (tfIsGridLikeStyle(record) ? 1 : 0);
    return true;
}

}  // namespace

int32_t TFScrollService::Scroll(int code, int32_t argument) {
    TFReportRecord* r = record_;
    if (!r) return 0;
    TFTableBlock* table = r->table;
    if (!table || rowCount(r) == 0) return 1;
    if (code == TF_SCROLL_TO_ROW && (r->scrollFlags & TF_SCROLL_ROW_MOVE)) return 0;
    if ((r->layoutState & TF_LAYOUT_PENDING) && !(r->state1 & TF_STATE1_DRAWING_SUSPENDED) && r->reportObject) {
        r->reportObject->RunLayout(nullptr, false);
        UpdateScrollBars();
    }
    if (r->state1 & TF_STATE1_PRINT_PREVIEW) {
        const int32_t answer = tfPreviewScroll(r, code, argument);
        // The bar follows the page shown, except while its thumb is dragged.
        if (!r->previewTracking && r->pageTable && r->scrollTopMax > 0 &&
            (r->scrollFlags & TF_SCROLL_VERTICAL_SHOWN))
            SetPreviewThumb();
        return answer;
    }
    const bool rowMove = code == TF_SCROLL_PRIOR_ROW || code == TF_SCROLL_NEXT_ROW || code == TF_SCROLL_PRIOR_PAGE ||
                         code == TF_SCROLL_NEXT_PAGE;
    if (rowMove) r->scrollFlags |= TF_SCROLL_ROW_MOVE;
    struct FlagReset {
        TFReportRecord* r;
        bool on;
        ~FlagReset() {
            if (on) r->scrollFlags &= ~TF_SCROLL_ROW_MOVE;
        }
    } reset{r, rowMove};

    const int32_t h = tfDetailHeightPixels(r);
    const int32_t nUp = std::max(tfRowsAcross(r), 1);
    const int32_t stops = tabStops(r);
    const bool tall = tallRow(r);
    const int32_t p = r->scrollTop;
    const int32_t startRow = std::max(table->currentRow, 0);
    const int32_t startColumn =
        table->editCount == 0 || table->editCurrent == TF_NO_EDIT_OBJECT ? -1 : int32_t(table->editCurrent);
    const bool hadColumn = startColumn >= 0;
    Target t{startRow, startColumn};
    int32_t count = rowCount(r);

    switch (code) {
    case TF_SCROLL_PRIOR_ROW:
        t.row -= nUp;
        if (t.row < 0) return 1;
        if (tall || (fixedHeights(r) && !r->groups && t.row < table->firstVisibleRow)) {
            t.dy = areaTop(r, t.row) - p;
            t.dySet = true;
        }
        break;
    case TF_SCROLL_NEXT_ROW:
        t.row += nUp;
        if (t.row >= count) {
            finishPending(r, false);
            count = rowCount(r);
            if (t.row >= count) return 1;
        }
        if (tall) {
            t.dy = areaTop(r, t.row) - p;
            t.dySet = true;
        }
        break;
    case TF_SCROLL_PRIOR_COLUMN:
        if (stops == 0) break;
        if (t.column <= 0 || t.column >= stops) {
            if (tall || t.row - nUp < 0) return 1;
            t.row -= nUp;
            t.column = stops - 1;
        } else {
            --t.column;
        }
        break;
    case TF_SCROLL_NEXT_COLUMN:
        if (t.column < 0 || t.column >= stops) return 0;
        if (t.column == stops - 1) {
            if (tall) return 1;
            if (t.row + nUp >= count) finishPending(r, false);
            count = rowCount(r);
            if (t.row + nUp >= count) return 1;
            t.row += nUp;
            t.column = 0;
        } else {
            ++t.column;
        }
        break;
    case TF_SCROLL_FIRST_COLUMN: t.column = stops ? 0 : -1; break;
    case TF_SCROLL_FIRST_ROW:
        t.row = 0;
        t.column = stops ? 0 : -1;
        t.dy = -p;
        t.dySet = true;
        if (tall) r->tallRowOffset = 0;
        break;
    case TF_SCROLL_LAST_COLUMN: t.column = stops - 1; break;
    case TF_SCROLL_LAST_ROW:
        t.row = count - 1;
        t.column = stops - 1;
        if (tall) r->tallRowOffset = r->tallRowMax;
        break;
    case TF_SCROLL_PRIOR_PAGE:
    case TF_SCROLL_NEXT_PAGE: {
        const int32_t step = tall ? h : int16_t(std::min(r->detailViewHeight, int32_t(INT16_MAX)));
        if (code == TF_SCROLL_PRIOR_PAGE) {
            if (p < step) {
                t.row = tfRowAtDocY(r, 0);
                t.dy = -p;
            } else {
                t.row = tfRowAtDocY(r, p - step);
                t.dy = areaTop(r, t.row) - p;
            }
        } else {
            if (retrievePending(r) && h > 0 && int64_t(t.row) + 2 * (int64_t(step) / h * nUp + 1) >= count) {
                finishPending(r, false);
                finishPending(r, false);
                count = rowCount(r);
            }
            t.row = tfRowAtDocY(r, int32_t(std::min<int64_t>(int64_t(p) + step, INT32_MAX)));
            t.dy = areaTop(r, t.row) - p;
        }
        t.dySet = true;
        break;
    }
    case TF_SCROLL_TO_ROW:
        t.row = std::max(argument - 1, 0);
        while (t.row >= count && finishPending(r, false)) count = rowCount(r);
        t.row = std::min(t.row, count - 1);
        if (nUp > 1 && t.column >= 0) {
            const uint16_t id = tabEntry(r, t.column)->columnId;
            for (int32_t i = 0; i < int32_t(table->editCount); ++i)
                if (table->editObjects[i]->columnId == id && table->editObjects[i]->rowInDetail == t.row % nUp)
                    t.column = i;
            t.row -= t.row % nUp;
        }
        break;
    case TF_SCROLL_TO_COLUMN: {
        // Several rows across give a column one entry per copy: the current copy stays.
        int32_t found = t.column >= 0 && tabEntry(r, t.column)->columnId == argument ? t.column : -1;
        for (int32_t i = 0; i < int32_t(table->editCount) && found < 0; ++i)
            if (table->editObjects[i]->columnId == argument) found = i;
        if (found < 0 || found >= stops) return 0;
        t.column = found;
        break;
    }
    default: break;
    }
    if (t.column >= stops) t.column = -1;

    const bool itemMoves = t.row != startRow || t.column != startColumn;
    if (itemMoves && !tfAcceptText(r)) {
        SetFocus(r->currentEditor ? r->currentEditor : r->editChild ? r->editChild : r->window);
        return 0;
    }
    if (!tfIsValidRow(table, t.row)) return 0;
    UpdateWindow(r->window);

    // A column that cannot take the focus is passed in the direction of the move.
    if (t.column >= 0) {
        int64_t guard = int64_t(stops) * (count / nUp + 2);
        bool wrapped = false;
        while (!focusable(r, tabEntry(r, t.column), t.row + tabEntry(r, t.column)->rowInDetail)) {
            if (--guard < 0) return 0;
            if (code == TF_SCROLL_NEXT_COLUMN) {
                if (++t.column >= stops) {
                    t.column = 0;
                    t.row += nUp;
                    if (t.row >= count) return 1;
                }
            } else if (code == TF_SCROLL_NEXT_ROW) {
                t.row += nUp;
                if (t.row >= count) return 1;
            } else if (code == TF_SCROLL_PRIOR_ROW) {
                t.row -= nUp;
                if (t.row < 0) return 0;
                if (!tall) t.dySet = false;
            } else if (--t.column < 0) {
                const bool paging = code == TF_SCROLL_PRIOR_PAGE || code == TF_SCROLL_NEXT_PAGE;
                if (paging && wrapped) return 0;
                wrapped = true;
                t.column = stops - 1;
                if (!paging) {
                    t.row -= nUp;
                    if (t.row < 0) return 1;
                }
            }
        }
    }

    // The current item moves; a refused row change ends the move.
    const int32_t oldRow = table->currentRow;
    const bool rowChanges = t.row != oldRow;
    if (rowChanges && !tfNotifyFocusChanging(r, oldRow, t.row)) return 0;
    table->currentRow = t.row;
    table->editCurrent = t.column >= 0 ? uint32_t(t.column) : TF_NO_EDIT_OBJECT;

    // The vertical amount that brings the target row into view.
    const int32_t first = table->firstVisibleRow, last = table->lastVisibleRow;
    const int32_t line = r->lineStepY > 0 ? r->lineStepY : 10;
    const int32_t view = r->detailViewHeight;
    int32_t dy = t.dySet ? t.dy : 0;
    if (!t.dySet) {
        const int32_t top = rowTop(r, t.row);
        if ((code == TF_SCROLL_NEXT_ROW || code == TF_SCROLL_TO_ROW) && !r->groups && first >= 0 && t.row == last + 1) {
            if (!fixedHeights(r)) dy = int32_t(int64_t(top) + ownHeight(r, t.row) - (int64_t(p) + view));
            else dy = tall ? h : line;
        } else if ((code == TF_SCROLL_PRIOR_ROW || code == TF_SCROLL_TO_ROW) && !r->groups && t.row == first - 1) {
            dy = -(fixedHeights(r) ? (tall ? h : line) : ownHeight(r, t.row));
        } else if (t.row >= first && t.row <= last) {
            dy = 0;
        } else if (r->groups && view > 0) {
            const int32_t area = areaTop(r, t.row);
            dy = tall ? area - p : area / view * view - p;
        } else {
            dy = top - p;
            if (fixedHeights(r) && !tall) {
                dy -= dy % line;
                if (dy == 0 && view > 0) dy = top / view * view - p;
            }
        }
    }

    // The horizontal amount that brings the item into its pane.
    const int pane = r->currentInRightPane && r->splitPosition > 0 ? 1 : 0;
    int32_t dx = 0;
    int32_t left = 0, right = 0;
    const int32_t paneMax = pane ? r->rightPaneScrollLeftMax : r->scrollLeftMax;
    if (hadColumn && paneMax != 0 && !(r->styleWord & 0x0200) && t.column >= 0 &&
        columnSpan(r, tabEntry(r, t.column), t.row, &left, &right)) {
        const int32_t pos = pane ? r->rightPaneScrollLeft : r->scrollLeft;
        const int32_t width = pane ? r->rightPaneWidth : (r->splitPosition > 0 ? r->splitPosition : r->clientWidth);
        if (left < pos) dx = left - pos;
        else if (right > pos + width) dx = std::min(right - pos - width, left - pos);
        dx = std::clamp(dx, -pos, paneMax - pos);
        if (pane) r->rightPaneScrollLeft += dx;
        else r->scrollLeft += dx;
        if (dx) setScale(horizontalBar(r, pane), pane ? r->rightPaneScrollLeft : r->scrollLeft, paneMax, width);
    }

    // Applying the vertical amount.
    if (r->scrollTopMax == 0 && !tall) dy = 0;
    if (tall) {
        r->scrollTop += dy;
    } else {
        dy = int32_t(std::clamp<int64_t>(dy, -int64_t(p), int64_t(r->scrollTopMax) - p));
        r->scrollTop = p + dy;
        if (dy) SetVerticalBar(r->scrollTop, r->scrollTopMax);
    }
    if (dx || dy) {
        ScrollContent(dx, dy, pane);
        if (tall) UpdateScrollBars();
    } else if (itemMoves && r->window) {
        InvalidateRect(r->window, nullptr, FALSE);
    }

    if (itemMoves) tfFollowCurrentItem(r);
    if (table->currentRow != oldRow && !(r->scrollFlags & TF_SCROLL_FOCUS_EVENT)) {
        r->scrollFlags |= TF_SCROLL_FOCUS_EVENT;
        tfSetEventArg(r, 0, uintptr_t(table->currentRow + 1));
        tfNotifyOwner(r, kEventRowFocusChanged);
        r->scrollFlags &= ~TF_SCROLL_FOCUS_EVENT;
    }
    return 0;
}

void TFScrollService::ScrollToRow(int32_t row) { Scroll(TF_SCROLL_TO_ROW, row); }

int32_t TFScrollService::HandleScrollMessage(UINT message, int32_t argument) {
    if (!record_) return 0;
    int code = 0;
    switch (message) {
    case 0x523: code = TF_SCROLL_TO_ROW; break;
    case 0x524: code = TF_SCROLL_NEXT_ROW; break;
    case 0x525: code = TF_SCROLL_PRIOR_ROW; break;
    case 0x526: code = TF_SCROLL_NEXT_PAGE; break;
    case 0x527: code = TF_SCROLL_PRIOR_PAGE; break;
    case 0x52C: code = TF_SCROLL_FIRST_ROW; break;
    case 0x52D: code = TF_SCROLL_FIRST_COLUMN; break;
    case 0x52E: code = TF_SCROLL_LAST_ROW; break;
    case 0x52F: code = TF_SCROLL_LAST_COLUMN; break;
    case 0x544: code = TF_SCROLL_TO_COLUMN; break;
    default: break;
    }
    if (code) Scroll(code, argument);
    return FirstVisibleRow();
}

int32_t tfScrollByMessage(TFReportRecord* record, UINT message, int32_t argument) {
    if (TFTabulaformCtrl* control = record->controlObject; control && control->scroll)
        return control->scroll->HandleScrollMessage(message, argument);
    TFScrollService service(record);
    return service.HandleScrollMessage(message, argument);
}
