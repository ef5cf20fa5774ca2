// The graph-level settings through the exported interface: clamped and refused
// settings, resets, the names of clicked kinds, data-type changes, graph types with
// their defaults, sample and test data, the title and the clipboard.
#include <functional>
#include <string>

#include "tests/graph/graph_fixture.h"

using namespace graphtest;

namespace {

// Every clamped or refused setting of the 3D view and the bar layout: the answer,
// what the getter reads after it, and whether the graph was marked changed.
TEST_F(GraphTest, SettingsAreClampedOrRefused) {
    // In the overlap, gap, depth, elevation, rotation and perspective rows 0 means the value was
    // taken as given, 1 that it was clamped and -1 that it was refused: a gap of 1000 answers 1
    // and reads back 999. The null-data row answers 1 although its 2 reads back unaltered, so 1
    // alone does not prove a clamp.
    struct Case {
        const char* what;
        // Set before the setting is tried, because the type decides the answer: overlap is refused
        // with -1 on type 11 but taken on types 1 and 6.
        int32_t type;
        std::function<int32_t(BGRGraph*)> set;
        std::function<int32_t(BGRGraph*)> get;
        int32_t answer, read;
    } cases[] = {
        {"overlap on a line graph", 11, [](BGRGraph* g) { return BGR_SetOverlap(g, 50); }, BGR_GetOverlap, -1, 0},
        {"overlap 150", 6, [](BGRGraph* g) { return BGR_SetOverlap(g, 150); }, BGR_GetOverlap, 1, 100},
        {"overlap -5", 1, [](BGRGraph* g) { return BGR_SetOverlap(g, -5); }, BGR_GetOverlap, 1, 0},
        {"overlap 30", 1, [](BGRGraph* g) { return BGR_SetOverlap(g, 30); }, BGR_GetOverlap, 0, 30},
        {"gap 1000", 6, [](BGRGraph* g) { return BGR_SetGap(g, 1000); }, BGR_GetGap, 1, 999},
        {"gap -1", 6, [](BGRGraph* g) { return BGR_SetGap(g, -1); }, BGR_GetGap, 1, 0},
        {"depth 5", 6, [](BGRGraph* g) { return BGR_SetDepth(g, 5); }, BGR_GetDepth, 1, 10},
        {"depth 501", 6, [](BGRGraph* g) { return BGR_SetDepth(g, 501); }, BGR_GetDepth, 1, 500},
        {"depth 250", 6, [](BGRGraph* g) { return BGR_SetDepth(g, 250); }, BGR_GetDepth, 0, 250},
        {"elevation -120", 6, [](BGRGraph* g) { return BGR_SetElevation(g, -120); }, BGR_GetElevation, 1, -90},
        {"rotation 91", 6, [](BGRGraph* g) { return BGR_SetRotation(g, 91); }, BGR_GetRotation, 1, 90},
        {"perspective 0", 6, [](BGRGraph* g) { return BGR_SetPerspective(g, 0); }, BGR_GetPerspective, 1, 1},
        {"perspective 40", 6, [](BGRGraph* g) { return BGR_SetPerspective(g, 40); }, BGR_GetPerspective, 0, 40},
        {"3D on a column graph", 6, [](BGRGraph* g) { return BGR_Set3D(g, 1); }, BGR_Get3D, -1, 0},
        {"3D off on a column graph", 6, [](BGRGraph* g) { return BGR_Set3D(g, 0); }, BGR_Get3D, 0, 0},
        {"3D off on a 3D column graph", 7, [](BGRGraph* g) { return BGR_Set3D(g, 0); }, BGR_Get3D, 0, 0},
        {"3D on a 3D line graph", 16, [](BGRGraph* g) { return BGR_Set3D(g, 1); }, BGR_Get3D, 0, 1},
        {"the null-data option", 6, [](BGRGraph* g) { return BGR_SetNullDataPlotOption(g, 2); },
         [](BGRGraph* g) { return int32_t(BGR_GetNullDataPlotOption(g)); }, 1, 2},
    };
    for (const Case& c : cases) {
        // A new graph for each row keeps a value stored by one row from becoming the starting
        // value of the next.
        BGRGraph* g = BGR_CreateGraph(nullptr, heap, nullptr, 100, 100);
        BGR_SetGraphType(g, c.type);
        // Cleared after the type is set, so that the check below sees only what the setting itself
        // did to the flag.
        g->changed = 0;
        EXPECT_EQ(c.set(g), c.answer) << c.what;
        EXPECT_EQ(c.get(g), c.read) << c.what;
        // An accepted setting marks the graph even when the value stays the same: turning 3D off
        // on a column graph reads 0 before and after, yet changed becomes 1.
        EXPECT_EQ(g->changed, c.answer < 0 ? 0 : 1) << c.what;
        BGR_DestroyGraph(g);
    }
}

TEST_F(GraphTest, ResetModesEmptyWhatTheyName) {
    struct Case {
        // Mode 0 empties everything, 1 keeps the three categories, 2 keeps the two series and 3
        // keeps both; the items go in each of the four.
        int32_t mode;
        int32_t series, categories, items;
    } cases[] = {{0, 0, 0, 0}, {1, 0, 3, 0}, {2, 2, 0, 0}, {3, 2, 3, 0}};
    for (const Case& c : cases) {
        // Empties what the row before left, since modes 1 to 3 keep some of it. This leans on mode
        // 0, which the first row checks on data added to the fixture's graph.
        BGR_Reset(graph, 0);
        for (const char16_t* name : {u"s", u"t"}) {
            // Both series use the same three category names, which are shared between them: modes
            // 1 and 3 expect 3 categories, not 6.
            const int32_t s = BGR_CreateSeries(graph, name, 0);
            for (const char16_t* cat : {u"a", u"b", u"c"}) BGR_SetItem(graph, s, 0, 1, cat);
        }
        EXPECT_EQ(BGR_Reset(graph, c.mode), 0) << c.mode;
        EXPECT_EQ(BGR_GetSeriesCount(graph), c.series) << c.mode;
        EXPECT_EQ(BGR_GetCategoryCount(graph), c.categories) << c.mode;
        // Only modes 2 and 3 leave a series to ask about. The second one is asked, so a reset that
        // lost or reordered the series would show.
        if (c.series) {
            EXPECT_EQ(text(BGR_GetSeriesName(graph, 2)), u"t") << c.mode;
            EXPECT_EQ(BGR_GetItemCount(graph, 2), c.items) << c.mode;
        }
    }
    EXPECT_EQ(BGR_Reset(graph, 4), -1);
    EXPECT_EQ(BGR_Reset(graph, -1), -1);
}

TEST(GraphNames, ClickedKindsAreNamed) {
    struct Case {
        // The rows sit where the names change: 11 and 12 differ, 50 still has the name of 12, and
        // 51, 52 and 53 each have their own.
        int32_t kind;
        const char16_t* name;
    } cases[] = {{0, u"Graph"},  {2, u"Item"},  {11, u"Value Axis"}, {12, u"Display Definition"},
                 {50, u"Display Definition"}, {51, u"Owner"}, {52, u"None"}, {53, u"Invalid"}};
    for (const Case& c : cases) EXPECT_EQ(text(BGR_GetClickedObjectTypeName(c.kind)), c.name) << c.kind;
}

TEST_F(GraphTest, DataTypesChangeOnlyWhereAllowed) {
    int32_t type = 0;
    EXPECT_EQ(BGR_GetValueDataType(graph, nullptr), -1);
    EXPECT_EQ(BGR_SetAllowDataTypeChange(graph, 0), 0);
    EXPECT_EQ(BGR_SetCategoryDataType(graph, 2), -1);
    EXPECT_EQ(BGR_SetSeriesDataType(graph, 1), -1);
    // The type is read back to show that the refusal above left it at 1.
    BGR_GetCategoryDataType(graph, &type);
    EXPECT_EQ(type, 1);
    BGR_SetAllowDataTypeChange(graph, 1);
    EXPECT_EQ(BGR_SetCategoryDataType(graph, 2), 0);
    // Setting the type it already has answers 1 instead of 0.
    EXPECT_EQ(BGR_SetCategoryDataType(graph, 2), 1);
    BGR_GetCategoryDataType(graph, &type);
    EXPECT_EQ(type, 2);
    // Three answers are told apart here: -1 without a graph, 0 for a type that does not fit and 1
    // for one that does.
    EXPECT_EQ(BGR_ValidItemDataType(nullptr, 1, 1), -1);
    EXPECT_EQ(BGR_ValidItemDataType(graph, 2, 1), 0);
    EXPECT_EQ(BGR_ValidItemDataType(graph, 1, 1), 1);
}

// A type brings its base type and defaults, and resets every series' line style and
// symbol: line styles 0 in line graphs and 5 elsewhere, symbols by position in line
// and scatter graphs only.
TEST_F(GraphTest, GraphTypesBringTheirDefaults) {
    EXPECT_EQ(BGR_SetGraphType(graph, 5), 0);
    EXPECT_EQ(graph->baseType, 1);
    EXPECT_EQ(BGR_GetStacked(graph), 1);
    EXPECT_EQ(BGR_Get3DObjects(graph), 1);
    EXPECT_EQ(BGR_Get3D(graph), 0);
    // The type the graph already has answers 1, which is why the loop at the end of this test can
    // demand 0 only by never repeating a type in a row.
    EXPECT_EQ(BGR_SetGraphType(graph, 5), 1);
    EXPECT_EQ(BGR_SetGraphType(graph, 14), 0);
    EXPECT_EQ(graph->baseType, 12);
    EXPECT_EQ(BGR_GetElevation(graph), -60);
    EXPECT_EQ(BGR_GetPerspective(graph), 1);
    EXPECT_EQ(BGR_GetDepth(graph), 50);
    EXPECT_EQ(BGR_Get3D(graph), 1);
    // Type 5 had set this to 1, so the defaults of a new type also switch off what the old one
    // switched on.
    EXPECT_EQ(BGR_GetStacked(graph), 0);
    // Types outside the table would index its end: refused, nothing changed.
    EXPECT_EQ(BGR_SetGraphType(graph, 17), -1);
    EXPECT_EQ(BGR_SetGraphType(graph, -1), -1);
    EXPECT_EQ(BGR_GetGraphType(graph), 14);
    EXPECT_EQ(graph->baseType, 12);
    BGRGraphDefinition definition{};
    definition.defaults = 1;
    definition.graphType = 99;
    definition.width = definition.height = 100;
    // Unlike BGR_SetGraphType, making a graph from a definition does not refuse an unknown type:
    // 99 gives a graph of type 6.
    BGRGraph* remade = BGR_ReCreateGraph(nullptr, heap, &definition);
    ASSERT_NE(remade, nullptr);
    EXPECT_EQ(BGR_GetGraphType(remade), 6);
    BGR_DestroyGraph(remade);

    BGR_SetGraphType(graph, 6);
    // Two series are needed to tell symbols given by position, 1 and 2, from one symbol given to
    // all.
    for (const char16_t* name : {u"a", u"b"}) BGR_CreateSeries(graph, name, 0);
    struct Case {
        int32_t type, line, symbol1, symbol2;
    } cases[] = {{11, 0, 1, 2}, {13, 5, 1, 2}, {0, 5, 0, 0}, {16, 0, 1, 2}, {12, 5, 0, 0}};
    for (const Case& c : cases) {
        ASSERT_EQ(BGR_SetGraphType(graph, c.type), 0);
        int16_t style = 0;
        // No row expects -1, so a getter that wrote nothing would be noticed.
        int32_t symbol1 = -1, symbol2 = -1;
        BGR_GetSeriesLineType(graph, 2, &style);
        BGR_GetSeriesBitmapEnum(graph, 1, &symbol1);
        BGR_GetSeriesBitmapEnum(graph, 2, &symbol2);
        EXPECT_EQ(style, c.line) << c.type;
        EXPECT_EQ(symbol1, c.symbol1) << c.type;
        EXPECT_EQ(symbol2, c.symbol2) << c.type;
    }
}

TEST_F(GraphTest, SampleAndTestDataFollowTheType) {
    BGR_SetGraphType(graph, 12);
    ASSERT_EQ(BGR_CreateTestData(graph), 0);
    ASSERT_EQ(BGR_GetSeriesCount(graph), 1);
    EXPECT_EQ(text(BGR_GetSeriesName(graph, 1)), u"Unix");
    const double unix[5] = {250, 150, 200, 130, 100};
    // The values are whole numbers, which a double holds exactly, so they can be compared without
    // a tolerance.
    for (int32_t i = 1; i <= 5; ++i) EXPECT_EQ(BGR_GetItemNumber(graph, 1, i, 1), unix[i - 1]);
    EXPECT_EQ(text(BGR_GetCategoryLabel(graph, 5)), u"E");
    // A type change refills the data the graph shows.
    BGR_SetGraphType(graph, 6);
    EXPECT_EQ(BGR_GetSeriesCount(graph), 3);

    BGR_SetGraphType(graph, 13);
    ASSERT_EQ(BGR_CreateSampleData(graph, 1), 0);
    ASSERT_EQ(BGR_GetSeriesCount(graph), 3);
    EXPECT_EQ(text(BGR_GetSeriesName(graph, 3)), u"Series 3");
    const double x3[5] = {82, 52, 12, 61, 32}, y3[5] = {689, 721, 823, 893, 949};
    for (int32_t i = 1; i <= 5; ++i) {
        // In a scatter graph an item holds two numbers, and the last argument picks one: 0 reads x
        // and 1 reads y, so item 1 of the third series is 82 and 689.
        EXPECT_EQ(BGR_GetItemNumber(graph, 3, i, 0), x3[i - 1]) << i;
        EXPECT_EQ(BGR_GetItemNumber(graph, 3, i, 1), y3[i - 1]) << i;
    }
}

// A title of the same shape keeps the layout; one added, removed or of another
// number of lines marks the graph changed.
TEST_F(GraphTest, TitleChangesMarkTheGraphByShape) {
    struct Case {
        // The code ~n breaks a line, so "Sales" to "Sales~nby month" goes from one line to two and
        // marks the graph, while "a~nb" to "c~nd" stays at two and does not. An empty title and a
        // null one both count as no title.
        const char16_t* from;
        const char16_t* to;
        int32_t changed;
    } cases[] = {{u"(None)", u"Sales", 0}, {u"(None)", u"", 1}, {u"", nullptr, 0},
                 {u"Sales", u"Sales~nby month", 1}, {u"a~nb", u"c~nd", 0}};
    for (const Case& c : cases) {
        BGR_SetTitle(graph, c.from);
        // Cleared after the starting title is set, because that call may mark the graph too.
        graph->changed = 0;
        EXPECT_EQ(BGR_SetTitle(graph, c.to), 0);
        EXPECT_EQ(graph->changed, c.changed) << show(c.to);
        // A null title reads back as an empty string, and ~n comes back as it was written.
        EXPECT_EQ(text(BGR_GetTitle(graph)), c.to ? c.to : u"");
    }
}

}  // namespace
