// The graph table: the look-up of a graph object by name, the answer codes, the
// series search, the save-type map and the changes that redraw, over the engine
// graph a report builds from its rows.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "api/graph_slots.h"
#include "control/graph_pdf.h"
#include "platform/window.h"
#include "bgr_graph.h"
#include "graph/draw/drawing.h"
#include "platform/gdi.h"
#include "tabulaform.h"
#include "tf_events.h"
#include "model/report_object.h"
#include "rows/row_sharing.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/graph_record.h"
#include "model/object_record.h"
#include "objects/object_lookup.h"
#include "tests/api/api_fixture.h"

namespace apitest {
namespace {

// The staff rows with a graph of their salaries: one series "sales" with an item per
// name.
const std::u16string kStaffGraph =
    std::u16string(kStaff).insert(std::u16string(kStaff).find(u"data("),
                                  u"graph(band=summary x=\"0\" y=\"0\" height=\"10\" width=\"100\" name=gr "
                                  u"series=\"'sales'\" category=\"name\" values=\"salary\")\r\n");

class GraphSlots : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        ds = dataStore(kStaffGraph);
        ASSERT_TRUE(ds);
    }
    TFReportRecord* ds = nullptr;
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

TEST_F(GraphSlots, ReadingSlotsAnswerTheGraphBuiltFromTheRows) {
    auto* t = graph->table;
    int32_t r = 0;
    EXPECT_EQ(t->CategoryCount(graph, ds, u"GR", &r), 1);   // names ignore case
    EXPECT_EQ(r, 3);
    EXPECT_EQ(t->SeriesCount(graph, ds, u"gr", &r), 1);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(t->FindSeries(graph, ds, u"gr", u"sales", &r), 1);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(t->DataCount(graph, ds, u"gr", u"sales", &r), 1);
    EXPECT_EQ(r, 3);
    EXPECT_EQ(t->DataCount(graph, ds, u"gr", u"costs", &r), 1);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(t->SeriesStyleColor(graph, ds, u"gr", u"costs", 0, &r, &r), 1);
    EXPECT_EQ(r, -1);
    double d = 0;
    EXPECT_EQ(t->GetData(graph, ds, u"gr", 1, 2, &d), 1);
    EXPECT_EQ(d, 20.25);
    EXPECT_EQ(t->GetDataOfKind(graph, ds, u"gr", 1, 3, 1, &d), 1);
    EXPECT_EQ(d, 30.0);
    intptr_t text = 0;
    EXPECT_EQ(t->CategoryName(graph, ds, u"gr", 1, &text), 1);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text)), u"Ann");
    EXPECT_EQ(t->FindCategoryText(graph, ds, u"gr", u"Cy", &r), 1);
    EXPECT_EQ(r, 3);
    EXPECT_EQ(t->FindCategoryText(graph, ds, u"gr", u"Dee", &r), 1);
    EXPECT_LT(r, 1);
    int32_t symbol = 99;
    EXPECT_EQ(t->DataStyleSymType(graph, ds, u"gr", 7, 1, &symbol, &r), 1);   // no such series
    EXPECT_EQ(r, -1);
    EXPECT_EQ(symbol, 99);   // written only on success
}

TEST_F(GraphSlots, SettingsReachTheEngineGraph) {
    auto* t = graph->table;
    int32_t r = 55;
    // Each colour kind reaches its own colour of the series: 0 the colour, 1 the
    // background, 2 the shade, any other the line.
    for (int32_t kind = 0; kind <= 3; ++kind) {
        EXPECT_EQ(t->SetSeriesStyleColor(graph, ds, u"gr", u"sales", kind, 0x10 + kind, &r), 1);
        EXPECT_EQ(r, 1);
    }
    for (int32_t kind = 0; kind <= 4; ++kind) {
        int32_t colour = 0;
        EXPECT_EQ(t->SeriesStyleColor(graph, ds, u"gr", u"sales", kind, &colour, &r), 1);
        EXPECT_EQ(r, 1);
        EXPECT_EQ(colour, 0x10 + std::min(kind, 3)) << kind;
    }
    // A kind outside 0 to 3 sets nothing and leaves the result; a missing series is -14.
    r = 55;
    EXPECT_EQ(t->SetSeriesStyleColor(graph, ds, u"gr", u"sales", 4, 0xFF, &r), 1);
    EXPECT_EQ(r, 55);
    EXPECT_EQ(t->SetSeriesStyleBool(graph, ds, u"gr", u"costs", 1, &r), 1);
    EXPECT_EQ(r, -14);
    EXPECT_EQ(t->SetDataStyleColor(graph, ds, u"gr", 1, 2, 1, 0x00FF00, &r), 1);
    EXPECT_EQ(r, 1);
    int32_t colour = 0;
    EXPECT_EQ(t->DataStyleColor(graph, ds, u"gr", 1, 2, 1, &colour, &r), 1);
    EXPECT_EQ(colour, 0x00FF00);
    // An item the engine does not have is refused.
    EXPECT_EQ(t->SetDataStyleColor(graph, ds, u"gr", 1, 9, 0, 5, &r), 1);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(t->Reset(graph, ds, u"gr", 1, &r), 1);
    EXPECT_EQ(r, 1);
}

