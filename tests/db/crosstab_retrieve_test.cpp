// The dynamic crosstab sample retrieved through the host program on both back ends:
// one row per department and, per month, the sum and count of its orders, cell for
// cell what the database's own GROUP BY answers; the column groups follow the data
// from one retrieve to the next, and a Modify of the values rebuilds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "host/shr/wstr.h"
#include "storage/storage_wrapper.h"
#include "tests/db/db_backends.h"
#include "tests/tools/command_output.h"
#include "tests/tools/host_binary.h"

namespace {

using testtools::HostRun;

// Per department, per month: the value and the count of its orders.
using Grid = std::map<std::string, std::map<int, std::pair<double, int>>>;

template <class B>
class CrosstabRetrieve : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        spec = B::spec();
        ZVDbiTransaction* t = zvtConnect(spec);
        for (const char* table : {"orders", "emp", "dept"}) zvtExec(t, std::string("DROP TABLE IF EXISTS ") + table);
        ASSERT_EQ(zvtExec(t, "CREATE TABLE dept (id INTEGER PRIMARY KEY, name VARCHAR(20) NOT NULL)"), 0) << zvtError(t);
        ASSERT_EQ(zvtExec(t, "CREATE TABLE emp (id INTEGER PRIMARY KEY, dept_id INTEGER)"), 0) << zvtError(t);
        ASSERT_EQ(zvtExec(t, "CREATE TABLE orders (id INTEGER PRIMARY KEY, emp_id INTEGER, placed DATE NOT NULL, "
                             "amount NUMERIC(12,2) NOT NULL)"),
                  0)
            << zvtError(t);
        // The sample database's rows: five departments, 300 staff, 400 orders over
        // the twelve months of 2024.
        ASSERT_EQ(zvtExec(t, "INSERT INTO dept VALUES (1, 'Sales'), (2, 'Research'), (3, 'Support'), "
                             "(4, 'Finance'), (5, 'Logistics')"),
                  0)
            << zvtError(t);
        std::string emp = "INSERT INTO emp VALUES ";
        for (int i = 1; i <= 300; ++i) emp += (i > 1 ? ", (" : "(") + std::to_string(i) + ", " + std::to_string(1 + i % 5) + ")";
        ASSERT_EQ(zvtExec(t, emp), 0) << zvtError(t);
        std::string orders = "INSERT INTO orders VALUES ";
        for (int i = 1; i <= 400; ++i) {
            char row[96];
            std::snprintf(row, sizeof row, "%s(%d, %d, '2024-%02d-%02d', %d.5)", i > 1 ? ", " : "", i, 1 + (i * 7) % 300,
                          1 + i % 12, 1 + i % 28, 10 + (i * 53) % 990);
            orders += row;
        }
        ASSERT_EQ(zvtExec(t, orders), 0) << zvtError(t);
        zvshrDbiCommit(t);
        zvshrDbiFreeStatement(t);
    }
    void TearDown() override { B::cleanUp(); }

    void exec(const std::string& sql) {
        ZVDbiTransaction* t = zvtConnect(B::sameSpec());
        ASSERT_EQ(zvtExec(t, sql), 0) << zvtError(t);
        zvshrDbiCommit(t);
        zvshrDbiFreeStatement(t);
    }

    // What the database's GROUP BY answers for the aggregate of the amounts.
    Grid groupBy(const std::string& aggregate, const std::string& where = "") {
        const std::string month = B::postgres ? "CAST(EXTRACT(MONTH FROM o.placed) AS INTEGER)"
                                              : "CAST(strftime('%m', o.placed) AS INTEGER)";
        ZVDbiTransaction* t = zvtConnect(B::sameSpec());
        Grid grid;
        for (const auto& row : zvtRows(t, "SELECT d.name, " + month + ", " + aggregate + "(o.amount), COUNT(*) "
                                          "FROM orders o JOIN emp e ON e.id = o.emp_id JOIN dept d ON d.id = e.dept_id " +
                                          where + " GROUP BY d.name, " + month))
            grid[row[0]][std::atoi(row[1].c_str())] = {std::atof(row[2].c_str()), std::atoi(row[3].c_str())};
        zvshrDbiFreeStatement(t);
        return grid;
    }

    HostRun run(std::vector<std::string> words) {
        words.insert(words.begin(), {TF_SOURCE_DIR "/examples/orders_crosstab.tfs", "--db", spec});
        return testtools::runHostProgram(words);
    }

    std::string spec;
};

