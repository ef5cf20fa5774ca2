/*
 * A C program of a host that drives the graph engine through include/bgr_graph.h
 * alone, linked with libzvtfe110.so and the host's heap library: it makes, fills,
 * copies and destroys graphs and checks the answers the engine gives through its C
 * interface. Every check prints one line; the program fails when one of them does.
 */
#include <stdio.h>
#include <string.h>
#include <uchar.h>

#include "bgr_graph.h"

/* The host heap's functions have C++ linkage: they are declared by their linkage
 * names. */
struct ZVHeap* hostHeapCreate(uint32_t flags) __asm__("_Z15zvshrHeapCreatej");
/* The mangled name spells out the parameter types but not the return type, so a changed parameter
   needs a new linkage name, while a wrong return type here would still link unnoticed. */
void hostHeapDestroy(struct ZVHeap* heap) __asm__("_Z16zvshrHeapDestroyP6ZVHeap");
/* The count serves as the leak probe: a reading is compared before and after graphs are made and
   destroyed. */
size_t hostHeapBlockCount(struct ZVHeap* heap) __asm__("_Z19zvshrHeapBlockCountP6ZVHeap");

/* Added to by check() and turned into the exit status by main(). */
static int failures = 0;

/* Prints got and expected on failure alone. Callers that test a compound condition pass 0 for
   both, so their failure line carries no useful numbers. */
static void check(int ok, const char* what, long got, long expected) {
    if (ok)
        printf("ok   %s\n", what);
    else
        printf("FAIL %s: %ld, expected %ld\n", what, got, expected);
    /* !ok is 1 for zero and 0 for any other value, so a nonzero ok of any size passes and a
       failure adds exactly one. */
    failures += !ok;
}

/* Each argument is evaluated once into a local, so a call with side effects may stand as got. Both
   sides become long: fractions are cut off, so 22.9 would pass for 22, and checks that need exact
   doubles compare them outside this macro. The do/while form lets it follow an if without braces. */
#define EXPECT(what, got, expected)                                    \
    do {                                                               \
        const long got_ = (long)(got), expected_ = (long)(expected);   \
        check(got_ == expected_, what, got_, expected_);               \
    } while (0)

/* Compares code unit by code unit and takes null for either side. */
static int same(const BGRChar* a, const char16_t* b) {
    /* Null equals null and nothing else, so a getter that answers null fails against an expected
       u"". */
    if (!a || !b) return a == (const BGRChar*)b;
    /* The loop goes on while the units agree and succeeds when both strings end together. For
       "Sal" and "Sales" it stops at index 3, where 0 meets 'e', and the answer is 0. */
    for (; *a == *b; ++a, ++b)
        if (!*a) return 1;
    return 0;
}

/* The texts themselves are not printed on failure; the line shows two zeros instead. */
#define EXPECT_TEXT(what, got, expected) check(same((got), (expected)), what, 0, 0)

/* Made by main() before the first check and destroyed after the last; the graphs made by
   newGraph() and the re-creation checks are put on it. */
static struct ZVHeap* heap;

/* The caller owns the graph and must destroy it, or the block counts taken on the shared heap
   shift. The type's own answer is not checked here. */
static BGRGraph* newGraph(int32_t type) {
    BGRGraph* g = BGR_CreateGraph(NULL, heap, NULL, 1000, 500);
    BGR_SetGraphType(g, type);
    return g;
}

/* Expects a graph without series, since it addresses the new ones as positions 1 and 2. North
   sorts before South, so the positions also hold in a graph that sorts its series by name. */
static void fill(BGRGraph* g) {
    const char16_t* categories[3] = {u"a", u"b", u"c"};
    for (int32_t s = 1; s <= 2; ++s) {
        BGR_CreateSeries(g, s == 1 ? u"North" : u"South", 0);
        /* Series 1 gets 10, 11, 12 and series 2 gets 20, 21, 22 under a, b, c. Later checks rely
           on these numbers, such as 22 for the third item of series 2. */
        for (int32_t i = 0; i < 3; ++i) BGR_SetItem(g, s, 0, 10.0 * s + i, categories[i]);
    }
}

