// The control's own messages about its rows, sent as the edit-control functions and
// tfSendMessage send them: which rows are selected (0x536, 0x539) after a selection
// (0x535), a column made current on a row (0x532), and every row let go (0x531).
#include <gtest/gtest.h>

#include "model/report_record.h"
#include "model/table_block.h"
#include "tests/control/control_fixture.h"

namespace {

using controltest::ControlTest;

class RowMessages : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        record = compile(controltest::pixelReport() + controltest::dataRows(3));
        ASSERT_NE(record, nullptr);
        control = makeControl(record, WS_VISIBLE, 300, 200);
    }
    intptr_t send(UINT message, WPARAM wParam, LPARAM lParam) {
        return intptr_t(tfSendMessage(control, message, wParam, lParam));
    }
    TFReportRecord* record = nullptr;
    HWND control = nullptr;
};

TEST_F(RowMessages, SelectedRowsAreAnsweredByRow) {
    ASSERT_EQ(send(0x535, 1, 2), 0);
    const struct {
        LPARAM row;
        intptr_t selected, next;
    } rows[] = {{0, -1, 2}, {1, 0, 2}, {2, 1, 0}, {3, 0, 0}, {4, -1, 0}};
    for (const auto& r : rows) {
        EXPECT_EQ(send(0x539, 0, r.row), r.selected) << r.row;
        EXPECT_EQ(send(0x536, 0, r.row), r.next) << r.row;
    }
}

TEST_F(RowMessages, AColumnIsFocusedOnARowAndTheRowsCanBeLetGo) {
    EXPECT_EQ(send(0x532, 3, 1), 0);
    EXPECT_EQ(record->table->currentRow, 2);
    EXPECT_EQ(send(0x532, 9, 1), -1);   // no such row: the item stays
    EXPECT_EQ(record->table->currentRow, 2);
    EXPECT_EQ(send(0x531, 0, 0), 1);
    EXPECT_EQ(send(0x528, 0, 0), 0);
}

}  // namespace