std::vector<std::vector<std::string>> lines(const std::string& text) {
    std::vector<std::vector<std::string>> out;
    std::istringstream split(text);
    for (std::string line; std::getline(split, line);) {
        std::vector<std::string> items;
        std::istringstream cells(line);
        for (std::string item; std::getline(cells, item, '\t');) items.push_back(item);
        if (!line.empty() && line.back() == '\t') items.emplace_back();
        out.push_back(items);
    }
    return out;
}

// The crosstab's rows against the grid: one row per department in order, and per
// month present anywhere one group of `perGroup` cells, the first the value (empty
// where the department has no orders that month), the second, when there are two,
// the count.
void expectGrid(const std::string& data, const Grid& grid, size_t perGroup) {
    std::vector<int> months;
    for (const auto& [dept, byMonth] : grid)
        for (const auto& [month, cell] : byMonth)
            if (std::find(months.begin(), months.end(), month) == months.end()) months.push_back(month);
    std::sort(months.begin(), months.end());
    const auto rows = lines(data);
    ASSERT_EQ(rows.size(), grid.size()) << data;
    size_t r = 0;
    for (const auto& [dept, byMonth] : grid) {
        const std::vector<std::string>& row = rows[r++];
        ASSERT_EQ(row.size(), 1 + perGroup * months.size()) << dept;
        EXPECT_EQ(row[0], dept);
        for (size_t g = 0; g < months.size(); ++g) {
            const auto cell = byMonth.find(months[g]);
            const std::string& value = row[1 + perGroup * g];
            if (cell == byMonth.end()) {
                EXPECT_EQ(value, "") << dept << " month " << months[g];
                continue;
            }
            EXPECT_NEAR(std::atof(value.c_str()), cell->second.first, 0.001) << dept << " month " << months[g];
            if (perGroup > 1) {
                EXPECT_EQ(row[2 + perGroup * g], std::to_string(cell->second.second)) << dept;
            }
        }
    }
}

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
TYPED_TEST_SUITE(CrosstabRetrieve, Backends);

TYPED_TEST(CrosstabRetrieve, EveryCellIsTheDatabasesGroupBy) {
    const HostRun o = this->run({"--retrieve", "--data"});
    ASSERT_EQ(o.status, 0) << o.err;
    expectGrid(o.out, this->groupBy("SUM"), 2);
    EXPECT_EQ(lines(o.out).front().size(), 25u) << "twelve months of two values";
}

TYPED_TEST(CrosstabRetrieve, TheGrandTotalsAndTheSavedRowsAreTheRowsShown) {
    char pattern[] = "/tmp/tabulaform-crosstab-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string csv = std::string(pattern) + "/crosstab.csv";
    const HostRun o = this->run({"--retrieve", "--data", "--save-as", "csv", csv, "no", "--describe",
                                 "evaluate('grand_sum_amount', 1) evaluate('grand_count_amount', 1)"});
    ASSERT_EQ(o.status, 0) << o.err;
    const Grid grid = this->groupBy("SUM");
    double sum = 0;
    int count = 0;
    for (const auto& [month, cell] : grid.begin()->second) {
        sum += cell.first;
        count += cell.second;
    }
    const auto shown = lines(o.out);
    ASSERT_EQ(shown.size(), grid.size() + 2);
    EXPECT_NEAR(std::atof(shown[grid.size()][0].c_str()), sum, 0.001) << "the first row's grand total";
    EXPECT_EQ(shown[grid.size() + 1][0], std::to_string(count));
    // The CSV file, as an independent reader takes it, holds the rows --data shows.
    const std::string read = testtools::run("/usr/bin/python3 -c \"import csv, sys; "
                                            "[print(chr(9).join(r)) for r in csv.reader(open(sys.argv[1], newline=''))]\" '" +
                                            csv + "'");
    const auto saved = lines(read);
    ASSERT_EQ(saved.size(), grid.size());
    for (size_t r = 0; r < saved.size(); ++r) {
        ASSERT_EQ(saved[r].size(), shown[r].size()) << r;
        EXPECT_EQ(saved[r][0], shown[r][0]);
        for (size_t c = 1; c < saved[r].size(); ++c)
            EXPECT_NEAR(std::atof(saved[r][c].c_str()), std::atof(shown[r][c].c_str()), 0.001) << r << " " << c;
    }
    std::filesystem::remove_all(pattern);
}

