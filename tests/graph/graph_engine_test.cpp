// The graph engine through its exported interface and its model: life and memory,
// series and categories, values, axes and texts, with the faults it mends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bgr_graph.h"
#include "graph/engine/axis.h"
#include "graph/engine/graph.h"
#include "graph/engine/value.h"
#include "host/shr/heap.h"
#include "platform/gdi.h"
#include "platform/text.h"

namespace {

// Each test gets a graph of 1000 by 500 on a heap of its own. The heap is declared first because
// members are initialised in that order and the graph is created on it. The destructor goes the
// other way and destroys the graph while its heap still exists.
struct GraphTest : ::testing::Test {
    ZVHeap* heap = zvshrHeapCreate(0);
    BGRGraph* graph = BGR_CreateGraph(nullptr, heap, nullptr, 1000, 500);
    ~GraphTest() override {
        BGR_DestroyGraph(graph);
        zvshrHeapDestroy(heap);
    }
    std::u16string Format(BGRValue* value) {
        // The buffer starts zeroed, so a Format that writes nothing gives an empty string. The
        // status of Format is not looked at, and a failure shows only as a wrong text.
        char16_t buffer[128] = {};
        int32_t n = 0;
        value->Format(buffer, 128, &n);
        return buffer;
    }
};

TEST_F(GraphTest, CreationSetsMarginsAndTheLastGraph) {
    // Both margins equal 8 percent of their side: 80 of the width 1000 and 40 of the height 500.
    EXPECT_EQ(graph->horizontalMargin, 80);
    EXPECT_EQ(graph->verticalMargin, 40);
    EXPECT_EQ(BGR_GetGraphType(graph), 6);
    EXPECT_EQ(BGR_DestroyGraph(nullptr), -1);
    BGRGraph* second = BGR_CreateGraph(nullptr, heap, nullptr, 10, 10);
    EXPECT_EQ(BGR_GetLastGraph(), second);
    BGR_DestroyGraph(second);
    // Destroying a graph does not reset the last graph, so the answer may be the address of a
    // graph that is gone. It is compared here and never followed.
    EXPECT_EQ(BGR_GetLastGraph(), second);
}

// A failed allocation at any point of a creation or copy releases the group and
// answers 0, leaving no block behind.
TEST_F(GraphTest, EveryFailedAllocationOfCreateAndCopyLeavesNothing) {
    BGR_CreateSeries(graph, u"s", 0);
    BGR_SetItem(graph, 1, 0, 5, u"a");
    // The count is taken after the series and the item exist, so the blocks of the graph to be
    // copied belong to the baseline.
    const size_t before = zvshrHeapBlockCount(heap);
    for (int kind = 0; kind < 2; ++kind) {
        // Each round lets one more allocation through than the last. The loop ends at the first
        // round that completes without a failure, so every failing point is visited without
        // knowing how many there are.
        for (long k = 0;; ++k) {
            zvshrHeapFailAfter(k);
            BGRGraph* made = kind == 0 ? BGR_CreateGraph(nullptr, heap, nullptr, 100, 100) : BGR_CopyGraph(graph);
            // The call with -1 switches the forced failure off before anything else can allocate,
            // and its answer tells whether the failure struck: below 0 means it did.
            const bool failed = zvshrHeapFailAfter(-1) < 0;
            if (!failed) {
                ASSERT_NE(made, nullptr);
                // The graph that succeeded is destroyed so that the copy rounds start from the
                // same block count as the creation rounds.
                BGR_DestroyGraph(made);
                break;
            }
            EXPECT_EQ(made, nullptr);
            EXPECT_EQ(BGR_GetLastGraph(), nullptr);
            EXPECT_EQ(zvshrHeapBlockCount(heap), before);
        }
    }
}

TEST_F(GraphTest, ATypeOutsideTheTableIsRefused) {
    EXPECT_EQ(BGR_SetGraphType(graph, 17), -1);
    EXPECT_EQ(BGR_SetGraphType(graph, -1), -1);
    EXPECT_EQ(BGR_GetGraphType(graph), 6);
    // An accepted type brings its own settings with it: 14 sets the base type to 12, the elevation
    // to -60 and the 3D flag to 1.
    EXPECT_EQ(BGR_SetGraphType(graph, 14), 0);
    EXPECT_EQ(graph->baseType, 12);
    EXPECT_EQ(BGR_GetElevation(graph), -60);
    EXPECT_EQ(BGR_Get3D(graph), 1);
    BGRGraphDefinition definition{};
    definition.defaults = 1;
    // A definition with an unknown type is not refused as the setter refuses one: the graph is
    // made and falls back to type 6.
    definition.graphType = 99;
    definition.width = definition.height = 100;
    BGRGraph* remade = BGR_ReCreateGraph(nullptr, heap, &definition);
    ASSERT_NE(remade, nullptr);
    EXPECT_EQ(BGR_GetGraphType(remade), 6);
    BGR_DestroyGraph(remade);
}

TEST_F(GraphTest, SeriesKeepTheirSortAndColoursFollowPositions) {
    EXPECT_EQ(BGR_CreateSeries(graph, u"b", 0), 1);
    // The answer is the place in the sorted order, counted from 1, so "a" pushes "b" to 2. Adding
    // "a" once more finds it at 1 and makes no second series.
    EXPECT_EQ(BGR_CreateSeries(graph, u"a", 0), 1);
    EXPECT_EQ(BGR_CreateSeries(graph, u"c", 0), 3);
    EXPECT_EQ(BGR_CreateSeries(graph, u"a", 0), 1);
    const char16_t* names[] = {u"a", u"b", u"c"};
    // The colours are COLORREF values, with red in the lowest byte: red, green, blue. They belong
    // to the place and not to the series, so "a" has red although "b" was created first.
    const int32_t colours[] = {0x0000FF, 0x00FF00, 0xFF0000};
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(std::u16string(BGR_GetSeriesName(graph, s)), names[s - 1]);
        int32_t colour = 0;
        BGR_GetSeriesColor(graph, s, &colour);
        EXPECT_EQ(colour, colours[s - 1]);
    }
    // The sorted place compares the name as given, prefix included.
    const int32_t sales = BGR_CreateSeries(graph, u"@overlay\tSales", 0);
    EXPECT_EQ(sales, 1);
    int32_t overlay = 0;
    BGR_GetSeriesOverlay(graph, sales, &overlay);
    EXPECT_EQ(overlay, 1);
    EXPECT_EQ(std::u16string(BGR_GetSeriesName(graph, sales)), u"Sales");
    EXPECT_EQ(BGR_GetSeriesByName(graph, u"@OVERLAY\tSales"), sales);
    EXPECT_EQ(BGR_GetSeriesByName(graph, u"Sales"), sales);
    BGR_SetGraphType(graph, 11);
    EXPECT_EQ(BGR_SetSeriesOverlay(graph, 1, 1), 1);
}