static void lifeChecks(void) {
    EXPECT("destroying no graph answers -1", BGR_DestroyGraph(NULL), -1);
    BGRGraph* first = newGraph(6);
    BGRGraph* second = newGraph(6);
    EXPECT("the last graph is the second", BGR_GetLastGraph() == second, 1);
    /* The graph destroyed is not the last one, so the engine's notion of the last graph must not
       move. */
    BGR_DestroyGraph(first);
    EXPECT("the last graph stays the second once the first is destroyed", BGR_GetLastGraph() == second, 1);

    fill(second);
    /* Set to something other than 0 before copying, so that the 0 read from the copy shows the
       option is not carried over. */
    BGR_SetNullDataPlotOption(second, 3);
    BGRGraph* copy = BGR_CopyGraph(second);
    EXPECT("a copy answers 0 for the null-data option", BGR_GetNullDataPlotOption(copy), 0);
    /* Two changes go to the source and two to the copy, so text or font storage shared in either
       direction would show up below. */
    BGR_SetSeriesName(second, 1, u"East");
    BGR_SetCategoryLabel(copy, 1, u"z");
    BGR_SetAxisLabel(second, 2, u"Units");
    BGR_SetFontHeight(copy, 1, 44);
    EXPECT_TEXT("a series renamed in the source leaves the copy's", BGR_GetSeriesName(copy, 1), u"North");
    EXPECT_TEXT("a category of the copy leaves the source's", BGR_GetCategoryLabel(second, 1), u"a");
    EXPECT_TEXT("an axis label of the source leaves the copy's", BGR_GetAxisLabel(copy, 2), u"(None)");
    /* The condition is "not 44"; the 0 passed as expected is a filler and not the height wanted. */
    check(BGR_GetFontHeight(second, 1) != 44, "a text of the copy leaves the source's", BGR_GetFontHeight(second, 1), 0);

    /* A heap of its own holds nothing but this copy's blocks, which makes both the nonzero count
       and the later zero meaningful. */
    struct ZVHeap* other = hostHeapCreate(0);
    BGRGraph* across = BGR_CopyGraphAcrossStorage(second, NULL, other);
    check(across && hostHeapBlockCount(other) > 0, "a copy across heaps lives on the other heap", 0, 0);
    /* Source and first copy go before the read below, so the remaining copy has to answer from its
       own storage. */
    BGR_DestroyGraph(second);
    BGR_DestroyGraph(copy);
    EXPECT("the copy across heaps outlives its source", BGR_GetItemNumber(across, 2, 3, 1), 22);
    BGR_DestroyGraph(across);
    EXPECT("destroying it empties the other heap", hostHeapBlockCount(other), 0);
    hostHeapDestroy(other);

    /* Taken as a baseline rather than assumed to be 0, so blocks already live on the shared heap
       do not disturb the comparison. */
    const size_t blocks = hostHeapBlockCount(heap);
    for (int round = 0; round < 10000; ++round) {
        /* Even rounds use type 6 and odd rounds type 11, so the storage of both kinds goes through
           the cycle. */
        BGRGraph* g = newGraph(round % 2 ? 11 : 6);
        fill(g);
        BGRGraph* c = BGR_CopyGraph(g);
        /* The source is destroyed before its copy, so a block the two shared would be released
           while the copy still needed it. */
        BGR_DestroyGraph(g);
        BGR_DestroyGraph(c);
    }
    EXPECT("10,000 cycles leave the heap's live blocks where they were", hostHeapBlockCount(heap), blocks);
}

/* One definition is reused for all stages and its fields carry over: the empty title, border 0 and
   legend position 2 set midway are still there when the axis blocks are tried. */
