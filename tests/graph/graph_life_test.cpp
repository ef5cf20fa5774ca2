// The life of graphs through the exported interface: creation, copies within and
// across heaps, re-creation from a definition record, destruction, the last graph,
// failed allocations and the storage dump.
#include <cstring>

#include "tests/graph/graph_fixture.h"
#include "graph/engine/engine_state.h"
#include "platform/gdi.h"

using namespace graphtest;

namespace {

// Fills a graph with two series of three items over three categories.
void fill(BGRGraph* g) {
    for (const char16_t* name : {u"North", u"South"}) {
        const int32_t s = BGR_CreateSeries(g, name, 0);
        BGR_SetItem(g, s, 0, 10 * s, u"a");
        BGR_SetItem(g, s, 0, 20 * s, u"b");
        BGR_SetItem(g, s, 0, 30 * s, u"c");
    }
}

// An axis record with every field away from the initial values.
BGRAxisValues changedAxis(BGRGraph* g, int32_t axis, const char16_t* label) {
    BGRAxisValues v{};
    BGR_GetAxisValues(g, axis, &v);
    v.label = label;
    v.autoscale = axis == 2 ? 0 : 1;
    v.minimum = -5;
    v.maximum = 45;
    v.roundTo = 2.5;
    v.majorDivisions = int16_t(3 + axis);
    v.minorDivisions = 2;
    v.valueType = 1;
    v.scaleType = axis == 2 ? 1 : 0;
    v.frame = 2;
    v.primaryLine = 1;
    v.secondaryLine = 3;
    v.majorGridLine = 0;
    v.minorGridLine = 4;
    v.dropLines = 1;
    v.originLine = 2;
    v.majorTic = 3;
    v.minorTic = 1;
    v.shadeBackEdge = 1;
    v.labelEveryN = 2;
    v.text.font.lfHeight = 13;
    v.labelText.font.lfWeight = 700;
    return v;
}

// The axis record with its text references read out, so that two can be compared.
struct AxisReading {
    std::u16string label, textFormat, labelFormat;
    BGRAxisValues v;
};

AxisReading read(BGRGraph* g, int32_t axis) {
    AxisReading r{};
    BGR_GetAxisValues(g, axis, &r.v);
    r.label = text(r.v.label);
    r.textFormat = text(r.v.text.format);
    r.labelFormat = text(r.v.labelText.format);
    r.v.label = nullptr;
    r.v.text.format = r.v.text.expression = r.v.labelText.format = r.v.labelText.expression = nullptr;
    return r;
}

void expectSameAxis(const AxisReading& a, const AxisReading& b, int32_t axis) {
    EXPECT_EQ(a.label, b.label) << axis;
    EXPECT_EQ(a.textFormat, b.textFormat) << axis;
    EXPECT_EQ(a.labelFormat, b.labelFormat) << axis;
    EXPECT_EQ(std::memcmp(&a.v, &b.v, sizeof a.v), 0) << axis;
}

TEST_F(GraphTest, CreationSetsMarginsTextHeightAndTheLastGraph) {
    EXPECT_EQ(graph->horizontalMargin, 80);
    EXPECT_EQ(graph->verticalMargin, 40);
    EXPECT_EQ(bgrEngine().defaultTextHeight, 25);
    EXPECT_EQ(BGR_GetGraphType(graph), 6);
    EXPECT_EQ(text(BGR_GetTitle(graph)), u"(None)");
    EXPECT_EQ(BGR_DestroyGraph(nullptr), -1);
    BGRGraph* second = BGR_CreateGraph(nullptr, heap, nullptr, 10, 10);
    EXPECT_EQ(BGR_GetLastGraph(), second);
    BGR_DestroyGraph(second);
    EXPECT_EQ(BGR_GetLastGraph(), second);
    EXPECT_EQ(BGR_CreateGraph(nullptr, nullptr, nullptr, 10, 10), nullptr);
    EXPECT_EQ(BGR_GetLastGraph(), nullptr);
}

// A copy answers 0 for the null-data option, and a change to a series, an item, a
// category, an axis or a text of either graph leaves the other as it was.
TEST_F(GraphTest, ACopyIsIndependentOfItsSource) {
    fill(graph);
    BGR_SetNullDataPlotOption(graph, 3);
    BGR_SetAxisLabel(graph, 2, u"Sales");
    BGR_SetFontHeight(graph, 1, 30);
    BGRGraph* copy = BGR_CopyGraph(graph);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(BGR_GetLastGraph(), copy);
    EXPECT_EQ(BGR_GetNullDataPlotOption(copy), 0);
    EXPECT_EQ(BGR_GetSeriesCount(copy), 2);
    EXPECT_EQ(BGR_GetItemNumber(copy, 2, 3, 1), 60);

    struct Side {
        BGRGraph* changed;
        BGRGraph* kept;
    } sides[] = {{graph, copy}, {copy, graph}};
    for (const Side& side : sides) {
        BGRGraph* g = side.changed;
        BGR_SetSeriesName(g, 1, u"East");
        BGR_SetItem(g, 1, 1, 99, nullptr);
        BGR_SetCategoryLabel(g, 2, u"z");
        BGR_SetAxisLabel(g, 2, u"Units");
        BGR_SetFontHeight(g, 1, 44);
        BGR_SetSeriesColor(g, 2, 0x123456);
        BGR_DestroySeries(g, 2);

        BGRGraph* k = side.kept;
        const bool keptIsSource = k == graph;
        EXPECT_EQ(text(BGR_GetSeriesName(k, 1)), keptIsSource ? u"East" : u"North");
        EXPECT_EQ(BGR_GetItemNumber(k, 1, 1, 1), keptIsSource ? 99 : 10);
        EXPECT_EQ(text(BGR_GetCategoryLabel(k, 2)), keptIsSource ? u"z" : u"b");
        EXPECT_EQ(text(BGR_GetAxisLabel(k, 2)), keptIsSource ? u"Units" : u"Sales");
        EXPECT_EQ(BGR_GetFontHeight(k, 1), keptIsSource ? 44 : 30);
        EXPECT_EQ(BGR_GetSeriesCount(k), keptIsSource ? 1 : 2);
        if (!keptIsSource) {
            int32_t colour = 0;
            BGR_GetSeriesColor(k, 2, &colour);
            EXPECT_EQ(colour, 0x00FF00);
        }
    }
    // The copy outlives its source.
    BGR_DestroyGraph(graph);
    graph = copy;
    EXPECT_EQ(text(BGR_GetSeriesName(copy, 1)), u"East");
}

// A copy on another heap lives in a group of that heap, with the given host context
// or, for none, its source's.
TEST_F(GraphTest, ACopyAcrossHeapsLivesOnTheOtherHeap) {
    int contexts[2];
    BGRGraph* source = BGR_CreateGraph(&contexts[0], heap, nullptr, 200, 100);
    fill(source);
    ZVHeap* other = zvshrHeapCreate(0);
    BGRGraph* kept = BGR_CopyGraphAcrossStorage(source, nullptr, other);
    BGRGraph* given = BGR_CopyGraphAcrossStorage(source, &contexts[1], other);
    ASSERT_TRUE(kept && given);
    EXPECT_EQ(kept->hostContext, &contexts[0]);
    EXPECT_EQ(given->hostContext, &contexts[1]);
    EXPECT_EQ(kept->heap, other);
    BGR_DestroyGraph(source);
    EXPECT_EQ(BGR_GetItemNumber(kept, 2, 2, 1), 40);
    EXPECT_EQ(text(BGR_GetCategoryLabel(kept, 3)), u"c");
    BGR_DestroyGraph(kept);
    BGR_DestroyGraph(given);
    EXPECT_EQ(zvshrHeapBlockCount(other), 0u);
    zvshrHeapDestroy(other);
}

TEST_F(GraphTest, ReCreationTakesTheRecordOrTheInitialSettings) {
    struct Case {
        int32_t defaults;
        const char16_t* title;
        const char16_t* expectedTitle;
        int32_t border;         // as the record gives it, and as read back
        int32_t expectedBorder;
        int32_t expectedShade;  // the record's shade 0x123456, background 0x00FF8040
    } cases[] = {
        {0, nullptr, u"", 0, 0, 0x123456},
        {0, u"", u"", 0, 0, 0x123456},
        {0, u"Sales", u"Sales", 0, 0, 0x123456},
        {1, u"Sales", u"(None)", 0, 1, 0x7F4020},
    };
    for (const Case& c : cases) {
        BGRGraphDefinition d{};
        d.defaults = c.defaults;
        d.graphType = 11;
        d.width = 400;
        d.height = 200;
        d.title = c.title;
        d.colour = 0x0000FF;
        d.shadeColour = 0x123456;
        d.backgroundColour = 0x00FF8040;
        d.border = c.border;
        d.legendPosition = 2;
        d.gapPercent = 250;
        d.perspective = 7;
        d.seriesSort = 2;
        BGRGraph* g = BGR_ReCreateGraph(nullptr, heap, &d);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(BGR_GetLastGraph(), g);
        EXPECT_EQ(BGR_GetGraphType(g), 11);
        EXPECT_EQ(BGR_GetColor(g), 0x0000FF);
        EXPECT_EQ(BGR_GetBkColor(g), 0x00FF8040);
        EXPECT_EQ(BGR_GetShadeColor(g), c.expectedShade);
        EXPECT_EQ(text(BGR_GetTitle(g)), c.expectedTitle);
        EXPECT_EQ(BGR_GetBorder(g), c.expectedBorder);
        EXPECT_EQ(BGR_GetLegend(g), c.defaults ? 4 : 2);
        EXPECT_EQ(BGR_GetGap(g), c.defaults ? 100 : 250);
        EXPECT_EQ(BGR_GetPerspective(g), c.defaults ? 2 : 7);
        int32_t sort = 0;
        BGR_GetSeriesSort(g, &sort);
        EXPECT_EQ(sort, c.defaults ? 1 : 2);
        BGR_DestroyGraph(g);
    }
}

// Each axis block of a definition record sets its axis as BGR_SetAxisValues does.
TEST_F(GraphTest, ReCreationSetsEachAxisFromItsBlock) {
    BGRGraphDefinition d{};
    d.graphType = 6;
    d.width = d.height = 300;
    d.perspective = 2;
    d.depthPercent = 100;
    BGRAxisValues* blocks[3] = {&d.seriesAxis, &d.categoryAxis, &d.valueAxis};
    const char16_t* labels[3] = {u"Regions", u"Months", u"Sales"};
    for (int32_t a = 0; a < 3; ++a) *blocks[a] = changedAxis(graph, a, labels[a]);
    BGRGraph* remade = BGR_ReCreateGraph(nullptr, heap, &d);
    ASSERT_NE(remade, nullptr);
    for (int32_t a = 0; a < 3; ++a) {
        BGRAxisValues block = changedAxis(graph, a, labels[a]);
        ASSERT_EQ(BGR_SetAxisValues(graph, a, &block), 0);
        expectSameAxis(read(remade, a), read(graph, a), a);
    }
    EXPECT_EQ(BGR_GetAxisMajorDivs(remade, 2), 5);
    EXPECT_EQ(BGR_GetAxisMinVal(remade, 2), -5);
    EXPECT_EQ(text(BGR_GetAxisLabel(remade, 1)), u"Months");
    BGR_DestroyGraph(remade);
}

// A sub-object that cannot be allocated during a creation, a copy or a re-creation
// releases the group: the answer is 0, 0 is the last graph, and no block or system
// object (the copied series' symbol bitmaps) is left behind.
TEST_F(GraphTest, EveryFailedAllocationOfCreateCopyAndReCreateLeavesNothing) {
    BGR_SetGraphType(graph, 11);
    fill(graph);
    BGR_SetItemBitmapEnum(graph, 1, 2, 12);
    BGRGraphDefinition d{};
    d.graphType = 11;
    d.width = d.height = 300;
    d.title = u"Sales";
    for (int32_t a = 0; a < 3; ++a) BGR_GetAxisValues(graph, a, a == 0 ? &d.seriesAxis : a == 1 ? &d.categoryAxis : &d.valueAxis);
    const size_t blocks = zvshrHeapBlockCount(heap);
    const int gdiObjects = pfLiveGdiObjectCount();
    const char* kinds[] = {"create", "copy", "re-create"};
    for (int kind = 0; kind < 3; ++kind) {
        int failures = 0;
        for (long k = 0;; ++k) {
            zvshrHeapFailAfter(k);
            BGRGraph* made = kind == 0   ? BGR_CreateGraph(nullptr, heap, nullptr, 100, 100)
                             : kind == 1 ? BGR_CopyGraph(graph)
                                         : BGR_ReCreateGraph(nullptr, heap, &d);
            const bool failed = zvshrHeapFailAfter(-1) < 0;
            if (!failed) {
                ASSERT_NE(made, nullptr) << kinds[kind];
                BGR_DestroyGraph(made);
                break;
            }
            ++failures;
            EXPECT_EQ(made, nullptr) << kinds[kind] << " " << k;
            EXPECT_EQ(BGR_GetLastGraph(), nullptr) << kinds[kind] << " " << k;
            EXPECT_EQ(zvshrHeapBlockCount(heap), blocks) << kinds[kind] << " " << k;
            EXPECT_EQ(pfLiveGdiObjectCount(), gdiObjects) << kinds[kind] << " " << k;
        }
        EXPECT_GT(failures, 20) << kinds[kind];
    }
}

// Ten thousand rounds of create, fill, copy and destroy leave the heap's live blocks
// where they were.
TEST_F(GraphTest, ManyCyclesLeaveTheHeapAsItWas) {
    const size_t blocks = zvshrHeapBlockCount(heap);
    const int gdiObjects = pfLiveGdiObjectCount();
    for (int round = 0; round < 10000; ++round) {
        BGRGraph* g = BGR_CreateGraph(nullptr, heap, nullptr, 300, 200);
        ASSERT_NE(g, nullptr);
        if (round % 2) BGR_SetGraphType(g, 11);
        fill(g);
        BGRGraph* copy = BGR_CopyGraph(g);
        ASSERT_NE(copy, nullptr);
        BGR_DestroyGraph(g);
        BGR_DestroyGraph(copy);
    }
    EXPECT_EQ(zvshrHeapBlockCount(heap), blocks);
    EXPECT_EQ(pfLiveGdiObjectCount(), gdiObjects);
}

TEST_F(GraphTest, TheStorageDumpCountsTheGraphsBlocks) {
    fill(graph);
    EXPECT_EQ(BGR_DumpStorage(nullptr, 0), -1);
    const size_t blocks = zvshrPoolGroupBlockCount(heap, graph->group);
    testing::internal::CaptureStderr();
    const int32_t counted = BGR_DumpStorage(graph, 1);
    const std::string dump = testing::internal::GetCapturedStderr();
    EXPECT_EQ(size_t(counted), blocks);
    EXPECT_NE(dump.find(std::to_string(blocks) + " blocks"), std::string::npos) << dump;
    EXPECT_NE(dump.find("block of"), std::string::npos);
}

}  // namespace
