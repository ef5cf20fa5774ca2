// Loading rows from a host data array: conversions by host type and column type,
// and the checks that refuse an array, always made, with the rows stored before a
// failing row kept and the failing row gone.
#include <gtest/gtest.h>

#include "host/shr/datetime.h"
#include "host/shr/wstr.h"
#include "tests/import/import_fixture.h"
#include "tf_save_rows.h"
#include "web/data_array.h"

namespace {

// Hands hand-built host arrays to the loader, then checks both the answer code and the rows that
// ended up in the report, read back as text. Array keeps the cells, host types and row pointers
// together, and each test or case starts from a fresh RowsReport compiled from table text.
// Successive loads into one report add rows after those already there, so the expected lists grow
// in load order. Refused loads are checked for what they leave behind as well as for their code.
const char16_t* const kTable =
    u"table(column=(type=char(5) name=t dbname=\"t\") column=(type=number name=n dbname=\"n\")"
    u" column=(type=date name=d dbname=\"d\") column=(type=long name=l dbname=\"l\")"
    u" column=(type=decimal(2) name=m dbname=\"m\"))\r\n";

// The TFHostDataArray member points into the three vectors, and rows points into the buffers of
// values. The vectors must not change after construction, and a copy's array would still point at
// the original's storage.
struct Array {
    std::vector<std::vector<const void*>> values;
    std::vector<TFHostColumnType> types;
    std::vector<const void* const*> rows;
    TFHostDataArray array{};

