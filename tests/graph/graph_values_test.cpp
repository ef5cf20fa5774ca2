// The value objects of graph data: formatting without a display format, parsing with
// type hints, comparison across classes, calendar steps and values made from host
// values.
#include <string>

#include "tests/graph/graph_fixture.h"
#include "graph/engine/text_object.h"
#include "host/shr/decimal.h"

using namespace graphtest;

namespace {

// Takes the year in full and the month from 1, while the record holds years since 1900 and months
// from 0: a January date reads back as month 0. Days count from 1 in both.
TFDateTime at(int year, int month, int day, int hour, int minute) {
    TFDateTime d{};
    zvshrDateTimeMake(&d, year, month, day, hour, minute, 0, 0);
    return d;
}

// A number without a display format is its value + 0.5 truncated, written whole also
// beyond 32 bits.
TEST_F(GraphTest, ANumberWithoutFormatIsWrittenWhole) {
    // Truncation goes towards zero after adding 0.5, so negative halves round up: -2.5 + 0.5 = -2,
    // and -3e9 becomes -2999999999.5, written as -2999999999. At 1e20 the text switches to an
    // exponent.
    struct Case {
        double value;
        const char16_t* text;
    } cases[] = {{2.5, u"3"},          {-2.5, u"-2"},          {3e9, u"3000000000"},
                 {7e12, u"7000000000000"}, {-3e9, u"-2999999999"}, {1e20, u"1e+20"}};
    for (const Case& c : cases) {
        BGRNumberValue value(graph->Place(), nullptr, c.value);
        EXPECT_EQ(formatted(&value), c.text) << c.value;
    }
}

// A formatted text is taken whole, however long, for drawing and measuring alike.
TEST_F(GraphTest, FormattedTextsAreTakenWhole) {
    const std::u16string longLabel(5000, u'x');
    BGRStringValue value(graph->Place(), nullptr, longLabel.c_str());
    EXPECT_EQ(formatted(&value).size(), 5000u);
    // String values built on the stack are ended with Destroy(0); those that FromText and
    // FromHostValue hand out go to bgrDestroy instead.
    value.Destroy(0);
}

TEST_F(GraphTest, TextsParseByTheirHint) {
    // Hint 0 lets the text decide, so 1995 becomes a number, while hint 1 keeps the same text a
    // string. Under hints 2 and 4 a text that doesn't parse, such as abc, is refused with -1 and
    // does not fall back to a string.
    struct Case {
        const char16_t* source;
        int32_t hint;
        int32_t answer, type;
    } cases[] = {
        {u"09:30", 0, 0, kBGRTime},      {u"1995", 0, 0, kBGRNumber}, {u"abc", 0, 0, kBGRString},
        {u"abc", 2, -1, 0},              {u"12.5", 2, 0, kBGRNumber}, {u"1995", 1, 0, kBGRString},
        {u"abc", 4, -1, 0},              {u"", 0, 0, kBGRString},
        {u"1995-03-04", 0, 0, kBGRDate}, {u"2020-01-05 09:30", 0, 0, kBGRDateTime},
        {u"2020-01-05 09:30", 5, 0, kBGRDateTime},
    };
    for (const Case& c : cases) {
        BGRValue* made = nullptr;
        EXPECT_EQ(BGRValue::FromText(*graph, graph->defaultText, c.source, &made, c.hint), c.answer)
            << show(c.source) << " " << c.hint;
        if (made) {
            EXPECT_EQ(made->Type(), c.type) << show(c.source);
        }
        // Runs for refused texts too, so bgrDestroy has to accept a null pointer.
        bgrDestroy(made);
    }
    // A time of day formats as a time: its text's "[General]" became "[TIME]".
    BGRValue* time = nullptr;
    ASSERT_EQ(BGRValue::FromText(*graph, graph->defaultText, u"09:30", &time, 0), 0);
    EXPECT_EQ(text(time->Text()->Format()), u"[TIME]");
    // The default text passed in keeps its format, so the change to "[TIME]" was made on a text
    // belonging to the value.
    EXPECT_EQ(text(graph->defaultText->Format()), u"[General]");
    bgrDestroy(time);
    // A text with a date and a time keeps both.
    BGRDateTimeValue stamp(graph->Place(), nullptr, nullptr);
    ASSERT_EQ(stamp.SetText(u"2020-01-05 09:30"), 0);
    EXPECT_EQ(stamp.Type(), kBGRDateTime);
    EXPECT_EQ(stamp.Record().year + 1900, 2020);
    EXPECT_EQ(stamp.Record().day, 5);
    EXPECT_EQ(stamp.Record().hour, 9);
    EXPECT_EQ(stamp.Record().minute, 30);
    // A refused text still overwrites the record, which becomes the null date, while the type
    // stays as it was. The number below behaves differently and keeps its 4 through every refusal.
    EXPECT_EQ(stamp.SetText(u"no date"), -1);
    EXPECT_EQ(stamp.Type(), kBGRDateTime);
    EXPECT_TRUE(tfDateIsNull(stamp.Record()));
    BGRNumberValue number(graph->Place(), nullptr, 4);
    // Trailing characters answer -2, a value beyond the range of a double -3, and an empty text
    // -1.
    EXPECT_EQ(number.SetText(u"12 apples"), -2);
    EXPECT_EQ(number.SetText(u"1e999"), -3);
    EXPECT_EQ(number.SetText(u""), -1);
    double kept = 0;
    number.GetDouble(&kept);
    EXPECT_EQ(kept, 4);
}

TEST_F(GraphTest, ValuesCompareOnlyWithinTheirClass) {
    BGRNumberValue one(graph->Place(), nullptr, 1);
    BGRStringValue digit(graph->Place(), nullptr, u"1");
    // Both directions answer -1, so across classes the result says only that the values differ and
    // gives no order to sort by.
    EXPECT_EQ(one.Compare(&digit), -1);
    EXPECT_EQ(digit.Compare(&one), -1);
    TFDateTime day = at(2020, 3, 4, 0, 0), dayAndTime = at(2020, 3, 4, 9, 30);
    // The null hour marks a record without a time of day, which makes the first value a date and
    // not a date with time.
    day.hour = TF_TIME_NULL_HOUR;
    BGRDateTimeValue date(graph->Place(), nullptr, &day), stamp(graph->Place(), nullptr, &dayAndTime);
    EXPECT_EQ(date.Type(), kBGRDate);
    EXPECT_EQ(stamp.Type(), kBGRDateTime);
    // When one side has no time, only the day counts: 4 March equals 4 March 09:30, in both
    // directions.
    EXPECT_EQ(date.Compare(&stamp), 0);
    EXPECT_EQ(stamp.Compare(&date), 0);
    BGRStringValue absent(graph->Place(), nullptr, nullptr), empty(graph->Place(), nullptr, u"");
    // A null string is distinct from an empty one and sorts before it.
    EXPECT_EQ(absent.Compare(&empty), -1);
    EXPECT_EQ(empty.Compare(&absent), 1);
    digit.Destroy(0);
    absent.Destroy(0);
    empty.Destroy(0);
}

// Stepping 23:00 by two hours: with a date it is 01:00 of the next day; a time alone
// counts on to hour 25, and past 128 hours the step is refused.
TEST_F(GraphTest, CalendarStepsCarryIntoTheNextUnit) {
    // 23 + 2 = 25 carries one day and leaves hour 1, and from 31 December that day carries on
    // through the month into the year.
    TFDateTime evening = at(2020, 12, 31, 23, 0);
    BGRDateTimeValue dated(graph->Place(), nullptr, &evening);
    ASSERT_EQ(dated.AddHours(2), 0);
    EXPECT_EQ(dated.Record().year + 1900, 2021);
    EXPECT_EQ(dated.Record().month, 0);
    EXPECT_EQ(dated.Record().day, 1);
    EXPECT_EQ(dated.Record().hour, 1);
    TFDateTime alone = evening;
    // The null year leaves a time without a date, so there is no day to carry into and the hour
    // runs on to 25. Adding 200 more would make 225, past the limit.
    alone.year = TF_DATE_NULL_YEAR;
    BGRDateTimeValue time(graph->Place(), nullptr, &alone);
    ASSERT_EQ(time.AddHours(2), 0);
    EXPECT_EQ(time.Record().hour, 25);
    EXPECT_EQ(time.AddHours(200), -1);
    // The record holds 30 November, month 10 counted from 0. Fourteen months on is 24, which is
    // two years and month 0: January 2022.
    TFDateTime january = at(2020, 11, 30, 0, 0);
    BGRDateTimeValue months(graph->Place(), nullptr, &january);
    months.AddMonths(14);
    EXPECT_EQ(months.Record().year + 1900, 2022);
    EXPECT_EQ(months.Record().month, 0);
    BGRDateTimeValue micro(graph->Place(), nullptr, &january);
    // 2500000 microseconds split into 2 whole seconds and a rest of 500000.
    micro.AddMicroseconds(2500000);
    EXPECT_EQ(micro.Record().second, 2);
    EXPECT_EQ(micro.Record().microseconds, 500000u);
}

// Host values of every type: numbers from the integer, real, double and decimal
// types, texts, the three date-time types; the null bit wins over every type.
TEST_F(GraphTest, HostValuesMakeValuesOfTheirTypes) {
    const double number = 2.75;
    TFDecimal decimal{};
    zvshrDecimalFromText(&decimal, u"12.5");
    const float real = 1.5f;
    uint32_t realBits = 0;
    // A real travels as its bits inside the host value itself, so they are copied unchanged; a
    // cast would convert 1.5 to an integer. Doubles, decimals, texts and date-times are passed by
    // pointer.
    __builtin_memcpy(&realBits, &real, sizeof realBits);
    TFDateTime stamp = at(2021, 6, 7, 8, 9);
    const char16_t* word = u"word";
    // Each host value holds the data or its address, the null bit, the type code and a zero. The
    // type decides how the bits are read: 0xFFFF is -1 as int16 and 65535 as uint16. One stamp
    // serves types 12, 13 and 14, giving a date, a time or both. A missing pointer has its own
    // answer for each type, and unsupported types share -14.
    struct Case {
        const char* what;
        BGRHostValue host;
        int32_t answer, type;
        double value;
    } cases[] = {
        {"int16", {0xFFFF, 0, 1, 0}, 0, kBGRNumber, -1},
        {"long", {intptr_t(uint32_t(-7)), 0, 2, 0}, 0, kBGRNumber, -7},
        {"real", {intptr_t(realBits), 0, 3, 0}, 0, kBGRNumber, 1.5},
        {"double", {reinterpret_cast<intptr_t>(&number), 0, 4, 0}, 0, kBGRNumber, 2.75},
        {"decimal", {reinterpret_cast<intptr_t>(&decimal), 0, 5, 0}, 0, kBGRNumber, 12.5},
        {"uint16", {0xFFFF, 0, 9, 0}, 0, kBGRNumber, 65535},
        {"ulong", {intptr_t(0xFFFFFFFFu), 0, 10, 0}, 0, kBGRNumber, 4294967295.0},
        {"text", {reinterpret_cast<intptr_t>(word), 0, 6, 0}, 0, kBGRString, 0},
        {"date", {reinterpret_cast<intptr_t>(&stamp), 0, 12, 0}, 0, kBGRDate, 0},
        {"time", {reinterpret_cast<intptr_t>(&stamp), 0, 13, 0}, 0, kBGRTime, 0},
        {"datetime", {reinterpret_cast<intptr_t>(&stamp), 0, 14, 0}, 0, kBGRDateTime, 0},
        {"no double", {0, 0, 4, 0}, -5, 0, 0},
        {"no decimal", {0, 0, 5, 0}, -15, 0, 0},
        {"no text", {0, 0, 6, 0}, -7, 0, 0},
        {"no date", {0, 0, 12, 0}, -9, 0, 0},
        {"no time", {0, 0, 13, 0}, -10, 0, 0},
        {"no datetime", {0, 0, 14, 0}, -11, 0, 0},
        {"boolean", {1, 0, 7, 0}, -14, 0, 0},
        {"type 15", {1, 0, 15, 0}, -14, 0, 0},
        {"type 0", {1, 0, 0, 0}, -14, 0, 0},
        {"null double", {reinterpret_cast<intptr_t>(&number), 1, 4, 0}, -4, 0, 0},
        {"null of type 15", {0, 1, 15, 0}, -4, 0, 0},
    };
    for (const Case& c : cases) {
        BGRValue* made = nullptr;
        EXPECT_EQ(BGRValue::FromHostValue(graph, nullptr, &c.host, &made), c.answer) << c.what;
        // Refused rows end here, having made nothing to inspect or destroy.
        if (!made) continue;
        EXPECT_EQ(made->Type(), c.type) << c.what;
        double v = 0;
        if (c.type == kBGRNumber) {
            made->GetDouble(&v);
            EXPECT_EQ(v, c.value) << c.what;
        }
        bgrDestroy(made);
    }
    BGRValue* made = nullptr;
    // Each call leaves out one required argument, and each has its own answer. The null second
    // argument is accepted throughout, as the rows above show.
    EXPECT_EQ(BGRValue::FromHostValue(nullptr, nullptr, &cases[0].host, &made), -1);
    EXPECT_EQ(BGRValue::FromHostValue(graph, nullptr, nullptr, &made), -2);
    EXPECT_EQ(BGRValue::FromHostValue(graph, nullptr, &cases[0].host, nullptr), -3);
}

}  // namespace
