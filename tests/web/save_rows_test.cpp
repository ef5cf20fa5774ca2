// Saving a report's rows: the columns and headings every type writes, the values of
// each column type, the types that ask, refuse or are not written yet, the files a
// failed save leaves alone, dBase files that the importer reads back whole, the data
// rows of a report in query mode and the names of an SQL save.
#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "db/query_mode.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/file.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/clipboard.h"
#include "platform/prompt.h"
#include "tests/host/file_size_limit.h"
#include "tests/import/import_fixture.h"
#include "tests/tools/command_output.h"
#include "tests/tools/scratch_dir.h"
#include "tf_save_rows.h"
#include "web/save_as.h"

namespace {

const char16_t* const kTable =
    u"table(column=(type=char(20) name=label dbname=\"emp.name\")\r\n"
    u" column=(type=long name=n dbname=\"t.n\")\r\n"
    u" column=(type=ulong dbname=\"\")\r\n"
    u" column=(type=decimal(2) name=price dbname=\"price\")\r\n"
    u" column=(type=date name=day dbname=\"day\")\r\n"
    u" column=(type=time name=at dbname=\"at\")\r\n"
    u" column=(type=datetime name=stamp dbname=\"stamp\")\r\n"
    u" column=(type=real name=r dbname=\"r\")\r\n"
    u" column=(type=number name=x dbname=\"x\")\r\n"
    u" column=(type=blob name=b dbname=\"b\"))\r\n";

TFDateTime dateTime(int y, int mo, int d, int h, int mi, int s, uint32_t us = 0) {
    TFDateTime t{};
    zvshrDateTimeMake(&t, y, mo, d, h, mi, s, us);
    return t;
}

// The same table with its rows' values kept in the large-value file.
std::u16string onDisk(std::u16string table) {
    return table.replace(table.rfind(u")\r\n"), 1, u" data.storage=disk)");
}

class SaveRows : public testtools::ScratchDirTest {
protected:
    explicit SaveRows(const std::u16string& table = kTable) : ScratchDirTest("save_rows_"), report(table) {}

    void SetUp() override {
        ScratchDirTest::SetUp();
        ASSERT_NE(report.get(), nullptr) << report.error();
        TFReportRecord* r = report.get();
        TFDataBuffer* p = report.primary();
        TFDecimal price{};
        zvshrDecimalFromText(&price, u"1234.50");
        // Row 1 holds a value of every type, row 2 a null of every type.
        p->InsertRowAt(0, 1, heapText(r, u"caf\u00e9, \"a\"\tb"));
        p->InsertRowAt(0, 2, heapValue(r, int32_t(-5)));
        p->InsertRowAt(0, 3, heapValue(r, uint32_t(3000000000u)));
        p->InsertRowAt(0, 4, heapValue(r, price));
        p->InsertRowAt(0, 5, heapValue(r, dateTime(2009, 7, 4, 0, 0, 0)));
        p->InsertRowAt(0, 6, heapValue(r, dateTime(1900, 1, 1, 10, 20, 30, 120000)));
        p->InsertRowAt(0, 7, heapValue(r, dateTime(2009, 7, 4, 13, 5, 0)));
        p->InsertRowAt(0, 8, heapValue(r, 0.5f));
        p->InsertRowAt(0, 9, heapValue(r, 2.25));
        p->InsertRowAt(1, 1, nullptr);
    }

