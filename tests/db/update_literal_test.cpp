/*
 * The literals an update writes for each column type, on both back ends: numbers in
 * the shortest text that reads back to the same value, decimals from their digits,
 * unsigned longs unsigned, dates in the database's own syntax.
 */
#include "rows/report_items.h"
#include "rows/row_operations.h"
#include "update/update_context.h"
#include "update/update_statement.h"
#include "update_fixture.h"

namespace {

// The fixture is empty: the test makes its own record and connection and cleans up the back end
// itself at its end.
template <typename B>
class UpdateLiteralTest : public ::testing::Test {};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
TYPED_TEST_SUITE(UpdateLiteralTest, Backends);

TYPED_TEST(UpdateLiteralTest, EachTypeIsWrittenSoThatItReadsBack) {
    ZV_REQUIRE_BACKEND(TypeParam);
    const bool pg = TypeParam::postgres;
    // Entry c - 1 belongs to column c of the definition below, so a new case needs a column at the
    // same place and a higher loop bound. Where pgLiteral is null, both back ends expect literal.
    struct Case {
        const char16_t* text;
        const char* literal;
        const char* pgLiteral;   // where PostgreSQL's syntax differs
    } cases[] = {
        {u"it's", "'it''s'", nullptr},
        {u"0.1", "0.1", nullptr},
        {u"123456789.125", "123456789.125", nullptr},
        {u"12.30", "12.30", nullptr},
        {u"2024-03-01", "'2024-03-01'", "DATE '2024-03-01'"},
        {u"13:45:10", "'13:45:10'", "TIME '13:45:10'"},
        {u"2024-03-01 13:45:10", "'2024-03-01 13:45:10'", "TIMESTAMP '2024-03-01 13:45:10'"},
        {u"0.1", "0.10000000149011612", nullptr},   // a real holds the float nearest 0.1
        {u"4294967295", "4294967295", nullptr},
        {u"-2147483648", "-2147483648", nullptr},
    };
    // The test creates no table t and does not run the retrieve: the definition only gives the
    // columns their types, and the one row comes from tfInsertRow.
    const std::u16string definition =
        u"release 11;\r\ndetail(height=20)\r\ntable("
        u"column=(type=char(10) name=c dbname=\"t.c\" update=yes) "
        u"column=(type=number name=n dbname=\"t.n\" update=yes) "
        u"column=(type=number name=big dbname=\"t.big\" update=yes) "
        u"column=(type=decimal(2) name=d dbname=\"t.d\" update=yes) "
        u"column=(type=date name=dt dbname=\"t.dt\" update=yes) "
        u"column=(type=time name=tm dbname=\"t.tm\" update=yes) "
        u"column=(type=datetime name=dtm dbname=\"t.dtm\" update=yes) "
        u"column=(type=real name=r dbname=\"t.r\" update=yes) "
        u"column=(type=ulong name=u dbname=\"t.u\" update=yes) "
        u"column=(type=long name=l dbname=\"t.l\" key=yes update=yes) "
        u"retrieve=\"SELECT c FROM t\" update=\"t\")";
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(definition.c_str(), error, nullptr, 0);
    ASSERT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
    ASSERT_GT(tfInsertRow(record, 0, 0, 0), 0);

    std::string spec = TypeParam::spec();
    if (pg) spec += " bind=no";
    ZVDbiTransaction* t = nullptr;
    if (pg) {
        t = zvtConnect(spec);
    } else {
        // The settings array keeps a pointer into path, so path must live as long as the array is
        // in use.
        const std::u16string path = zvshrUtf8ToUtf16(spec.substr(7));
        const char16_t* settings[8] = {u"SQLite", path.c_str(), u"", u"", u"", u"", u"", u"bind=no"};
        t = zvshrDbiCreateTransaction(nullptr, settings);
        zvshrDbiConnect(t);
    }
    UpdateTestSite site;
    site.host = t;
    TFUpdateContext ctx;
    ctx.record = record;
    ctx.table = record->table;
    ctx.site = &site;
    ASSERT_TRUE(tfUpdatePrepare(&ctx));
    // The literals expected below hold for style 0, so this checks first that bind=no took effect
    // on the back end.
    EXPECT_EQ(ctx.bindStyle, 0);
    TFDataBuffer* primary = tfBufferByKind(record->table, 0);
    for (uint32_t c = 1; c <= 10; ++c) {
        const Case& k = cases[c - 1];
        SCOPED_TRACE(zvshrUtf16ToUtf8(k.text));
        // The row is 1 here but 0 in tfAppendSqlValue, while the column counts from 1 in both.
        ASSERT_EQ(tfReportSetItemFromText(record, 1, int32_t(c), k.text), 0);
        // tfAppendSqlValue adds to the text: without the clear, column 2 would give 'it''s'0.1
        // instead of 0.1.
        ctx.text.clear();
        ASSERT_TRUE(tfAppendSqlValue(&ctx, primary, 0, c, false, true));
        // On PostgreSQL the date case expects DATE '2024-03-01', on SQLite the bare quoted text.
        // The ulong case, 4294967295, is the largest unsigned 32-bit value and would come out as
        // -1 if read as signed.
        EXPECT_EQ(zvshrUtf16ToUtf8(ctx.text), pg && k.pgLiteral ? k.pgLiteral : k.literal);
    }
    // 1e12 and a value past 2^53 keep every digit that tells them apart.
    for (const char16_t* text : {u"1000000000000", u"9007199254740993"}) {
        ASSERT_EQ(tfReportSetItemFromText(record, 1, 3, text), 0);
        ctx.text.clear();
        ASSERT_TRUE(tfAppendSqlValue(&ctx, primary, 0, 3, false, true));
        // The database itself reads the literal back, and the comparison is by value because the
        // texts may differ, as 1e+12 does from 1000000000000. 9007199254740993 is 2^53 + 1, which
        // no double holds, so both sides go through stod.
        const std::string back = zvtRows(t, "SELECT " + zvshrUtf16ToUtf8(ctx.text)).at(0).at(0);
        EXPECT_DOUBLE_EQ(std::stod(back), std::stod(zvshrUtf16ToUtf8(text))) << zvshrUtf16ToUtf8(ctx.text);
    }
    // A null is NULL.
    ASSERT_EQ(tfReportSetItemFromText(record, 1, 1, nullptr), 0);
    // Column 1 held it's until now; once set to null it must give the bare word, without quotes.
    ctx.text.clear();
    ASSERT_TRUE(tfAppendSqlValue(&ctx, primary, 0, 1, false, true));
    EXPECT_EQ(ctx.text, u"NULL");
    zvshrDbiFreeStatement(t);
    tfFree(record);
    TypeParam::cleanUp();
}

}  // namespace