// The save slot writes the graph's data in the engine's type for the host's; the
// headings flag heads the columns.
TEST_F(GraphSlots, SavingWritesTheGraphsDataInTheMappedType) {
    const std::pair<int32_t, int32_t> map[] = {{1, 1},   {2, 2},   {3, 3},   {10, 10}, {11, 2}, {15, 11},
                                               {16, 2},  {17, 12}, {19, 14}, {20, 13}, {0, 2},  {99, 2}};
    for (const auto& [host, engine] : map) EXPECT_EQ(tfGraphEngineSaveType(host), engine) << host;
    auto* t = graph->table;
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("graph_slots_" + std::to_string(getpid()) + ".bmp");
    const std::u16string name = zvshrUtf8ToUtf16(file.string());
    int32_t r = 0;
    // Type 16 has no engine type of its own: tab-separated text.
    EXPECT_EQ(t->SaveAs(graph, ds, u"gr", name.c_str(), 16, 0, 4, &r), 1);
    EXPECT_EQ(r, 1);
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "sales\tAnn\t10.5\r\nsales\tBob\t20.25\r\nsales\tCy\t30\r\n");
    std::filesystem::remove(file);
    // A file that cannot be made.
    EXPECT_EQ(t->SaveAs(graph, ds, u"gr", u"/no/such/folder/g.csv", 3, 1, 4, &r), 1);
    EXPECT_EQ(r, -1);
}

// One graph saved alone as a PDF: the slot's type 19 writes it; an unknown graph
// answers -1 and writes nothing; the copy and its hidden window are gone after
// each call.
TEST_F(GraphSlots, TheGraphAloneAsAPdfLeavesNoCopyBehind) {
    auto* t = graph->table;
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("graph_slots_" + std::to_string(getpid()) + ".pdf");
    const std::u16string name = zvshrUtf8ToUtf16(file.string());
    int32_t r = 0;
    EXPECT_EQ(t->SaveAs(graph, ds, u"gr", name.c_str(), 19, 0, 0, &r), 1);   // settles what the report keeps
    EXPECT_EQ(r, 1);
    const size_t blocks = zvshrHeapBlockCount(ds->heap);
    const int windows = pfLiveWindowCount();
    EXPECT_EQ(tfGraphSaveAsPdfOfRecord(ds, u"gr", name.c_str()), 3);
    std::ifstream in(file, std::ios::binary);
    char head[5] = {};
    in.read(head, 4);
    EXPECT_EQ(std::string(head), "%PDF");
    std::filesystem::remove(file);
    EXPECT_EQ(tfGraphSaveAsPdfOfRecord(ds, u"name_obj", name.c_str()), -1);   // a column, no graph
    EXPECT_EQ(t->SaveAs(graph, ds, u"twice", name.c_str(), 19, 0, 0, &r), 1);
    EXPECT_EQ(r, -14);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(zvshrHeapBlockCount(ds->heap), blocks);
    EXPECT_EQ(pfLiveWindowCount(), windows);
}

// The engine answers 0 for a percentage it took: the slot answers 1 and redraws.
TEST_F(GraphSlots, AnExplodePercentageTakenIsReportedSet) {
    auto* t = graph->table;
    int32_t r = 0, percentage = 0;
    EXPECT_EQ(t->SetDataPieExplode(graph, ds, u"gr", 1, 2, 50, &r), 1);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(t->GetDataPieExplode(graph, ds, u"gr", 1, 2, &percentage, &r), 1);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(percentage, 50);
    EXPECT_EQ(t->SetDataPieExplode(graph, ds, u"gr", 1, 9, 50, &r), 1);   // no such item
    EXPECT_EQ(r, -1);
}

TEST_F(GraphSlots, TheClickedObjectIsTracedOnTheLastDrawing) {
    BGRGraph* drawn = ds->reportObject->FindGraphByName(u"gr");
    ASSERT_TRUE(drawn);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 400, 300);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    ASSERT_EQ(BGR_ShowGraph(drawn, dc, 0, 0, 400, 300), 0);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    // The middle of the second item's bar.
    POINT centre{-1, -1};
    for (const BGRPainterPart* part : BGRDrawingOf(drawn).Order())
        if (part->owner->kind == 2 && part->owner->item == 2)
            centre = {(part->points[0].x + part->points[2].x) / 2, (part->points[0].y + part->points[2].y) / 2};
    ASSERT_GE(centre.x, 0);

    auto* t = external->table;
    int32_t series = 0, item = 0, r = 0;
    EXPECT_EQ(t->GraphClickedObject(external, ds, u"gr", centre.x, centre.y, 0, &series, &item, &r), 1);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(series, 1);
    EXPECT_EQ(item, 2);
    EXPECT_EQ(t->GraphClickedObject(external, ds, u"nothing", centre.x, centre.y, 0, &series, &item, &r), 1);
    EXPECT_EQ(r, -14);
    EXPECT_EQ(series, 0);
}

