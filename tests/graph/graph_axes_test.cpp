// Axes: numeric and date-time scaling with the mends that bound steps and ticks,
// positions along an axis, the refusals of data types, and the exported axis
// setters and getters.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/graph/graph_fixture.h"

using namespace graphtest;

namespace {

// Starts from the null value and fills in only the time, so the date part stays null.
TFDateTime timeOfDay(int h, int m, int s, int us) {
    TFDateTime d = tfNullDateTime();
    d.hour = uint8_t(h);
    d.minute = uint8_t(m);
    d.second = uint8_t(s);
    d.microseconds = uint32_t(us);
    return d;
}

// The reverse of `timeOfDay`: a real date whose hour says that there is no time. The hour is set
// after the call because the call writes a full date-time, midnight included.
TFDateTime day(int year, int month, int dayOfMonth) {
    TFDateTime d{};
    zvshrDateTimeMake(&d, year, month, dayOfMonth, 0, 0, 0, 0);
    d.hour = TF_TIME_NULL_HOUR;
    return d;
}

// `Scale` takes the smallest and largest data values and writes the rounded range, step and number
// of divisions into the axis. For 3 to 47 the range opens to 0 to 50 in steps of 10, which makes 5
// divisions. Data that are all 0 still get a real range, 0 to 10, so the step never becomes 0.
TEST_F(GraphTest, NumericAxesScaleToRoundRanges) {
    struct Case {
        double lo, hi, min, max, step;
        int16_t divisions;
    } cases[] = {{3, 47, 0, 50, 10, 5}, {-12, 30, -20, 30, 10, 5}, {0, 0, 0, 10, 2.5, 4}, {0, 0.5, 0, 1, 0.25, 4}};
    for (const Case& c : cases) {
        BGRAxis* axis = graph->valueAxis;
        BGRNumberValue lo(graph->Place(), nullptr, c.lo), hi(graph->Place(), nullptr, c.hi);
        ASSERT_EQ(axis->Scale(&lo, &hi), 0);
        EXPECT_DOUBLE_EQ(axis->minimum, c.min) << c.hi;
        EXPECT_DOUBLE_EQ(axis->maximum, c.max) << c.hi;
        EXPECT_NEAR(axis->majorStep, c.step, 1e-9) << c.hi;
        EXPECT_EQ(axis->effectiveDivisions, c.divisions) << c.hi;
    }
    // Without data the answer is 1, which is neither success (0) nor the -1 that the setters give
    // for a refusal.
    EXPECT_EQ(graph->valueAxis->Scale(nullptr, nullptr), 1);
}

// A requested number of divisions is kept; an automatic one is brought to 7 or fewer.
TEST_F(GraphTest, AutomaticDivisionsAreBroughtDown) {
    // A requested count of 0 means automatic. The rows cover even counts (12 gives 6, 14 gives 7),
    // an odd count divisible by 3 (9 gives 3), a prime (11 gives 5) and a single unit, which is
    // split into 4 instead of being reduced.
    struct Case {
        double hi;
        int16_t requested, effective;
    } cases[] = {{12, 12, 12}, {12, 0, 6}, {9, 0, 3}, {11, 0, 5}, {1, 0, 4}, {14, 0, 7}};
    BGRAxis* axis = graph->valueAxis;
    // Rounding to 1 leaves the whole-number maximum as it is, so `hi` is also the number of
    // divisions before they are brought down.
    axis->roundTo = 1;
    for (const Case& c : cases) {
        axis->majorDivisions = c.requested;
        BGRNumberValue lo(graph->Place(), nullptr, 0), hi(graph->Place(), nullptr, c.hi);
        ASSERT_EQ(axis->Scale(&lo, &hi), 0);
        EXPECT_EQ(axis->effectiveDivisions, c.effective) << c.hi << " " << c.requested;
    }
}

// A round-to value tiny against the range gives an automatic count far beyond 32
// bits, brought down like any other; a huge requested count widens the step to at
// most a thousand ticks.
TEST_F(GraphTest, AnAxisHasAtMostAThousandTicks) {
    BGRAxis* axis = graph->valueAxis;
    struct Case {
        // 1000 / 1e-6 is 1e9 divisions and 1e4 / 1e-8 is 1e12, more than a 32-bit count can hold.
        // The last two rows ask for 32767 divisions, once with a fixed range and once with an
        // automatic one.
        double roundTo, hi;
        int16_t divisions;
        int32_t autoscale;
        // The lower bound matters as much as the upper one. At least 900 ticks shows that a huge
        // request is cut to about the limit and not to a handful. The upper bound is one above the
        // limit because n divisions have n + 1 ticks.
        size_t fewest, most;
    } cases[] = {{1e-6, 1000, 0, 1, 2, 8},
                 {1e-8, 1e4, 0, 1, 2, 8},
                 {0, 1000, 32767, 0, 900, size_t(kBGRMaxMajorTicks) + 1},
                 {0, 1000, 32767, 1, 900, size_t(kBGRMaxMajorTicks) + 1}};
    for (const Case& c : cases) {
        axis->roundTo = c.roundTo;
        axis->majorDivisions = c.divisions;
        axis->autoscale = c.autoscale;
        // The range is also written by hand so that the row without autoscaling has the same one
        // as the others.
        axis->minimum = 0;
        axis->maximum = c.hi;
        BGRNumberValue lo(graph->Place(), nullptr, 0), hi(graph->Place(), nullptr, c.hi);
        ASSERT_EQ(axis->Scale(&lo, &hi), 0);
        EXPECT_GT(axis->majorStep, 0) << c.roundTo;
        // `TickValues` takes two lists and the axis's data type decides which one to read: the
        // numbers here, the dates further down.
        std::vector<double> ticks;
        std::vector<TFDateTime> dates;
        ASSERT_EQ(axis->TickValues(&ticks, &dates), 0) << c.roundTo;
        EXPECT_GE(ticks.size(), c.fewest) << c.roundTo << " " << c.divisions;
        EXPECT_LE(ticks.size(), c.most) << c.roundTo << " " << c.divisions;
        // The ticks still run the whole axis.
        EXPECT_GE(ticks.back(), axis->maximum - axis->majorStep * 1.001) << c.roundTo << " " << c.divisions;
    }
    // Seconds over three decades.
    ASSERT_EQ(BGR_SetValueDataType(graph, 3), 0);
    axis->autoscale = 1;
    axis->roundTo = 1;
    ASSERT_EQ(axis->SetRoundToUnit(6), 0);
    TFDateTime from = day(1990, 1, 1), to = day(2020, 1, 1);
    // `day` leaves the hour marked as missing. This axis steps in seconds, so both ends get a real
    // time, midnight.
    from.hour = to.hour = 0;
    BGRDateTimeValue lo(graph->Place(), nullptr, &from), hi(graph->Place(), nullptr, &to);
    ASSERT_EQ(axis->Scale(&lo, &hi), 0);
    std::vector<double> numbers;
    std::vector<TFDateTime> ticks;
    ASSERT_EQ(axis->TickValues(&numbers, &ticks), 0);
    // 1990 to 2020 is 10957 days or 946,684,800 seconds. With at most a thousand divisions a step
    // has to be about 11 days or more, although the unit asked for is the second.
    EXPECT_LE(ticks.size(), size_t(kBGRMaxMajorTicks) + 1);
    EXPECT_GT(ticks.size(), 900u);
    // The last tick has to come near the end in 2020; a list cut off at the limit without widening
    // the step would stop far earlier. The stored year counts from 1900.
    EXPECT_GE(ticks.back().year + 1900, 2019);
}

TEST_F(GraphTest, DateAxesStepByTheirSpan) {
    ASSERT_EQ(BGR_SetValueDataType(graph, 4), 0);
    BGRAxis* axis = graph->valueAxis;
    // The span picks both the unit and the step: 40 days give steps of 7 in unit 3, 200 days steps
    // of 1 in unit 2, 300 days steps of 2 in unit 2, and 20 years steps of 5 in unit 1. A step
    // means nothing without its unit, so both are checked.
    struct Case {
        TFDateTime from, to;
        int32_t unit;
        double step;
    } cases[] = {{day(2020, 1, 1), day(2020, 2, 10), 3, 7},
                 {day(2020, 1, 1), day(2020, 7, 19), 2, 1},
                 {day(2020, 1, 1), day(2020, 10, 27), 2, 2},
                 {day(2000, 1, 1), day(2020, 1, 1), 1, 5}};
    for (const Case& c : cases) {
        BGRDateTimeValue lo(graph->Place(), nullptr, &c.from), hi(graph->Place(), nullptr, &c.to);
        ASSERT_EQ(axis->Scale(&lo, &hi), 0);
        EXPECT_EQ(axis->stepUnit, c.unit) << c.step;
        EXPECT_EQ(axis->majorStep, c.step) << c.unit;
    }
}

// Spans under a day keep their start (09:00 to 09:03 steps 30 seconds, not from
// midnight), and a span of a few microseconds steps at least one unit.
TEST_F(GraphTest, ShortTimeSpansKeepTheirStartAndStepAtLeastOneUnit) {
    ASSERT_EQ(BGR_SetValueDataType(graph, 5), 0);
    BGRAxis* axis = graph->valueAxis;
    // Three minutes in steps of 30 seconds make 6 divisions, and two minutes in steps of 10
    // seconds make 12. Three microseconds divided among several ticks would be less than one unit,
    // so the step stops at 1.
    struct Case {
        TFDateTime lo, hi;
        int32_t unit;
        double step;
    } cases[] = {{timeOfDay(9, 0, 0, 0), timeOfDay(9, 3, 0, 0), 6, 30},
                 {timeOfDay(9, 0, 0, 0), timeOfDay(9, 2, 0, 0), 6, 10},
                 {timeOfDay(9, 0, 0, 0), timeOfDay(9, 0, 0, 3), 7, 1}};
    for (const Case& c : cases) {
        BGRDateTimeValue lo(graph->Place(), nullptr, &c.lo), hi(graph->Place(), nullptr, &c.hi);
        ASSERT_EQ(axis->Scale(&lo, &hi), 0);
        EXPECT_EQ(axis->stepUnit, c.unit);
        EXPECT_EQ(axis->majorStep, c.step);
        TFDateTime start{};
        axis->minValue->GetDateTime(&start);
        // A scale that rounded its start down to the day would give 0 here.
        EXPECT_EQ(start.hour, 9);
        std::vector<double> numbers;
        std::vector<TFDateTime> ticks;
        ASSERT_EQ(axis->TickValues(&numbers, &ticks), 0);
        EXPECT_GE(ticks.size(), 2u);
        // 13 is the two-minute row: 12 steps of 10 seconds and the tick at the start.
        EXPECT_LE(ticks.size(), 13u);
    }
}

TEST_F(GraphTest, ValuesMapToPositions) {
    // Minor lines of a logarithmic decade lie at log10(k) of its length, rounded to the nearest
    // unit: log10(2) is 0.30103, so 301 of 1000, and log10(5) is 0.69897, so 699.
    struct Log {
        int32_t k, position;
    } logs[] = {{1, 0},   {2, 301}, {3, 477}, {4, 602}, {5, 699},
                {6, 778}, {7, 845}, {8, 903}, {9, 954}, {10, 1000}};
    for (const Log& l : logs) EXPECT_EQ(BGRAxis::LogMinorPosition(0, 1000, l.k), l.position) << l.k;
    // The ends may be given in reverse; the position is then measured from 1000 downwards, 1000 -
    // 301.03, which rounds to 699.
    EXPECT_EQ(BGRAxis::LogMinorPosition(1000, 0, 2), 699);
    BGRAxis* axis = graph->valueAxis;
    axis->minimum = 0;
    axis->maximum = 100;
    // A quarter of the range is a quarter of the way: 10 + 100 * 25 / 100 = 35. With the ends
    // swapped it is 110 - 25 = 85.
    EXPECT_EQ(axis->ValueToPosition(10, 110, 25), 35);
    EXPECT_EQ(axis->ValueToPosition(110, 10, 25), 85);
    // A value above the maximum stays at the end of the axis and does not run out of the graph.
    EXPECT_EQ(axis->ValueToPosition(10, 110, 500), 110);
    // A zero span places everything at the start.
    axis->maximum = 0;
    // Minimum and maximum are both 0 here, and dividing by that span must not happen.
    EXPECT_EQ(axis->ValueToPosition(10, 110, 25), 10);
    ASSERT_EQ(BGR_SetValueDataType(graph, 4), 0);
    const TFDateTime d = day(2020, 5, 5);
    BGRDateTimeValue same(graph->Place(), nullptr, &d);
    // The axis gets clones because `same` is a local that ends with this body, before the
    // fixture's graph does. Each end has its own object, so neither is shared.
    axis->minValue = same.Clone();
    axis->maxValue = same.Clone();
    EXPECT_EQ(axis->DateTimeToPosition(10, 110, &same), 10);
}

// The series axis takes only strings, a scatter graph's category axis no strings,
// the value axis no strings and only numbers in pie and stacked graphs; an accepted
// change empties the data of that axis.
TEST_F(GraphTest, AxesRefuseDataTypesTheirGraphCannotShow) {
    struct Case {
        int32_t graphType, axis, type;
    } refusals[] = {{6, 0, 2}, {13, 1, 1}, {6, 2, 1}, {12, 2, 4}, {4, 2, 3}, {9, 2, 5}};
    for (const Case& c : refusals) {
        // A new graph for each row, since the graph type decides what its axes accept. The check
        // below is an EXPECT and not an ASSERT, so the graph is destroyed even after a failure.
        BGRGraph* g = BGR_CreateGraph(nullptr, heap, nullptr, 100, 100);
        BGR_SetGraphType(g, c.graphType);
        EXPECT_EQ(g->Axis(c.axis)->SetDataType(c.type), -1) << c.graphType << " " << c.axis;
        BGR_DestroyGraph(g);
    }
    // Gives the graph one series with items in two categories. It runs again before every change
    // because the change before it has emptied part of the data.
    auto fill = [&] {
        BGR_Reset(graph, 0);
        const int32_t s = BGR_CreateSeries(graph, u"s", 0);
        BGR_SetItem(graph, s, 0, 1, u"a");
        BGR_SetItem(graph, s, 0, 2, u"b");
    };
    // What is left depends on the axis changed. A new type on the value axis removes the items but
    // keeps the series and both categories; on the category axis it removes the categories too,
    // and the items with them. The series stays in every row.
    struct Emptying {
        int32_t axis, type;
        int32_t series, categories, items;
        int32_t roundToUnit;
    } changes[] = {{2, 4, 1, 2, 0, 0}, {1, 2, 1, 0, 0, 8}, {1, 5, 1, 0, 0, 0}};
    for (const Emptying& c : changes) {
        fill();
        ASSERT_EQ(graph->Axis(c.axis)->SetDataType(c.type), 0);
        EXPECT_EQ(BGR_GetSeriesCount(graph), c.series);
        EXPECT_EQ(BGR_GetCategoryCount(graph), c.categories);
        EXPECT_EQ(BGR_GetItemCount(graph, 1), c.items);
        EXPECT_EQ(graph->Axis(c.axis)->roundToUnit, c.roundToUnit);
    }
    // A time axis formats as a time.
    EXPECT_EQ(text(graph->categoryAxis->axisText->Format()), u"[TIME]");
    // The first change already gave the value axis type 4. Setting the same type again answers 1,
    // which differs from an accepted change (0) and from a refusal (-1).
    EXPECT_EQ(graph->valueAxis->SetDataType(4), 1);
}

// Each single-field setter stores what it is given and its getter answers it; axis
// number 3 is refused by every one.
TEST_F(GraphTest, AxisSettersAndGettersAgree) {
    using Set = int32_t (*)(BGRGraph*, int32_t, int32_t);
    using Get = int32_t (*)(BGRGraph*, int32_t);
    struct Field {
        const char* name;
        Set set;
        Get get;
        bool marksChanged;
    } fields[] = {
        {"autoscale", BGR_SetAxisAutoScale, BGR_GetAxisAutoScale, true},
        {"drop lines", BGR_SetAxisDropLines, BGR_GetAxisDropLines, true},
        {"frame", BGR_SetAxisFrame, BGR_GetAxisFrame, true},
        {"major grid", BGR_SetAxisMajorGridLine, BGR_GetAxisMajorGridLine, true},
        {"major tic", BGR_SetAxisMajorTic, BGR_GetAxisMajorTic, true},
        {"minor grid", BGR_SetAxisMinorGridLine, BGR_GetAxisMinorGridLine, true},
        {"minor tic", BGR_SetAxisMinorTic, BGR_GetAxisMinorTic, true},
        {"origin", BGR_SetAxisOriginLine, BGR_GetAxisOriginLine, true},
        {"primary", BGR_SetAxisPrimaryLine, BGR_GetAxisPrimaryLine, true},
        {"scale type", BGR_SetAxisScaleType, BGR_GetAxisScaleType, true},
        {"secondary", BGR_SetAxisSecondaryLine, BGR_GetAxisSecondaryLine, true},
        {"shade back edge", BGR_SetAxisShadeBackEdge, BGR_GetAxisShadeBackEdge, true},
        {"value type", BGR_SetAxisValueType, BGR_GetAxisValueType, true},
    };
    for (const Field& f : fields) {
        for (int32_t axis = 0; axis < 3; ++axis) {
            // A different number for each axis, so a value left by the axis before cannot pass for
            // this one. The setters do no range check: even fields that look like switches take 40
            // and give it back.
            const int32_t value = 40 + axis;
            // Cleared before every call, so the mark seen afterwards comes from this setter alone.
            graph->changed = 0;
            EXPECT_EQ(f.set(graph, axis, value), 0) << f.name;
            EXPECT_EQ(f.get(graph, axis), value) << f.name << " " << axis;
            EXPECT_EQ(graph->changed, f.marksChanged ? 1 : 0) << f.name;
        }
        EXPECT_EQ(f.set(graph, 3, 1), -1) << f.name;
        // A getter has no separate way to report a bad axis number: 0 may be a stored value or an
        // axis that does not exist.
        EXPECT_EQ(f.get(graph, 3), 0) << f.name;
    }
    struct Short {
        const char* name;
        int32_t (*set)(BGRGraph*, int32_t, int16_t);
        // A wrapper, because the getters differ in shape: two return the number, while the one for
        // labels returns a status and writes the number through a pointer.
        std::function<int16_t(int32_t)> get;
        bool marksChanged;
    } shorts[] = {
        {"major divisions", BGR_SetAxisMajorDivs, [&](int32_t a) { return BGR_GetAxisMajorDivs(graph, a); }, true},
        {"minor divisions", BGR_SetAxisMinorDivs, [&](int32_t a) { return BGR_GetAxisMinorDivs(graph, a); }, true},
        {"label every", BGR_SetAxisLabelEveryN,
         [&](int32_t a) {
             // If the call fails, the wrapper answers -99, which cannot be taken for the 12 that
             // was stored.
             int16_t n = -1;
             return BGR_GetAxisLabelEveryN(graph, a, &n) == 0 ? n : int16_t(-99);
         },
         false},
    };
    for (const Short& f : shorts) {
        graph->changed = 0;
        EXPECT_EQ(f.set(graph, 2, 12), 0) << f.name;
        EXPECT_EQ(f.get(2), 12) << f.name;
        // The label interval is the one setter here that leaves the graph unmarked.
        EXPECT_EQ(graph->changed, f.marksChanged ? 1 : 0) << f.name;
        EXPECT_EQ(f.set(graph, 3, 1), -1) << f.name;
    }
    EXPECT_EQ(BGR_GetAxisMajorDivs(graph, 3), 0);
    EXPECT_EQ(BGR_SetAxisRoundTo(graph, 2, 2.5), 0);
    EXPECT_EQ(BGR_GetAxisRoundTo(graph, 2), 2.5);
    EXPECT_EQ(BGR_GetAxisRoundTo(graph, 3), 0.0);
    int32_t unit = -1;
    // Units are checked against the axis's data type: on this numeric axis 3 is refused and 8
    // accepted.
    EXPECT_EQ(BGR_SetAxisRoundToUnit(graph, 2, 3), -1);
    EXPECT_EQ(BGR_SetAxisRoundToUnit(graph, 2, 8), 0);
    EXPECT_EQ(BGR_GetAxisRoundToUnit(graph, 2, &unit), 0);
    EXPECT_EQ(unit, 8);
    EXPECT_EQ(BGR_GetAxisRoundToUnit(graph, 3, &unit), -1);
    int16_t every = 0;
    EXPECT_EQ(BGR_GetAxisLabelEveryN(graph, 3, &every), -1);
    EXPECT_EQ(BGR_SetAxisLabel(graph, 1, u"Month"), 0);
    EXPECT_EQ(text(BGR_GetAxisLabel(graph, 1)), u"Month");
    EXPECT_EQ(BGR_GetAxisLabel(graph, 3), nullptr);
    EXPECT_EQ(BGR_SetAxisLabel(graph, 3, u"x"), -1);
}

TEST_F(GraphTest, AxisRangesAreCheckedByDataType) {
    const double hundred = 100, ten = 10, five = 5, twenty = 20, thirty = 30;
    // The minimum has to lie strictly below the maximum, and the maximum is 100 here, so 100
    // itself is refused and the old minimum of 0 stays.
    EXPECT_EQ(BGR_SetAxisMinVal(graph, 2, &hundred), -1);
    EXPECT_EQ(BGR_GetAxisMinVal(graph, 2), 0);
    EXPECT_EQ(BGR_SetAxisMinVal(graph, 2, &ten), 0);
    // Checked against the minimum of 10 just set, not the original one.
    EXPECT_EQ(BGR_SetAxisMaxVal(graph, 2, &five), -1);
    EXPECT_EQ(BGR_GetAxisMaxVal(graph, 2), 100);
    EXPECT_EQ(BGR_SetAxisMinMaxVal(graph, 2, &thirty, &twenty), -1);
    EXPECT_EQ(BGR_SetAxisMinMaxVal(graph, 2, &twenty, &thirty), 0);
    EXPECT_EQ(BGR_GetAxisMinVal(graph, 2), 20);
    EXPECT_EQ(BGR_GetAxisMaxVal(graph, 2), 30);
    BGRChar buffer[32];
    EXPECT_EQ(text(BGR_GetAxisMaxValString(graph, 2, buffer, 32)), u"30");
    EXPECT_EQ(BGR_GetAxisMaxValString(graph, 0, buffer, 32), nullptr);
    // A failed call also empties the buffer, which still held "30", so a caller who ignores the
    // null pointer does not print an old value.
    EXPECT_EQ(buffer[0], 0);
    // The text form tells its failures apart: -2 for a text that is not a number and -3 for a
    // range in the wrong order.
    EXPECT_EQ(BGR_SetAxisMinMaxValString(graph, 2, u"1", u"x"), -2);
    EXPECT_EQ(BGR_SetAxisMinMaxValString(graph, 2, u"2", u"1"), -3);
    EXPECT_EQ(BGR_SetAxisMinMaxValString(graph, 2, u"1", u"2"), 0);

    // A date axis takes no numbers, and dates in order.
    ASSERT_EQ(BGR_SetValueDataType(graph, 4), 0);
    // The wrong kind of value for the axis answers 1, whereas a value out of range answers -1.
    EXPECT_EQ(BGR_SetAxisMinVal(graph, 2, &ten), 1);
    const TFDateTime from = day(2020, 1, 1), to = day(2020, 3, 1);
    // The exported `BGRDateTime` is read as a `TFDateTime`, so the two must keep the same layout.
    const auto* lo = reinterpret_cast<const BGRDateTime*>(&from);
    const auto* hi = reinterpret_cast<const BGRDateTime*>(&to);
    EXPECT_EQ(BGR_SetAxisMinMaxValDateTime(graph, 2, hi, lo), -3);
    EXPECT_EQ(BGR_SetAxisMinMaxValDateTime(graph, 2, lo, hi), 0);
    // Equal to the maximum just set, and refused as it is for numbers.
    EXPECT_EQ(BGR_SetAxisMinValDateTime(graph, 2, hi), -1);
    BGRDateTime read{};
    EXPECT_EQ(BGR_GetAxisMaxValDateTime(graph, 2, &read), 0);
    EXPECT_EQ(std::memcmp(&read, hi, sizeof read), 0);
    EXPECT_EQ(BGR_GetAxisMinValDateTime(graph, 1, &read), -1);
    // Only that there is a text is checked, as its form depends on the axis's format.
    EXPECT_NE(text(BGR_GetAxisMinValString(graph, 2, buffer, 32)), u"");
}

// The whole record written into an axis reads back as it was written.
TEST_F(GraphTest, AxisValuesReadBackAsWritten) {
    // Filled from the axis first, so the fields not set below hold values the axis itself gave,
    // and their strings are usable.
    BGRAxisValues written{};
    ASSERT_EQ(BGR_GetAxisValues(graph, 2, &written), 0);
    written.label = u"Sales";
    written.autoscale = 0;
    written.minimum = -5;
    written.maximum = 45;
    written.roundTo = 2.5;
    written.majorDivisions = 4;
    written.minorDivisions = 2;
    written.valueType = 1;
    written.scaleType = 1;
    written.frame = 2;
    written.primaryLine = 1;
    written.secondaryLine = 3;
    written.majorGridLine = 0;
    written.minorGridLine = 4;
    written.dropLines = 1;
    written.originLine = 2;
    written.majorTic = 3;
    written.minorTic = 1;
    written.shadeBackEdge = 1;
    written.labelEveryN = 2;
    // A height reads back only from a text that does not size itself.
    written.text.autosize = 0;
    written.text.font.lfHeight = 13;
    written.labelText.font.lfWeight = 700;
    written.labelText.colour = 0x123456;
    graph->changed = 0;
    ASSERT_EQ(BGR_SetAxisValues(graph, 2, &written), 0);
    EXPECT_EQ(graph->changed, 1);
    BGRAxisValues read{};
    ASSERT_EQ(BGR_GetAxisValues(graph, 2, &read), 0);
    EXPECT_EQ(text(read.label), u"Sales");
    EXPECT_EQ(text(read.text.format), text(written.text.format));
    // The strings in the two records may be at different addresses although they read the same.
    // The pointers are made equal so that the byte comparison below checks all the remaining
    // fields at once, including any added later.
    read.label = written.label;
    read.text.format = written.text.format;
    read.text.expression = written.text.expression;
    read.labelText.format = written.labelText.format;
    read.labelText.expression = written.labelText.expression;
    EXPECT_EQ(std::memcmp(&read, &written, sizeof read), 0);
    EXPECT_EQ(BGR_GetAxisValues(graph, 3, &read), -1);
    EXPECT_EQ(BGR_SetAxisValues(graph, 3, &written), -1);
}

}  // namespace