static void reCreationChecks(void) {
    static BGRGraphDefinition d;
    /* Leaves the title and label pointers null, which is the "without a title" case of the first
       re-creation. */
    memset(&d, 0, sizeof d);
    d.graphType = 6;
    d.width = 400;
    d.height = 200;
    d.backgroundColour = 0x00FF8040;
    d.shadeColour = 0x123456;
    d.perspective = 2;
    d.depthPercent = 100;
    BGRGraph* g = BGR_ReCreateGraph(NULL, heap, &d);
    EXPECT_TEXT("a re-creation without a title has an empty title", BGR_GetTitle(g), u"");
    EXPECT("the shade colour is read with the defaults flag 0", BGR_GetShadeColor(g), 0x123456);
    BGR_DestroyGraph(g);
    d.title = u"";
    g = BGR_ReCreateGraph(NULL, heap, &d);
    EXPECT_TEXT("a re-creation with an empty title has an empty title", BGR_GetTitle(g), u"");
    BGR_DestroyGraph(g);

    /* Border 0 and legend position 2 differ from the 1 and 4 expected below, so the answers can
       tell ignored fields from fields that were read. */
    d.defaults = 1;
    d.border = 0;
    d.legendPosition = 2;
    g = BGR_ReCreateGraph(NULL, heap, &d);
    EXPECT("the defaults flag ignores the border", BGR_GetBorder(g), 1);
    EXPECT("the defaults flag ignores the legend position", BGR_GetLegend(g), 4);
    /* Each byte is halved by itself: 0xFF gives 0x7F, 0x80 gives 0x40 and 0x40 gives 0x20. The
       definition's own shade 0x123456 is passed over. */
    EXPECT("the defaults flag halves the background into the shade", BGR_GetShadeColor(g), 0x7F4020);
    BGR_DestroyGraph(g);

    /* Three axis blocks set each axis as BGR_SetAxisValues does. */
    BGRGraph* reference = newGraph(6);
    d.defaults = 0;
    /* The order matters: the index is the axis number given to the engine, 0 for series, 1 for
       category and 2 for value. */
    BGRAxisValues* blocks[3] = {&d.seriesAxis, &d.categoryAxis, &d.valueAxis};
    for (int32_t a = 0; a < 3; ++a) {
        /* Starting from an existing graph's values keeps the fields not changed below at settings
           the engine itself gave, instead of zeros. */
        BGR_GetAxisValues(reference, a, blocks[a]);
        /* Gives 3, 4 and 5, so a block applied to the wrong axis would be noticed. */
        blocks[a]->majorDivisions = (int16_t)(3 + a);
        blocks[a]->frame = 2;
        blocks[a]->labelEveryN = 4;
        blocks[a]->label = a == 0 ? u"Regions" : a == 1 ? u"Months" : u"Sales";
    }
    d.valueAxis.autoscale = 0;
    d.valueAxis.minimum = -5;
    d.valueAxis.maximum = 45;
    g = BGR_ReCreateGraph(NULL, heap, &d);
    /* The same finished blocks now go through the setter, so both graphs are built from identical
       input by two routes. */
    for (int32_t a = 0; a < 3; ++a) BGR_SetAxisValues(reference, a, blocks[a]);
    int sameAxes = 1;
    for (int32_t a = 0; a < 3; ++a) {
        BGRAxisValues x, y;
        BGR_GetAxisValues(g, a, &x);
        BGR_GetAxisValues(reference, a, &y);
        /* Once one field or axis differs, sameAxes stays 0 through the remaining axes. */
        sameAxes = sameAxes && same(x.label, y.label) && x.majorDivisions == y.majorDivisions &&
                   x.frame == y.frame && x.labelEveryN == y.labelEveryN && x.autoscale == y.autoscale &&
                   x.minimum == y.minimum && x.maximum == y.maximum && x.dataType == y.dataType;
    }
    check(sameAxes, "re-created axes read as axes given the same blocks", 0, 0);
    EXPECT("the value axis keeps its block's minimum", BGR_GetAxisMinVal(g, 2), -5);
    BGR_DestroyGraph(g);
    BGR_DestroyGraph(reference);
}

