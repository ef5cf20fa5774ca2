// The orders graph sample over the sample's orders on each back end, item for item
// against the GROUP BY that the database's own command-line client (sqlite3, psql)
// answers for the same rows: one series per department, one item per month at its
// month's position (empty where a department had no orders that month), the sums to
// the cent, and all of them adding up to the orders' total.
#include <gtest/gtest.h>

#include <cmath>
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
class GraphSample : public ::testing::Test {
protected:
    void SetUp() override {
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
    void TearDown() override { B::cleanUp(); }

    // The rows the database's own client answers for the statement, "|" between items.
    std::vector<std::vector<std::string>> client(const std::string& sql) {
        setenv("TF_GRAPH_SQL", sql.c_str(), 1);
        setenv("TF_GRAPH_DB", B::postgres ? pgClusterConninfo().c_str() : spec.substr(7).c_str(), 1);
        const std::string command = B::postgres ? "psql -X -At -F '|' -c \"$TF_GRAPH_SQL\" \"$TF_GRAPH_DB\""
                                                : "sqlite3 -separator '|' \"$TF_GRAPH_DB\" \"$TF_GRAPH_SQL\"";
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
