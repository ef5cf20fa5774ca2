// A layout asked for while the control's redraw is off waits, and runs once when
// redraw comes on again.
#include <gtest/gtest.h>

#include "model/report_object.h"
#include "model/report_record.h"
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

} // namespace