    int32_t save(int32_t type, const std::string& name, int32_t encoding = ZV_ENCODING_UTF8) {
        TFSaveRowsRequest request(name.empty() ? u"" : path(name), type, encoding);
        return tfRendererSaveAs(report.get(), request);
    }
    std::string bytes(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool exists(const std::string& name) { return std::filesystem::exists(dir / name); }

    RowsReport report;
};

class SaveDiskRows : public SaveRows {
protected:
    SaveDiskRows() : SaveRows(onDisk(kTable)) {}
};

const std::string kHeadings = "name\tn\tcol_3\tprice\tday\tat\tstamp\tr\tx\r\n";
const std::string kValues =
    "\"caf\xC3\xA9, \"\"a\"\"\tb\"\t-5\t3000000000\t1234.50\t2009-07-04\t10:20:30.12\t2009-07-04 13:05:00\t0.5\t2.25\r\n";
const std::string kNulls = "\t\t\t\t\t\t\t\t\r\n";

TEST_F(SaveRows, TextHeadsColumnsByTheirNamesAndWritesEveryKindOfValue) {
    EXPECT_EQ(save(-2, "all.txt"), 2);
    EXPECT_EQ(bytes("all.txt"), kHeadings + kValues + kNulls);
    // A positive type writes no heading line; a type the dialog does not list saves text.
    EXPECT_EQ(save(2, "plain.txt"), 2);
    EXPECT_EQ(bytes("plain.txt"), kValues + kNulls);
    EXPECT_EQ(save(40, "other.txt"), 2);
    EXPECT_EQ(bytes("other.txt"), kValues + kNulls);
}

TEST_F(SaveDiskRows, RowsKeptInTheValueFileSaveAsRowsInMemory) {
    ASSERT_EQ(report.table()->dataStorage, 1);
    // Every value is a copy read from the file, given back after its row.
    EXPECT_EQ(save(-2, "all.txt"), 2);
    EXPECT_EQ(bytes("all.txt"), kHeadings + kValues + kNulls);
}

TEST_F(SaveRows, CsvWithHeadingsComesFromANegativeType) {
    EXPECT_EQ(save(-3, "rows.csv"), 2);
    EXPECT_EQ(bytes("rows.csv"),
              "name,n,col_3,price,day,at,stamp,r,x\r\n"
              "\"caf\xC3\xA9, \"\"a\"\"\tb\",-5,3000000000,1234.50,2009-07-04,10:20:30.12,2009-07-04 13:05:00,0.5,2.25\r\n"
              ",,,,,,,,\r\n");
}

// Every value goes through the database interface's literal writer, also without a
// transaction: dates and times in its ISO form, and a number that is not finite is
// refused with the whole save rather than written as a text that is not SQL.
TEST_F(SaveRows, SqlWithoutATransactionWritesTheInterfacesLiteralsAndRefusesNumbersThatAreNotFinite) {
    const uint32_t largest = 4294967295u;
    ASSERT_TRUE(report.primary()->PutItem(0, 3, &largest));
    EXPECT_EQ(save(10, "emp.sql"), 2);
    EXPECT_EQ(bytes("emp.sql"),
              "INSERT INTO emp VALUES ('caf\xC3\xA9, \"a\"\tb', -5, 4294967295, 1234.50, '2009-07-04', "
              "'10:20:30.120000', '2009-07-04 13:05:00', 0.5, 2.25);\r\n"
              "INSERT INTO emp VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);\r\n");
    for (const double notFinite : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        ASSERT_TRUE(report.primary()->PutItem(1, 9, &notFinite));
        EXPECT_EQ(save(10, "emp.sql"), -1) << notFinite;
        EXPECT_EQ(bytes("emp.sql").find("nan"), std::string::npos) << "the old file stays";
        EXPECT_EQ(bytes("emp.sql").find("inf"), std::string::npos);
    }
}

TEST_F(SaveRows, TheClipboardNeedsNoNameAndOtherTypesAskOrRefuse) {
    pfSetClipboardText(u"");
    EXPECT_EQ(save(-11, ""), 2);
    EXPECT_EQ(zvshrUtf16ToUtf8(pfClipboardText()), kHeadings + kValues + kNulls);
    // Without a name or a type the Save Rows As dialog would ask: refused before writing.
    const struct {
        int32_t type;
        const char* name;
    } asking[] = {{0, "zero.txt"}, {999, "reduced.txt"}, {2, ""}, {-3, ""}};
    for (const auto& c : asking) {
        EXPECT_EQ(save(c.type, c.name), -2) << c.type;
        if (*c.name) {
            EXPECT_FALSE(exists(c.name)) << c.type;
        }
    }
    // The XSL-FO document: UTF-16LE behind its byte-order mark, or no file at all.
    EXPECT_EQ(save(18, "doc.fo"), 2);
    EXPECT_EQ(bytes("doc.fo").substr(0, 12), std::string("\xFF\xFE<\0?\0x\0m\0l\0", 12));
    EXPECT_EQ(save(18, "no/such/dir.fo"), -1);
    TFSaveRowsRequest full(u"/dev/full", 18, ZV_ENCODING_UTF16LE);
    EXPECT_EQ(tfRendererSaveAs(report.get(), full), -1) << "a device that takes no bytes";
    // A report file that cannot be made is a failure, not "no rows saved".
    EXPECT_EQ(save(12, "no/such/dir.tlr"), -1);
}

TEST_F(SaveRows, ASaveWithoutAColumnToWriteMakesNoFile) {
    RowsReport blobs(u"table(column=(type=blob name=b dbname=\"b\") column=(type=timestamp name=t dbname=\"t\"))\r\n");
    ASSERT_NE(blobs.get(), nullptr) << blobs.error();
    for (int32_t type : {-1, -2, -3, 9}) {
        TFSaveRowsRequest request(path("none"), type, ZV_ENCODING_UTF8);
        EXPECT_EQ(tfRendererSaveAs(blobs.get(), request), -1) << type;
        EXPECT_FALSE(exists("none")) << type;
    }
}

TEST_F(SaveRows, AFailedSaveLeavesTheOldFile) {
    std::ofstream(dir / "old.txt", std::ios::binary) << "old";
    TFDataBuffer* p = report.primary();
    const std::u16string big(60000, u'x');
    for (uint32_t row = 2; row < 40; ++row) p->InsertRowAt(row, 1, heapText(report.get(), big.c_str()));
    {
        FileSizeLimit limit(2048);
        ASSERT_TRUE(limit.active());
        for (int32_t type : {1, 2, 3, 7, 9, 10}) EXPECT_EQ(save(type, "old.txt"), -1) << type;
    }
    EXPECT_EQ(bytes("old.txt"), "old");
}

TEST_F(SaveRows, TheWholeNameIsSavedToAndOnlyTheExportBlockIsBounded) {
    // A path of more than 256 units reaches its own file, not one its cut names.
    std::filesystem::path deep = dir;
    for (int i = 0; i < 6; ++i) deep /= std::string(50, char('a' + i));
    std::filesystem::create_directories(deep);
    const std::string name = (deep / "rows.csv").string();
    ASSERT_GT(name.size(), 300u);
    TFSaveRowsRequest request(zvshrUtf8ToUtf16(name), 3, ZV_ENCODING_UTF8);
    EXPECT_EQ(tfRendererSaveAs(report.get(), request), 2);
    EXPECT_TRUE(std::filesystem::exists(name));
    // The block holds 255 units and the terminator; a block without one is refused.
    TFSaveAsRequest block{};
    std::fill(std::begin(block.fileName), std::end(block.fileName), u'x');
    block.type = 3;
    EXPECT_EQ(tfRendererSaveAsBlock(report.get(), &block, 3), -1);
}

TEST_F(SaveRows, DbaseFilesImportBackEveryCellEqual) {
    const char16_t* const table =
        u"table(column=(type=char(20) name=label dbname=\"label\")\r\n"
        u" column=(type=long name=n dbname=\"n\")\r\n"
        u" column=(type=decimal(2) name=price dbname=\"price\")\r\n"
        u" column=(type=date name=day dbname=\"day\")\r\n"
        u" column=(type=number name=x dbname=\"x\"))\r\n";
    RowsReport source(table);
    ASSERT_NE(source.get(), nullptr) << source.error();
    TFReportRecord* r = source.get();
    TFDecimal price{};
    zvshrDecimalFromText(&price, u"-12.75");
    source.primary()->InsertRowAt(0, 1, heapText(r, u" caf\u00e9, \"x\""));
    source.primary()->InsertRowAt(0, 2, heapValue(r, int32_t(42)));
    source.primary()->InsertRowAt(0, 3, heapValue(r, price));
    source.primary()->InsertRowAt(0, 4, heapValue(r, dateTime(2024, 3, 5, 0, 0, 0)));
    source.primary()->InsertRowAt(0, 5, heapValue(r, 0.125));
    source.primary()->InsertRowAt(1, 2, heapValue(r, int32_t(-7)));
    ScopedRegional ymd({{u"iDate", u"2"}, {u"sShortDate", u"yyyy/MM/dd"}, {u"sDate", u"/"}});
    for (int32_t type : {8, 9}) {
        SCOPED_TRACE(type);
        TFSaveRowsRequest request(path("rows.dbf"), type, ZV_ENCODING_UTF8);
        ASSERT_EQ(tfRendererSaveAs(r, request), 2);
        RowsReport target(table);
        const std::u16string name = path("rows.dbf");
        ASSERT_EQ(importInto(target, uint16_t(TF_IMPORT_FILE | TF_IMPORT_DBASE), name), 2);
        EXPECT_EQ(rowTexts(target), rowTexts(source));
    }
}

}  // namespace

// A report whose rows come from a select, with two data rows of its own.
class SaveSelectRows : public testtools::ScratchDirTest {
protected:
    SaveSelectRows() : ScratchDirTest("save_select_") {}

