// Aggregates bound to a compiled report's stores stay right through the row and item
// changes of its data: item setters, inserts, deletes, sorting and filtering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "expr/aggregate_store.h"
#include "expr/attr_value.h"
#include "expr/eval.h"
#include "expr/expr_compile.h"
#include "expr/expr_context.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "rows/buffer_items.h"
#include "rows/data_buffer.h"
#include "rows/report_aggregates.h"
#include "rows/report_eval.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tf_accept.h"
#include "tf_datastore.h"

namespace {

// Rows (dept, salary): groups 1 1 | 2 2 2.
class AggregateReport : public ::testing::Test {
protected:
    // The data list fills the rows two items at a time: (1, 10) (1, 20) (2, 1) (2, 2) (2, 4). The
    // control is created on the compiled record before a test touches its rows.
    void SetUp() override {
        std::u16string text =
            u"release 11;\r\ndetail(height=20)\r\n"
            u"table(column=(type=long name=dept dbname=\"dept\") column=(type=number name=salary dbname=\"salary\")"
            u" update=\"t\")\r\n"
            u"group(level=1 header.height=10 trailer.height=10 by=(1))\r\n"
            u"column(band=detail id=2 x=\"0\" y=\"0\" height=\"16\" width=\"40\")\r\n"
            u"data(1, 10, 1, 20, 2, 1, 2, 2, 2, 4)\r\n";
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record = tfCompile(text.c_str(), error, nullptr, 0);
        ASSERT_TRUE(record) << zvshrUtf16ToUtf8(error);
        TFTabulaform* object = nullptr;
        tfReportObjectFromRecord(record, &object);
        ASSERT_EQ(tfCreateControl(object), 1);
    }
    // The expressions live in the record's heap, so they are freed while the record still exists.
    void TearDown() override {
        for (TFAttrValue* v : held) tfFreeExpr(record->heap, v);
        DS_Destroy(record);
    }
    // Compiles the expression in the report's context and binds its aggregates.
    const TFAttrValue* bound(const char16_t* source) {
        // tfCompileExpr takes its source from the context's text, not from an argument. The text
        // is borrowed for the one compile and put back at once, because the context belongs to the
        // report and is used by later compiles.
        TFExprContext* ctx = record->exprContext;
        EXPECT_NE(ctx, nullptr);
        const char16_t* saved = ctx->text;
        ctx->text = source;
        char16_t error[TF_EXPR_ERROR_SIZE] = {};
        TFAttrValue* v = tfCompileExpr(ctx, TF_ATTR_ANY, false, error);
        ctx->text = saved;
        EXPECT_NE(v, nullptr) << zvshrUtf16ToUtf8(error);
        tfBindReportAggregates(record, v);
        // The fixture owns the expression from here on; a test must not free what it gets.
        held.push_back(v);
        return v;
    }
    // The value at each row (from 0) of the primary buffer.
    std::vector<double> column(const TFAttrValue* v) {
        std::vector<double> out;
        // Buffer, rows and frame are fetched anew on each call, so the values follow the rows as
        // they stand after the latest insert, delete or sort.
        TFDataBuffer* primary = tfTableRows(record->table)->primary;
        TFReportRows rows(primary);
        TFEvalReport frame = tfReportEvalFrame(record);
        for (int32_t r = 0; r < rows.rowCount(); ++r) {
            TFEvalContext at{&frame, &rows, r};
            out.push_back(tfEvalDouble(v, &at));
        }
        return out;
    }
    // Rows and columns count from 1 here, while column() counts its rows from 0: setSalary(5, 8)
    // changes the value at index 4.
    void setSalary(int32_t row, double value) { ASSERT_EQ(DS_SetItem(record, row, 2, &value, 2), 0); }
    // dept is a long column but gets a double just as salary does; the conversion is left to
    // DS_SetItem.
    void setDept(int32_t row, double value) { ASSERT_EQ(DS_SetItem(record, row, 1, &value, 2), 0); }

