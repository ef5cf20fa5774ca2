// The orders graph sample over the sample's orders on each back end, item for item
// against the GROUP BY that the database's own command-line client (sqlite3, psql)
// answers for the same rows: one series per department, one item per month at its
// month's position (empty where a department had no orders that month), the sums to
// the cent, and all of them adding up to the orders' total.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <tuple>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/graph_hooks.h"
#include "model/report_record.h"
#include "tabulaform.h"
#include "tests/db/db_backends.h"
#include "tf_datastore.h"
#include "tf_retrieve.h"
#include "tests/tools/command_output.h"
#include "tests/tools/host_binary.h"
#include "tests/tools/office_convert.h"
#include "tests/tools/png_image.h"
#include "tests/tools/scratch_dir.h"

namespace {

std::vector<std::string> split(const std::string& text, char at) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, at)) parts.push_back(part);
    if (!text.empty() && text.back() == at) parts.emplace_back();
    return parts;
}

template <class B>
class GraphSample : public testtools::ScratchDirTest {
protected:
    GraphSample() : ScratchDirTest("graph_sample_") {}
    void SetUp() override {
        ScratchDirTest::SetUp();
        ZV_REQUIRE_BACKEND(B);
        spec = B::spec();
        ZVDbiTransaction* t = zvtConnect(spec);
        for (const char* table : {"orders", "emp", "dept"}) zvtExec(t, std::string("DROP TABLE IF EXISTS ") + table);
        ASSERT_EQ(zvtExec(t, "CREATE TABLE dept (id INTEGER PRIMARY KEY, name VARCHAR(20) NOT NULL)"), 0)
            << zvtError(t);
        ASSERT_EQ(zvtExec(t, "CREATE TABLE emp (id INTEGER PRIMARY KEY, dept_id INTEGER)"), 0) << zvtError(t);
        ASSERT_EQ(zvtExec(t, "CREATE TABLE orders (id INTEGER PRIMARY KEY, emp_id INTEGER, placed DATE NOT NULL, "
                             "amount NUMERIC(12,2) NOT NULL)"),
                  0)
            << zvtError(t);
        ASSERT_EQ(zvtExec(t, "INSERT INTO dept VALUES (1, 'Sales'), (2, 'Research'), (3, 'Support'), "
                             "(4, 'Finance'), (5, 'Logistics')"),
                  0)
            << zvtError(t);
        // The sample's staff and orders, as examples/sample.sql makes them.
        std::string emp = "INSERT INTO emp VALUES ";
        for (int i = 1; i <= 300; ++i) emp += (i > 1 ? ", (" : "(") + std::to_string(i) + ", " + std::to_string(1 + i % 5) + ")";
        ASSERT_EQ(zvtExec(t, emp), 0) << zvtError(t);
        std::string orders = "INSERT INTO orders VALUES ";
        for (int i = 1; i <= 400; ++i) {
            char row[96];
            std::snprintf(row, sizeof row, "%s(%d, %d, '2024-%02d-%02d', %d.5)", i > 1 ? ", " : "", i,
                          1 + (i * 7) % 300, 1 + i % 12, 1 + i % 28, 10 + (i * 53) % 990);
            orders += row;
        }
        ASSERT_EQ(zvtExec(t, orders), 0) << zvtError(t);
        // Two departments without orders in one month each.
        ASSERT_EQ(zvtExec(t, "DELETE FROM orders WHERE emp_id IN (SELECT id FROM emp WHERE dept_id = 1) AND "
                             "placed >= '2024-03-01' AND placed < '2024-04-01'"),
                  0)
            << zvtError(t);
        ASSERT_EQ(zvtExec(t, "DELETE FROM orders WHERE emp_id IN (SELECT id FROM emp WHERE dept_id = 4) AND "
                             "placed < '2024-02-01'"),
                  0)
            << zvtError(t);
        zvshrDbiCommit(t);
        zvshrDbiFreeStatement(t);
    }
    void TearDown() override {
        B::cleanUp();
        ScratchDirTest::TearDown();
    }

