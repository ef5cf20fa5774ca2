// A report with a window lays its rows out again after an insert, a delete, a sort
// and a filter, so that every row of the primary buffer has its place and its top
// again.
#include <gtest/gtest.h>

#include <vector>

#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/row_display.h"
#include "rows/row_filter.h"
#include "rows/row_operations.h"
#include "rows/row_sort.h"
#include "rows/sort_spec.h"
#include "rows/table_rows.h"
#include "tests/control/control_fixture.h"
#include "tf_items.h"

namespace {

using controltest::ControlTest;

// The tests change the rows of a small report step by step and check after each step that every
// row is placed and lies 20 below the one before, the height of the detail band. Each step works
// on what the last one left, so their order matters. A second report without a window goes through
// an insert and a sort to show that it gets no display records.
constexpr const char16_t* kRows =
    u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=a dbname=\"t.a\"))\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\")\r\n"
    u"data(3, 1, 2)\r\n";

class RowsLayout : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        record = compile(kRows);
        ASSERT_NE(record, nullptr);
        control = makeControl(record);
        ASSERT_NE(control, nullptr);
    }
    // The record goes with its window. The check covers a SetUp that stopped before there was one.
    void TearDown() override {
        if (control) DestroyWindow(control);
        ControlTest::TearDown();
    }
    // Looked up at each use, so a check sees the buffer as the last change left it.
    const TFDataBuffer* rows() const { return tfBufferByKind(record->table, TF_BUFFER_PRIMARY); }
    // Each row's value of a (0 for null).
    std::vector<int32_t> values() const {
        std::vector<int32_t> v;
        // The buffer counts rows from 0, while tfGetItemDouble counts them from 1.
        for (uint32_t r = 0; r < rows()->rowCount(); ++r) {
            double a = 0;
            tfGetItemDouble(control, int32_t(r + 1), 1, &a, 0, 0);
            v.push_back(int32_t(a));
        }
        return v;
    }
    // Every row is placed and lies one band below the row before.
    void expectLaidOut() const {
        for (uint32_t r = 0; r < rows()->rowCount(); ++r) {
            SCOPED_TRACE(r);
            EXPECT_TRUE(tfRowPlaceAt(record, rows(), r).placed);
            // With no gap between bands, the third row (r = 2) starts at 40.
            EXPECT_EQ(rows()->position(r), int32_t(r) * 20);
        }
    }

    TFReportRecord* record = nullptr;
    HWND control = nullptr;
};

TEST_F(RowsLayout, EveryRowChangeLaysTheRowsOutAgain) {
    // The new row goes in first and is null: null, 3, 1, 2.
    ASSERT_GT(tfInsertRow(record, 1, TF_BUFFER_PRIMARY, 0), 0);
    EXPECT_EQ(rows()->rowCount(), 4u);
    expectLaidOut();

    // Row 2 is now the 3, which leaves null, 1, 2.
    ASSERT_GT(tfDeleteRow(record, 2, 0), 0);
    EXPECT_EQ(rows()->rowCount(), 3u);
    expectLaidOut();

    // The order is parsed first and then applied. Ascending puts the null first, read as 0 below.
    ASSERT_EQ(tfParseSortSpec(record, u"a A"), 1);
    ASSERT_EQ(tfSortPrimary(record), 1);
    EXPECT_EQ(values(), (std::vector<int32_t>{0, 1, 2}));
    expectLaidOut();

    // Here 0 means success, unlike the sort's 1. The null row fails the condition and drops out,
    // so 1 and 2 move up to the top.
    ASSERT_EQ(tfCompileFilter(record, u"a > 0"), 0);
    EXPECT_EQ(tfApplyFilter(record), 1);
    EXPECT_EQ(values(), (std::vector<int32_t>{1, 2}));
    expectLaidOut();
}

TEST_F(RowsLayout, AWindowlessReportKeepsNoDisplayRecords) {
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* bare = tfCompile(kRows, error, nullptr, 0);
    ASSERT_NE(bare, nullptr);
    ASSERT_GT(tfInsertRow(bare, 1, TF_BUFFER_PRIMARY, 0), 0);
    ASSERT_EQ(tfParseSortSpec(bare, u"a D"), 1);
    ASSERT_EQ(tfSortPrimary(bare), 1);
    const TFDataBuffer* buffer = tfBufferByKind(bare->table, TF_BUFFER_PRIMARY);
    for (uint32_t r = 0; r < buffer->rowCount(); ++r) EXPECT_EQ(tfRowDisplayOf(bare, buffer->row(r)), nullptr);
    // No window owns this report, so the test frees it itself.
    tfFree(bare);
}

}  // namespace