static void seriesAndCategoryChecks(void) {
    BGRGraph* g = newGraph(6);
    /* The answer is the new series' position, which the calls below use to address it. */
    const int32_t sales = BGR_CreateSeries(g, u"@overlay\tSales", 0);
    int32_t flag = 0;
    BGR_GetSeriesOverlay(g, sales, &flag);
    EXPECT("a lower-case overlay prefix sets the overlay", flag, 1);
    EXPECT_TEXT("the overlay series is named without its prefix", BGR_GetSeriesName(g, sales), u"Sales");
    EXPECT("it is found by its name", BGR_GetSeriesByName(g, u"Sales"), sales);
    EXPECT("it is found by the upper-case prefix", BGR_GetSeriesByName(g, u"@OVERLAY\tSales"), sales);
    EXPECT("an existing name answers its position", BGR_CreateSeries(g, u"Sales", 0), sales);
    EXPECT("and adds nothing", BGR_GetSeriesCount(g), 1);
    /* Unlike BGR_CreateSeries, this call stores the prefix as part of the name. */
    BGR_SetSeriesName(g, sales, u"@OVERLAY\tNorth");
    EXPECT_TEXT("a prefixed name given to an existing series keeps its prefix", BGR_GetSeriesName(g, sales),
                u"@OVERLAY\tNorth");
    BGR_DestroyGraph(g);

    g = newGraph(6);
    /* Created out of order on purpose: b is first placed at 1 and moves to 2 when a arrives, and
       its colour must follow the move. */
    BGR_CreateSeries(g, u"b", 0);
    BGR_CreateSeries(g, u"a", 0);
    BGR_CreateSeries(g, u"c", 0);
    const char16_t* names[3] = {u"a", u"b", u"c"};
    const int32_t colours[3] = {0x0000FF, 0x00FF00, 0xFF0000};
    for (int32_t s = 1; s <= 3; ++s) {
        int32_t colour = 0;
        BGR_GetSeriesColor(g, s, &colour);
        EXPECT_TEXT("sorted series follow their names", BGR_GetSeriesName(g, s), names[s - 1]);
        EXPECT("and are coloured by their final positions", colour, colours[s - 1]);
    }
    BGR_DestroyGraph(g);

    g = newGraph(11);
    BGR_CreateSeries(g, u"line", 0);
    EXPECT("an overlay is refused in a line graph", BGR_SetSeriesOverlay(g, 1, 1), 1);
    BGR_DestroyGraph(g);

    g = newGraph(6);
    BGR_CreateSeries(g, u"s", 0);
    double number = 0;
    /* For type 4 the value field holds the address of a double, so assigning number changes what
       the next call reads without rebuilding the record. */
    BGRHostValue host = {(intptr_t)&number, 0, 4, 0};
    /* The categories grow as 5; then 1, 5; the repeated 5 is found at 2; then 3 goes between them,
       giving 1, 3, 5. */
    const double inserted[4] = {5, 1, 5, 3};
    int32_t answer = 0;
    for (int i = 0; i < 4; ++i) {
        number = inserted[i];
        answer = BGR_InsertCategoryObData(g, 0, &host);
        if (i == 2) EXPECT("the second 5 answers its position", answer, 2);
    }
    EXPECT("5, 1, 5, 3 leave three categories", BGR_GetCategoryCount(g), 3);
    EXPECT_TEXT("a number category's label is its formatted text", BGR_GetCategoryLabel(g, 2), u"3");
    EXPECT("SetItemNull at 0 answers -1", BGR_SetItemNull(g, 1, 0), -1);
    EXPECT("SetItemNull past the end answers 0", BGR_SetItemNull(g, 1, 9), 0);
    host.flags = 1;
    EXPECT("a host value with the null bit makes no category", BGR_FindCategoryObData(g, &host), -2);
    host.flags = 0;
    host.type = 15;
    EXPECT("host type 15 makes no category", BGR_InsertCategoryObData(g, 0, &host), -2);
    host.type = 10;
    /* Type 10 carries the number in the value field itself, not its address. 3 is the second of
       the sorted categories 1, 3, 5. */
    host.value = 3;
    EXPECT("host type 10 is a number", BGR_FindCategoryObData(g, &host), 2);
    BGR_DestroyGraph(g);

    g = newGraph(6);
    /* Sorting is turned off first so that x stays at the position asked for, between a and b. */
    BGR_SetCategorySort(g, 0);
    fill(g);
    EXPECT("inserting a category at 2 of 3", BGR_InsertCategory(g, 2, u"x"), 2);
    /* Adds the two answers, so one null item and one missing one give 1 and fail. */
    EXPECT("puts a null item at 2 in every series", BGR_ItemIsNull(g, 1, 2) + BGR_ItemIsNull(g, 2, 2), 2);
    BGR_DeleteCategory(g, u"x");
    /* With x gone too, a and c remain, two items in each of two series, hence 4. */
    BGR_DeleteCategory(g, u"b");
    EXPECT("deleting a category drops its item in every series",
           BGR_GetItemCount(g, 1) + BGR_GetItemCount(g, 2), 4);
    BGR_SetCategorySort(g, 2);
    EXPECT_TEXT("a descending sort puts c first", BGR_GetCategoryLabel(g, 1), u"c");
    /* 22 was stored under c, so it has to be first once c is. */
    EXPECT("and carries every series' items along", BGR_GetItemNumber(g, 2, 1, 1), 22);
    BGR_DestroyGraph(g);
}

