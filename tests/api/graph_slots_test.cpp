// The graph table: the look-up of a graph object by name, the answer codes, the
// series search, the save-type map and the changes that redraw, over an engine
// graph the test plays.
#include <string>
#include <vector>

#include "api/graph_slots.h"
#include "graph/business_graph.h"
#include "host/shr/heap.h"
#include "model/object_record.h"
#include "objects/object_lookup.h"
#include "tests/api/api_fixture.h"

namespace apitest {
namespace {

// An engine graph with one series "sales" of three items; it records what it was
// asked and answers what the test sets.
class PlayedGraph : public TFBusinessGraph {
public:
    std::vector<std::string> calls;
    int32_t refuse = 0;        // what setters answer
    int32_t refresh = 1;
    int32_t resetAnswer = 0;
    TFGraphValue lastValue{};
    int32_t savedType = 0, savedWord = 0;
    int16_t lastKind = -1;

    int32_t CategoryCount() override { return 3; }
    const char16_t* CategoryLabel(int32_t) override { return u"Q1"; }
    int32_t Clipboard() override { return 0; }
    int32_t ItemCount(int32_t) override { return 3; }
    int16_t FindCategory(const TFGraphValue& v) override {
        lastValue = v;
        return -2;
    }
    int16_t SeriesByName(const char16_t* name) override { return std::u16string(name) == u"sales" ? 1 : 0; }
    double ItemNumber(int32_t, int32_t, int16_t kind) override {
        lastKind = kind;
        return 2.5;
    }
    int32_t ItemPieExplode(int32_t, int32_t, int32_t* p) override { return *p = 10, 0; }
    int32_t SetItemPieExplode(int32_t, int32_t, int32_t) override { return record("pie"), refuse ? 0 : 1; }
    int32_t ItemColor(int32_t, int32_t, int32_t kind, int32_t* c) override { return *c = kind, refuse; }
    int32_t SetItemColor(int32_t, int32_t, int32_t, int32_t) override { return record("color"), refuse; }
    int32_t ItemLine(int32_t, int32_t, int16_t*, int16_t*) override { return refuse; }
    int32_t SetItemLine(int32_t, int32_t, int16_t, int32_t) override { return refuse; }
    int32_t ItemFill(int32_t, int32_t, int16_t*) override { return refuse; }
    int32_t SetItemFill(int32_t, int32_t, int32_t) override { return refuse; }
    int32_t ItemSymbol(int32_t, int32_t, int32_t* s) override { return *s = 4, refuse; }
    int32_t SetItemSymbol(int32_t, int32_t, int32_t) override { return refuse; }
    int32_t ItemDateTime(int32_t, int32_t, int32_t, TFDateTime*) override { return 1; }
    const char16_t* ItemString(int32_t, int32_t, int32_t) override { return nullptr; }
    int32_t ResetItemColors(int32_t, int32_t) override { return refuse; }
    int32_t SeriesColor(int32_t, int32_t, int32_t* c) override { return *c = 7, refuse; }
    int32_t SetSeriesColor(int32_t, int32_t kind, int32_t) override {
        record("series color " + std::to_string(kind));
        return refuse;
    }
    int32_t SeriesLine(int32_t, int16_t*, int16_t*) override { return refuse; }
    int32_t SetSeriesLine(int32_t, int16_t, int32_t) override { return refuse; }
    int32_t SeriesFill(int32_t, int16_t*) override { return refuse; }
    int32_t SetSeriesFill(int32_t, int32_t) override { return refuse; }
    int32_t SeriesSymbol(int32_t, int32_t*) override { return refuse; }
    int32_t SetSeriesSymbol(int32_t, int32_t) override { return refuse; }
    int32_t SeriesOverlay(int32_t) override { return refuse < 0 ? refuse : 1; }
    int32_t SetSeriesOverlay(int32_t, int32_t) override { return refuse; }
    int32_t SeriesCount() override { return 1; }
    const char16_t* SeriesName(int32_t) override { return u"sales"; }
    int32_t ClickedObject(int32_t, int32_t, int32_t*, int32_t*) override { return -1; }
    int32_t Reset(int32_t) override { return resetAnswer; }
    int32_t SaveAs(const char16_t*, int32_t type, int32_t word, int32_t) override {
        savedType = type;
        savedWord = word;
        return 0;
    }
    int32_t Refresh() override { return record("refresh"), refresh; }

private:
    void record(const std::string& call) { calls.push_back(call); }
};

class GraphSlots : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        ds = dataStore();
        ASSERT_TRUE(ds);
        // The text object stands in for a graph object holding the played graph.
        object = tfFindLayoutObject(ds, u"id_t");
        ASSERT_TRUE(object);
        object->kind = TF_OBJ_GRAPH;
        object->sideBlock = &played;
    }
    void TearDown() override {
        object->kind = TF_OBJ_TEXT;
        object->sideBlock = nullptr;
        ApiTest::TearDown();
    }
    TFReportRecord* ds = nullptr;
    TFObjectRecord* object = nullptr;
    PlayedGraph played;
};