    TFReportRecord* record = nullptr;
    std::vector<TFAttrValue*> held;
};

using Column = std::vector<double>;

// One bound sum is read again after each kind of change, without binding it anew, so a stale store
// would show as an old total.
TEST_F(AggregateReport, GroupSumStaysRightAfterAnItemChangeAnInsertAndADelete) {
    const TFAttrValue* sum = bound(u"sum(salary for group 1)");
    const TFAttrValue* all = bound(u"sum(salary for all)");
    EXPECT_EQ(column(sum), (Column{30, 30, 7, 7, 7}));

    // The second group becomes 1 + 2 + 8 = 11, and the first keeps its 30.
    setSalary(5, 8);   // the second group only
    EXPECT_EQ(column(sum), (Column{30, 30, 11, 11, 11}));
    // Row 3 brings its salary 1 into the first group: 10 + 20 + 1 = 31, which leaves 2 + 8 = 10.
    // The next setDept puts the break back.
    setDept(3, 1);     // a key change moves the break
    EXPECT_EQ(column(sum), (Column{31, 31, 31, 10, 10}));
    setDept(3, 2);

    ASSERT_EQ(DS_AcceptText(record, 1, 2, u"11"), 1);   // an accepted edit, too
    EXPECT_EQ(column(sum), (Column{31, 31, 11, 11, 11}));
    ASSERT_EQ(DS_AcceptText(record, 1, 2, u"10"), 1);

    // The new row stands between the salaries 10 and 20, so its dept must be 1 to keep the group
    // in one piece. The sums are then 10 + 5 + 20 = 35 and 35 + 11 = 46 for all.
    ASSERT_EQ(DS_InsertRow(record, 2), 2);   // a row (1, 5) into the first group
    setDept(2, 1);
    setSalary(2, 5);
    EXPECT_EQ(column(sum), (Column{35, 35, 35, 11, 11, 11}));
    EXPECT_EQ(column(all)[0], 46);

    ASSERT_EQ(DS_DeleteRow(record, 1), 1);
    EXPECT_EQ(column(sum), (Column{25, 25, 11, 11, 11}));
    // The last row, with salary 8, goes: the second group falls to 1 + 2 = 3 and the total to 25 +
    // 3 = 28.
    ASSERT_EQ(DS_DeleteRow(record, 5), 1);
    EXPECT_EQ(column(sum), (Column{25, 25, 3, 3}));
    EXPECT_EQ(column(all)[0], 28);
}

TEST_F(AggregateReport, ADeletedRowIsExcludedAndLaterCumulativePositionsShift) {
    const TFAttrValue* cum = bound(u"cumulativesum(salary for all)");
    const TFAttrValue* count = bound(u"count(salary for all)");
    EXPECT_EQ(column(cum), (Column{10, 30, 31, 33, 37}));
    // Without the 20 each later value drops by 20 and moves up one place: 31, 33, 37 become 11,
    // 13, 17.
    ASSERT_EQ(DS_DeleteRow(record, 2), 1);
    EXPECT_EQ(column(cum), (Column{10, 11, 13, 17}));
    EXPECT_EQ(column(count)[0], 4);
    // A change in the first row has to reach all the values after it, so each drops by 10.
    setSalary(1, 0);
    EXPECT_EQ(column(cum), (Column{0, 1, 3, 7}));
}

TEST_F(AggregateReport, SortAndFilterRecomputeTheGroups) {
    const TFAttrValue* sum = bound(u"sum(salary for group 1)");
    EXPECT_EQ(column(sum), (Column{30, 30, 7, 7, 7}));
    // Setting the filter and applying it are two steps, as with the sort below. The row (2, 1)
    // fails the condition, so group 2 sums to 2 + 4 = 6.
    ASSERT_EQ(DS_SetFilter(record, u"salary > 1"), 0);
    ASSERT_EQ(DS_Filter(record), 1);
    EXPECT_EQ(column(sum), (Column{30, 30, 6, 6}));
    // Groups are runs of neighbouring rows with one dept. This order keeps each dept together, so
    // there are still two groups, now with dept 2 first.
    ASSERT_EQ(DS_SetSort(record, u"salary A"), 1);
    ASSERT_EQ(DS_Sort(record), 1);
    // Rows by salary: (2, 2) (2, 4) (1, 10) (1, 20).
    EXPECT_EQ(column(sum), (Column{6, 6, 30, 30}));
}

}  // namespace
