// The XML export over a database, on both back ends: the staff sample saved as XML
// by the host program reads back value for value (also under comma-decimal regional
// settings) and imports again; the XML Schema takes its types and nullability from
// the retrieve's description and validates the data with its nulls; describing a
// procedure's result runs nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/shr/wstr.h"
#include "tabulaform.h"
#include "tests/db/db_backends.h"
#include "tests/tools/command_output.h"
#include "tests/tools/host_binary.h"
#include "tests/xml/xml_validate.h"
#include "tf_datastore.h"
#include "tf_retrieve.h"
#include "web/save_as.h"
#include "xml/export_context.h"

namespace {

using testtools::HostRun;
using testtools::slurpFile;

// An environment variable set for one scope, its old value put back after it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The lines of a --data listing with each value that is null in the reference
// listing's line of the same number left out: an imported empty element need not
// read back as a null.
std::string withoutNulls(const std::string& listing, const std::string& reference) {
    auto split = [](const std::string& text, char at) {
        std::vector<std::string> parts;
        size_t from = 0;
        for (size_t to; (to = text.find(at, from)) != std::string::npos; from = to + 1)
            parts.push_back(text.substr(from, to - from));
        parts.push_back(text.substr(from));
        return parts;
    };
    const std::vector<std::string> lines = split(listing, '\n'), references = split(reference, '\n');
    std::string out;
    for (size_t l = 0; l < lines.size(); ++l) {
        const std::vector<std::string> values = split(lines[l], '\t');
        const std::vector<std::string> known =
            l < references.size() ? split(references[l], '\t') : std::vector<std::string>{};
        for (size_t v = 0; v < values.size(); ++v)
            if (v < known.size() && !known[v].empty()) out += values[v] + "\t";
        out += "\n";
    }
    return out;
}

template <class B>
class XmlExportDb : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        spec = B::spec();
        char pattern[] = "/tmp/tabulaform-xmldb-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        host = zvtConnect(spec);
        for (const char* table : {"emp", "dept", "stock"}) zvtExec(host, std::string("DROP TABLE IF EXISTS ") + table);
        const std::vector<std::string> statements = {
            "CREATE TABLE dept (id INTEGER PRIMARY KEY, name VARCHAR(20))",
            "CREATE TABLE emp (id INTEGER PRIMARY KEY, name VARCHAR(20), dept_id INTEGER, salary NUMERIC(10,2), "
            "hired DATE, rating REAL)",
            "INSERT INTO dept VALUES (1, 'Sales'), (2, 'R&D')",
            "INSERT INTO emp VALUES (1, '<&>\"'' \xC3\xA9\nx', 1, 7000.50, '2020-01-31', 1.5), "
            "(2, 'Bo', 2, NULL, NULL, NULL), (3, 'Cy', 1, 5000, '2019-05-06', 2.5), "
            "(4, 'Di', 2, 1234567.25, '2021-12-24', 0.25)",
            "CREATE TABLE stock (id INTEGER NOT NULL, amount NUMERIC(9,2), day DATE)",
            "INSERT INTO stock VALUES (1, 12.50, '2020-01-02'), (2, NULL, NULL), (3, NULL, '2020-01-03')",
        };
        for (const std::string& sql : statements) ASSERT_EQ(zvtExec(host, sql), 0) << sql << ": " << zvtError(host);
        ASSERT_EQ(zvshrDbiCommit(host), 0);
    }
    void TearDown() override {
        if (host) zvshrDbiFreeStatement(host);
        std::filesystem::remove_all(dir);
        B::cleanUp();
    }
    // The rows of a query, each a line of its values joined by "|", a null empty and
    // a line break written "\n".
    std::string lines(const std::string& sql) {
        std::string out;
        for (const auto& row : zvtRows(host, sql)) {
            for (const std::string& value : row) {
                std::string item = value == "NULL" ? "" : value;
                for (size_t at; (at = item.find('\n')) != std::string::npos;) item.replace(at, 1, "\\n");
                out += item + "|";
            }
            out += "\n";
        }
        return out;
    }
    // The report compiled, connected and retrieved with its one number argument 0.
    TFReportRecord* retrieved(const std::u16string& text) {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        TFReportRecord* record = tfCompile(text.c_str(), error, nullptr, 0);
        EXPECT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
        if (!record) return nullptr;
        DS_SetTrans(record, host);
        double low = 0;
        TFRetrieveArgument argument{2, &low};
        TFRetrieveArgBlock arguments{1, &argument};
        EXPECT_GE(tfDoRetrieve(record, 0, &arguments), 0);
        return record;
    }

    std::string spec;
    std::string dir;
    ZVDbiTransaction* host = nullptr;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
TYPED_TEST_SUITE(XmlExportDb, Backends);

