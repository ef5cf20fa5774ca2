// When a shown report's rows are laid out: a layout asked for while the control's
// redraw is off waits, and runs once when redraw comes on again; a Modify that sorts
// the rows lays them out once, also when it asks for a layout of its own; on the
// screen a grouped report is paged at the view's room for rows.
#include <gtest/gtest.h>

#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "model/view_hooks.h"
#include "definition/request_engine.h"
#include "host/shr/wstr.h"
#include "tf_items.h"
#include "rows/row.h"
#include "rows/row_display.h"
#include "rows/row_insert.h"
#include "rows/table_rows.h"
#include "rows/data_buffer.h"
#include "tests/control/control_fixture.h"
#include "tf_requests.h"
#include "tf_window.h"

namespace {

using controltest::ControlTest;

class RedrawLayout : public ControlTest {};

TEST_F(RedrawLayout, ALayoutAskedWhileRedrawIsOffRunsWhenItComesOn) {
    TFReportRecord* record = compile();
    HWND control = makeControl(record);
    ASSERT_NE(control, nullptr);
    for (int i = 0; i < 3; ++i) ASSERT_GE(tfTableAppendNewRow(record->table, 0), 0);
    const TFDataBuffer* rows = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);

    SendMessageW(control, WM_SETREDRAW, FALSE, 0);
    EXPECT_EQ(record->reportObject->RunLayout(nullptr, false), 0);
    EXPECT_NE(record->layoutState & TF_LAYOUT_PENDING, 0u);
    EXPECT_FALSE(tfRowsPlaced(record)) << "nothing laid out yet";

    SendMessageW(control, WM_SETREDRAW, TRUE, 0);
    EXPECT_EQ(record->layoutState & TF_LAYOUT_PENDING, 0u);
    ASSERT_TRUE(tfRowPlaceAt(record, rows, 2).placed);
    EXPECT_EQ(rows->position(2), 2 * tfDetailHeightPixels(record));
    DestroyWindow(control);
}

// Rows made taller while redraw is off: when it comes on the pass lays them out and
// the view shows as many as fit at the new height (five of 40 pixels in 200, the
// client's 201 pixels less the header band's one), not
// those of the old: in a shown report, in a nested child's control, which keeps no
// bars, and while the bars are being brought up to date (their update does not run
// again inside itself).
TEST_F(RedrawLayout, TheViewShowsTheRowsOfThePassThatWaitedForRedraw) {
    const struct {
        const char* view;
        uint32_t style;
        bool barsUpdating;
    } cases[] = {{"shown", 0u, false}, {"nested", uint32_t(TF_STYLE_NESTED), false}, {"bars updating", 0u, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        TFReportRecord* record = compile(controltest::pixelReport() + controltest::dataRows(20));
        HWND control = makeControl(record, c.style, 300, 201);
        ASSERT_NE(control, nullptr);
        const TFTableBlock* table = record->table;
        SendMessageW(control, WM_SETREDRAW, FALSE, 0);
        char16_t* error = tfModifyInternal(record->reportObject, u"tabulaform.detail.height=40");
        EXPECT_EQ(error, nullptr) << (error ? zvshrUtf16ToUtf8(error) : "");
        ASSERT_NE(record->layoutState & TF_LAYOUT_PENDING, 0u);
        if (c.barsUpdating) record->scrollFlags |= TF_SCROLL_UPDATING;
        SendMessageW(control, WM_SETREDRAW, TRUE, 0);
        record->scrollFlags &= ~TF_SCROLL_UPDATING;
        EXPECT_EQ(table->firstVisibleRow, 0);
        EXPECT_EQ(table->lastVisibleRow, 4);
        DestroyWindow(control);
    }
}

// Passes that reached the view: each laid-out pass tells it once.
int passes = 0;

TEST_F(RedrawLayout, AModifyThatSortsLaysTheRowsOutOnce) {
    TFReportRecord* record = compile(std::u16string(controltest::kReport) + u"data(2, \"b\", 3, \"c\", 1, \"a\")\r\n");
    HWND control = makeControl(record);
    ASSERT_NE(control, nullptr);
    const TFViewHooks* shown = record->viewHooks;
    ASSERT_NE(shown, nullptr);
    TFViewHooks counting = *shown;
    counting.laidOut = [](TFReportRecord*) { ++passes; };
    record->viewHooks = &counting;
    const struct {
        const char16_t* request;
        int firstId;
    } cases[] = {
        {u"tabulaform.table.sort='id D'", 3},
        {u"tabulaform.table.sort='id A' tabulaform.detail.height=40", 1},
        {u"tabulaform.detail.height=30", 1},   // no sort: the request's own pass
    };
    for (const auto& c : cases) {
        passes = 0;
        char16_t* error = tfModifyInternal(record->reportObject, c.request);
        EXPECT_EQ(error, nullptr) << (error ? zvshrUtf16ToUtf8(error) : "");
        EXPECT_EQ(passes, 1) << zvshrUtf16ToUtf8(c.request);
        const TFDataBuffer* rows = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
        double firstId = 0;
        EXPECT_EQ(tfGetItemDouble(control, 1, 1, &firstId, 0, 0), 0);
        EXPECT_EQ(firstId, c.firstId) << zvshrUtf16ToUtf8(c.request);
        EXPECT_EQ(rows->position(2), 2 * tfDetailHeightPixels(record))
            << zvshrUtf16ToUtf8(c.request);
    }
    record->viewHooks = shown;
    DestroyWindow(control);
}

} // namespace

// On the screen a grouped report's rows are paged at the view's room for rows: a
// 200-pixel view holds six rows of 30 pixels, so the seventh row starts the second
// view page and page() follows.
TEST_F(RedrawLayout, GroupedRowsArePagedAtTheViewsRoomForRows) {
    std::u16string rows = u"data(";
    for (int i = 1; i <= 8; ++i) rows += (i > 1 ? u", 1, \"r" : u"1, \"r") + std::u16string(1, char16_t(u'0' + i)) + u"\"";
    const std::u16string definition = u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=30)\r\n" +
                                      std::u16string(controltest::kReport).substr(32) +
                                      u"group(level=1 by=(1))\r\n" + rows + u")\r\n";
    TFReportRecord* record = compile(definition);
    ASSERT_NE(record, nullptr);
    HWND control = makeControl(record, 0, 300, 200);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(record->pageHeight, 180);
    const TFDataBuffer* buffer = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
    ASSERT_EQ(buffer->rowCount(), 8u);
    EXPECT_EQ(buffer->position(5), 150);
    EXPECT_EQ(buffer->position(6), 180);
    for (const auto& [row, page] : {std::pair{1, u"1"}, {6, u"1"}, {7, u"2"}, {8, u"2"}}) {
        const std::u16string request = u"evaluate('page()', " + std::u16string(1, char16_t(u'0' + row)) + u")";
        char16_t* answer = tfDescribe(control, request.c_str());
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(std::u16string(answer), page) << row;
        tfStgFree(control, answer);
    }
    DestroyWindow(control);
}
