// The graph object's life on the report heap: what Modify creates and destroys takes
// every attribute with it, and the engine graphs the rebuilds make, also those made
// while the object is painted, leave no block behind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "control/windowless_report.h"
#include "definition/request_engine.h"
#include "bgr_graph.h"
#include "host/shr/heap.h"
#include "model/graph_hooks.h"
#include "model/graph_record.h"
#include "model/object_record.h"
#include "model/table_block.h"
#include "objects/object_lookup.h"
#include "rows/row_operations.h"
#include "tests/objects/report_fixture.h"

namespace {

const std::u16string kRows =
    u"release 11;\r\ndetail(height=20)\r\nsummary(height=200)\r\n"
    u"table(column=(type=char(10) name=dept dbname=\"t.dept\") column=(type=number name=amount dbname=\"t.amount\"))\r\n"
    u"data(\"A\", 1, \"B\", 2, \"A\", 3)\r\n";

// Every kind of attribute: the lists, the colours and 3D values, the axis values with
// their date-time bounds, and display blocks.
const std::u16string kGraph =
    u"graph(band=summary x=\"0\" y=\"0\" height=\"50\" width=\"80\" name=gr series=\"dept\" category=\"dept\" "
    u"values=\"sum(amount for graph)\" elevation=\"20\" depth=\"100\" spacing=\"50\" overlappercent=\"5\" "
    u"legend=\"2\" backcolor=\"255\" color=\"1\" shadecolor=\"2\" series.sort=\"1\" category.sort=\"1\" "
    u"plotnulldata=\"1\" category.displayeverynlabels=\"2\" values.maxvaldatetime=\"2026-01-01 00:00:00\" "
    u"values.roundtounit=\"2\" title.dispattr.font.face=\"Arial\" pie.dispattr.displayexpression=\"'p'\" "
    u"legend.dispattr.textcolor=\"3\" values.labeldispattr.format=\"[general]\")";

void modify(TFReportRecord* record, const std::u16string& request) {
    char16_t* error = tfModifyInternal(record->reportObject, request.c_str());
    EXPECT_EQ(error, nullptr) << objtest::narrow(request);
    if (error) zvshrPoolFree(record->heap, error);
}

// The blocks 100 create and destroy pairs of the object leave on the report heap.
size_t blocksLeftBy(const std::u16string& object) {
    objtest::Report report(kRows);
    EXPECT_TRUE(report.get()) << report.error();
    // The first pair settles what the report keeps once (its object lists' room).
    modify(report.get(), u"create " + object);
    modify(report.get(), u"destroy gr");
    const size_t settled = zvshrHeapBlockCount(report->heap);
    for (int i = 0; i < 100; ++i) {
        modify(report.get(), u"create " + object);
        EXPECT_TRUE(tfFindLayoutObject(report.get(), u"gr"));
        modify(report.get(), u"destroy gr");
    }
    return zvshrHeapBlockCount(report->heap) - settled;
}

TEST(GraphObjectLife, DestroyedByModifyItFreesEveryAttribute) {
    // A graph with every kind of attribute leaves no more than one with none: each
    // attribute's value and expression goes with the object.
    const std::u16string bare = u"graph(band=summary x=\"0\" y=\"0\" height=\"50\" width=\"80\" name=gr)";
    EXPECT_EQ(blocksLeftBy(kGraph), blocksLeftBy(bare));
}

TEST(GraphObjectLife, RebuildsDuringPaintsKeepNoReplacedGraph) {
    objtest::Report report(kRows + std::u16string(kGraph).insert(kGraph.size() - 1, u" range=2") + u"\r\n");
    ASSERT_TRUE(report.get()) << report.error();
    TFObjectRecord* object = tfFindLayoutObject(report.get(), u"gr");
    ASSERT_TRUE(object);
    // A paint marks the object as drawing while the graph is prepared; a range other
    // than 0 and 1 rebuilds it at every paint.
    auto paint = [&] {
        object->flags |= TF_OBJF_DRAWING;
        BGRGraph* graph = tfPrepareGraphObject(report.get(), object, 80, 50, nullptr);
        object->flags &= ~TF_OBJF_DRAWING;
        tfEndGraphPaint(report.get(), object);
        return graph;
    };
    ASSERT_TRUE(paint());
    const size_t settled = zvshrHeapBlockCount(report->heap);
    BGRGraph* previous = nullptr;
    for (int i = 0; i < 100; ++i) {
        BGRGraph* graph = paint();
        ASSERT_TRUE(graph);
        EXPECT_EQ(tfHeldGraph(tfGraphRecordOf(object)), graph);
        previous = graph;
    }
    EXPECT_TRUE(previous);
    EXPECT_EQ(zvshrHeapBlockCount(report->heap), settled);
}

// Rows given with the definition that reach the buffer after a graph was made from
// its rows let the graph go, as every other road that replaces the rows does.
TEST(GraphObjectLife, RowsLoadedFromTheDefinitionLetTheGraphGo) {
    objtest::Report report(kRows + kGraph + u"\r\n");
    ASSERT_TRUE(report.get()) << report.error();
    TFObjectRecord* object = tfFindLayoutObject(report.get(), u"gr");
    ASSERT_TRUE(object);
    ASSERT_TRUE(tfFindGraphByName(report.get(), u"gr"));
    ASSERT_TRUE(tfHeldGraph(tfGraphRecordOf(object)));
    // One more given row: no dept, an amount of 7.
    TFTableBlock* table = report->table;
    auto* items = static_cast<void**>(zvshrPoolAlloc(report->heap, sizeof(void*) * table->descriptorCount, 0));
    for (uint16_t c = 0; c < table->descriptorCount; ++c) items[c] = nullptr;
    const double amount = 7;
    items[2] = zvshrPoolAlloc(report->heap, sizeof amount, 0);
    std::memcpy(items[2], &amount, sizeof amount);
    table->definitionRows = static_cast<TFDefinitionRow*>(zvshrPoolAlloc(report->heap, sizeof(TFDefinitionRow), 0));
    table->definitionRows[0].items = items;
    table->definitionRowCount = 1;
    EXPECT_GT(tfLoadDefinitionRows(report.get()), 0);
    EXPECT_EQ(tfHeldGraph(tfGraphRecordOf(object)), nullptr);
}

// The items of the graph's one series as "category=value" texts.
std::string itemsOf(BGRGraph* graph) {
    std::string out;
    for (int32_t i = 1; graph && i <= BGR_GetItemCount(graph, 1); ++i)
        out += objtest::narrow(BGR_GetCategoryLabel(graph, i)) + "=" +
               std::to_string(int(BGR_GetItemNumber(graph, 1, i, 1))) + " ";
    return out;
}

TEST(GraphObjectRange, RangeOneTakesTheOutermostGroupAroundTheCurrentRow) {
    objtest::Report report(
        u"release 11;\r\ndetail(height=20)\r\nsummary(height=200)\r\n"
        u"table(column=(type=char(10) name=dept dbname=\"t.dept\") column=(type=long name=m dbname=\"t.m\") "
        u"column=(type=number name=amount dbname=\"t.amount\"))\r\n"
        u"group(level=1 header.height=0 trailer.height=0 by=(\"dept\"))\r\n"
        u"graph(band=summary x=\"0\" y=\"0\" height=\"50\" width=\"80\" name=gr category=\"m\" "
        u"values=\"sum(amount for graph)\" category.sort=\"1\" range=1)\r\n"
        u"data(\"A\", 1, 5, \"A\", 2, 6, \"A\", 1, 1, \"B\", 1, 7, \"B\", 3, 8)\r\n");
    ASSERT_TRUE(report.get()) << report.error();
    // The group breaks are the control's: set up as a window-less report has them.
    ASSERT_EQ(tfSetUpWindowless(report.get()), 1);
    TFObjectRecord* object = tfFindLayoutObject(report.get(), u"gr");
    ASSERT_TRUE(object);
    const struct {
        int32_t row;
        std::string items;
    } cases[] = {{0, "1=6 2=6 "}, {2, "1=6 2=6 "}, {3, "1=7 3=8 "}, {4, "1=7 3=8 "}};
    for (const auto& c : cases) {
        report->table->currentRow = c.row;
        EXPECT_EQ(itemsOf(tfPrepareGraphObject(report.get(), object, 80, 50, nullptr)), c.items) << c.row;
    }
}

// A negative range takes the rows of the page last shown, held to the rows there are:
// after deletes the page's last row can lie past them.
TEST(GraphObjectRange, ANegativeRangeTakesThePageShown) {
    objtest::Report report(
        u"release 11;\r\ndetail(height=20)\r\nsummary(height=200)\r\n"
        u"table(column=(type=long name=m dbname=\"t.m\") column=(type=number name=amount dbname=\"t.amount\"))\r\n"
        u"graph(band=summary x=\"0\" y=\"0\" height=\"50\" width=\"80\" name=gr category=\"m\" "
        u"values=\"sum(amount for graph)\" category.sort=\"1\" range=-1)\r\n"
        u"data(1, 5, 2, 6, 3, 1, 4, 7)\r\n");
    ASSERT_TRUE(report.get()) << report.error();
    ASSERT_EQ(tfSetUpWindowless(report.get()), 1);
    TFObjectRecord* object = tfFindLayoutObject(report.get(), u"gr");
    ASSERT_TRUE(object);
    const struct {
        int32_t first, last;
        std::string items;
    } cases[] = {{1, 2, "2=6 3=1 "}, {2, 99, "3=1 4=7 "}, {9, 12, ""}, {-1, 3, ""}};
    for (const auto& c : cases) {
        report->table->firstVisibleRow = c.first;
        report->table->lastVisibleRow = c.last;
        EXPECT_EQ(itemsOf(tfPrepareGraphObject(report.get(), object, 80, 50, nullptr)), c.items) << c.first;
    }
}

// A report that shows sample data fills its graphs with the engine's sample data, rows
// or none.
TEST(GraphObjectRange, SampleDataFillsTheGraphWithoutRows) {
    objtest::Report report(
        u"release 11;\r\ndetail(height=20)\r\nsummary(height=200)\r\n"
        u"table(column=(type=long name=m dbname=\"t.m\") column=(type=number name=amount dbname=\"t.amount\"))\r\n"
        u"graph(band=summary x=\"0\" y=\"0\" height=\"50\" width=\"80\" name=gr series=\"'s'\" category=\"m\" "
        u"values=\"sum(amount for graph)\")\r\n");
    ASSERT_TRUE(report.get()) << report.error();
    ASSERT_EQ(tfSetUpWindowless(report.get()), 1);
    TFObjectRecord* object = tfFindLayoutObject(report.get(), u"gr");
    ASSERT_TRUE(object);
    BGRGraph* graph = tfPrepareGraphObject(report.get(), object, 80, 50, nullptr);
    ASSERT_TRUE(graph);
    EXPECT_EQ(BGR_GetSeriesCount(graph), 0);   // no rows, no series
    tfReleaseObjectGraph(report.get(), object);
    report->state1 |= TF_STATE1_SAMPLE_DATA;
    graph = tfPrepareGraphObject(report.get(), object, 80, 50, nullptr);
    ASSERT_TRUE(graph);
    EXPECT_GT(BGR_GetSeriesCount(graph), 0);
    EXPECT_GT(BGR_GetCategoryCount(graph), 0);
}

}  // namespace
