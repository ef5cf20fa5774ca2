/*
 * Scroll bars: the client area gives room to a shown bar; arrows, trough and
 * thumb send their codes with positions in range, for a window's own bar and
 * for the "SCROLLBAR" control.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/controls.h"
#include "platform/metrics.h"
#include "tests/platform/window_fixture.h"

namespace {

class ScrollBarTest : public pftest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Records scroll messages for whichever window receives them, and returns false without
        // touching the result.
        pftest::setHook([this](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT*) {
            // The low word holds the scroll code and the high word the position. Both vectors grow
            // together, so sources[i] belongs to codes[i].
            if (message == WM_VSCROLL || message == WM_HSCROLL)
                codes.push_back({LOWORD(wParam), HIWORD(wParam)}), sources.push_back(lParam);
            return false;
        });
    }
    std::vector<std::pair<int, int>> codes;
    std::vector<LPARAM> sources;
};

TEST_F(ScrollBarTest, ShowingABarShrinksTheClientArea) {
    HWND w = makeTop("w", 200, 100);
    RECT before, after;
    GetClientRect(w, &before);
    ShowScrollBar(w, SB_VERT, TRUE);
    GetClientRect(w, &after);
    EXPECT_EQ(after.right, before.right - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(after.bottom, before.bottom);
    // A range that no longer scrolls hides the bar again; one that does shows it.
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 9, 10, 0, 0};
    // The range 0 to 9 has ten units and the page is ten, so nothing is left to scroll. With the
    // maximum at 99 the same page leaves positions 0 to 90, and the bar appears.
    SetScrollInfo(w, SB_HORZ, &si, TRUE);
    EXPECT_FALSE(GetWindowLongW(w, GWL_STYLE) & WS_HSCROLL);
    si.nMax = 99;
    SetScrollInfo(w, SB_HORZ, &si, TRUE);
    GetClientRect(w, &after);
    EXPECT_EQ(after.bottom, before.bottom - GetSystemMetrics(SM_CYHSCROLL));
    ShowScrollBar(w, SB_BOTH, FALSE);
    GetClientRect(w, &after);
    EXPECT_TRUE(EqualRect(&after, &before));
}

TEST_F(ScrollBarTest, PositionsStayWithinTheRangeLessThePage) {
    HWND w = makeTop("w", 200, 100);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 10, 109, 20, 500, 0};
    EXPECT_EQ(SetScrollInfo(w, SB_VERT, &si, TRUE), 90);   // 109 - 20 + 1
    // The return value is the position before the call. The -5 itself is raised to the minimum,
    // 10, as the next line reads back.
    EXPECT_EQ(SetScrollPos(w, SB_VERT, -5, TRUE), 90);
    EXPECT_EQ(GetScrollPos(w, SB_VERT), 10);
    int min = 0, max = 0;
    // The page limits the position but not the range, which comes back as it was set.
    GetScrollRange(w, SB_VERT, &min, &max);
    EXPECT_EQ(std::make_pair(min, max), std::make_pair(10, 109));
}

TEST_F(ScrollBarTest, ArrowTroughAndThumbOfAWindowBar) {
    HWND w = makeTop("w", 200, 200);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 99, 10, 0, 0};
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    RECT rc;
    // Read after SetScrollInfo, because the bar that call shows takes its width from the client
    // area.
    GetClientRect(w, &rc);
    // The bar lies outside the client area, so its middle is half a bar's width to the right of
    // the client edge.
    int x = rc.right + GetSystemMetrics(SM_CXVSCROLL) / 2;
    int arrow = GetSystemMetrics(SM_CYVSCROLL);
    pfClick(w, x, rc.bottom - arrow / 2);   // the down arrow
    EXPECT_EQ(codes, (std::vector<std::pair<int, int>>{{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}));
    EXPECT_EQ(sources[0], 0);
    codes.clear();
    // Just above the down arrow. The thumb is at the top, so this point is in the trough below it.
    pfClick(w, x, rc.bottom - arrow - 4);   // the trough below the thumb
    EXPECT_EQ(codes.front().first, SB_PAGEDOWN);
    codes.clear();
    // Drag the thumb (at the top, position 0) far past the end of the bar.
    pfDrag(w, x, arrow + 2, x, rc.bottom + 300, 4);
    // A drag gives at least one track code, then the final position and the end. The check also
    // keeps the index size() - 2 below from wrapping round.
    ASSERT_GE(codes.size(), 3u);
    // Goes over all but the last two codes. However far the mouse goes, positions stop at 99 - 10
    // + 1 = 90.
    for (size_t i = 0; i + 2 < codes.size(); ++i) {
        EXPECT_EQ(codes[i].first, SB_THUMBTRACK);
        EXPECT_GE(codes[i].second, 0);
        EXPECT_LE(codes[i].second, 90);
    }
    EXPECT_EQ(codes[codes.size() - 2], std::make_pair(int(SB_THUMBPOSITION), 90));
    EXPECT_EQ(codes.back().first, SB_ENDSCROLL);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollBarTest, TheControlNotifiesItsParent) {
    HWND parent = makeTop("parent", 200, 200);
    HWND bar = CreateWindowExW(0, u"SCROLLBAR", u"", WS_CHILD | WS_VISIBLE | SBS_VERT, 10, 10, 16, 150, parent,
                               nullptr, nullptr, nullptr);
    ASSERT_TRUE(bar);
    SendMessageW(bar, SBM_SETRANGE, 0, 50);
    EXPECT_EQ(SendMessageW(bar, SBM_SETPOS, 20, TRUE), 0);
    EXPECT_EQ(SendMessageW(bar, SBM_GETPOS, 0, 0), 20);
    // The point is in the control's own coordinates: the middle of its 16 pixels of width, near
    // the top, where the up arrow is.
    pfClick(bar, 8, 4);
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front().first, SB_LINEUP);
    EXPECT_EQ(sources.front(), reinterpret_cast<LPARAM>(bar));
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
    EXPECT_TRUE(SendMessageW(bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&si)));
    // With no drag under way the track position equals the position. It is still 20 because the
    // arrow click notifies the parent and does not move the thumb itself.
    EXPECT_EQ(si.nTrackPos, 20);
}

} // namespace