TEST_F(GraphSlots, PaintingIntoACallersContextLetsItsGraphsGo) {
    ASSERT_TRUE(ds->reportObject->FindGraphByName(u"gr"));
    TFGraphRecord* record = tfGraphRecordOf(tfFindLayoutObject(ds, u"gr"));
    ASSERT_TRUE(record);
    ASSERT_TRUE(tfHeldGraph(record));
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 300, 200);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT area{0, 0, 300, 200};
    EXPECT_EQ(external->table->PaintInto(external, ds, dc, &area), 1);
    EXPECT_FALSE(tfHeldGraph(record));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// The names of the graph objects whose graph was built (event 0x918), as heard.
std::vector<std::u16string> built;

intptr_t heard(HWND__*, uint32_t, uintptr_t first, uintptr_t, uintptr_t context) {
    auto* record = reinterpret_cast<TFReportRecord*>(context);
    if (uint16_t(first >> 16) == TFN_GRAPHCREATE)
        built.emplace_back(reinterpret_cast<const char16_t*>(record->eventArgs[0]));
    return 0;
}

TEST_F(GraphSlots, AGraphIsBuiltOnceAndToldSo) {
    built.clear();
    ds->hostContext = reinterpret_cast<uintptr_t>(ds);
    DS_SetNotifyFunc(ds, heard);
    tfSetEventFlags(nullptr, TF_EVMASK1_GRAPHCREATE, 0, ds);
    auto* t = external->table;
    EXPECT_EQ(t->HasGraphObject(external, ds), 1);
    int32_t flag = -1, r = 0;
    EXPECT_EQ(t->IsGraphObjectWithData(external, ds, u"gr", &flag, &r), 1);
    EXPECT_EQ(flag, 0);   // nothing built yet
    EXPECT_EQ(t->CreateRowGraphs(external, ds), 1);
    EXPECT_EQ(t->IsGraphObjectWithData(external, ds, u"gr", &flag, &r), 1);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(t->IsGraphObjectWithData(external, ds, u"id_obj", &flag, &r), 1);
    EXPECT_EQ(r, -5);   // a column is no graph
    // The look-up finds the same graph by any case of its name, a column's name none;
    // reusing the graph tells nothing new.
    BGRGraph* graph = ds->reportObject->FindGraphByName(u"GR");
    ASSERT_TRUE(graph);
    EXPECT_EQ(ds->reportObject->FindGraphByName(u"gr"), graph);
    EXPECT_EQ(ds->reportObject->FindGraphByName(u"id_obj"), nullptr);
    EXPECT_EQ(built, std::vector<std::u16string>{u"gr"});
    // A filter lets the graph go; the next look-up builds it again.
    ds->reportObject->DestroyRowGraphs();
    EXPECT_TRUE(ds->reportObject->FindGraphByName(u"gr"));
    EXPECT_EQ(built.size(), 2u);
    DS_SetNotifyFunc(ds, nullptr);
}

// A report that comes to share another's rows, or stops sharing them, lets its graph
// go: the next look-up builds it from the rows it now shows.
TEST_F(GraphSlots, SharingRowsLetsTheGraphGo) {
    std::u16string rows(kStaff);
    rows.replace(rows.find(u"data("), std::u16string::npos, u"data(7, \"Dee\", 1.5)\r\n");
    TFReportRecord* owner = dataStore(rows);
    ASSERT_TRUE(owner);
    int32_t r = 0;
    EXPECT_EQ(graph->table->CategoryCount(graph, ds, u"gr", &r), 1);
    EXPECT_EQ(r, 3);
    ASSERT_EQ(tfShareRows(owner, ds), 0);
    EXPECT_EQ(graph->table->CategoryCount(graph, ds, u"gr", &r), 1);
    EXPECT_EQ(r, 1);
    tfEndDataSharing(ds);
    EXPECT_EQ(graph->table->CategoryCount(graph, ds, u"gr", &r), 1);
    EXPECT_EQ(r, 0);   // a sharer that stops keeps no rows
}

TEST_F(GraphSlots, ANestedChildFindsNoGraph) {
    ds->state2 |= TF_STATE2_NESTED_CHILD;
    EXPECT_EQ(ds->reportObject->FindGraphByName(u"gr"), nullptr);
    int32_t r = 0;
    EXPECT_EQ(graph->table->CategoryCount(graph, ds, u"gr", &r), 1);
    EXPECT_EQ(r, -14);
    ds->state2 &= ~TF_STATE2_NESTED_CHILD;
}

}  // namespace
}  // namespace apitest