    // The rows the database's own client answers for the statement, "|" between items.
    std::vector<std::vector<std::string>> client(const std::string& sql) {
        return clientRun("-c \"$TF_GRAPH_SQL\"", "\"$TF_GRAPH_SQL\"", sql);
    }
    // The same for a file of statements the client runs (psql -f, sqlite3's .read).
    std::vector<std::vector<std::string>> clientFile(const std::string& file, const std::string& sql) {
        return clientRun("-f '" + file + "' -c \"$TF_GRAPH_SQL\"",
                         "\".read '" + file + "'\" \"$TF_GRAPH_SQL\"", sql);
    }
    std::vector<std::vector<std::string>> clientRun(const std::string& psqlArgs, const std::string& sqliteArgs,
                                                    const std::string& sql) {
        setenv("TF_GRAPH_SQL", sql.c_str(), 1);
        setenv("TF_GRAPH_DB", B::postgres ? pgClusterConninfo().c_str() : spec.substr(7).c_str(), 1);
        const std::string command = B::postgres ? "psql -X -q -At -F '|' " + psqlArgs + " \"$TF_GRAPH_DB\""
                                                : "sqlite3 -separator '|' \"$TF_GRAPH_DB\" " + sqliteArgs;
        std::vector<std::vector<std::string>> rows;
        for (const std::string& line : split(testtools::run(command), '\n'))
            if (!line.empty()) rows.push_back(split(line, '|'));
        return rows;
    }