    Array(std::vector<uint16_t> hostTypes, std::vector<std::vector<const void*>> cells, int32_t flags = 0)
        : values(std::move(cells)) {
        for (uint16_t t : hostTypes) types.push_back({0, t});
        for (auto& row : values) rows.push_back(row.data());
        // The column count comes from the host types, not from the table, which lets a test
        // declare four or six columns against a table of five.
        array = {int32_t(types.size()), int32_t(rows.size()), rows.data(), types.data(), flags};
    }
};

TEST(DataArray, ValuesAreConvertedByHostTypeAndColumnType) {
    RowsReport r(kTable);
    ASSERT_NE(r.get(), nullptr) << r.error();
    const double n = 2.5;
    TFDateTime d{};
    zvshrDateTimeMake(&d, 2024, 3, 5, 0, 0, 0, 0);
    // Set after the make call, so the host value holds 3 for March and must read back as
    // 2024-03-05.
    d.month = 3;   // the host counts months from 1
    // Host type 1 marks a text cell, converted here for each of the five column types. The first
    // text is longer than char(5) and is still expected back whole.
    const Array texts({1, 1, 1, 1, 1}, {{u"a longer text", u"-1.25", u"2024-03-05", u"42", u"1234.50"}});
    EXPECT_EQ(tfRendererSetDataArray(r.get(), texts.array), 0);
    // Type 2 points to a double and type 4 to a TFDateTime. A null cell pointer stores a null,
    // shown as <null>, whatever its host type says.
    const Array typed({1, 2, 4, 1, 1}, {{nullptr, &n, &d, u"7", nullptr}});
    EXPECT_EQ(tfRendererSetDataArray(r.get(), typed.array), 0);
    EXPECT_EQ(rowTexts(r), (std::vector<std::string>{"a longer text|-1.25|2024-03-05|42|1234.50",
                                                      "<null>|2.5|2024-03-05|7|<null>"}));
}

TEST(DataArray, TheChecksHoldWithOrWithoutTheTopFlag) {
    const struct {
        std::vector<uint16_t> types;
        int32_t flags;
        int32_t answer;
    } cases[] = {
        {{1, 1, 2, 1, 1}, 0, TF_DATA_ARRAY_BAD_TYPE},                    // a double for a date
        {{1, 1, 2, 1, 1}, int32_t(0x80000000u), TF_DATA_ARRAY_BAD_TYPE},
        {{1, 1, 4, 1}, 0, TF_DATA_ARRAY_BAD_COUNT},
        {{1, 1, 4, 1, 1, 1}, 0, TF_DATA_ARRAY_BAD_COUNT},
        {{1, 9, 4, 1, 1}, 0, TF_DATA_ARRAY_BAD_TYPE},                    // no such host type
    };
    // Placed in the date column, where host type 2 does not fit. The other cells after the first
    // stay null, so host type 9 is refused even with no value to convert.
    const double n = 1;
    for (const auto& c : cases) {
        RowsReport r(kTable);
        std::vector<const void*> row(c.types.size(), nullptr);
        row[0] = u"x";
        if (c.types.size() > 2) row[2] = &n;
        const Array a(c.types, {row}, c.flags);
        EXPECT_EQ(tfRendererSetDataArray(r.get(), a.array), c.answer);
        EXPECT_EQ(r.primary()->rowCount(), 0u);
    }
}

TEST(DataArray, AnUnreadableDateKeepsTheRowsBeforeIt) {
    RowsReport r(kTable);
    // The second row's name and number are readable and its date is not, yet nothing of that row
    // may remain.
    const Array a({1, 1, 1, 1, 1}, {{u"one", u"1", u"2024-01-02", u"1", u"1"}, {u"two", u"2", u"abc", u"2", u"2"}});
    EXPECT_EQ(tfRendererSetDataArray(r.get(), a.array), TF_DATA_ARRAY_BAD_DATE);
    EXPECT_EQ(rowTexts(r), (std::vector<std::string>{"one|1|2024-01-02|1|1.00"}));
    // The export takes only an array with the flag bits 0xC1.
    const Array more({1, 1, 1, 1, 1}, {{u"three", u"3", u"2024-01-03", u"3", u"3"}});
    // The answer is 0 whether or not the array is taken, so the row count is what tells them
    // apart: it stays 1 here and becomes 2 below.
    EXPECT_EQ(tfSetDataArray(r.get(), &more.array), 0);
    EXPECT_EQ(r.primary()->rowCount(), 1u);
    Array taken({1, 1, 1, 1, 1}, {{u"three", u"3", u"2024-01-03", u"3", u"3"}}, 0xC1);
    EXPECT_EQ(tfSetDataArray(r.get(), &taken.array), 0);
    EXPECT_EQ(r.primary()->rowCount(), 2u);
}

// Texts for integer columns go through the one checked conversion: truncated toward
// zero, refused beyond the column's range (1e20 and -1 were wrapped into a ulong).
TEST(DataArray, IntegerColumnsRefuseNumbersBeyondTheirRange) {
    const char16_t* const table =
        u"table(column=(type=long name=l dbname=\"l\") column=(type=ulong name=u dbname=\"u\"))\r\n";
    // The fraction is dropped before the range is judged: -2147483648.9 becomes the lowest long
    // and -0.5 becomes 0, while -1 is refused for the ulong.
    const struct {
        const char16_t* l;
        const char16_t* u;
        int32_t answer;
        const char* stored;
    } cases[] = {
        {u"-2147483648.9", u"4294967295.5", 0, "-2147483648|4294967295"},
        {u"12.7", u"-0.5", 0, "12|0"},
        {u"1", u"1e20", TF_DATA_ARRAY_BAD_TYPE, nullptr},
        {u"1", u"-1", TF_DATA_ARRAY_BAD_TYPE, nullptr},
        {u"2147483648", u"1", TF_DATA_ARRAY_BAD_TYPE, nullptr},
        {u"-1e20", u"1", TF_DATA_ARRAY_BAD_TYPE, nullptr},
    };
    for (const auto& c : cases) {
        RowsReport r(table);
        ASSERT_NE(r.get(), nullptr) << r.error();
        const Array a({1, 1}, {{c.l, c.u}});
        EXPECT_EQ(tfRendererSetDataArray(r.get(), a.array), c.answer) << zvshrUtf16ToUtf8(c.u);
        // A refused row leaves an empty list, even where its other cell was a valid 1.
        EXPECT_EQ(rowTexts(r), c.stored ? std::vector<std::string>{c.stored} : std::vector<std::string>{});
    }
}

}  // namespace