static void settingChecks(void) {
    BGRGraph* g = newGraph(11);
    EXPECT("overlap on a line graph answers -1", BGR_SetOverlap(g, 50), -1);
    BGR_SetGraphType(g, 6);
    /* Through these range checks an answer of 1 goes with a value pulled to the nearest limit: 150
       to 100, 5 to 10, -120 to -90. An answer of -1 means refused. */
    EXPECT("overlap 150 on a column graph answers 1", BGR_SetOverlap(g, 150), 1);
    EXPECT("and reads 100", BGR_GetOverlap(g), 100);
    BGR_SetGap(g, 1000);
    EXPECT("gap 1000 reads 999", BGR_GetGap(g), 999);
    EXPECT("depth 5 answers 1", BGR_SetDepth(g, 5), 1);
    EXPECT("and reads 10", BGR_GetDepth(g), 10);
    EXPECT("elevation -120 answers 1", BGR_SetElevation(g, -120), 1);
    EXPECT("and reads -90", BGR_GetElevation(g), -90);
    EXPECT("3D on type 6 answers -1", BGR_Set3D(g, 1), -1);
    EXPECT("3D off on type 6 answers 0", BGR_Set3D(g, 0), 0);
    EXPECT_TEXT("kind 52 is None", BGR_GetClickedObjectTypeName(52), u"None");
    EXPECT_TEXT("kind 50 is Display Definition", BGR_GetClickedObjectTypeName(50), u"Display Definition");
    EXPECT_TEXT("kind 12 is Display Definition", BGR_GetClickedObjectTypeName(12), u"Display Definition");
    BGR_SetAllowDataTypeChange(g, 0);
    EXPECT("a data-type change with changes forbidden answers -1", BGR_SetCategoryDataType(g, 2), -1);
    BGR_SetAllowDataTypeChange(g, 1);
    fill(g);
    EXPECT("mode 4 is refused", BGR_Reset(g, 4), -1);
    BGR_Reset(g, 3);
    check(BGR_GetSeriesCount(g) == 2 && BGR_GetCategoryCount(g) == 3 && BGR_GetItemCount(g, 1) == 0 &&
              same(BGR_GetSeriesName(g, 2), u"South"),
          "mode 3 keeps names and categories and empties the items", 0, 0);
    BGR_DestroyGraph(g);

    g = newGraph(5);
    check(BGR_Get3D(g) == 0 && BGR_GetStacked(g) == 1 && BGR_Get3DObjects(g) == 1,
          "type 5 is stacked with 3D objects, not 3D", 0, 0);
    /* The getter gives depth in percent, so the 0.5 of the message reads as 50. */
    BGR_SetGraphType(g, 14);
    check(BGR_GetElevation(g) == -60 && BGR_GetPerspective(g) == 1 && BGR_GetDepth(g) == 50 && BGR_Get3D(g) == 1,
          "type 14 has elevation -60, perspective 1, depth 0.5 and 3D", 0, 0);
    /* 17 and -1 are both tried while type 14 is set, so the check after them shows that a refusal
       changes nothing. */
    EXPECT("type 17 is refused", BGR_SetGraphType(g, 17), -1);
    EXPECT("type -1 is refused", BGR_SetGraphType(g, -1), -1);
    EXPECT("and the type stays", BGR_GetGraphType(g), 14);
    BGR_DestroyGraph(g);

    g = newGraph(12);
    BGR_CreateTestData(g);
    const double unix[5] = {250, 150, 200, 130, 100};
    int testData = BGR_GetSeriesCount(g) == 1 && same(BGR_GetSeriesName(g, 1), u"Unix");
    for (int32_t i = 1; i <= 5; ++i) testData = testData && BGR_GetItemNumber(g, 1, i, 1) == unix[i - 1];
    check(testData, "test data in a pie is one series Unix of 250, 150, 200, 130, 100", 0, 0);
    /* The pie's series was made on this same graph, so a count of 3 leaves no room for it beside
       the sample data. */
    BGR_SetGraphType(g, 13);
    BGR_CreateSampleData(g, 1);
    const double x[5] = {82, 52, 12, 61, 32};
    int sample = BGR_GetSeriesCount(g) == 3;
    /* The last argument picks the number of the item: 0 reads x here, where the other checks pass
       1 for the value. Items count from 1 and the array from 0. */
    for (int32_t i = 1; i <= 5; ++i) sample = sample && BGR_GetItemNumber(g, 3, i, 0) == x[i - 1];
    check(sample, "three-series sample data of a scatter graph has x 82, 52, 12, 61, 32 in the third", 0, 0);
    BGR_DestroyGraph(g);

    g = newGraph(6);
    BGR_CreateSeries(g, u"a", 0);
    BGR_CreateSeries(g, u"b", 0);
    int16_t style = 0;
    int32_t symbol = -1;
    /* The series already exist, so the type change itself has to rewrite their line style and
       symbol; the switch to type 0 below must do so again. */
    BGR_SetGraphType(g, 11);
    BGR_GetSeriesLineType(g, 2, &style);
    BGR_GetSeriesBitmapEnum(g, 2, &symbol);
    check(style == 0 && symbol == 2, "a line graph gives solid lines and symbols by position", style, symbol);
    BGR_SetGraphType(g, 0);
    BGR_GetSeriesLineType(g, 2, &style);
    BGR_GetSeriesBitmapEnum(g, 2, &symbol);
    check(style == 5 && symbol == 0, "an area graph gives no line and no symbol", style, symbol);
    BGR_SetFontHeight(g, 0, 33);
    EXPECT("texts 0 and 8 are one object", BGR_GetFontHeight(g, 8), 33);
    EXPECT("BGR_Clipboard paints and copies the picture", BGR_Clipboard(g), 0);
    BGR_DestroyGraph(g);
}

