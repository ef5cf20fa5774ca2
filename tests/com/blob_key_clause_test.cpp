// The key clause of a table-blob object expanded for a row: placeholders become the
// literals of the database interface's literal writer, whatever the regional
// settings; quoted text and what names no column stay as they are or go.
#include <gtest/gtest.h>

#include <string>

#include "com/blob_key_clause.h"
#include "host/db/dbi.h"
#include "host/shr/regional.h"
#include "host/shr/settings.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "rows/row_operations.h"
#include "rows/table_rows.h"
#include "tests/objects/report_fixture.h"

namespace {

// One row serves both tests: id 7, a name with a quote to double, salary 1234.5, nulls for hired
// and stamp, and no value for photo. The column order matters, because `:#3` counts columns from
// one and must reach salary.
const std::u16string kPictures =
    u"release 11;\r\ndetail(height=40)\r\n"
    u"table(column=(type=long name=id dbname=\"pictures.id\" key=yes)\r\n"
    u" column=(type=char(20) name=name dbname=\"pictures.name\")\r\n"
    u" column=(type=number name=salary dbname=\"pictures.salary\")\r\n"
    u" column=(type=date name=hired dbname=\"pictures.hired\")\r\n"
    u" column=(type=timestamp name=stamp dbname=\"pictures.stamp\")\r\n"
    u" column=(type=blob name=photo dbname=\"pictures.photo\"))\r\n"
    u"data(7, \"O'Brien\", 1234.5, null, null)\r\n";

TEST(BlobKeyClause, PlaceholdersBecomeLiteralsOfTheRowsValues) {
    objtest::Report r(kPictures);
    ASSERT_NE(r.get(), nullptr) << r.error();
    tfLoadDefinitionRows(r.get());
    ZVDbiTransaction* transaction = zvshrDbiCreateTransactionFromSpec(nullptr, u"sqlite::memory:");
    ASSERT_EQ(zvshrDbiConnect(transaction), 0);
    const TFDataBuffer& rows = *tfPrimaryDataRows(tfTableRowsOf(r.get()));
    // A bare `:3` is no placeholder and stays, while `:#3` takes the third column. Inside quotes
    // nothing is replaced, and the doubled quote in 'it''s :id' does not end the quoted text. An
    // unknown name or the number 9 in a table of six columns leaves an empty place. A null date is
    // written as NULL, but the null timestamp and the blob leave nothing.
    struct Case {
        const char16_t* clause;
        const char* condition;
    } cases[] = {
        {u"id = :id", "id = 7"},
        {u"name = :name", "name = 'O''Brien'"},
        {u"x = :#3", "x = 1234.5"},
        {u"x = :3", "x = :3"},
        {u"':id' = id", "':id' = id"},
        {u"'it''s :id' = :id", "'it''s :id' = 7"},
        {u"a = :nosuch", "a = "},
        {u"a = :#9", "a = "},
        {u"d = :hired", "d = NULL"},
        {u"s = :stamp and p = :photo", "s =  and p = "},
        {u"id = :id and name = :name", "id = 7 and name = 'O''Brien'"},
    };
    // The call answers true even for the clauses whose placeholders vanish, so its result does not
    // tell whether a column was found.
    for (const Case& c : cases) {
        std::u16string out;
        EXPECT_TRUE(tfBlobExpandKeyClause(r.get(), transaction, c.clause, rows, 0, &out));
        EXPECT_EQ(zvshrUtf16ToUtf8(out), c.condition) << zvshrUtf16ToUtf8(c.clause);
    }
    zvshrDbiFreeStatement(transaction);
}

// A regional decimal comma and grouping never reach the statement: another row
// would match, or the statement would break.
TEST(BlobKeyClause, NumbersAreWrittenLocaleFree) {
    objtest::Report r(kPictures);
    ASSERT_NE(r.get(), nullptr) << r.error();
    tfLoadDefinitionRows(r.get());
    ZVDbiTransaction* transaction = zvshrDbiCreateTransactionFromSpec(nullptr, u"sqlite::memory:");
    ASSERT_EQ(zvshrDbiConnect(transaction), 0);
    // With these two settings a regional writer would give 1.234,5 for the salary.
    zvshrSetProfileString(u"intl", u"sDecimal", u",");
    zvshrSetProfileString(u"intl", u"sThousand", u".");
    zvshrReloadRegionalSettings();
    // Makes sure the comma is really in force; with a decimal point still set, the comparison
    // below would prove nothing.
    ASSERT_EQ(zvshrRegionalSettings()->decimalChar(), u',');
    std::u16string out;
    EXPECT_TRUE(tfBlobExpandKeyClause(r.get(), transaction, u"s = :salary", *tfPrimaryDataRows(tfTableRowsOf(r.get())),
                                      0, &out));
    zvshrSetProfileString(u"intl", u"sDecimal", nullptr);
    zvshrSetProfileString(u"intl", u"sThousand", nullptr);
    zvshrReloadRegionalSettings();
    EXPECT_EQ(zvshrUtf16ToUtf8(out), "s = 1234.5");
    zvshrDbiFreeStatement(transaction);
}

}  // namespace
