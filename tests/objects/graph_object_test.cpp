// The graph object's life on the report heap: what Modify creates and destroys takes
// every attribute with it, and the engine graphs the rebuilds make, also those made
// while the object is painted, leave no block behind.
#include <gtest/gtest.h>

#include <string>

#include "definition/request_engine.h"
#include "host/shr/heap.h"
#include "model/graph_hooks.h"
#include "model/graph_record.h"
#include "model/object_record.h"
#include "objects/object_lookup.h"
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

}  // namespace