TEST_F(GraphSlots, ANameThatIsNoGraphGivesMinus14) {
    auto* t = graph->table;
    for (const char16_t* name : {u"nothing", u"id_obj"}) {   // unknown, and a column
        int32_t r = 0;
        EXPECT_EQ(t->Clipboard(graph, ds, name, &r), 1);
        EXPECT_EQ(r, -14);
        double d = 0;
        EXPECT_EQ(t->GetData(graph, ds, name, 1, 1, &d), 1);
        EXPECT_EQ(d, -14.0);
        EXPECT_EQ(t->SetSeriesStyleColor(graph, ds, name, u"sales", 0, 1, &r), 1);
        EXPECT_EQ(r, -14);
        EXPECT_EQ(t->SeriesCount(graph, ds, name, &r), 1);
        EXPECT_EQ(r, -1);
        intptr_t text = 0;
        EXPECT_EQ(t->CategoryName(graph, ds, name, 1, &text), 1);
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text)), u"");
        text = 0;
        EXPECT_EQ(t->SeriesName(graph, ds, name, 1, &text), 1);
        ASSERT_NE(text, 0);
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text)), u"");
        EXPECT_EQ(zvshrPoolFree(ds->heap, reinterpret_cast<void*>(text)), 1);   // a copy on the report heap
    }
}

TEST_F(GraphSlots, ReadingSlotsAnswerTheEngineGraph) {
    auto* t = graph->table;
    int32_t r = 0;
    EXPECT_EQ(t->CategoryCount(graph, ds, u"ID_T", &r), 1);   // names ignore case
    EXPECT_EQ(r, 3);
    EXPECT_EQ(t->DataCount(graph, ds, u"id_t", u"sales", &r), 1);
    EXPECT_EQ(r, 3);
    EXPECT_EQ(t->DataCount(graph, ds, u"id_t", u"costs", &r), 1);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(t->SeriesStyleColor(graph, ds, u"id_t", u"costs", 0, &r, &r), 1);
    EXPECT_EQ(r, -1);
    double d = 0;
    EXPECT_EQ(t->GetDataOfKind(graph, ds, u"id_t", 1, 1, 0, &d), 1);
    EXPECT_EQ(played.lastKind, 0);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(t->FindCategoryText(graph, ds, u"id_t", u"Q2", &r), 1);
    EXPECT_EQ(r, -2);
    EXPECT_EQ(played.lastValue.flags, 0x0D00);
    EXPECT_EQ(played.lastValue.type, 6);
    EXPECT_EQ(t->FindCategoryDouble(graph, ds, u"id_t", 4.5, &r), 1);
    EXPECT_EQ(played.lastValue.type, 4);
    int32_t colour = 0;
    EXPECT_EQ(t->DataStyleColor(graph, ds, u"id_t", 1, 1, 9, &colour, &r), 1);
    EXPECT_EQ(colour, 3);   // any other kind is the line colour
    EXPECT_EQ(r, 1);
    played.refuse = -1;
    int32_t symbol = 99;
    EXPECT_EQ(t->DataStyleSymType(graph, ds, u"id_t", 1, 1, &symbol, &r), 1);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(symbol, 99);   // written only on success
}