TYPED_TEST(XmlExportDb, TheStaffSampleReadsBackValueForValueAndImportsAgain) {
    // Comma decimals and point grouping in the regional settings: the file holds
    // numbers as XML writes them whatever the settings say.
    const std::string settings = this->dir + "/settings.ini";
    std::ofstream(settings) << "[intl]\nsDecimal=,\nsThousand=.\n";
    ScopedEnv regional("ZV_SETTINGS_FILE", settings);
    const std::string file = this->dir + "/s.xml";
    const HostRun saved = testtools::runHostProgram(
        {TF_SOURCE_DIR "/examples/staff.tfs", "--db", this->spec, "--retrieve", "6000", "--save-as", "xml", file});
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(testtools::run("xmllint --noout '" + file + "' 2>&1"), "");
    EXPECT_EQ(testtools::run("iconv -f UTF-16LE -t UTF-8 '" + file + "' | iconv -f UTF-8 -t UTF-16LE | cmp - '" +
                             file + "' 2>&1"),
              "");
    const std::string read = testtools::run(
        "python3 -c \"import xml.etree.ElementTree as E,sys\n"
        "for row in sorted(E.parse(sys.argv[1]).getroot(), key=lambda r: int(r[0].text)):\n"
        "  print(''.join((c.text or '').replace(chr(10), chr(92) + 'n') + '|' for c in row))\" '" +
        file + "'");
    EXPECT_EQ(read, this->lines("SELECT e.id, e.name, d.name, e.salary, e.hired, e.rating FROM emp e JOIN dept d ON "
                                "d.id = e.dept_id WHERE e.salary > 6000 OR e.salary IS NULL ORDER BY e.id"));
    EXPECT_NE(read.find("1234567.25|"), std::string::npos) << read;

    // Imported into a report of the same columns, every value that is not null is
    // the one retrieved.
    const HostRun fromDb = testtools::runHostProgram(
        {TF_SOURCE_DIR "/examples/staff.tfs", "--db", this->spec, "--retrieve", "6000", "--data"});
    const HostRun fromFile =
        testtools::runHostProgram({TF_SOURCE_DIR "/examples/staff.tfs", "--import", "xml", file, "--data"});
    ASSERT_EQ(fromDb.status, 0) << fromDb.err;
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_EQ(withoutNulls(fromFile.out, fromDb.out), withoutNulls(fromDb.out, fromDb.out));

    // The metadata settings through Modify: the schema in a file of its own that the
    // data validate against, and Describe answers the document the save wrote.
    const std::string withSchema = this->dir + "/m.xml";
    const HostRun schema = testtools::runHostProgram(
        {TF_SOURCE_DIR "/examples/staff.tfs", "--db", this->spec, "--retrieve", "6000", "--modify",
         "tabulaform.export.xml.metadatatype=1", "--modify", "tabulaform.export.xml.savemetadata=MetaDataExternal",
         "--save-as", "xml", withSchema, "--describe", "tabulaform.data.xml"});
    ASSERT_EQ(schema.status, 0) << schema.err;
    EXPECT_EQ(testtools::run("xmllint --noout --schema '" + this->dir + "/m.xsd' '" + withSchema + "' 2>&1"),
              withSchema + " validates\n");
    EXPECT_EQ(schema.out.rfind("<?xml version=~\"1.0~\" encoding=~\"UTF-16LE~\"", 0), 0u) << schema.out;
    EXPECT_NE(schema.out.find("xsi:noNamespaceSchemaLocation=~\"data.xsd~\""), std::string::npos) << schema.out;
}