TYPED_TEST(CrosstabRetrieve, AStatementKeepsItsLineBreaksAndComments) {
    // A "--" comment ends at its line break: were the break made a blank, the comment
    // would take the rest of the statement with it.
    std::string definition = testtools::slurpFile(TF_SOURCE_DIR "/examples/orders_crosstab.tfs");
    const std::string from = "o.amount from";
    ASSERT_NE(definition.find(from), std::string::npos);
    definition.replace(definition.find(from), from.size(), "o.amount -- department, day, amount~r~nfrom");
    const HostRun o = testtools::runHostProgram({"-", "--db", this->spec, "--retrieve", "--data", "--describe",
                                                 "tabulaform.table.select"},
                                                definition);
    ASSERT_EQ(o.status, 0) << o.err;
    const Grid grid = this->groupBy("SUM");
    const size_t depts = grid.size();
    std::istringstream split(o.out);
    std::string data, line;
    for (size_t i = 0; i < depts && std::getline(split, line); ++i) data += line + "\n";
    expectGrid(data, grid, 2);
    EXPECT_NE(o.out.find("-- department, day, amount\nfrom orders"), std::string::npos) << o.out;
}

TYPED_TEST(CrosstabRetrieve, ThePrintShowsEveryColumnGroup) {
    char pattern[] = "/tmp/tabulaform-crosstab-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string pdf = std::string(pattern) + "/crosstab.pdf";
    const HostRun o = this->run({"--retrieve", "--data", "--print", pdf});
    ASSERT_EQ(o.status, 0) << o.err;
    // The printed text, as an independent reader extracts it, holds every cell of the
    // first department's row and a heading over each month's group.
    std::istringstream printed(testtools::run("/usr/bin/pdftotext -raw '" + pdf + "' -"));
    std::vector<std::string> words;
    for (std::string word; printed >> word;) words.push_back(word);
    const std::vector<std::string> first = lines(o.out).front();
    ASSERT_EQ(first.size(), 25u);
    for (size_t c = 1; c < first.size(); ++c)
        EXPECT_NE(std::find(words.begin(), words.end(), first[c]), words.end()) << "cell " << c << " " << first[c];
    // Laid out as printed, each department's line holds its first month's cells: no
    // row's text is cut away.
    std::istringstream laidOut(testtools::run("/usr/bin/pdftotext -layout '" + pdf + "' -"));
    std::map<std::string, std::vector<std::string>> printedRows;
    for (std::string line; std::getline(laidOut, line);) {
        std::istringstream split(line);
        std::vector<std::string> cells;
        for (std::string word; split >> word;) cells.push_back(word);
        if (!cells.empty() && !printedRows.count(cells[0])) printedRows[cells[0]] = cells;
    }
    for (const std::vector<std::string>& row : lines(o.out)) {
        const auto printedRow = printedRows.find(row[0]);
        ASSERT_NE(printedRow, printedRows.end()) << row[0];
        ASSERT_GE(printedRow->second.size(), 3u) << row[0] << " printed without its cells";
        EXPECT_EQ(printedRow->second[1], row[1]) << row[0];
        EXPECT_EQ(printedRow->second[2], row[2]) << row[0];
    }
    const std::string text = std::accumulate(words.begin(), words.end(), std::string(),
                                             [](std::string a, const std::string& b) { return a + " " + b; });
    size_t groups = 0;
    for (size_t at = text.find("Count Of Amount"); at != std::string::npos; at = text.find("Count Of Amount", at + 1))
        ++groups;
    EXPECT_EQ(groups, 13u) << "twelve groups and the grand total";
    std::filesystem::remove_all(pattern);
}

// The sample with its statement changed, written into the directory.
std::string sampleWith(const std::string& dir, const std::string& from, const std::string& to) {
    std::ifstream in(TF_SOURCE_DIR "/examples/orders_crosstab.tfs");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    const std::string path = dir + "/changed.tfs";
    std::ofstream(path) << text;
    return path;
}

