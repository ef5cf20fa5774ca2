// The data( block: stored rows in the memory form of each column type.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/regional.h"
#include "host/shr/settings.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "tabulaform.h"

namespace {

// Compiles one table text with a data( block behind it and inspects the rows stored in
// definitionRows. The table text fixes the column numbers, and items is indexed from 1: s, n, b,
// l, d, t and the computed c. A full row lists five values, since b and c take none. The tests
// cover the conversion for each type, independence from the regional settings, and refused input.
const std::u16string kTable =
    u"release 11;\r\ntable(column=(type=char(8) name=s dbname=\"s\") column=(type=number name=n dbname=\"n\")"
    u" column=(type=blob name=b dbname=\"b\") column=(type=long name=l dbname=\"l\")"
    u" column=(type=decimal(2) name=d dbname=\"d\") column=(type=date name=t dbname=\"t\")"
    u" column=(compute=\"n * 2\" name=c))\r\n";

template <typename T>
T valueAt(const TFTableBlock* table, uint32_t row, uint16_t column) {
    // The item must not be null, as memcpy reads from it; T must be the memory type of the column,
    // for example int32_t for a long.
    T value{};
    std::memcpy(&value, table->definitionRows[row].items[column], sizeof value);
    return value;
}

TEST(DataBlock, RowsKeepTheirValuesByColumnType) {
    // Fifteen values make three rows of five. The commas are optional, as the third row shows, and
    // a blank may stand between a minus sign and its digits.
    std::u16string text = kTable +
        u"data(\"one\", 1.5, -5, 12.25D, 2024-01-31, null, - 2.5, 4294967, 0.10, null \"~\"q\" 3 2 1 1999-12-31)\r\n";
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(text.c_str(), error, nullptr, 0);
    ASSERT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
    const TFTableBlock* t = record->table;
    ASSERT_EQ(t->definitionRowCount, 3u);
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(t->definitionRows[0].items[1])), u"one");
    EXPECT_EQ(valueAt<double>(t, 0, 2), 1.5);
    EXPECT_EQ(t->definitionRows[0].items[3], nullptr) << "binary columns take no data";
    EXPECT_EQ(valueAt<int32_t>(t, 0, 4), -5);
    TFDecimal d = valueAt<TFDecimal>(t, 0, 5);
    EXPECT_EQ(zvshrDecimalToDouble(&d), 12.25);
    TFDateTime date = valueAt<TFDateTime>(t, 0, 6);
    // The year counts from 1900 and the month from 0, so 2024-01-31 is held as 124, 0, 31.
    EXPECT_EQ(date.year, 124);
    EXPECT_EQ(date.month, 0);
    EXPECT_EQ(date.day, 31);
    EXPECT_EQ(t->definitionRows[0].items[7], nullptr) << "computed columns take no data";

    EXPECT_EQ(t->definitionRows[1].items[1], nullptr);
    EXPECT_EQ(valueAt<double>(t, 1, 2), -2.5);
    EXPECT_EQ(valueAt<int32_t>(t, 1, 4), 4294967);
    EXPECT_EQ(t->definitionRows[1].items[6], nullptr);

    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(t->definitionRows[2].items[1])), u"\"q");
    EXPECT_EQ(valueAt<double>(t, 2, 2), 3.0);
    tfFree(record);
}

TEST(DataBlock, NumbersIgnoreTheRegionalDecimalSeparator) {
    zvshrSetProfileString(u"intl", u"sDecimal", u",");
    zvshrReloadRegionalSettings();
    ASSERT_EQ(zvshrRegionalSettings()->decimalChar(), u',');
    std::u16string text = kTable + u"data(\"x\", 1.5, - 5, 2.25, null)";
    TFReportRecord* record = tfCompile(text.c_str(), nullptr, nullptr, 0);
    // Reset before the ASSERT on the record: a failing ASSERT leaves the function at once, and the
    // decimal comma would carry over into later tests.
    zvshrSetProfileString(u"intl", u"sDecimal", nullptr);
    zvshrReloadRegionalSettings();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(valueAt<double>(record->table, 0, 2), 1.5);
    EXPECT_EQ(valueAt<int32_t>(record->table, 0, 4), -5);
    TFDecimal d = valueAt<TFDecimal>(record->table, 0, 5);
    EXPECT_EQ(zvshrDecimalToDouble(&d), 2.25);
    EXPECT_EQ(record->table->definitionRows[0].items[6], nullptr);
    tfFree(record);
}

TEST(DataBlock, RefusesWhatIsNoValue) {
    // One value is wrong in each block: a word for a number, a plus sign apart from its digits, a
    // long beyond 32 bits, a word for a date, and a day that February does not have.
    const char16_t* blocks[] = {
        u"data(\"a\", 1, abc)",
        u"data(\"a\", + 1)",
        u"data(\"a\", 1, 99999999999)",
        u"data(\"a\", 1, 1, 1, notadate)",
        u"data(\"a\", 1, 1, 1, 2024-02-30)",
    };
    for (const char16_t* block : blocks) {
        std::u16string text = kTable + block;
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        EXPECT_EQ(tfCompile(text.c_str(), error, nullptr, 0), nullptr) << zvshrUtf16ToUtf8(block);
    }
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    EXPECT_EQ(tfCompile(u"release 11;\r\ndata(1)\r\ntable()", error, nullptr, 0), nullptr) << "data needs the table first";
}

} // namespace
