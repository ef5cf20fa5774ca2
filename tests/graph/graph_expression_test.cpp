// The expression report of a graph: its definition text, the context row its labels
// read, the label values of the texts, and the life of the anchor window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bgr_graph.h"
#include "graph/draw/drawing.h"
#include "graph/engine/expression_report.h"
#include "graph/engine/graph.h"
#include "host/shr/heap.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "tf_items.h"

namespace {

// Each test gets a fresh heap and a 400 x 300 graph living on it, so the destructor must destroy
// the graph before the heap. Tests fill series with items(), then take one of two paths: anchor()
// plus a BGRPositionOn call fills the one context row that label(), number() and isNull() read, or
// paint() runs a whole pass whose texts drawnWords() and drawnTitle() read back.
struct ExpressionReport : ::testing::Test {
    ZVHeap* heap = zvshrHeapCreate(0);
    BGRGraph* graph = BGR_CreateGraph(nullptr, heap, nullptr, 400, 300);
    ~ExpressionReport() override {
        BGR_DestroyGraph(graph);
        zvshrHeapDestroy(heap);
    }
    // Creates at most one series per call, so series 1 has to be filled before series 2. The item
    // names come from a table of five, which limits a call to five values; both series use the
    // same names and so meet in the same categories.
    void items(int32_t series, std::initializer_list<double> values) {
        if (BGR_GetSeriesCount(graph) < series) BGR_CreateSeries(graph, series == 1 ? u"North" : u"South", 0);
        const char16_t* names[] = {u"A", u"B", u"C", u"D", u"E"};
        int32_t j = 0;
        for (double v : values) {
            BGR_SetItem(graph, series, j + 1, v, names[j]);
            ++j;
        }
    }
    // The context row ready for labels, as a pass leaves it before drawing.
    HWND anchor() {
        // The window comes first because the graph-wide columns are written into its row. Call
        // this again after adding data, or those columns keep the earlier counts and sums.
        HWND window = BGREnsureExpressionAnchor(graph);
        BGRFillGraphColumns(graph);
        return window;
    }
    std::u16string label(int32_t index) {
        // The marker text stays when the read fails, so a failed label cannot pass for an empty
        // one.
        std::u16string text = u"(unread)";
        EXPECT_TRUE(BGRLabelValue(graph, index, &text));
        return text;
    }
    double number(int32_t column) {
        double value = -12345;
        EXPECT_EQ(tfGetItemDouble(graph->expressionAnchor, 1, column, &value, 0, 0), 0) << "column " << column;
        return value;
    }
    bool isNull(int32_t column) {
        double value = 0;
        // Any nonzero answer counts as null here, whereas number() demands 0 and would report the
        // same column as a failure.
        return tfGetItemDouble(graph->expressionAnchor, 1, column, &value, 0, 0) != 0;
    }
    void setExpression(int32_t index, const char16_t* expression) {
        // The record is read first and written back with one field changed, so fonts, colours and
        // formats stay as they were. A failed ASSERT leaves only this helper; the test itself runs
        // on.
        BGRDisplayAttributes record{};
        ASSERT_EQ(BGR_GetDisplayAttributes(graph, index, &record), 0);
        record.expression = expression;
        ASSERT_EQ(BGR_SetDisplayAttributes(graph, index, &record), 0);
    }
    // The words of the drawn texts of a clicked kind, in drawing order.
    std::vector<std::u16string> drawnWords(int32_t kind) {
        std::vector<std::u16string> words;
        for (const BGRPainterPart* part : BGRDrawingOf(graph).Order())
            if (part->owner && part->owner->kind == kind && part->shape == BGRPainterPart::kText)
                words.push_back(part->words);
        return words;
    }
    // The words of the title as the last drawing shows them.
    std::u16string drawnTitle() {
        // Takes the first part owned by the title, whatever its shape, from the drawing the last
        // paint() left behind.
        for (const BGRPainterPart* part : BGRDrawingOf(graph).Order())
            if (part->owner && part->owner->kind == kBGRClickedTitle) return part->words;
        return u"(no title)";
    }
    void paint() {
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        // The bitmap is made from the screen DC because a new memory DC holds a monochrome bitmap,
        // and one compatible with that would be monochrome too.
        HBITMAP bitmap = CreateCompatibleBitmap(screen, graph->width, graph->height);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        graph->MarkChanged();
        EXPECT_EQ(BGR_ShowGraphDirect(graph, dc, dc, 0, 0, graph->width, graph->height), 0);
        // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back
        // first.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

// The fixed text around each display field. Only the format, the expression and the name differ
// between fields, and they go between head and tail.
constexpr char16_t kComputeHead[] =
    u"\r\n compute(band=detail color=\"0\" alignment=\"0\" border=\"0\" x=\"1835\" y=\"35\" height=\"52\" width=\"175\"";
constexpr char16_t kComputeTail[] =
    u"  font.face=\"Tahoma\" font.height=\"-8\" font.weight=\"400\" font.family=\"2\" font.pitch=\"2\""
    u" font.charset=\"0\" background.mode=\"2\" background.color=\"16777215\") ";

// The whole definition is compared as one string, so the order of columns and fields and even the
// spacing count.
TEST_F(ExpressionReport, TheDefinitionTextDeclaresEveryColumnAndOneFieldPerText) {
    items(1, {1, 2});
    std::u16string expected =
        u"release 3;\r\n"
        u"tabulaform(units=0 timer_interval=0 color=1073741824 processing=0 "
        u"print.documentname=\"\" print.orientation = 0 "
        u"print.margin.left = 107 print.margin.right = 107 "
        u"print.margin.top = 97 print.margin.bottom = 97 "
        u"print.paper.source = 0 print.paper.size = 0 print.prompt=no )\r\n "
        u"header(height=1 color=\"536870912\") \r\n"
        u"summary(height=4 color=\"536870912\") \r\n"
        u"footer(height=1 color=\"536870912\") \r\n"
        u"detail(height=10 color=\"536870912\")\r\n table( ";
    const char16_t* columns[][2] = {
        {u"char(255)", u"title"},          {u"char(255)", u"seriesaxislabel"},
        {u"char(255)", u"categoryaxislabel"}, {u"char(255)", u"valuesaxislabel"},
        {u"char(255)", u"series"},         {u"char(255)", u"category"},
        {u"number", u"value"},             {u"number", u"sumforgraph"},
        {u"number", u"sumforseries"},      {u"number", u"sumforcategory"},
        {u"number", u"percentofgraph"},    {u"number", u"percentofseries"},
        {u"number", u"percentofcategory"}, {u"number", u"seriespercentofgraph"},
        {u"number", u"categorypercentofgraph"}, {u"number", u"seriescount"},
        {u"number", u"categorycount"},     {u"number", u"graphtype"},
        {u"number", u"seriesnumber"},      {u"number", u"categorynumber"},
    };
    for (const auto& c : columns)
        expected += std::u16string(u"\r\n column=(type=") + c[0] + u" name=" + c[1] + u" dbname=\"" + c[1] + u"\" ) ";
    expected += u" ) ";
    // Row n - 1 belongs to text index n. In the pie expression the tilde before each inner quote
    // keeps that quote from ending the quoted expression around it.
    const char16_t* fields[][2] = {
        {u"displaytitle", u"title"},
        {u"displayseriesLabel", u"seriesaxislabel"},
        {u"displaycategoryLabel", u"categoryaxislabel"},
        {u"displayvaluesLabel", u"valuesaxislabel"},
        {u"displayseries", u"series"},
        {u"displaycategory", u"category"},
        {u"displayvalues", u"value"},
        {u"displaylegend", u"series"},
        {u"displaypie", u"if(seriescount > 1, series,string(percentofseries,~\"0.00%~\"))"},
    };
    for (int32_t index = 1; index <= 9; ++index) {
        BGRDisplayAttributes record{};
        // The format is read from the graph rather than spelled out, so the expected text follows
        // the graph's own defaults.
        BGR_GetDisplayAttributes(graph, index, &record);
        expected += std::u16string(kComputeHead) + u" format=\"" + record.format + u"\" expression=\"" +
                    fields[index - 1][1] + u"\" name=" + fields[index - 1][0] + u" " + kComputeTail;
    }
    EXPECT_EQ(BGRExpressionDefinition(graph, 0), expected);

    // A text's own report declares only the columns it needs.
    const std::u16string seriesText = BGRExpressionDefinition(graph, 5);
    // The space after the name is part of the search: without it, "name=series" would also match
    // seriesaxislabel or seriesnumber.
    EXPECT_NE(seriesText.find(u"name=seriesnumber "), std::u16string::npos);
    EXPECT_EQ(seriesText.find(u"name=categorynumber "), std::u16string::npos);
    EXPECT_EQ(BGRExpressionDefinition(graph, 1).find(u"name=series "), std::u16string::npos);
}

TEST_F(ExpressionReport, TheAnchorIsAReportOfOneRowWithAFieldPerText) {
    items(1, {1, 2});
    HWND window = nullptr;
    // The first call creates the window; the second one below answers the same handle instead of
    // making another.
    ASSERT_EQ(BGR_GetExpressionAnchor(graph, &window), 0);
    ASSERT_NE(window, nullptr);
    // A text's compute column is 1000 plus its index, so text 9 is column 1009. With no anchor the
    // answer is 0.
    EXPECT_EQ(BGR_GetExpressionComputeColumnNumber(graph, 1), 1001);
    EXPECT_EQ(BGR_GetExpressionComputeColumnNumber(graph, 9), 1009);
    HWND again = nullptr;
    BGR_GetExpressionAnchor(graph, &again);
    EXPECT_EQ(again, window);
    EXPECT_EQ(BGR_DestroyExpressionAnchor(graph), 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(BGR_GetExpressionComputeColumnNumber(graph, 1), 0);

    // A graph destroyed lets its own anchor go with it.
    BGRGraph* other = BGR_CreateGraph(nullptr, heap, nullptr, 400, 300);
    HWND owned = nullptr;
    ASSERT_EQ(BGR_GetExpressionAnchor(other, &owned), 0);
    BGR_DestroyGraph(other);
    EXPECT_FALSE(IsWindow(owned));
}

TEST_F(ExpressionReport, TheDefaultPieLabelIsTheShareOfOneSeriesOrTheNameOfSeveral) {
    BGR_SetGraphType(graph, 12);
    items(1, {1, 1, 2});
    ASSERT_NE(anchor(), nullptr);
    // The items sum to 4, so the shares are 1/4, 1/4 and 2/4. With one series the condition
    // seriescount > 1 is false and the percentage branch is taken.
    const char16_t* shares[] = {u"25.00%", u"25.00%", u"50.00%"};
    for (int32_t c = 1; c <= 3; ++c) {
        ASSERT_EQ(BGRPositionOnItem(graph, 1, c), 0);
        EXPECT_EQ(label(kBGRPieLabelText), shares[c - 1]);
        EXPECT_EQ(label(kBGRLegendText), std::u16string(1, char16_t(u'A' + c - 1)));
    }
    items(2, {3, 3, 3});
    // Refills the graph-wide columns so that seriescount becomes 2; the pie label then switches
    // from the share to the series name.
    anchor();
    ASSERT_EQ(BGRPositionOnItem(graph, 2, 1), 0);
    EXPECT_EQ(label(kBGRPieLabelText), u"South");
}

TEST_F(ExpressionReport, TheContextRowHoldsTheSumsAndSharesOfTheItem) {
    // Series 1: 2, 0, -3; series 2: 2, 0, 1. Category 3 sums to -2, below 0.
    items(1, {2, 0, -3});
    items(2, {2, 0, 1});
    ASSERT_NE(anchor(), nullptr);
    // These columns are ready before any item is chosen, since they describe the whole graph: -1
    // from series 1 plus 3 from series 2 gives 2.
    EXPECT_EQ(number(kBGRColSumForGraph), 2);
    EXPECT_EQ(number(kBGRColSeriesCount), 2);
    EXPECT_EQ(number(kBGRColCategoryCount), 3);
    // A new graph answers type 6 from BGR_GetGraphType, while this column reads 7: expressions see
    // the number one higher.
    EXPECT_EQ(number(kBGRColGraphType), 7);

    ASSERT_EQ(BGRPositionOnItem(graph, 2, 1), 0);
    // Item 1 of series 2 is 2. Its category sums to 4, its series to 3 and the graph to 2, giving
    // 0.5, 2/3 and 1. The series' own share is 3/2 and the category's 4/2, so shares may exceed 1.
    EXPECT_DOUBLE_EQ(number(kBGRColPercentOfCategory), 0.5);
    EXPECT_DOUBLE_EQ(number(kBGRColPercentOfSeries), 2.0 / 3);
    EXPECT_DOUBLE_EQ(number(kBGRColPercentOfGraph), 1);
    EXPECT_EQ(number(kBGRColSeriesNumber), 2);
    EXPECT_EQ(number(kBGRColCategoryNumber), 1);
    EXPECT_DOUBLE_EQ(number(kBGRColSeriesPercentOfGraph), 1.5);
    EXPECT_DOUBLE_EQ(number(kBGRColCategoryPercentOfGraph), 2);
    // A category whose sum is not above 0 has no share: never the one before.
    ASSERT_EQ(BGRPositionOnItem(graph, 2, 3), 0);
    EXPECT_EQ(number(kBGRColPercentOfCategory), 0);
    ASSERT_EQ(BGRPositionOnItem(graph, 2, 2), 0);
    EXPECT_EQ(number(kBGRColPercentOfCategory), 0);

    // Each call has its own answer for a number out of range: -3 for a missing series of an item,
    // -2 for series 0, and 1 for a category past the third.
    EXPECT_EQ(BGRPositionOnItem(graph, 3, 1), -3);
    EXPECT_EQ(BGRPositionOnSeries(graph, 0), -2);
    EXPECT_EQ(BGRPositionOnCategory(graph, 4), 1);
}

TEST_F(ExpressionReport, ZeroTotalsGiveZeroSharesAndLeaveTheGraphSharesUnset) {
    items(1, {0, 0});
    ASSERT_NE(anchor(), nullptr);
    ASSERT_EQ(BGRPositionOnItem(graph, 1, 2), 0);
    EXPECT_EQ(number(kBGRColPercentOfSeries), 0);
    EXPECT_EQ(number(kBGRColPercentOfGraph), 0);
    // With a graph total of 0 these two columns stay null, while the item's own shares above are a
    // real 0.
    EXPECT_TRUE(isNull(kBGRColSeriesPercentOfGraph));
    EXPECT_TRUE(isNull(kBGRColCategoryPercentOfGraph));
}

TEST_F(ExpressionReport, AnchorOperationsWithoutAnAnchorAnswerMinusOne) {
    // The graph has no series either, so -1 shows that the missing anchor is noticed before the
    // numbers are checked.
    EXPECT_EQ(BGRPositionOnSeries(graph, 1), -1);
    EXPECT_EQ(BGRPositionOnItem(graph, 1, 1), -1);
    std::u16string text = u"kept";
    EXPECT_FALSE(BGRLabelValue(graph, kBGRTitleText, &text));
    EXPECT_EQ(text, u"kept");
}

TEST_F(ExpressionReport, TextsShowTheirExpressionsAndAPlainTextAsItself) {
    items(1, {1, 2});
    BGR_SetTitle(graph, u"Orders");
    paint();
    EXPECT_EQ(drawnTitle(), u"Orders");
    setExpression(kBGRTitleText, u"title + ' of ' + string(categorycount)");
    paint();
    EXPECT_EQ(drawnTitle(), u"Orders of 2");
    // This is neither a column nor a valid expression, so the words themselves become the title.
    setExpression(kBGRTitleText, u"abc");
    paint();
    EXPECT_EQ(drawnTitle(), u"abc");

    // Tick labels with expressions of their own.
    setExpression(kBGRCategoryAxisText, u"'#' + category");
    setExpression(kBGRValuesAxisText, u"string(value / 10)");
    paint();
    EXPECT_EQ(drawnWords(kBGRClickedCategory), (std::vector<std::u16string>{u"#A", u"#B"}));
    const std::vector<std::u16string> ticks = drawnWords(kBGRClickedValueAxis);
    ASSERT_FALSE(ticks.empty());
    // Ticks are drawn from the lowest value up: 0 / 10 shows as 0, and the top tick at 2 as 0.2.
    EXPECT_EQ(ticks.front(), u"0");
    EXPECT_EQ(ticks.back(), u"0.2");

    // A long expression is taken whole, not cut into another one.
    const std::u16string filler(9000, u'x');
    const std::u16string longOne = u"if(1 = 1, 'whole', '" + filler + u"')";
    setExpression(kBGRTitleText, longOne.c_str());
    EXPECT_NE(BGRExpressionDefinition(graph, 0).find(u"expression=\"" + longOne + u"\" name=displaytitle "),
              std::u16string::npos);
    paint();
    EXPECT_EQ(drawnTitle(), u"whole");
    // The pass above does not keep its anchor, so a new one is needed before an expression can be
    // set on it directly.
    ASSERT_NE(anchor(), nullptr);
    EXPECT_EQ(BGRSetTextExpression(graph, kBGRTitleText, (u"'" + filler + u"' + 'end'").c_str()), 0);
    EXPECT_EQ(label(kBGRTitleText).substr(0, 3), u"xxx");
    // An answer of 1 means the text did not work as an expression and is shown as plain words; 0
    // means it was accepted.
    EXPECT_EQ(BGRSetTextExpression(graph, kBGRTitleText, u"no such words"), 1);
    EXPECT_EQ(label(kBGRTitleText), u"no such words");
}

TEST_F(ExpressionReport, AWindowHandedToAParentStaysTheCallers) {
    items(1, {1, 2});
    HWND parent = CreateWindowExW(0, u"static", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND handed = nullptr;
    ASSERT_EQ(BGR_SetExpressionAnchor(graph, parent, &handed), 0);
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(GetParent(handed), parent);
    // The answer 1 says nothing was destroyed: once handed over, the window is the caller's to
    // destroy, as the end of this test does.
    EXPECT_EQ(BGR_DestroyExpressionAnchor(graph), 1);
    EXPECT_TRUE(IsWindow(handed));
    // A pass makes an anchor of its own and lets only that one go.
    const int windows = pfLiveWindowCount();
    paint();
    EXPECT_TRUE(IsWindow(handed));
    EXPECT_EQ(pfLiveWindowCount(), windows);
    EXPECT_EQ(graph->expressionAnchor, nullptr);

    // Given back, the graph's own anchor goes with Destroy.
    HWND own = nullptr;
    ASSERT_EQ(BGR_SetExpressionAnchorEx(graph, parent, &own, 1), 0);
    EXPECT_NE(own, handed);
    // Release has to come before Destroy: it returns ownership to the graph, so Destroy now
    // answers 0 and the window goes, unlike the handed one above.
    EXPECT_EQ(BGR_ReleaseExpressionAnchor(graph), 0);
    EXPECT_EQ(BGR_DestroyExpressionAnchor(graph), 0);
    EXPECT_FALSE(IsWindow(own));
    DestroyWindow(handed);
    DestroyWindow(parent);
}

} // namespace