static void itemChecks(void) {
    BGRGraph* g = newGraph(6);
    fill(g);
    int16_t style = 0, width = 0;
    EXPECT("a line type past the end answers 0", BGR_GetItemLineType(g, 1, 9, &style), 0);
    EXPECT("with style 99", style, 99);
    /* Cleared so that the next 99 must come from the second call and cannot be left over from the
       first. */
    style = 0;
    EXPECT("a line type of a missing series answers -2", BGR_GetItemLineType(g, 9, 1, &style), -2);
    EXPECT("with style 99", style, 99);
    BGR_SetSeriesLineTypeEx(g, 1, 5, 3);
    BGR_GetSeriesLineTypeEx(g, 1, &style, &width);
    /* Style sits in the low byte and width in the next: 5 | (0 << 8) is 5, so the width 3 is
       dropped for style 5, while style 1 keeps it: 1 | (3 << 8) is 769. */
    EXPECT("line type (5, 3) stores 5", style | (width << 8), 5);
    BGR_SetSeriesLineTypeEx(g, 1, 1, 3);
    BGR_GetSeriesLineTypeEx(g, 1, &style, &width);
    EXPECT("line type (1, 3) stores 769", style | (width << 8), 769);
    EXPECT("explode 501 answers -1", BGR_SetItemPieExplodePercent(g, 1, 1, 501), -1);
    EXPECT("explode 500 answers 0", BGR_SetItemPieExplodePercent(g, 1, 1, 500), 0);
    const double values[3] = {4, 8, 16};
    EXPECT("InsertItemDouble with count 3 answers -3", BGR_InsertItemDouble(g, 1, 1, values, 3), -3);
    EXPECT("SetItemDouble with count 3 answers 0", BGR_SetItemDouble(g, 1, 2, values, 3), 0);
    /* Index 1 reads the second number, 8, from 4, 8, 16; the surplus 16 is not an error for this
       call, though the insert above refuses the same count. */
    EXPECT("and takes the first two", BGR_GetItemNumber(g, 1, 2, 1), 8);

    const double five = 5;
    BGRHostValue records[2] = {{(intptr_t)&five, 0, 4, 0}, {(intptr_t)&five, 0, 4, 0}};
    EXPECT("ObData at a negative position answers -1", BGR_SetItemObData(g, 1, -1, records, 1), -1);
    /* The array has two records, so this relies on the count being refused before a third is read. */
    EXPECT("ObData with count 3 answers -2", BGR_SetItemObData(g, 1, 1, records, 3), -2);
    /* A zero value is a null address for this type, so no number can be read from the record. */
    records[0].value = 0;
    EXPECT("ObData whose first value cannot be made answers -3", BGR_SetItemObData(g, 1, 1, records, 1), -3);
    records[0] = (BGRHostValue){(intptr_t)u"word", 0, 6, 0};
    records[1].value = 0;
    /* The text in the first record is not what is reported here: with two records the -4 for the
       second comes before the -5 for text, which appears once the count is 1. */
    EXPECT("ObData whose second value cannot be made answers -4", BGR_SetItemObData(g, 1, 1, records, 2), -4);
    EXPECT("ObData of a text value answers -5", BGR_SetItemObData(g, 1, 1, records, 1), -5);
    BGR_DestroyGraph(g);

    g = newGraph(12);
    BGR_CreateSeries(g, u"pie", 0);
    for (int32_t i = 0; i < 3; ++i) BGR_SetItem(g, 1, 0, 1, i == 0 ? u"a" : i == 1 ? u"b" : u"c");
    int32_t colour = 0;
    BGR_GetItemColor(g, 1, 3, &colour);
    /* The same colour that series position 3 gets in a column graph. */
    EXPECT("a pie item never coloured answers the cycle colour of its position", colour, 0xFF0000);
    BGR_SetItemColor(g, 1, 3, 0x00FFFF);
    BGR_GetItemColor(g, 1, 3, &colour);
    EXPECT("after BGR_SetItemColor the colour set", colour, 0x00FFFF);
    BGR_DestroyGraph(g);
}