    void SetUp() override {
        ScratchDirTest::SetUp();
        ASSERT_NE(report.get(), nullptr) << report.error();
        TFReportRecord* r = report.get();
        report.primary()->InsertRowAt(0, 1, heapValue(r, int32_t(7)));
        report.primary()->InsertRowAt(0, 2, heapText(r, u"Ann"));
        report.primary()->InsertRowAt(1, 1, heapValue(r, int32_t(8)));
        report.primary()->InsertRowAt(1, 2, heapText(r, u"bo"));
        prompts = pfSetPromptHandler([this](const PFPrompt&) {
            ++promptCount;
            return 1;
        });
    }
    void TearDown() override {
        pfSetPromptHandler(prompts);
        ScratchDirTest::TearDown();
    }

    int32_t save(int32_t type, const std::u16string& target) {
        TFSaveRowsRequest request(target, type, ZV_ENCODING_UTF8);
        return tfRendererSaveAs(report.get(), request);
    }
    std::string bytes(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool inQueryMode() const { return (report.get()->state1 & TF_STATE1_QUERYMODE) != 0; }

    RowsReport report{u"table(column=(type=long name=id dbname=\"e.id\") column=(type=char(20) name=name dbname=\"e.name\")"
                      u" retrieve=\"select e.id, e.name from emp e\")\r\n"};
    PFPromptHandler prompts;
    int promptCount = 0;
};

TEST_F(SaveSelectRows, AReportInQueryModeSavesItsDataRowsAndStaysInQueryMode) {
    ASSERT_EQ(tfQuerySwitch(report.get(), false), 1);
    ASSERT_TRUE(inQueryMode());
    ASSERT_EQ(tfQuerySetCriterionText(report.get(), u"> 7", 1, 0), 0);
    const uint32_t criteriaRows = report.primary()->rowCount();
    EXPECT_EQ(save(-3, path("rows.csv")), 2);
    EXPECT_EQ(bytes("rows.csv"), "id,name\r\n7,Ann\r\n8,bo\r\n");
    EXPECT_TRUE(inQueryMode());
    EXPECT_EQ(report.primary()->rowCount(), criteriaRows);
    EXPECT_EQ(tfQueryModeOf(report.get())->slot(1, 0).size(), 2u);   // the operator and the value
    // A save that fails goes back to query mode too, and the data rows stay aside.
    for (int32_t type : {3, 9}) {
        EXPECT_EQ(save(type, path("no/such/dir.csv")), -1) << type;
        EXPECT_TRUE(inQueryMode()) << type;
        EXPECT_EQ(report.primary()->rowCount(), criteriaRows) << type;
    }
    ASSERT_EQ(tfQuerySwitch(report.get(), false), 1);
    EXPECT_EQ(report.primary()->rowCount(), 2u);
}

TEST_F(SaveSelectRows, SqlQuotesEveryNameOnlyForTheCorvekDatabaseKind) {
    const struct {
        const char16_t* kind;
        const char* expected;
    } cases[] = {
        {u"CorVek", "INSERT INTO \"emp\" (\"id\", \"name\") VALUES (7, 'Ann');\r\n"
                    "INSERT INTO \"emp\" (\"id\", \"name\") VALUES (8, 'bo');\r\n"},
        {u"SQLite", "INSERT INTO emp (id, name) VALUES (7, 'Ann');\r\n"
                    "INSERT INTO emp (id, name) VALUES (8, 'bo');\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.kind));
        report.table()->connectSettings[0] = heapText(report.get(), c.kind);
        EXPECT_EQ(save(-10, path("emp.sql")), 2);
        EXPECT_EQ(bytes("emp.sql"), c.expected);
    }
}

// A name holding quotes is quoted with its quotes doubled, also where every name is
// quoted: the statements run into a table of that column in SQLite.
TEST_F(SaveSelectRows, ANameHoldingQuotesReadsBackThroughTheDatabase) {
    report.table()->columns[2].dbName = heapText(report.get(), u"e.say \"hi\"");
    for (const char16_t* kind : {u"CorVek", u"SQLite"}) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(kind));
        report.table()->connectSettings[0] = heapText(report.get(), kind);
        EXPECT_EQ(save(-10, path("emp.sql")), 2);
        const std::filesystem::path db = dir / "emp.db";
        std::filesystem::remove(db);
        EXPECT_EQ(testtools::run("sqlite3 '" + db.string() + "' 'create table emp(id, \"say \"\"hi\"\"\");' '.read " +
                                 (dir / "emp.sql").string() + "' 'select id, \"say \"\"hi\"\"\" from emp;' 2>&1"),
                  "7|Ann\n8|bo\n")
            << bytes("emp.sql");
    }
}