// The default templates of a flat and a grouped report and a user template with
// attributes, a namespace with a prefix, empty and mixed elements, each with its
// metadata inside the document or in a file of its own. The retrieve names an
// argument: it is described with the argument's default in its place, which both
// back ends prepare.
TYPED_TEST(XmlExportDb, TheSchemaTakesTheDescribedTypesAndNullsValidate) {
    const std::u16string table =
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=id dbname=\"id\") column=(type=decimal(2) name=amount dbname=\"amount\")\r\n"
        u" column=(type=date name=day dbname=\"day\") retrieve=\"select id, amount, day from stock where id > :low order by id\"\r\n"
        u" arguments=((\"low\", number)))\r\n";
    const std::u16string objects =
        u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=id)\r\n"
        u"column(band=detail id=2 x=\"40\" y=\"0\" height=\"16\" width=\"40\" name=amount)\r\n"
        u"column(band=detail id=3 x=\"80\" y=\"0\" height=\"16\" width=\"40\" name=day)\r\n";
    const std::u16string user =
        u" usetemplate=\"u\" template=(name=\"u\" xml=\"<stock xmlns:p=~\"urn:p~\" kind=~\"k~\"><mark/>"
        u"<note>Total: <b>id</b></note><item __zvband=~\"detail~\" code=~\"id~\"><amount lang=~\"en~\">amount"
        u"</amount><day>day</day><flag/></item></stock>\")";
    const struct {
        const char* what;
        std::u16string groups;
        std::u16string block;
    } reports[] = {
        {"flat", u"", u""},
        {"grouped", u"group(level=1 header.height=0 trailer.height=0 by=(\"amount\"))\r\n", u""},
        {"user", u"", user},
    };
    for (const auto& r : reports)
        for (int type : {1, 2})
            for (int apart : {0, 1}) {
                SCOPED_TRACE(std::string(r.what) + " metadata " + std::to_string(type) + " apart " +
                             std::to_string(apart));
                const std::u16string settings = u"export.xml(metadatatype=" + zvshrUtf8ToUtf16(std::to_string(type)) +
                                                u" savemetadata=" + zvshrUtf8ToUtf16(std::to_string(apart)) + r.block +
                                                u")\r\n";
                TFReportRecord* record = this->retrieved(table + r.groups + objects + settings);
                ASSERT_NE(record, nullptr);
                ASSERT_EQ(DS_RowCount(record), 3);
                const std::string answer = xmltest::saveAndValidate(record, this->dir, type, apart);
                EXPECT_TRUE(xmltest::validated(answer, type)) << answer;
                // The default templates write UTF-16LE, the user's template, declaring
                // nothing, UTF-8.
                const std::string written =
                    r.block.empty() ? testtools::run("iconv -f UTF-16LE -t UTF-8 '" + this->dir + "/out.xml'")
                                    : slurpFile(this->dir + "/out.xml");
                EXPECT_NE(written.find(r.block.empty() ? "<data" : "<stock"), std::string::npos) << written;
                if (r.block.empty() && r.groups.empty() && type == 1 && apart) {
                    const std::string schema =
                        testtools::run("iconv -f UTF-16LE -t UTF-8 '" + this->dir + "/out.xsd'");
                    for (const char* declared :
                         {"name=\"id\" type=\"xs:int\"", "name=\"amount\" type=\"xs:decimal\" nillable=\"true\"",
                          "name=\"day\" type=\"xs:date\" nillable=\"true\""})
                        EXPECT_NE(schema.find(declared), std::string::npos) << declared << " in " << schema;
                    EXPECT_EQ(schema.find("name=\"id\" type=\"xs:int\" nillable"), std::string::npos) << schema;
                    const std::string data =
                        testtools::run("iconv -f UTF-16LE -t UTF-8 '" + this->dir + "/out.xml'");
                    EXPECT_NE(data.find("<amount xsi:nil=\"true\"></amount>"), std::string::npos) << data;
                }
                DS_Destroy(record);
            }
}

TEST(XmlExportDbProcedure, DescribingAProcedureResultRunsNothing) {
    ZV_REQUIRE_BACKEND(PostgresBackend);
    ZVDbiTransaction* host = zvtConnect(PostgresBackend::spec());
    for (const char* sql :
         {"DROP TABLE IF EXISTS calls", "CREATE TABLE calls (n INTEGER)",
          "CREATE OR REPLACE FUNCTION counted(minid integer) RETURNS TABLE (id integer, amount numeric(9,2), day date) "
          "AS 'INSERT INTO calls VALUES (minid); SELECT minid, 1.50::numeric(9,2), DATE ''2020-01-02''' LANGUAGE sql"})
        ASSERT_EQ(zvtExec(host, sql), 0) << sql << ": " << zvtError(host);
    ASSERT_EQ(zvshrDbiCommit(host), 0);
    const std::u16string text = u"release 11;\r\ndetail(height=20)\r\n"
                                u"table(column=(type=long name=id dbname=\"id\") column=(type=decimal(2) name=amount "
                                u"dbname=\"amount\") column=(type=date name=day dbname=\"day\") "
                                u"procedure=\"1 execute counted :minid\" arguments=((\"minid\", number)))\r\n";
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(text.c_str(), error, nullptr, 0);
    ASSERT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
    DS_SetTrans(record, host);
    const TFColumnDescriptions columns = tfDescribeRetrieveColumns(record);
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].name, u"id");
    EXPECT_EQ(columns[1].name, u"amount");
    EXPECT_EQ(columns[2].name, u"day");
    DS_Destroy(record);
    ASSERT_EQ(zvshrDbiCommit(host), 0);
    EXPECT_EQ(zvtRows(host, "SELECT count(*) FROM calls"), (std::vector<std::vector<std::string>>{{"0"}}));
    zvshrDbiFreeStatement(host);
}

}  // namespace
