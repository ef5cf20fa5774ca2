// The crosstab's model over a real report's rows: keys that only look alike stay
// apart, every cell takes the rows of its own row and column key, the column
// capacity stops the column keys where it must; and the crosstab data texts written
// and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/operation_failure.h"
#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "crosstab/crosstab_headings.h"
#include "crosstab/crosstab_model.h"
#include "crosstab/crosstab_rebuild.h"
#include "crosstab/crosstab_source.h"
#include "crosstab/crosstab_state.h"
#include "definition/crosstab_report.h"
#include "expr/attr_value.h"
#include "expr/expr_compile.h"
#include "expr/expr_context.h"
#include "expr/eval.h"
#include "expr/expr_node.h"
#include "host/shr/wstr.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/buffer_items.h"
#include "rows/data_buffer.h"
#include "rows/report_eval.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tf_events.h"
#include "tests/tools/windowless_control.h"

namespace {

// A report whose rows are given with its definition: columns a, b and k (texts) and
// x (a number).
class Source {
public:
    explicit Source(const std::u16string& data) {
        const std::u16string text =
            u"release 11;\r\ndetail(height=20)\r\n"
            u"table(column=(type=char(10) name=a dbname=\"a\") column=(type=char(10) name=b dbname=\"b\")"
            u" column=(type=char(10) name=k dbname=\"k\") column=(type=number name=x dbname=\"x\"))\r\n"
            u"data(" + data + u")\r\n";
        record_ = testtools::compileWindowless(text);
        if (!record_->exprContext) tfBuildExprContext(record_);
    }
    ~Source() {
        for (TFAttrValue* list : {lists_.columns, lists_.rows, lists_.values})
            if (list) tfFreeExpr(record_->heap, list);
        DS_Destroy(record_);
    }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    TFCrosstabModel build(const char16_t* columns, const char16_t* rows, const char16_t* values) {
        lists_.columns = compile(columns);
        lists_.rows = compile(rows);
        lists_.values = compile(values);
        EXPECT_TRUE(lists_.columns && lists_.rows && lists_.values);
        TFEvalReport frame = tfReportEvalFrame(record_);
        frame.aggregates = nullptr;
        const TFBufferItems items(tfTableRows(record_->table)->primary);
        return TFCrosstabBuilder(frame, items, lists_, TFCrosstabBuildKind::Grid).build();
    }

