/*
 * The report's scroll service: the scroll ranges of the control's view, its window's
 * bars (or the bar controls of split scrolling), the scroll-bar messages that move
 * only the view, and the scroll operation that moves the current item by a navigation
 * code and keeps it in view. The view state lives in the report record (its client
 * size, view height, positions, maxima, line steps and TF_SCROLL_* flags); the
 * service is made with the control's window and goes with it.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

struct TFReportRecord;

// The navigation codes of the scroll operation.
enum TFScrollCode : int {
    TF_SCROLL_PRIOR_ROW = 1,
    TF_SCROLL_NEXT_ROW = 2,
    TF_SCROLL_PRIOR_COLUMN = 3,
    TF_SCROLL_NEXT_COLUMN = 4,
    TF_SCROLL_FIRST_COLUMN = 5,
    TF_SCROLL_FIRST_ROW = 6,
    TF_SCROLL_LAST_COLUMN = 7,
    TF_SCROLL_LAST_ROW = 8,
    TF_SCROLL_PRIOR_PAGE = 9,
    TF_SCROLL_NEXT_PAGE = 10,
    TF_SCROLL_TO_ROW = 11,
    TF_SCROLL_TO_COLUMN = 12,
};

// The scroll-bar message code that moves the view to a pixel position.
constexpr int kScrollToPosition = 1000;

class TFScrollService {
public:
    explicit TFScrollService(TFReportRecord* record) : record_(record) {}
    virtual ~TFScrollService() = default;

    // Recomputes the client size, the view height, the ranges, positions and pages of
    // the bars and tall-row mode; nothing for a window-less or nested child's control
    // or while a recomputation runs.
    void UpdateScrollBars();
    // WM_VSCROLL and WM_HSCROLL: the view moves, the current item stays. The bar
    // window tells the pane (the right pane's bar control, else the left pane).
    int VerticalScroll(HWND bar, int32_t position, int code);
    int HorizontalScroll(HWND bar, int32_t position, int code);
    // Moves the current item by a navigation code (argument: the row from 1 for code
    // 11, the column number for code 12, whose copies in a report of several rows
    // across keep the current one) and scrolls it into view: 1 when the move ran
    // into the first or last row or item (or there are no rows), else 0 (also when
    // the pending edit was refused).
    int32_t Scroll(int code, int32_t argument);
    // The control's scroll messages 0x523 to 0x544: the message's code performed
    // (other numbers perform nothing); answers the first visible row from 1, 0 none.
    int32_t HandleScrollMessage(UINT message, int32_t argument);
    // Code 11 to the row (from 1; past the last row: the last).
    virtual void ScrollToRow(int32_t row);
    // Splits the view at the client x (below 1, or at the client width and beyond:
    // no split); a first split starts the right pane where the left one ends.
    void SetHorizontalSplit(int32_t position);
    // Whether the client point lies on the split box (split scrolling, not in print
    // preview).
    bool HitTestSplitBar(int32_t x, int32_t y) const;
    // The inverted bar of a split drag moved to the client x (at or past the client
    // width: 0); with `eraseOnly` the bar shown only goes.
    void DrawSplitBarFeedback(int32_t x, bool eraseOnly);
    // Answers the first visible row from 1 (0 none).
    int32_t FirstVisibleRow() const;
    // The navigation keys: 1 when Tab or Shift+Tab did not move, else 0.
    int32_t HandleNavigationKey(int32_t key, bool shift, bool ctrl, bool alt);

private:
    // The view moves by (dx, dy) document pixels in the pane: the visible rows, the
    // window's content and the owner's scroll events.
    void ScrollContent(int32_t dx, int32_t dy, int pane);
    void UpdateHorizontal();
    // Places the bar controls of split scrolling below and beside the client area.
    void LayoutSplitBars();
    void UpdateRowMode(int32_t rowHeight);
    void UpdateTallRow(int32_t rowHeight);
    void SetVerticalBar(int32_t position, int32_t maximum);
    int32_t VerticalAmount(int32_t position, int code);
    // Print preview's vertical bar spans the stack of preview pages: the range and
    // line step (1 when the bar was just shown), the bar's messages (a step that
    // leaves the shown page pages on), the thumb set from the shown page, and the
    // page-number tip shown while the thumb is dragged (made when `make`).
    int32_t UpdatePreviewBar();
    int PreviewVerticalScroll(int32_t position, int code);
    void SetPreviewThumb();
    void RenewPreviewTip(bool make);

    TFReportRecord* record_;
};

// 1 when the row (0-based) lies in the table's primary buffer, else 0.
int tfIsValidRow(const struct TFTableBlock* table, int32_t row);

// The control's scroll message (0x523 to 0x544) performed by the report's scroll
// service (a window-less report moves its current row the same way): the first
// visible row from 1 afterwards, 0 none.
int32_t tfScrollByMessage(TFReportRecord* record, UINT message, int32_t argument);