    std::string spec;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
TYPED_TEST_SUITE(GraphSample, Backends);

TYPED_TEST(GraphSample, TheItemsAreTheSumsOfEachDepartmentsMonths) {
    const std::string month = TypeParam::postgres ? "CAST(EXTRACT(MONTH FROM o.placed) AS INTEGER)"
                                                  : "CAST(strftime('%m', o.placed) AS INTEGER)";
    const auto sums = this->client("SELECT d.name, " + month +
                                   ", SUM(o.amount) FROM orders o JOIN emp e ON e.id = o.emp_id JOIN dept d ON "
                                   "d.id = e.dept_id GROUP BY 1, 2 ORDER BY 1, 2");
    ASSERT_FALSE(sums.empty());
    // Every department over every month: the positional items, empty where the select
    // has no row.
    std::map<std::string, std::map<int, std::string>> expected;
    std::set<int> months;
    for (const auto& row : sums) {
        ASSERT_EQ(row.size(), 3u);
        expected[row[0]][std::atoi(row[1].c_str())] = row[2];
        months.insert(std::atoi(row[1].c_str()));
    }
    const testtools::HostRun o = testtools::runHostProgram(
        {TF_SOURCE_DIR "/examples/orders_graph.tfs", "--db", this->spec, "--retrieve", "--graph-data", "gr"});
    ASSERT_EQ(o.status, 0) << o.err;
    std::vector<std::string> lines;
    for (const std::string& line : split(o.out, '\n'))
        if (!line.empty()) lines.push_back(line);
    ASSERT_EQ(lines.size(), expected.size() * months.size()) << o.out;
    size_t at = 0;
    double total = 0;
    int empty = 0;
    for (const auto& [dept, byMonth] : expected) {
        for (int m : months) {
            const std::vector<std::string> items = split(lines[at++], '\t');
            ASSERT_EQ(items.size(), 3u) << lines[at - 1];
            EXPECT_EQ(items[0], dept);
            EXPECT_EQ(items[1], std::to_string(m));
            const auto sum = byMonth.find(m);
            if (sum == byMonth.end()) {
                EXPECT_EQ(items[2], "") << dept << " " << m;
                ++empty;
                continue;
            }
            const double value = std::atof(items[2].c_str());
            EXPECT_LT(std::fabs(value - std::atof(sum->second.c_str())), 0.005) << dept << " " << m;
            total += value;
        }
    }
    EXPECT_EQ(empty, 2);
    const auto all = this->client("SELECT SUM(amount) FROM orders");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_LT(std::fabs(total - std::atof(all[0][0].c_str())), 0.005);

    const testtools::HostRun info = testtools::runHostProgram(
        {TF_SOURCE_DIR "/examples/orders_graph.tfs", "--db", this->spec, "--retrieve", "--graph-info", "gr"});
    ASSERT_EQ(info.status, 0) << info.err;
    for (const char* line : {"type\t6\n", "series.datatype\t1\n", "category.datatype\t2\n", "values.datatype\t2\n",
                             "seriessort\t1\n", "categorysort\t1\n"})
        EXPECT_NE(("\n" + info.out).find(std::string("\n") + line), std::string::npos) << line;
}

// The graph table over the orders graph, slot by slot through --graph-call: the
// counts and names, the Sales series found and read against the client's sum, the
// settings read back, the mended explode answer, a result left unwritten, the
// answers for names that are no graph, and a reset that empties the series.
TYPED_TEST(GraphSample, TheGraphTableAnswersOverTheOrdersGraph) {
    const std::string month = TypeParam::postgres ? "CAST(EXTRACT(MONTH FROM o.placed) AS INTEGER)"
                                                  : "CAST(strftime('%m', o.placed) AS INTEGER)";
    const auto february = this->client("SELECT SUM(o.amount) FROM orders o JOIN emp e ON e.id = o.emp_id JOIN dept "
                                       "d ON d.id = e.dept_id WHERE d.name = 'Sales' AND " + month + " = 2");
    ASSERT_EQ(february.size(), 1u);
    // The series sort by name: Finance, Logistics, Research, Sales, Support.
    const std::vector<std::pair<std::vector<std::string>, std::string>> calls = {
        {{"gr", "CategoryCount"}, "12"},
        {{"gr", "categoryname", "3"}, "3"},
        {{"gr", "SeriesCount"}, "5"},
        {{"gr", "29", "1"}, "Finance"},
        {{"gr", "FindSeries", "Sales"}, "4"},
        {{"gr", "DataCount", "Sales"}, "12"},
        {{"gr", "GetData", "4", "2"}, "="},
        {{"gr", "GetDataOfKind", "4", "2", "2"}, "4"},
        {{"gr", "FindCategoryDouble", "7"}, "7"},
        {{"gr", "FindCategoryText", "x"}, "-1"},
        {{"gr", "SetSeriesStyleColor", "Sales", "0", "65280"}, "1"},
        {{"gr", "SeriesStyleColor", "Sales", "0"}, "1\t65280"},
        {{"gr", "SetDataPieExplode", "1", "1", "50"}, "1"},
        {{"gr", "GetDataPieExplode", "1", "1"}, "0\t50"},
        {{"gr", "SetSeriesStyleColor", "Sales", "4", "255"}, "-"},
        {{"amount", "CategoryCount"}, "-14"},
        {{"nothing", "FindSeries", "Sales"}, "-14"},
        {{"nothing", "SeriesCount"}, "-1"},
        {{"nothing", "CategoryName", "1"}, ""},
        {{"gr", "Reset", "3"}, "1"},
        {{"gr", "DataCount", "Sales"}, "0"},
    };
    std::vector<std::string> words{TF_SOURCE_DIR "/examples/orders_graph.tfs", "--db", this->spec, "--retrieve"};
    for (const auto& [call, answer] : calls) {
        words.push_back("--graph-call");
        words.insert(words.end(), call.begin(), call.end());
    }
    const testtools::HostRun o = testtools::runHostProgram(words);
    ASSERT_EQ(o.status, 0) << o.err;
    const std::vector<std::string> lines = split(o.out, '\n');
    ASSERT_GE(lines.size(), calls.size()) << o.out;
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(calls[i].first[1]);
        if (calls[i].second == "=")
            EXPECT_LT(std::fabs(std::atof(lines[i].c_str()) - std::atof(february[0][0].c_str())), 0.005) << lines[i];
        else
            EXPECT_EQ(lines[i], calls[i].second);
    }
    // The Sales bars painted green after the series colour was set: more green than
    // the series whose colour of the cycle was green already.
    const testtools::HostRun painted = testtools::runHostProgram(
        {TF_SOURCE_DIR "/examples/orders_graph.tfs", "--db", this->spec, "--retrieve", "--png",
         (this->dir / "before.png").string(), "--graph-call", "gr", "SetSeriesStyleColor", "Sales", "0", "65280",
         "--png", (this->dir / "after.png").string()});
    ASSERT_EQ(painted.status, 0) << painted.err;
    const int before = testtools::PngImage(this->dir / "before.png").count(0x00FF00);
    EXPECT_GT(testtools::PngImage(this->dir / "after.png").count(0x00FF00), before + 200) << before;
    // Slot 0 releases the table, a word that names no slot is a usage error, and an
    // answer of 0 fails the run naming it.
    for (const std::vector<std::string>& wrong : {std::vector<std::string>{"gr", "Release"},
                                                 std::vector<std::string>{"gr", "40"},
                                                 std::vector<std::string>{"gr", "GetData", "x", "1"}}) {
        std::vector<std::string> run{TF_SOURCE_DIR "/examples/orders_graph.tfs", "--graph-call"};
        run.insert(run.end(), wrong.begin(), wrong.end());
        EXPECT_NE(testtools::runHostProgram(run).status, 0) << wrong[1];
    }
}