TEST_F(GraphSlots, SettingASeriesRefreshesAndRedraws) {
    auto* t = graph->table;
    int32_t r = 55;
    EXPECT_EQ(t->SetSeriesStyleColor(graph, ds, u"id_t", u"sales", 2, 0xFF, &r), 1);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(played.calls, (std::vector<std::string>{"series color 2", "refresh"}));
    // A kind outside 0 to 3 sets nothing and leaves the result.
    played.calls.clear();
    r = 55;
    EXPECT_EQ(t->SetSeriesStyleColor(graph, ds, u"id_t", u"sales", 4, 0xFF, &r), 1);
    EXPECT_EQ(r, 55);
    EXPECT_EQ(played.calls, (std::vector<std::string>{"refresh"}));
    // A refresh that fails leaves it too; a missing series is -14.
    played.refresh = 0;
    EXPECT_EQ(t->SetSeriesStyleFillPat(graph, ds, u"id_t", u"sales", 3, &r), 1);
    EXPECT_EQ(r, 55);
    EXPECT_EQ(t->SetSeriesStyleBool(graph, ds, u"id_t", u"costs", 1, &r), 1);
    EXPECT_EQ(r, -14);
    // An item setting the engine refuses is -1; a reset it refuses leaves the result.
    played.refuse = -3;
    EXPECT_EQ(t->SetDataStyleColor(graph, ds, u"id_t", 1, 1, 0, 5, &r), 1);
    EXPECT_EQ(r, -1);
    played.resetAnswer = 2;
    r = 55;
    EXPECT_EQ(t->Reset(graph, ds, u"id_t", 1, &r), 1);
    EXPECT_EQ(r, 55);
    played.resetAnswer = 0;
    EXPECT_EQ(t->Reset(graph, ds, u"id_t", 1, &r), 1);
    EXPECT_EQ(r, 1);
}

TEST_F(GraphSlots, SaveTypesMapToTheEnginesTypes) {
    const std::pair<int32_t, int32_t> map[] = {{1, 1},   {2, 2},   {3, 3},   {10, 10}, {11, 2}, {15, 11},
                                               {16, 2},  {17, 12}, {19, 14}, {20, 13}, {0, 2},  {99, 2}};
    for (const auto& [host, engine] : map) EXPECT_EQ(tfGraphEngineSaveType(host), engine) << host;
    auto* t = graph->table;
    int32_t r = 0;
    EXPECT_EQ(t->SaveAs(graph, ds, u"id_t", u"out.bmp", 16, 1, 0, &r), 1);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(played.savedType, 2);
    EXPECT_EQ(played.savedWord, 0x8002);
    EXPECT_EQ(t->SaveAs(graph, ds, u"id_t", u"out.emf", 5, 0, 0, &r), 1);
    EXPECT_EQ(played.savedWord, 5);
    // PDF is not written by the engine graph; without the PDF writer nothing is saved.
    played.savedType = 0;
    EXPECT_EQ(t->SaveAs(graph, ds, u"id_t", u"out.pdf", 19, 0, 0, &r), 1);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(played.savedType, 0);
}

TEST_F(GraphSlots, ANestedChildFindsNoGraph) {
    ds->state2 |= TF_STATE2_NESTED_CHILD;
    int32_t r = 0;
    EXPECT_EQ(graph->table->CategoryCount(graph, ds, u"id_t", &r), 1);
    EXPECT_EQ(r, -14);
    ds->state2 &= ~TF_STATE2_NESTED_CHILD;
}

}  // namespace
}  // namespace apitest