static void colourChecks(void) {
    BGRGraph* g = newGraph(6);
    /* The flag bit is kept in the stored colour beside the resolved one, so a getter's answer is
       not a bare colour. */
    BGR_SetColor(g, 0x4000000);
    EXPECT("bit 26 resolves to the button face and keeps bit 26", BGR_GetColor(g), 0x4000000 | 0xC8D0D4);
    BGR_SetBkColor(g, 0x8000000 + 15);
    EXPECT("0x8000000 + 15 is system colour 15", BGR_GetBkColor(g), 0x8000000 | 0xC8D0D4);
    /* The low 16 bits 0xFFFF read as a signed number are -1; no such system colour exists, so the
       colour part is 0 and just the flag bit remains. */
    BGR_SetBkColor(g, 0x8000000 + 0xFFFF);
    EXPECT("0x8000000 + 0xFFFF asks for index -1", BGR_GetBkColor(g), 0x8000000);
    /* The getter runs before the setter is entered, so the graph is handed exactly the value it
       already holds. */
    EXPECT("setting the resolved colour again answers 1", BGR_SetBkColor(g, BGR_GetBkColor(g)), 1);
    for (int i = 0; i < 3; ++i) BGR_CreateSeries(g, i == 0 ? u"a" : i == 1 ? u"b" : u"c", 0);
    int32_t colour = 0, shade = 0;
    BGR_GetSeriesColor(g, 3, &colour);
    BGR_GetSeriesShadeColor(g, 3, &shade);
    check(colour == 0xFF0000 && shade == 0x7F0000, "position 3 is 0xFF0000 with shade 0x7F0000", colour, shade);
    BGR_SetGraphType(g, 11);
    int loaded = 1;
    /* After the first symbol that fails, && skips the rest, and the thirteen loads give one line
       of output. */
    for (int32_t n = 1; n <= 13; ++n) loaded = loaded && BGR_SetSeriesBitmapEnum(g, 1, n) == 0;
    check(loaded, "symbols 1 to 13 load", 0, 0);
    EXPECT("a symbol without a resource answers -2", BGR_SetSeriesBitmapEnum(g, 1, 14), -2);
    EXPECT("77 is refused by number", BGR_SetSeriesBitmapEnum(g, 1, 77), -1);
    BGR_DestroyGraph(g);
}