    TFReportRecord* record() const { return record_; }
    // The lists of the last build.
    const TFCrosstabLists& lists() const { return lists_; }

private:
    TFAttrValue* compile(const char16_t* text) {
        TFExprContext* ctx = record_->exprContext;
        ctx->text = text;
        char16_t error[TF_EXPR_ERROR_SIZE] = {};
        TFAttrValue* list = tfCompileExpr(ctx, TF_ATTR_LIST, false, error);
        EXPECT_TRUE(list) << zvshrUtf16ToUtf8(text) << ": " << zvshrUtf16ToUtf8(error);
        return list;
    }
    TFReportRecord* record_ = nullptr;
    TFCrosstabLists lists_;
};

double number(const TFCrosstabCell& cell) { return cell ? cell->number : -1; }

TEST(CrosstabModel, KeysThatJoinAlikeStayApart) {
    struct Case {
        const char* what;
        const char16_t* data;
        const char16_t* columns;
        const char16_t* rows;
        uint32_t rowCount;
        size_t groups;
    };
    const Case cases[] = {
        {"row parts holding the joining character", u"\"a_b\", \"c\", \"K\", 1, \"a\", \"b_c\", \"K\", 2", u"k",
         u"a, b", 2, 1},
        {"column levels running into each other", u"\"A\", \"BC\", \"r\", 1, \"AB\", \"C\", \"r\", 2", u"a, b", u"k", 1,
         2},
    };
    for (const Case& c : cases) {
        Source source(c.data);
        const TFCrosstabModel model = source.build(c.columns, c.rows, u"sum(x for crosstab)");
        EXPECT_EQ(model.rowCount, c.rowCount) << c.what;
        EXPECT_EQ(model.groupSizes.size(), c.groups) << c.what;
        // Each source row's value lands in a cell of its own: nothing was added up.
        double total = 0;
        int cells = 0;
        for (size_t i = model.rowKeyCount; i < model.columns.size(); ++i)
            for (const TFCrosstabCell& cell : model.columns[i].cells)
                if (cell) {
                    total += cell->number;
                    ++cells;
                }
        EXPECT_EQ(cells, 2) << c.what;
        EXPECT_EQ(total, 3) << c.what;
    }
}

TEST(CrosstabModel, EachCellTakesTheRowsOfItsKeys) {
    // r1 has rows in both column groups, r2 only in c1.
    Source source(u"\"r1\", \"\", \"c1\", 1, \"r1\", \"\", \"c1\", 2, \"r1\", \"\", \"c2\", 4, \"r2\", \"\", \"c1\", 8");
    const TFCrosstabModel model = source.build(u"k", u"a", u"sum(x for crosstab), count(x for crosstab)");
    ASSERT_EQ(model.rowCount, 2u);
    ASSERT_EQ(model.columns.size(), 5u);   // the row key, then sum and count of c1 and of c2
    EXPECT_EQ(model.columns[1].name, u"c1");
    EXPECT_EQ(model.columns[3].name, u"c2");
    EXPECT_EQ(model.columns[0].cells[0]->text, u"r1");
    EXPECT_EQ(number(model.columns[1].cells[0]), 3);
    EXPECT_EQ(number(model.columns[2].cells[0]), 2);
    EXPECT_EQ(number(model.columns[3].cells[0]), 4);
    EXPECT_EQ(number(model.columns[1].cells[1]), 8);
    EXPECT_FALSE(model.columns[3].cells[1]) << "r2 has no row of c2";
    EXPECT_FALSE(model.columns[4].cells[1]);
}

// The rows of another source whose first `failures` reads fail as a value the
// large-value file cannot give back.
class FailingReads : public TFItemSource {
public:
    FailingReads(const TFItemSource& rows, int failures) : rows_(rows), failures_(failures) {}
    int32_t rowCount() const override { return rows_.rowCount(); }
    uint8_t columnKind(uint16_t column) const override { return rows_.columnKind(column); }
    const void* item(int32_t row, uint16_t column, bool original) const override {
        if (failures_ > 0) {
            --failures_;
            throw TFOperationFailure(3250);
        }
        return rows_.item(row, column, original);
    }

private:
    const TFItemSource& rows_;
    mutable int failures_;
};

TEST(CrosstabModel, AValueThatCannotBeReadStopsTheBuildWithItsMessage) {
    // A date key is ordered row against row, so the failing read happens inside the
    // sort's comparison: the rows must not be taken as equal and the build go on.
    Source source(u"\"r1\", \"\", \"2024-01-05\", 1, \"r1\", \"\", \"2024-02-05\", 2");
    source.build(u"date(k)", u"a", u"sum(x for crosstab)");
    TFEvalReport frame = tfReportEvalFrame(source.record());
    frame.aggregates = nullptr;
    const TFBufferItems items(tfTableRows(source.record()->table)->primary);
    const FailingReads failing(items, 1);
    try {
        TFCrosstabBuilder(frame, failing, source.lists(), TFCrosstabBuildKind::Grid).build();
        ADD_FAILURE() << "the build went on";
    } catch (const TFOperationFailure& failure) {
        EXPECT_EQ(failure.messageId(), 3250);
    }
}

TEST(CrosstabModel, NullValuesOfEveryTypeAreEmptyCells) {
    // A number, a decimal, a date and a time that come out null leave their cells
    // empty, as a cell without rows does; a value beside them is kept.
    Source source(u"\"r\", \"\", \"c\", null");
    const TFCrosstabModel model = source.build(u"k", u"a", u"x, dec(string(x)), date(b), time(b), len(k)");
    ASSERT_EQ(model.rowCount, 1u);
    ASSERT_EQ(model.columns.size(), 6u);
    const uint8_t types[] = {2, 10, 3, 5};
    for (size_t v = 0; v < 4; ++v) {
        EXPECT_EQ(model.columns[1 + v].type, types[v]) << v;
        EXPECT_FALSE(model.columns[1 + v].cells[0]) << v;
    }
    EXPECT_EQ(number(model.columns[5].cells[0]), 1);
}

TEST(CrosstabModel, DateKeysSortAsDates) {
    // Dates are compared row against row: February before October, and the two rows
    // of one day make one key.
    Source source(u"\"r\", \"\", \"2024-10-01\", 1, \"r\", \"\", \"2024-02-01\", 2, \"r\", \"\", \"2024-10-01\", 4");
    const TFCrosstabModel model = source.build(u"date(k)", u"a", u"sum(x for crosstab)");
    ASSERT_EQ(model.groupSizes, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(number(model.columns[1].cells[0]), 2);
    EXPECT_EQ(number(model.columns[2].cells[0]), 5);
}

TEST(CrosstabModel, OneSourceRowIsOneGroupOfOneRow) {
    Source source(u"\"r\", \"\", \"c\", 5");
    const TFCrosstabModel model = source.build(u"k", u"a", u"sum(x for crosstab)");
    EXPECT_EQ(model.rowCount, 1u);
    EXPECT_EQ(model.groupSizes, std::vector<uint32_t>{1});
    EXPECT_EQ(number(model.columns[1].cells[0]), 5);
}

TEST(CrosstabModel, TheColumnCapacityStopsTheColumnKeys) {
    // One row key, one value: each column key adds one column; the pass stops as soon
    // as the keys' columns, one more key's worth and the row key would pass 300.
    struct Case {
        int keys;
        size_t groups;
        bool overflow;
    };
    for (const Case& c : {Case{298, 298, false}, Case{299, 299, false}, Case{300, 299, true}, Case{400, 299, true}}) {
        std::u16string data;
        for (int i = 0; i < c.keys; ++i) {
            const std::string key = std::to_string(10000 + i);
            data += (i ? u", " : u"") + std::u16string(u"\"r\", \"\", \"") + zvshrUtf8ToUtf16(key) + u"\", 1";
        }
        Source source(data);
        const TFCrosstabModel model = source.build(u"k", u"a", u"sum(x for crosstab)");
        EXPECT_EQ(model.groupSizes.size(), c.groups) << c.keys;
        EXPECT_EQ(model.overflow, c.overflow) << c.keys;
    }
}

TEST(CrosstabData, TheClausesOfOneTwoAndThreeLevels) {
    {
        // One column expression: the keys alone, no clause of an outer level.
        Source source(u"\"2009\", \"\", \"\", 1, \"2010\", \"\", \"\", 1");
        const TFCrosstabModel model = source.build(u"a", u"k", u"sum(x for crosstab)");
        EXPECT_EQ(tfCrosstabDataClauses(model), u"\r\n\ttabulaform.table.crosstabdata=\"2009\t2010\" ");
    }
    {
        Source source(u"\"2009\", \"Q1\", \"\", 1, \"2009\", \"Q2\", \"\", 1, \"2010\", \"Q1\", \"\", 1");
        const TFCrosstabModel model = source.build(u"a, b", u"k", u"sum(x for crosstab)");
        EXPECT_EQ(tfCrosstabDataClauses(model),
                  u"\r\n\ttabulaform.table.crosstabdata=\"Q1\tQ2\tQ1\" "
                  u"\r\n\ttabulaform.table.crosstabdata(1)=\"2009 2\t2010 1\" ");
    }
    {
        // Keys A/x/1, A/x/2, A/y/1 and B/y/1 (a, b, then k as the third level).
        Source source(u"\"A\", \"x\", \"1\", 1, \"A\", \"x\", \"2\", 1, \"A\", \"y\", \"1\", 1, \"B\", \"y\", \"1\", 1");
        const TFCrosstabModel model = source.build(u"a, b, k", u"a", u"sum(x for crosstab)");
        EXPECT_EQ(tfCrosstabDataClauses(model),
                  u"\r\n\ttabulaform.table.crosstabdata=\"1\t2\t1\t1\" "
                  u"\r\n\ttabulaform.table.crosstabdata(1)=\"x 2\ty 1\ty 1\" "
                  u"\r\n\ttabulaform.table.crosstabdata(2)=\"A 2\tA 1\tB 1\" ");
    }
}

TEST(CrosstabData, KeysAreEscapedAsTheyAreWritten) {
    // A quote followed by a blank, and one after ")=", would end a value of the
    // clause if the finished text were escaped.
    Source source(u"\"a~\" \", \"\", \"r\", 1, \")=~~x\", \"\", \"r\", 2");
    const TFCrosstabModel model = source.build(u"a", u"k", u"sum(x for crosstab)");
    EXPECT_EQ(tfCrosstabDataClauses(model), u"\r\n\ttabulaform.table.crosstabdata=\")=~~x\ta~\" \" ");
    EXPECT_EQ(tfCrosstabEscape(u"plain"), u"plain");
    EXPECT_EQ(tfCrosstabEscape(u"\"~"), u"~\"~~");
}

TEST(CrosstabData, TheReaderGivesEachValueColumnItsKeys) {
    struct Case {
        const char* what;
        std::vector<const char16_t*> lines;
        bool ok;
        std::vector<std::u16string> outer;   // level 0 of the value columns, when read
    };
    const Case cases[] = {
        {"three levels", {u"1\t2\t1\t1", u"x 2\ty 1\ty 1", u"A 2\tA 1\tB 1"}, true, {u"A", u"A", u"A", u"B"}},
        {"an item without a blank is passed over", {u"1\t2\t1\t1", u"x 2\ty 2", u"A 3\tnone\tB 1"}, true,
         {u"A", u"A", u"A", u"B"}},
        {"spans short of the columns", {u"1\t2\t1\t1", u"x 2\ty 2", u"A 3"}, false, {}},
        {"a span past the last column", {u"1\t2\t1\t1", u"x 2\ty 2", u"A 3\tB 2"}, false, {}},
        {"a span that is no number", {u"1\t2\t1\t1", u"x 2\ty 2", u"A 3\tB one"}, false, {}},
        {"a negative span", {u"1\t2\t1\t1", u"x 2\ty 2", u"A 5\tB -1"}, false, {}},
        {"fewer innermost keys than columns", {u"1\t2\t1", u"x 2\ty 2", u"A 4"}, false, {}},
    };
    for (const Case& c : cases) {
        std::vector<TFTableColumn> columns(6);
        std::vector<char16_t*> data;
        for (const char16_t* line : c.lines) data.push_back(const_cast<char16_t*>(line));
        TFTableBlock table{};
        table.columns = columns.data();
        table.descriptorCount = 6;   // slot 0, one row key, four value columns
        table.crosstabData = data.data();
        table.crosstabDataCount = uint16_t(data.size());
        std::vector<std::vector<std::u16string>> keys;
        EXPECT_EQ(tfCrosstabReadHeadings(&table, 1, 3, keys), c.ok) << c.what;
        if (!c.ok) continue;
        for (size_t i = 0; i < c.outer.size(); ++i) EXPECT_EQ(keys[2 + i][0], c.outer[i]) << c.what << " " << i;
        EXPECT_EQ(keys[3][1], u"x") << c.what;
        EXPECT_EQ(keys[3][2], u"2") << c.what;
    }
}

TEST(CrosstabSourceNames, OnlyAWholeValidListNamesTheSourceColumns) {
    const std::u16string longest = u"n" + std::u16string(390, u'x');
    struct Case {
        const char* what;
        std::u16string text;
        std::vector<std::u16string> names;
    };
    const Case cases[] = {
        {"blanks around the names", u" dept ,placed,  amount ", {u"dept", u"placed", u"amount"}},
        {"a trailing comma and blank", u"name1, name2, ", {u"name1", u"name2"}},
        {"a name of 391 characters", longest + u", b", {longest, u"b"}},
        {"a name of 392 characters", longest + u"y, b", {}},
        {"the word column", u"a, Column", {}},
        {"the word tabulaform", u"tabulaform, a", {}},
        {"a name twice", u"a, b, A", {}},
        {"an expression", u"a+b, c", {}},
        {"an empty name between two", u"a, , b", {}},
        {"no names", u"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(tfCrosstabParseSourceNames(c.text.c_str()), c.names) << c.what;
}

// A crosstab report whose value columns stand under given key texts.
const char16_t* const kCrosstabReportText =
    u"release 11;\r\ntabulaform(processing=4 crosstab.dynamic=yes)\r\ndetail(height=20)\r\n"
    u"table(column=(type=char(10) name=r dbname=\"r\") column=(type=number name=v dbname=\"v\")"
    u" column=(type=number name=v_1 dbname=\"v_1\") column=(type=number name=v_2 dbname=\"v_2\"))\r\n"
    u"crosstab(band=foreground crosstabonly=yes columns=\"k\" rows=\"r\" values=\"sum(v for crosstab)\" "
    u"sourcenames=\"\")\r\n"
    u"data(\"x\", 1, 2, 4)\r\n";

class CrosstabReport {
public:
    explicit CrosstabReport(const char16_t* text = kCrosstabReportText) {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record_ = tfCompile(text, error, nullptr, 0);
        EXPECT_TRUE(record_) << zvshrUtf16ToUtf8(error);
        tfReportObjectFromRecord(record_, &object_);
        EXPECT_EQ(tfCreateControl(object_), 1);
    }
    ~CrosstabReport() { DS_Destroy(record_); }
    CrosstabReport(const CrosstabReport&) = delete;
    CrosstabReport& operator=(const CrosstabReport&) = delete;
    TFTabulaform* object() const { return object_; }
    TFCrosstabState* state() const { return tfCrosstabStateOf(record_); }
    TFReportRecord* record() const { return record_; }

private:
    TFReportRecord* record_ = nullptr;
    TFTabulaform* object_ = nullptr;
};

TEST(CrosstabReportObject, ValueColumnsMatchTheirKeyTexts) {
    CrosstabReport report;
    ASSERT_TRUE(report.object());
    TFCrosstabState* state = report.state();
    state->valueIndex = {0, 0, 1, 1, 2};
    state->headerValues = {{}, {}, {u"a", u"b"}, {u"a", u"b", u"c"}, {u"a", u"b"}};
    struct Case {
        int32_t column, value, level;
        const char16_t* text;
        int32_t match;
    };
    const Case cases[] = {
        {2, 1, 1, u"b", 1},   {2, 1, 2, u"a", 1},   {2, 1, 3, u"a", 0},   {2, 1, 3, u"", 0},
        {2, 1, 1, u"a", 0},   {3, 1, 1, u"abc", 1}, {3, 1, 2, u"ab", 1},  {3, 1, 3, u"a", 1},
        {3, 1, 4, u"", 1},    {3, 1, 4, u"a", 0},   {3, 1, 1, u"c", 0},   {4, 1, 1, u"b", 0},
        {0, 1, 1, u"b", 0},   {2, 0, 1, u"b", 0},   {1, 0, 1, u"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report.object()->MatchColumnValue(c.column, c.value, c.level, c.text), c.match)
            << c.column << " " << c.value << " " << c.level << " '" << zvshrUtf16ToUtf8(c.text) << "'";
    EXPECT_EQ(report.object()->IsColumnOfKind(4, 2), 1);
    EXPECT_EQ(report.object()->IsColumnOfKind(4, 1), 0);
    EXPECT_EQ(report.object()->IsColumnOfKind(0, 0), 0);
}

// With two row columns and three values the value columns count their values 1, 2,
// 3, 1, 2, 3, both in the table a dynamic crosstab rebuilds and in the one a static
// crosstab fills.
TEST(CrosstabReportObject, ValueColumnsAreNumberedFromTheFirstAfterTheRowColumns) {
    Source source(u"\"r\", \"s\", \"k1\", 1, \"r\", \"s\", \"k2\", 2");
    const TFCrosstabModel model =
        source.build(u"k", u"a, b", u"sum(x for crosstab), max(x for crosstab), count(x for crosstab)");
    ASSERT_EQ(model.columns.size(), 8u);
    auto text = [](bool dynamic, int valueColumns, const char16_t* data) {
        std::u16string out = u"release 11;\r\ntabulaform(processing=4 crosstab.dynamic=" +
                             std::u16string(dynamic ? u"yes" : u"no") +
                             u")\r\ndetail(height=20)\r\ntable(column=(type=char(10) name=r dbname=\"r\") "
                             u"column=(type=char(10) name=s dbname=\"s\")";
        for (int v = 0; v < valueColumns; ++v) {
            const std::u16string name = v == 0 ? u"v" : u"v_" + zvshrUtf8ToUtf16(std::to_string(v));
            out += u" column=(type=number name=" + name + u" dbname=\"" + name + u"\")";
        }
        return out + data + u")\r\ncrosstab(band=foreground crosstabonly=yes columns=\"k\" rows=\"r, s\" "
                            u"values=\"sum(v for crosstab), max(v for crosstab), count(v for crosstab)\" "
                            u"sourcenames=\"\")\r\n";
    };
    struct Case {
        const char* what;
        bool dynamic;
        std::u16string definition;
    };
    const Case cases[] = {
        {"dynamic", true, text(true, 3, u"")},
        {"static", false, text(false, 6, u" crosstabdata=\"k1\tk1\tk1\tk2\tk2\tk2\"")},
    };
    for (const Case& c : cases) {
        CrosstabReport report(c.definition.c_str());
        ASSERT_TRUE(report.object()) << c.what;
        ASSERT_TRUE(c.dynamic ? tfCrosstabRebuildDynamic(report.record(), model)
                              : tfCrosstabFillStatic(report.record(), model))
            << c.what;
        std::vector<int32_t> numbers;
        for (int32_t column = 1; column <= 8; ++column) {
            int32_t number = 0;
            for (int32_t v = 1; v <= 3; ++v)
                if (report.object()->IsColumnOfKind(column, v) != 0) number = number != 0 ? -1 : v;
            numbers.push_back(number);
        }
        EXPECT_EQ(numbers, (std::vector<int32_t>{0, 0, 1, 2, 3, 1, 2, 3})) << c.what;
    }
}

TEST(CrosstabReportObject, TheCrosstabFunctionsTotalTheColumnsUnderAKey) {
    CrosstabReport report;
    ASSERT_TRUE(report.object());
    TFReportRecord* record = report.record();
    TFCrosstabState* state = report.state();
    // Columns 2 to 4 hold 1, 2 and 4: value 1 under 1998/Q1, 1998/Q2 and 1999/Q1.
    state->valueIndex = {0, 0, 1, 1, 1};
    state->headerValues = {{}, {}, {u"1998", u"Q1"}, {u"1998", u"Q2"}, {u"1999", u"Q1"}};
    if (!record->exprContext) tfBuildExprContext(record);
    struct Case {
        const char16_t* expression;
        double value;
    };
    const Case cases[] = {
        {u"crosstabsum(1)", 7},
        {u"crosstabsum(1, 2, \"1998\")", 3},
        {u"crosstabsum(1, 1, \"Q1\")", 5},
        {u"crosstabcount(1, 2, \"1999\")", 1},
        {u"crosstabmax(1, 2, \"1998\")", 2},
        {u"crosstabsum(1, 2, \"2000\")", 0},
        {u"crosstabsum(2)", 0},
    };
    for (const Case& c : cases) {
        TFExprContext* ctx = record->exprContext;
        ctx->text = c.expression;
        char16_t error[TF_EXPR_ERROR_SIZE] = {};
        TFAttrValue* value = tfCompileExpr(ctx, TF_ATTR_NUMBER, false, error);
        ASSERT_TRUE(value) << zvshrUtf16ToUtf8(c.expression) << ": " << zvshrUtf16ToUtf8(error);
        TFRecordAttrReport attr(record, 0);
        const TFEvalContext eval{&attr.get()->eval, attr.get()->items, 0};
        EXPECT_EQ(tfEvalDouble(value->expr, &eval), c.value) << zvshrUtf16ToUtf8(c.expression);
        tfFreeExpr(record->heap, value);
    }
}

TEST(CrosstabReportObject, AtWordsTakeTheName) {
    CrosstabReport report;
    ASSERT_TRUE(report.object());
    struct Case {
        const char16_t* text;
        const char16_t* expanded;
    };
    const Case cases[] = {
        {u"Total @month of sales", u"Total 1998 of sales"},
        {u"sum of @month", u"sum of 1998"},
        {u"no placeholder", u"no placeholder"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        char16_t* out = report.object()->ExpandAtPlaceholders(u"1998", c.text);
        EXPECT_EQ(std::u16string(out), c.expanded);
        zvshrPoolFree(report.object()->record()->heap, out);
    }
}

struct ProgressWatch {
    TFReportRecord* record = nullptr;
    std::vector<std::string> seen;
};
ProgressWatch gProgress;

intptr_t watchProgress(HWND__*, uint32_t, uintptr_t first, uintptr_t, uintptr_t) {
    const TFEventArgs* args = tfGetNotifyArgs(nullptr, gProgress.record);
    const auto* text = reinterpret_cast<const char16_t*>(args->words[0]);
    gProgress.seen.push_back(std::to_string(first >> 16) + " " + zvshrUtf16ToUtf8(text ? text : u"(none)"));
    return 0;
}

TEST(CrosstabReportObject, ProgressTextsReachTheOwnerOnlyWhenAsked) {
    CrosstabReport report;
    ASSERT_TRUE(report.object());
    gProgress = {report.record(), {}};
    ASSERT_EQ(DS_SetNotifyFunc(report.record(), watchProgress), 0);
    ASSERT_EQ(tfSetEventFlags(nullptr, 0xFFFFFFFFu & ~0x2000u, 0xFFFFFFFFu, report.record()), 0);
    report.object()->LoadCrosstabMessage(167);
    EXPECT_TRUE(gProgress.seen.empty()) << "not asked for";
    ASSERT_EQ(tfSetEventFlags(nullptr, 0x2000, 0, report.record()), 0);
    for (int16_t id = 167; id <= 172; ++id) report.object()->LoadCrosstabMessage(id);
    const std::string code = std::to_string(0x922);
    EXPECT_EQ(gProgress.seen, (std::vector<std::string>{
                                  code + " Calculating crosstab columns.", code + " Calculating crosstab rows.",
                                  code + " Populating crosstab.", code + " Building crosstab.", code + " Reading data.",
                                  code + " Ready"}));
    EXPECT_EQ(report.record()->messageText, nullptr) << "the text lives only during the event";
}

} // namespace