// A report file keeps the rows the crosstab was built from, under their own columns,
// not the crosstab's (here with a result column whose name no definition takes);
// loaded without a database the crosstab is built from them again, and a loaded
// crosstab saves and loads the same way.
TYPED_TEST(CrosstabRetrieve, AReportFileBuildsTheCrosstabAgainFromItsSourceRows) {
    char pattern[] = "/tmp/tabulaform-crosstab-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string sample = sampleWith(dir, "o.amount from orders", "o.amount, o.amount * 2 from orders");
    const HostRun saved = testtools::runHostProgram(
        {sample, "--db", this->spec, "--retrieve", "--data", "--save-report", dir + "/a.tlr"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    // The data stream holds the statement's four columns (and column 0) and its 400
    // rows: the header, five 530-byte column records, the row count.
    TFStorage* root = nullptr;
    ASSERT_EQ(tfOpenStorageFile(zvshrUtf8ToUtf16(dir + "/a.tlr").c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE,
                                nullptr, 0, &root),
              S_OK);
    TFStream* stream = nullptr;
    ASSERT_EQ(root->OpenStream(u"data", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream), S_OK);
    std::vector<uint8_t> head(12 + 5 * 530 + 4);
    ULONG read = 0;
    stream->Read(head.data(), ULONG(head.size()), &read);
    stream->Release();
    root->Release();
    ASSERT_EQ(read, head.size());
    const auto u32 = [&](size_t at) {
        return uint32_t(head[at]) | uint32_t(head[at + 1]) << 8 | uint32_t(head[at + 2]) << 16 | uint32_t(head[at + 3]) << 24;
    };
    EXPECT_EQ(u32(8), 5u);
    EXPECT_EQ(u32(12 + 5 * 530), 400u);
    const HostRun loaded =
        testtools::runHostProgram({sample, "--load-report", dir + "/a.tlr", "--data", "--save-report", dir + "/b.tlr"});
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_EQ(loaded.out, saved.out);
    expectGrid(loaded.out, this->groupBy("SUM"), 2);
    const HostRun again = testtools::runHostProgram({sample, "--load-report", dir + "/b.tlr", "--data"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, saved.out);
    std::filesystem::remove_all(dir);
}

// New source names take effect at the next retrieve, with lists that use them.
TYPED_TEST(CrosstabRetrieve, NewSourceNamesNameTheSourceColumnsAtTheNextRetrieve) {
    const HostRun o = this->run({"--retrieve", "--modify", "tabulaform.crosstab.sourcenames='d, p, a'",
                                 "--modify", "tabulaform.crosstab.columns='month(p)'", "--modify",
                                 "tabulaform.crosstab.rows='d'", "--modify",
                                 "tabulaform.crosstab.values='sum(a for crosstab), count(a for crosstab)'",
                                 "--retrieve", "--data"});
    ASSERT_EQ(o.status, 0) << o.err;
    expectGrid(o.out, this->groupBy("SUM"), 2);
}

// The crosstab's statement takes the retrieve's argument values.
TYPED_TEST(CrosstabRetrieve, TheStatementTakesTheRetrievalArguments) {
    char pattern[] = "/tmp/tabulaform-crosstab-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = sampleWith(pattern, "join dept d on d.id = e.dept_id\"",
                                        "join dept d on d.id = e.dept_id where o.amount > :low and d.name <> :skip\" "
                                        "arguments=((\"low\", number), (\"skip\", string))");
    const HostRun o = testtools::runHostProgram({path, "--db", this->spec, "--retrieve", "500", "Sales", "--data"});
    ASSERT_EQ(o.status, 0) << o.err;
    expectGrid(o.out, this->groupBy("SUM", "WHERE o.amount > 500 AND d.name <> 'Sales'"), 2);
    std::filesystem::remove_all(pattern);
}

TYPED_TEST(CrosstabRetrieve, TheColumnGroupsFollowTheData) {
    this->exec("DELETE FROM orders WHERE id % 12 = 11");   // December's orders
    HostRun o = this->run({"--retrieve", "--data"});
    ASSERT_EQ(o.status, 0) << o.err;
    expectGrid(o.out, this->groupBy("SUM"), 2);
    EXPECT_EQ(lines(o.out).front().size(), 23u) << "eleven months";
    // The same report retrieved again after December came back has twelve.
    this->exec("INSERT INTO orders VALUES (1000, 1, '2024-12-24', 99.5)");
    o = this->run({"--retrieve", "--data"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(lines(o.out).front().size(), 25u);
}

TYPED_TEST(CrosstabRetrieve, AModifiedValueListRebuildsTheCrosstab) {
    const HostRun o = this->run({"--retrieve", "--modify", "tabulaform.crosstab.values='max(amount for crosstab)'",
                                 "--retrieve", "--data", "--describe", "tabulaform.crosstab.values"});
    ASSERT_EQ(o.status, 0) << o.err;
    const std::string values = "max(amount for crosstab)\n";
    ASSERT_GT(o.out.size(), values.size());
    EXPECT_EQ(o.out.substr(o.out.size() - values.size()), values);
    expectGrid(o.out.substr(0, o.out.size() - values.size()), this->groupBy("MAX"), 1);
}

TYPED_TEST(CrosstabRetrieve, AStaticCrosstabFillsTheColumnsItKeeps) {
    // Made while December had no orders: its eleven months are filled from the
    // source rows of the same months, and December's orders have no column.
    const HostRun o = testtools::runHostProgram(
        {TF_SOURCE_DIR "/examples/orders_crosstab_static.tfs", "--db", this->spec, "--retrieve", "--data"});
    ASSERT_EQ(o.status, 0) << o.err;
    Grid grid = this->groupBy("SUM");
    for (auto& [dept, byMonth] : grid) byMonth.erase(12);
    expectGrid(o.out, grid, 1);
    EXPECT_EQ(lines(o.out).front().size(), 12u);
}

} // namespace
