// Text-to-value conversion: form checks and ranges by type, unchanged values, and the
// random-number generator it leaves alone.
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/shr/datetime.h"
#include "rows/item_access.h"
#include "rows/text_to_value.h"
#include "rows_fixture.h"

namespace {

// Columns: 1 char(5), 2 long, 3 ulong, 4 real, 5 number, 6 date, 7 decimal(2).
const char16_t* kTable =
    u"table(column=(type=char(5) name=c dbname=\"t.c\")\r\n"
    u" column=(type=long name=l dbname=\"t.l\")\r\n"
    u" column=(type=ulong name=u dbname=\"t.u\")\r\n"
    u" column=(type=real name=r dbname=\"t.r\")\r\n"
    u" column=(type=number name=n dbname=\"t.n\")\r\n"
    u" column=(type=date name=d dbname=\"t.d\")\r\n"
    u" column=(type=decimal(2) name=dec dbname=\"t.dec\"))";

// Two answers are kept because a missing value has two meanings: false with accepted 0 is a
// refused text, false with accepted 1 is an accepted text that leaves nothing to store.
struct Outcome {
    bool value;
    int accepted;
};

// The flag starts at -1, which is neither answer, so a conversion that never writes it fails the
// comparisons with 0 and 1. Only the null test of the value is kept, as the value itself is freed
// here.
Outcome convert(RowsReport& r, uint32_t column, const char16_t* text, int form = TF_NUMBER_FORM_PLAIN) {
    int accepted = -1;
    void* v = tfTextToItemValue(r.get(), heapText(r.get(), text), 0, column, nullptr, &accepted, form, 0, 0);
    Outcome o{v != nullptr, accepted};
    zvshrPoolFree(r.get()->heap, v);
    return o;
}

TEST(TextToValue, ChecksFormAndRangeByType) {
    RowsReport r(kTable);
    r.primary()->InsertRowAt(0, 1, nullptr);
    struct Case { uint32_t column; const char16_t* text; bool accepted; };
    // Most pairs straddle a limit: 2147483647 is the largest signed 32-bit value and 4294967295
    // the largest unsigned one, so one more is refused. 1e39 is beyond a 4-byte float, which ends
    // near 3.4028e38. A comma passes as a thousands separator (1,234.5) but not as a decimal sign
    // (1,5).
    const Case cases[] = {
        {1, u"abcde", true},        {1, u"abcdef", false},
        {2, u"2147483647", true},   {2, u"2147483648", false},  {2, u"-2147483648", true}, {2, u"x", false},
        {3, u"4294967295", true},   {3, u"4294967296", false},  {3, u"-1", false},
        {4, u"3.4e38", true},       {4, u"1e39", false},
        {5, u"1.5", true},          {5, u"1,5", false},         {5, u"1,234.5", true},
        {6, u"2024-02-29", true},   {6, u"2023-02-29", false},  {6, u"someday", false},
        {7, u"12.345", true},       {7, u"twelve", false},
    };
    for (const Case& c : cases) {
        Outcome o = convert(r, c.column, c.text);
        EXPECT_EQ(o.accepted, c.accepted ? 1 : 0) << c.column << " " << zvshrUtf16ToUtf8(c.text);
        EXPECT_EQ(o.value, c.accepted) << c.column << " " << zvshrUtf16ToUtf8(c.text);
    }
}

TEST(TextToValue, AnswersNoneForTheCurrentValue) {
    RowsReport r(kTable);
    r.primary()->InsertRowAt(0, 1, heapText(r.get(), u"same"));
    TFDateTime d{};
    zvshrParseDateTime(&d, u"2024-01-02 10:00:00", 1);
    r.primary()->InsertRowAt(0, 6, heapValue(r.get(), d));
    Outcome text = convert(r, 1, u"same");
    EXPECT_FALSE(text.value);
    EXPECT_EQ(text.accepted, 1);
    Outcome date = convert(r, 6, u"2024-01-02");   // the time of the stored record does not count
    EXPECT_FALSE(date.value);
    EXPECT_EQ(date.accepted, 1);
    EXPECT_TRUE(convert(r, 1, u"other").value);
    // A null text is accepted with a null answer although the column holds "same", so a null
    // answer does not prove that the text equals the stored value.
    int accepted = -1;
    EXPECT_EQ(tfTextToItemValue(r.get(), nullptr, 0, 1, nullptr, &accepted, 1, 0, 0), nullptr);
    EXPECT_EQ(accepted, 1);
}

TEST(TextToValue, LeavesTheRandomGeneratorAlone) {
    RowsReport r(kTable);
    r.primary()->InsertRowAt(0, 1, nullptr);
    std::srand(42);
    int first = std::rand();
    // Seeding again with 42 makes the next draw equal to first, unless the conversion draws or
    // reseeds in between.
    std::srand(42);
    convert(r, 5, u"1.5");
    EXPECT_EQ(std::rand(), first);
}

}  // namespace
