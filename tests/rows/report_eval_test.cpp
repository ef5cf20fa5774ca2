// Expressions over a real report's rows: sort keys compared row against row, and
// aggregates and row status read through the report's rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "expr/attr_value.h"
#include "expr/expr_compile.h"
#include "expr/expr_context.h"
#include "expr/row_compare.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/report_eval.h"
#include "rows/row.h"
#include "rows/sort_spec.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "rows_fixture.h"

namespace {

// The rows the tests read.
class Report : public NamedNumbersReport {
public:
    // Three rows of name, n and x: ("b", 2, 1.5), ("a", 2, 4), ("c", null, 3). The equal n in the
    // first two makes the second sort key matter, and the null in the third tests null order.
    Report() : NamedNumbersReport(u"\"b\", 2, 1.5, \"a\", 2, 4, \"c\", null, 3") {}
};

TEST(ReportEval, SortKeysCompareRowsWithoutMovingThem) {
    Report report;
    ASSERT_EQ(DS_SetSort(report.get(), u"n D, name"), 1);
    const TFTableBlock* table = report.get()->table;
    ASSERT_EQ(table->sortKeyCount, 2);
    // Order 1 is the descending key, and 0 is the key given without a direction.
    EXPECT_EQ(table->sortKeys[0].order, 1);
    EXPECT_EQ(table->sortKeys[1].order, 0);

    TFDataBuffer* primary = report.primary();
    // The row pointers are copied, not the rows, so the last check finds any row that changed its
    // place.
    std::vector<TFRow*> before(primary->rows(), primary->rows() + primary->rowCount());
    TFReportRows rows(primary);
    TFEvalReport frame = tfReportEvalFrame(report.get());
    TFEvalContext ctx{&frame, &rows, 0};
    // The compare gets a key's expression but not its order, so the results below hold whatever
    // the direction of the sort.
    const TFAttrValue* n = table->sortKeys[0].expr;
    const TFAttrValue* name = table->sortKeys[1].expr;
    // The flag stays false while both values are present and turns true once one is null. A caller
    // that does not need it passes nullptr, as for name.
    bool hadNull = false;
    EXPECT_EQ(tfCompareRowsByExpr(&ctx, n, 0, 1, false, &hadNull), 0);
    EXPECT_FALSE(hadNull);
    EXPECT_GT(tfCompareRowsByExpr(&ctx, name, 0, 1, false, nullptr), 0);   // "b" after "a"
    EXPECT_LT(tfCompareRowsByExpr(&ctx, n, 2, 0, false, &hadNull), 0);     // null first
    EXPECT_TRUE(hadNull);
    EXPECT_EQ(std::vector<TFRow*>(primary->rows(), primary->rows() + primary->rowCount()), before);
}

// The sum is not bound to the report's aggregate stores, and the status bit is set by hand with no
// notice to anyone. The second evaluation must therefore see the bit in the row itself: 1.5 + 4 +
// 3 = 8.5, then 8.5 - 4 = 4.5.
TEST(ReportEval, AggregatesSkipRowsBeingDeleted) {
    Report report;
    TFDataBuffer* primary = report.primary();
    TFReportRows rows(primary);
    TFEvalReport frame = tfReportEvalFrame(report.get());
    TFExprContext* ctx = report.get()->exprContext;
    ASSERT_NE(ctx, nullptr);
    const char16_t* saved = ctx->text;
    // The text is swapped in for this compile only, since the context is the report's own.
    ctx->text = u"sum(x for all)";
    char16_t error[TF_EXPR_ERROR_SIZE];
    TFAttrValue* sum = tfCompileExpr(ctx, TF_ATTR_ANY, false, error);
    ctx->text = saved;
    ASSERT_NE(sum, nullptr);
    TFEvalContext at{&frame, &rows, 0};
    EXPECT_EQ(tfEvalDouble(sum, &at), 8.5);
    primary->row(1)->trailer.status |= TF_ROW_DELETED;
    EXPECT_EQ(tfEvalDouble(sum, &at), 4.5);
    // The cast is needed because ~ widens its operand to int.
    primary->row(1)->trailer.status &= uint16_t(~TF_ROW_DELETED);
    // The expression goes back to the report's heap before the report goes out of scope.
    tfFreeExpr(report.get()->heap, sum);
}

}  // namespace

namespace {

// In values each entry is the shown text, a tab, the stored value and a closing slash. A doubled
// slash stands for one in the text, so a//b with x shows as a/b.
TEST(ReportEval, LookupDisplayShowsTheCodeTableText) {
    std::u16string text =
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=char(10) name=s dbname=\"s\" values=\"Yes\tY/No\tN/a//b\tx/\")"
        u" column=(type=long name=n dbname=\"n\" values=\"One\t1/Two\t2.0/\") update=\"t\")\r\n"
        u"data(\"Y\", 1, \"x\", 2, \"Q\", 3)\r\n";
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(text.c_str(), error, nullptr, 0);
    ASSERT_TRUE(record) << zvshrUtf16ToUtf8(error);
    TFTabulaform* object = nullptr;
    tfReportObjectFromRecord(record, &object);
    ASSERT_EQ(tfCreateControl(object), 1);
    TFRecordServices services(record);
    // Columns count from 1 and rows from 0. The data makes rows 0 to 2, so row 3 gives no text at
    // all, unlike a value without an entry.
    struct Case {
        uint16_t column;
        int32_t row;
        std::optional<std::u16string> shown;
    } cases[] = {
        {1, 0, u"Yes"}, {1, 1, u"a/b"}, {1, 2, u"Q"},   // no entry: the value itself
        {2, 0, u"One"}, {2, 1, u"Two"},                 // numbers match as numbers
        {2, 2, u"3"},   {2, 3, std::nullopt},           // outside the buffer
    };
    for (const Case& c : cases) EXPECT_EQ(services.displayText(c.column, c.row), c.shown) << c.column << c.row;
    DS_Destroy(record);
}

}  // namespace