/* Axis numbers are 0 for series, 1 for category and 2 for value; 3 is the first one out of range. */
static void axisChecks(void) {
    BGRGraph* g = newGraph(6);
    BGR_SetAxisFrame(g, 1, 3);
    BGR_SetAxisMajorDivs(g, 1, 7);
    BGR_SetAxisScaleType(g, 2, 1);
    /* 2.5 has an exact binary form, so comparing it with == below is sound. */
    BGR_SetAxisRoundTo(g, 2, 2.5);
    check(BGR_GetAxisFrame(g, 1) == 3 && BGR_GetAxisMajorDivs(g, 1) == 7 && BGR_GetAxisScaleType(g, 2) == 1 &&
              BGR_GetAxisRoundTo(g, 2) == 2.5,
          "each getter answers what its setter stored", 0, 0);
    /* Passed by address, as the minimum setter takes a pointer. It equals the axis's current
       maximum, which is why the first use is refused. */
    const double hundred = 100;
    EXPECT("a minimum equal to the maximum answers -1", BGR_SetAxisMinVal(g, 2, &hundred), -1);
    EXPECT("and leaves the minimum", BGR_GetAxisMinVal(g, 2), 0);
    BGRAxisValues written, read;
    /* Filled from the graph first, so the three fields changed below are the difference and the
       others go back as they came. */
    BGR_GetAxisValues(g, 2, &written);
    written.label = u"Sales";
    written.majorTic = 3;
    written.labelEveryN = 5;
    BGR_SetAxisValues(g, 2, &written);
    BGR_GetAxisValues(g, 2, &read);
    check(same(read.label, u"Sales") && read.majorTic == 3 && read.labelEveryN == 5 && read.frame == written.frame,
          "BGR_GetAxisValues gives back what BGR_SetAxisValues was given", 0, 0);
    EXPECT("axis 3 is refused by a setter", BGR_SetAxisFrame(g, 3, 1), -1);
    EXPECT("axis 3 answers 0 from a getter", BGR_GetAxisFrame(g, 3), 0);
    check(BGR_GetAxisLabel(g, 3) == NULL, "axis 3 has no label", 0, 0);
    /* Changes how the same pointer to 100 is received: refused with -1 as a minimum above, it
       answers 1 once the axis holds dates. */
    BGR_SetValueDataType(g, 4);
    EXPECT("a number minimum on a date axis answers 1", BGR_SetAxisMinVal(g, 2, &hundred), 1);
    BGR_DestroyGraph(g);
}

/* The shared heap must exist before the first newGraph() and outlive the last graph. Each group
   destroys its own graphs, so the groups do not depend on one another's results. */
int main(void) {
    heap = hostHeapCreate(0);
    lifeChecks();
    reCreationChecks();
    seriesAndCategoryChecks();
    settingChecks();
    itemChecks();
    colourChecks();
    axisChecks();
    hostHeapDestroy(heap);
    printf("%d failed\n", failures);
    /* Answers 1 rather than the count, since an exit status keeps eight bits and 256 failures
       would read as success. */
    return failures ? 1 : 0;
}