TEST_F(GraphTest, CategoriesStaySortedAndItemsFollowThem) {
    BGR_CreateSeries(graph, u"s", 0);
    double number = 0;
    // The value holds the address of number, so assigning number in the loop changes what the next
    // insertion reads.
    BGRHostValue value{reinterpret_cast<intptr_t>(&number), 0x0D00, 4, 0};
    std::vector<int32_t> answers;
    for (double n : {5.0, 1.0, 5.0, 3.0}) {
        number = n;
        answers.push_back(BGR_InsertCategoryObData(graph, 0, &value));
    }
    // When the second 5 arrives the axis holds 1 and 5, so the answer is the existing place 2 and
    // no category is added. That is why four insertions leave three categories.
    EXPECT_EQ(answers[2], 2);
    ASSERT_EQ(BGR_GetCategoryCount(graph), 3);
    EXPECT_EQ(std::u16string(BGR_GetCategoryLabel(graph, 1)), u"1");
    EXPECT_EQ(std::u16string(BGR_GetCategoryLabel(graph, 3)), u"5");
    // Items count from 1, so 0 is refused. Item 9 is accepted although there are only three
    // categories.
    EXPECT_EQ(BGR_SetItemNull(graph, 1, 0), -1);
    EXPECT_EQ(BGR_SetItemNull(graph, 1, 9), 0);
}

// A number without a display format is written whole, also beyond 32 bits.
TEST_F(GraphTest, ANumberWithoutFormatIsWrittenWhole) {
    // Halves round upwards, not away from zero: 2.5 becomes 3 but -2.5 becomes -2.
    struct Case {
        double value;
        const char16_t* text;
    } cases[] = {{2.5, u"3"}, {-2.5, u"-2"}, {3e9, u"3000000000"}, {7e12, u"7000000000000"}};
    for (const Case& c : cases) {
        BGRNumberValue value(graph->Place(), nullptr, c.value);
        EXPECT_EQ(Format(&value), c.text) << c.value;
    }
}

TEST_F(GraphTest, NumericAxesScaleToRoundRanges) {
    struct Case {
        // The limits move outwards to whole steps: 3 to 47 with a step of 10 becomes 0 to 50, and
        // -12 to 30 becomes -20 to 30. A range without width, 0 to 0, is widened to 0 to 10.
        double lo, hi, min, max, step;
    } cases[] = {{3, 47, 0, 50, 10}, {-12, 30, -20, 30, 10}, {0, 0, 0, 10, 2}, {0, 0.5, 0, 1, 0.2}};
    for (const Case& c : cases) {
        BGRAxis* axis = graph->valueAxis;
        BGRNumberValue lo(graph->Place(), nullptr, c.lo), hi(graph->Place(), nullptr, c.hi);
        ASSERT_EQ(axis->Scale(&lo, &hi), 0);
        EXPECT_DOUBLE_EQ(axis->minimum, c.min) << c.hi;
        EXPECT_DOUBLE_EQ(axis->maximum, c.max) << c.hi;
        if (c.hi != 0.5 && c.hi != 0) EXPECT_NEAR(axis->majorStep, c.step, 1e-9) << c.hi;
    }
}