// The graph's data saved in every table format through --graph-save-as, each file
// read back by a reader of its own and compared with what --graph-data prints (the
// items that hold a value), headed by the three axis labels.
TYPED_TEST(GraphSample, SavedGraphDataReadsBackInEveryFormat) {
    using Rows = std::vector<std::vector<std::string>>;
    struct Saved {
        const char* type;
        const char* file;
        const char* encoding;   // "" the default
    };
    const Saved saves[] = {
        {"csv", "g.csv", ""},          {"text", "g.txt", ""},         {"text", "g16le.txt", "utf16le"},
        {"csv", "g16be.csv", "utf16be"}, {"csv", "gansi.csv", "ansi"}, {"excel", "g2.xls", ""},
        {"excel5", "g5.xls", ""},      {"excel8", "g8.xls", ""},      {"sylk", "gslk.slk", ""},
        {"wks", "gwks.wks", ""},          {"wk1", "gwk1.wk1", ""},          {"dif", "gdif.dif", ""},
        {"dbase3", "gdbf.dbf", ""},       {"dbase2", "g2.dbf", ""},      {"sql", "graphrows.sql", ""},
        {"xml", "g.xml", ""},
    };
    std::vector<std::string> words{TF_SOURCE_DIR "/examples/orders_graph.tfs", "--db", this->spec, "--retrieve",
                                   "--graph-data", "gr"};
    for (const Saved& s : saves) {
        words.insert(words.end(), {"--graph-save-as", "gr", s.type, (this->dir / s.file).string()});
        if (*s.encoding) words.insert(words.end(), {"yes", s.encoding});
    }
    const testtools::HostRun o = testtools::runHostProgram(words);
    ASSERT_EQ(o.status, 0) << o.err;
    Rows want{{"Department", "Month", "Amount"}};
    for (const std::string& line : split(o.out, '\n')) {
        const std::vector<std::string> items = split(line, '\t');
        if (items.size() == 3 && !items[2].empty()) want.push_back(items);
    }
    ASSERT_EQ(want.size(), 59u) << o.out;   // five departments by twelve months, one empty
    // Numbers compared as numbers: the readers write them in forms of their own.
    const auto same = [&](const Rows& got, bool headed = true) {
        std::string differences;
        const size_t skip = headed ? 0 : 1;
        if (got.size() + skip != want.size()) return "rows: " + std::to_string(got.size());
        for (size_t r = skip; r < want.size(); ++r)
            for (size_t c = 0; c < 3; ++c) {
                const std::string& g = got[r - skip].size() > c ? got[r - skip][c] : "";
                const bool numeric = r > 0 && c > 0;
                if (numeric ? std::fabs(std::atof(g.c_str()) - std::atof(want[r][c].c_str())) > 0.005 : g != want[r][c])
                    differences += "row " + std::to_string(r) + ": " + g + " for " + want[r][c] + "\n";
            }
        return differences;
    };
    const auto python = [&](const std::string& script) {
        std::ofstream(this->dir / "read.py") << script;
        return testtools::run("cd '" + this->dir.string() + "' && /usr/bin/python3 read.py 2>&1");
    };
    const auto lines = [](const std::string& text) {
        Rows rows;
        for (const std::string& line : split(text, '\n'))
            if (!line.empty()) rows.push_back(split(line, '|'));
        return rows;
    };
    // Texts by python's csv module, the other encodings through iconv first.
    for (const auto& [file, from, delimiter] :
         {std::tuple{"g.csv", "", ","}, std::tuple{"g.txt", "", "\\t"}, std::tuple{"g16le.txt", "UTF-16LE", "\\t"},
          std::tuple{"g16be.csv", "UTF-16BE", ","}, std::tuple{"gansi.csv", "CP1252", ","}}) {
        SCOPED_TRACE(file);
        std::string source = file;
        if (*from) {
            testtools::run("iconv -f " + std::string(from) + " -t UTF-8 '" + (this->dir / file).string() + "' | sed "
                           "'1s/^\\xEF\\xBB\\xBF//' > '" + (this->dir / "utf8.txt").string() + "'");
            source = "utf8.txt";
        }
        EXPECT_EQ(same(lines(python("import csv, sys\nfor r in csv.reader(open('" + source +
                                    "', newline='', encoding='utf-8'), delimiter='" + delimiter +
                                    "'): print('|'.join(r))\n"))),
                  "");
    }
    // Workbooks by xlrd: the numbers are numbers.
    for (const char* file : {"g2.xls", "g5.xls", "g8.xls"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(same(lines(python(std::string("import xlrd\ns = xlrd.open_workbook('") + file +
                                    "').sheet_by_index(0)\n"
                                    "for r in range(s.nrows):\n"
                                    "    c = s.row(r)\n"
                                    "    assert r == 0 or (c[1].ctype == 2 and c[2].ctype == 2), c\n"
                                    "    print('|'.join(str(x.value) for x in c))\n"))),
                  "");
    }
    // The sheet formats by LibreOffice, in one run each of its filters.
    const std::vector<testtools::OfficeRun> runs = {
        {"", {this->dir / "g2.xls", this->dir / "g5.xls", this->dir / "g8.xls", this->dir / "gslk.slk",
              this->dir / "gdif.dif"}},
        {"Lotus:1", {this->dir / "gwks.wks", this->dir / "gwk1.wk1"}},
        {"dBase:1", {this->dir / "gdbf.dbf"}},
    };
    const std::string printed = testtools::officeConvert(this->dir, testtools::kOfficeCsv, runs);
    for (const char* file : {"g2.xls", "g5.xls", "g8.xls", "gslk.slk", "gwks.wks", "gwk1.wk1", "gdif.dif", "gdbf.dbf"}) {
        SCOPED_TRACE(file);
        Rows got = testtools::csvRows(testtools::officeConverted(this->dir, this->dir / file, ".csv"));
        const bool dbase = std::string(file) == "gdbf.dbf";
        if (dbase && !got.empty()) got.erase(got.begin());   // the reader's field definitions
        EXPECT_EQ(same(got, !dbase), "") << printed;
    }
    // dBase II: its version, row count and first field.
    const std::string dbase2 = testtools::slurpFile((this->dir / "g2.dbf").string());
    ASSERT_GT(dbase2.size(), 521u);
    EXPECT_EQ(dbase2[0], 2);
    EXPECT_EQ(uint8_t(dbase2[1]) | uint8_t(dbase2[2]) << 8, 58);
    EXPECT_EQ(dbase2.substr(8, 11), std::string("DEPARTMENT\0", 11));
    EXPECT_EQ(dbase2[19], 'C');
    // SQL run into a table named by the file, by the database's own client.
    const std::string table = TypeParam::postgres ? "DROP TABLE IF EXISTS graphrows; CREATE TABLE graphrows "
                                                    "(Department VARCHAR(20), Month INTEGER, Amount NUMERIC(12,2))"
                                                  : "CREATE TABLE graphrows (Department TEXT, Month INTEGER, Amount REAL)";
    this->client(table);
    Rows sql{{"Department", "Month", "Amount"}};
    for (auto& row : this->clientFile((this->dir / "graphrows.sql").string(),
                                      "SELECT Department, Month, Amount FROM graphrows"))
        sql.push_back(row);
    EXPECT_EQ(same(sql), "");
    // XML: xmllint counts the rows, and the engine's import reads them into a graph.
    EXPECT_EQ(std::atoi(testtools::run("xmllint --xpath 'count(//row)' '" + (this->dir / "g.xml").string() + "'").c_str()),
              58);
}

// A graph over the first column group of the dynamic crosstab sample is copied into
// every further group under a name of its own, each copy reading its group's column:
// the graph of group g shows each department's sum of month g + 1.
TYPED_TEST(GraphSample, ACrosstabCopiesItsGraphIntoEveryGroup) {
    const std::string definition = testtools::slurpFile(TF_SOURCE_DIR "/examples/orders_crosstab.tfs") +
                                   "graph(band=summary x=\"600\" y=\"2\" height=\"60\" width=\"300\" name=gr "
                                   "category=\"dept\" values=\"amount\")\r\n";
    const std::string month = TypeParam::postgres ? "CAST(EXTRACT(MONTH FROM o.placed) AS INTEGER)"
                                                  : "CAST(strftime('%m', o.placed) AS INTEGER)";
    std::map<std::pair<std::string, int>, double> sums;
    for (const auto& row : this->client("SELECT d.name, " + month +
                                        ", SUM(o.amount) FROM orders o JOIN emp e ON e.id = o.emp_id JOIN dept d ON "
                                        "d.id = e.dept_id GROUP BY 1, 2"))
        sums[{row[0], std::atoi(row[1].c_str())}] = std::atof(row[2].c_str());
    std::vector<std::string> words{"-", "--db", this->spec, "--retrieve"};
    for (int g = 0; g < 12; ++g) words.insert(words.end(), {"--graph-data", g == 0 ? "gr" : "gr_" + std::to_string(g)});
    // A second retrieve makes the copies again.
    words.insert(words.end(), {"--retrieve", "--graph-data", "gr_11"});
    const testtools::HostRun o = testtools::runHostProgram(words, definition);
    ASSERT_EQ(o.status, 0) << o.err;
    std::vector<std::string> lines;
    for (const std::string& line : split(o.out, '\n'))
        if (!line.empty()) lines.push_back(line);
    const size_t departments = 5;
    ASSERT_EQ(lines.size(), 13 * departments) << o.out;
    for (size_t at = 0; at < lines.size(); ++at) {
        const int g = at < 12 * departments ? int(at / departments) : 11;
        const std::vector<std::string> items = split(lines[at], '\t');
        ASSERT_EQ(items.size(), 3u) << lines[at];
        const auto sum = sums.find({items[1], g + 1});
        if (sum == sums.end()) {
            EXPECT_TRUE(items[2].empty() || std::atof(items[2].c_str()) == 0) << lines[at];
            continue;
        }
        EXPECT_LT(std::fabs(std::atof(items[2].c_str()) - sum->second), 0.005) << "group " << g << ": " << lines[at];
    }
}

// Each retrieve of the crosstab remakes the copies of its graph: the old copies' engine
// graphs go with them. Retrieving and building again and again grows the report heap
// by no more than the same crosstab grows it with a rectangle copied in the graph's
// place.
class GraphCrosstabCopies : public GraphSample<SqliteBackend> {
protected:
    // The report heap's growth over five retrieves of the crosstab sample with `object`
    // in its summary band, each followed by the building of every graph.
    size_t growthOfRetrieves(const std::string& object) {
        const std::u16string definition =
            zvshrUtf8ToUtf16(testtools::slurpFile(TF_SOURCE_DIR "/examples/orders_crosstab.tfs") + object + "\r\n");
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        TFReportRecord* record = tfCompile(definition.c_str(), error, nullptr, 0);
        EXPECT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
        if (!record) return 0;
        EXPECT_EQ(tfSetUpWindowless(record), 1);
        ZVDbiTransaction* t = zvtConnect(spec);
        EXPECT_EQ(DS_SetTrans(record, t), 1);
        const auto retrieveAndBuild = [&] {
            EXPECT_GT(tfDoRetrieve(record, 0, nullptr), 0);
            tfBuildAllGraphs(record);
        };
        // The first two settle what the report keeps once.
        retrieveAndBuild();
        retrieveAndBuild();
        const size_t settled = zvshrHeapBlockCount(record->heap);
        for (int i = 0; i < 5; ++i) retrieveAndBuild();
        const size_t growth = zvshrHeapBlockCount(record->heap) - settled;
        DS_Destroy(record);
        zvshrDbiFreeStatement(t);
        return growth;
    }
};

TEST_F(GraphCrosstabCopies, RetrievingAgainDestroysTheOldCopiesGraphs) {
    const std::string place = "(band=summary x=\"600\" y=\"2\" height=\"60\" width=\"300\" name=gr";
    const size_t graphs = growthOfRetrieves("graph" + place + " category=\"dept\" values=\"amount\")");
    const size_t rectangles = growthOfRetrieves("rectangle" + place + ")");
    EXPECT_EQ(graphs, rectangles);
}

}  // namespace
