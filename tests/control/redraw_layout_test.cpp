// When a shown report's rows are laid out: a layout asked for while the control's
// redraw is off waits, and runs once when redraw comes on again; a Modify that sorts
// the rows lays them out once, also when it asks for a layout of its own.
#include <gtest/gtest.h>

#include "model/report_object.h"
#include "model/report_record.h"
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
    EXPECT_EQ(tfRowDisplayOf(record, rows->row(2)), nullptr) << "nothing laid out yet";

    SendMessageW(control, WM_SETREDRAW, TRUE, 0);
    EXPECT_EQ(record->layoutState & TF_LAYOUT_PENDING, 0u);
    ASSERT_NE(tfRowDisplayOf(record, rows->row(2)), nullptr);
    EXPECT_EQ(rows->row(2)->trailer.position, 2 * tfDetailHeightPixels(record));
    DestroyWindow(control);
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
        EXPECT_EQ(rows->row(2)->trailer.position, 2 * tfDetailHeightPixels(record)) << zvshrUtf16ToUtf8(c.request);
    }
    record->viewHooks = shown;
    DestroyWindow(control);
}

} // namespace