// A round-to value tiny against the range would give millions of ticks.
TEST_F(GraphTest, AnAxisHasAtMostAThousandTicks) {
    BGRAxis* axis = graph->valueAxis;
    // Taken literally, this would cut the range of 1000 into 1,000,000,000 steps.
    axis->roundTo = 1e-6;
    BGRNumberValue lo(graph->Place(), nullptr, 0), hi(graph->Place(), nullptr, 1000);
    ASSERT_EQ(axis->Scale(&lo, &hi), 0);
    // The second Scale runs without autoscale and with a huge number of divisions, so the limit
    // has to hold for settings given by hand as well.
    axis->majorDivisions = 32767;
    axis->autoscale = 0;
    ASSERT_EQ(axis->Scale(&lo, &hi), 0);
    std::vector<double> ticks;
    std::vector<TFDateTime> dates;
    ASSERT_EQ(axis->TickValues(&ticks, &dates), 0);
    // One more than the limit is allowed because n steps have n + 1 ticks, both ends included. The
    // lower bound shows that the ticks are thinned out and not dropped.
    EXPECT_LE(ticks.size(), size_t(kBGRMaxMajorTicks) + 1);
    EXPECT_GT(ticks.size(), 100u);
}

TEST_F(GraphTest, ShortTimeSpansKeepTheirStartAndStepAtLeastOneUnit) {
    ASSERT_EQ(BGR_SetValueDataType(graph, 5), 0);
    BGRAxis* axis = graph->valueAxis;
    auto at = [&](int h, int m, int s, int us) {
        TFDateTime d = tfNullDateTime();
        d.hour = uint8_t(h);
        d.minute = uint8_t(m);
        d.second = uint8_t(s);
        d.microseconds = uint32_t(us);
        return d;
    };
    // Unit 6 is seconds and 7 microseconds. Three minutes are 180 seconds, or 6 steps of 30, and
    // two minutes are 12 steps of 10. A span of 3 microseconds gets steps of 1, the smallest whole
    // unit.
    struct Case {
        TFDateTime lo, hi;
        int32_t unit;
        double step;
    } cases[] = {{at(9, 0, 0, 0), at(9, 3, 0, 0), 6, 30},
                 {at(9, 0, 0, 0), at(9, 2, 0, 0), 6, 10},
                 {at(9, 0, 0, 0), at(9, 0, 0, 3), 7, 1}};
    for (const Case& c : cases) {
        BGRDateTimeValue lo(graph->Place(), nullptr, &c.lo), hi(graph->Place(), nullptr, &c.hi);
        ASSERT_EQ(axis->Scale(&lo, &hi), 0);
        EXPECT_EQ(axis->stepUnit, c.unit);
        EXPECT_EQ(axis->majorStep, c.step);
        TFDateTime start{};
        axis->minValue->GetDateTime(&start);
        // A start rounded down to the whole day would read 0 here.
        EXPECT_EQ(start.hour, 9);
        std::vector<double> numbers;
        std::vector<TFDateTime> ticks;
        ASSERT_EQ(axis->TickValues(&numbers, &ticks), 0);
        EXPECT_GE(ticks.size(), 2u);
    }
}

TEST_F(GraphTest, TextsMeasureEveryCharacterByItsOwnCode) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(10, 10, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    BGRText* text = graph->defaultText;
    text->Font().lfHeight = 20;
    // These letters lie outside Latin-1, so a measurement that narrowed the characters to bytes
    // would measure other glyphs. The expected width comes from GDI itself, with the same font and
    // all five characters.
    const char16_t* greek = u"\u0391\u03B2\u03B3\u03B4\u03B5";
    int32_t w = 0, h = 0;
    ASSERT_EQ(text->Measure(dc, greek, &w, &h), 0);
    LOGFONTW font = text->Font();
    HFONT made = CreateFontIndirectW(&font);
    HGDIOBJ oldFont = SelectObject(dc, made);
    SIZE expected{};
    GetTextExtentPoint32W(dc, greek, 5, &expected);
    // The old font goes back first, because a GDI font must not be deleted while it is selected
    // into a device context.
    SelectObject(dc, oldFont);
    DeleteObject(made);
    EXPECT_EQ(w, expected.cx);
    // A text of line feeds only has no extent to scale by.
    EXPECT_EQ(text->AutoSize(dc, u"~n~n", 100, 100), -3);
    // The height set above is still there, so a failed AutoSize leaves the font as it was.
    EXPECT_EQ(text->Font().lfHeight, 20);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

}  // namespace
