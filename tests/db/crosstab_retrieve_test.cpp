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

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "crosstab/crosstab_state.h"
#include "definition/request_engine.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "nested/nested_binding.h"
#include "objects/common_attrs.h"
#include "nested/nested_retrieve.h"
#include "platform/prompt.h"
#include "reportfile/memory_block.h"
#include "reportfile/tlr_load.h"
#include "reportfile/tlr_operations.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/table_rows.h"
#include "storage/storage_wrapper.h"
#include "tabulaform.h"
#include "tests/db/db_backends.h"
#include "tests/tools/command_output.h"
#include "tests/tools/host_binary.h"
#include "tests/tools/office_convert.h"
#include "tf_datastore.h"
#include "tf_info.h"
#include "tf_library.h"
#include "tf_report_file.h"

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
    const std::string xls = std::string(pattern) + "/crosstab.xls";
    const HostRun o = this->run({"--retrieve", "--data", "--save-as", "csv", csv, "no", "--save-as", "excel8", xls,
                                 "no", "--describe",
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
    // The CSV file, as Python's reader takes it, and the Excel file, as LibreOffice
    // reads it, hold the rows --data shows.
    const std::string read = testtools::run("/usr/bin/python3 -c \"import csv, sys; "
                                            "[print(chr(9).join(r)) for r in csv.reader(open(sys.argv[1], newline=''))]\" '" +
                                            csv + "'");
    std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>> savedFiles{{"csv", lines(read)}};
    if (testtools::officeAvailable()) {
        testtools::officeConvert(pattern, testtools::kOfficeCsv, {{"", {xls}}});
        savedFiles.emplace_back("excel8", testtools::csvRows(testtools::officeConverted(pattern, xls, ".csv")));
    } else {
        ADD_FAILURE() << testtools::kOfficeMissing;
    }
    for (const auto& [type, saved] : savedFiles) {
        ASSERT_EQ(saved.size(), grid.size()) << type;
        for (size_t r = 0; r < saved.size(); ++r) {
            ASSERT_EQ(saved[r].size(), shown[r].size()) << type << " " << r;
            EXPECT_EQ(saved[r][0], shown[r][0]) << type;
            for (size_t c = 1; c < saved[r].size(); ++c)
                EXPECT_NEAR(std::atof(saved[r][c].c_str()), std::atof(shown[r][c].c_str()), 0.001)
                    << type << " " << r << " " << c;
        }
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

// The summary band totals every column group: the first group's computed fields are
// copied for each further group and read its columns, so each group's total is the
// sum of its cells on screen and in print.
TYPED_TEST(CrosstabRetrieve, TheSummaryTotalsEveryColumnGroup) {
    char pattern[] = "/tmp/tabulaform-crosstab-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string pdf = std::string(pattern) + "/crosstab.pdf";
    std::string describe;
    for (int g = 1; g < 12; ++g)
        describe += "evaluate('obj_2_" + std::to_string(g) + "', 1) evaluate('obj_3_" + std::to_string(g) + "', 1) ";
    const HostRun o = this->run({"--retrieve", "--data", "--print", pdf, "--describe", describe});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto rows = lines(o.out);
    ASSERT_GE(rows.size(), 5u + 22u);
    // Per group, the sum of its amounts and of its counts over the departments.
    std::vector<double> sums(12), counts(12);
    for (size_t r = 0; r < 5; ++r) {
        ASSERT_EQ(rows[r].size(), 25u) << r;
        for (size_t g = 0; g < 12; ++g) {
            sums[g] += std::atof(rows[r][1 + 2 * g].c_str());
            counts[g] += std::atof(rows[r][2 + 2 * g].c_str());
        }
    }
    for (size_t g = 1; g < 12; ++g) {
        EXPECT_NEAR(std::atof(rows[5 + 2 * (g - 1)][0].c_str()), sums[g], 0.001) << "group " << g;
        EXPECT_NEAR(std::atof(rows[6 + 2 * (g - 1)][0].c_str()), counts[g], 0.001) << "group " << g;
    }
    // The printed text, as an independent reader extracts it, holds every group's two
    // totals in the order of the groups, the pages across one after the other.
    std::istringstream printed(testtools::run("/usr/bin/pdftotext -raw '" + pdf + "' -"));
    std::vector<std::string> words;
    for (std::string word; printed >> word;) words.push_back(word);
    size_t at = 0;
    for (size_t g = 0; g < 12; ++g) {
        for (const double total : {sums[g], counts[g]}) {
            while (at < words.size() && std::fabs(std::atof(words[at].c_str()) - total) > 0.001) ++at;
            EXPECT_LT(at, words.size()) << "group " << g << " total " << total << " not printed";
            ++at;
        }
    }
    std::filesystem::remove_all(pattern);
}

// A dynamic crosstab's definition is the layout of its first group, the one each
// rebuild starts from: written after a retrieve it holds none of the copies the
// rebuild made, so compiled again (or loaded from a report file) and retrieved it
// writes the same definition and shows the same rows, never the copies twice.
TYPED_TEST(CrosstabRetrieve, TheWrittenDefinitionIsTheOneEachRebuildStartsFrom) {
    char pattern[] = "/tmp/tabulaform-crosstab-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string sample = TF_SOURCE_DIR "/examples/orders_crosstab.tfs";
    const HostRun definition = testtools::runHostProgram({sample, "--syntax"});
    ASSERT_EQ(definition.status, 0) << definition.err;
    const HostRun retrieved = this->run({"--retrieve", "--syntax", "--save-report", dir + "/a.tlr"});
    ASSERT_EQ(retrieved.status, 0) << retrieved.err;
    EXPECT_EQ(retrieved.out, definition.out);
    const HostRun data = this->run({"--retrieve", "--data"});
    std::ofstream(dir + "/written.tfs") << retrieved.out;
    struct Case {
        const char* what;
        std::vector<std::string> words;
    };
    for (const Case& c : {Case{"compiled again", {dir + "/written.tfs", "--db", this->spec, "--retrieve"}},
                          Case{"loaded from the report file", {sample, "--load-report", dir + "/a.tlr"}}}) {
        std::vector<std::string> words = c.words;
        words.insert(words.end(), {"--data", "--syntax"});
        const HostRun o = testtools::runHostProgram(words);
        ASSERT_EQ(o.status, 0) << c.what << o.err;
        EXPECT_EQ(o.out, data.out + definition.out) << c.what;
    }
    std::filesystem::remove_all(dir);
}

// The value columns of group g are named after the first group's, "_g" appended,
// and "_n" more while the name is taken: amount_1 is the first group's count.
TYPED_TEST(CrosstabRetrieve, TheValueColumnsOfEachGroupAreNamedAfterTheFirstGroups) {
    const HostRun o = this->run({"--retrieve", "--describe", "#2.name #3.name #4.name #5.name #6.name #7.name #25.name"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "amount\namount_1\namount_1_1\namount_1_1_1\namount_2\namount_1_2\namount_1_11\n");
}

// The sample's own statement.
const char* const kSampleSelect =
    "select d.name dept, o.placed, o.amount from orders o join emp e on e.id = o.emp_id join dept d on d.id = "
    "e.dept_id";

// The sample with its statement (or other texts) changed, written into the directory.
// Each change replaces every occurrence of its first text.
std::string sampleWith(const std::string& dir, const std::vector<std::pair<std::string, std::string>>& changes) {
    std::ifstream in(TF_SOURCE_DIR "/examples/orders_crosstab.tfs");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& [from, to] : changes) {
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        for (; at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
    }
    const std::string path = dir + "/changed.tfs";
    std::ofstream(path) << text;
    return path;
}

std::string sampleWith(const std::string& dir, const std::string& from, const std::string& to) {
    return sampleWith(dir, {{from, to}});
}

// The copies of an object for groups 1, 2 ... are named "_1", "_2" ... after it; a
// name of 41 characters or more is never taken: the copy is named after its first 34
// characters and the first number that is free. A value column's copy whose name
// would pass 390 characters is named after its position and group.
TYPED_TEST(CrosstabRetrieve, TheCopiesOfEachGroupTakeNamesOfTheirOwn) {
    char pattern[] = "/tmp/tabulaform-crosstab-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string stem = "amount_of_the_orders_of_each_month";   // 34 characters
    ASSERT_EQ(stem.size(), 34u);
    const std::string count(389, 'c');
    struct Case {
        const char* what;
        std::string object;                 // the name of the sum's column object
        std::vector<std::string> copies;    // its copies' names for groups 1, 2, 10 and 11
    };
    const Case cases[] = {
        {"a short name", "total", {"total_1", "total_2", "total_10", "total_11"}},
        {"a name the group's column took", "amount", {"amount_1_1", "amount_2_1", "amount_10_1", "amount_11_1"}},
        {"40 characters with the group", stem + "_xyz", {stem + "_xyz_1", stem + "_xyz_2", stem + "_1", stem + "_2"}},
        {"41 characters with the group", stem + "_wxyz", {stem + "_1", stem + "_2", stem + "_10", stem + "_11"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = sampleWith(pattern, {{"column(name=amount band=detail", "column(name=" + c.object +
                                                                                             " band=detail"},
                                                      {"amount_1", count}});
        const HostRun o = testtools::runHostProgram(
            {path, "--db", this->spec, "--retrieve", "--describe", "#3.name #5.name #25.name tabulaform.objects"});
        ASSERT_EQ(o.status, 0) << o.err;
        std::istringstream split(o.out);
        std::vector<std::string> answers;
        for (std::string line; std::getline(split, line);) answers.push_back(line);
        ASSERT_EQ(answers.size(), 4u) << o.out;
        EXPECT_EQ(answers[0], count);
        EXPECT_EQ(answers[1], "column_3_1");
        EXPECT_EQ(answers[2], "column_3_11");
        std::vector<std::string> objects;
        std::istringstream names(answers[3]);
        for (std::string name; std::getline(names, name, '\t');) objects.push_back(name);
        for (const std::string& copy : c.copies)
            EXPECT_NE(std::find(objects.begin(), objects.end(), copy), objects.end()) << copy << "\n" << answers[3];
    }
    std::filesystem::remove_all(pattern);
}

// The drawings over the first group's value columns stand in every group, one stride
// further right each (a line by both its ends), and a line right of the group moves
// past the last one; the written definition holds only the originals where they were.
TYPED_TEST(CrosstabRetrieve, EachGroupHasTheDrawingsOfTheFirst) {
    char pattern[] = "/tmp/tabulaform-crosstab-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string drawings =
        "rectangle(name=cell_box band=detail x=\"570\" y=\"2\" height=\"68\" width=\"860\" )\n"
        "line(name=cell_rule band=detail x1=\"567\" y1=\"70\" x2=\"1435\" y2=\"70\" )\n"
        "line(name=total_rule band=detail x1=\"3100\" y1=\"70\" x2=\"1445\" y2=\"70\" )\n";
    const std::string path = sampleWith(pattern, "column(name=dept band=detail", drawings + "column(name=dept band=detail");
    const HostRun definition = testtools::runHostProgram({path, "--syntax"});
    ASSERT_EQ(definition.status, 0) << definition.err;
    // The first group's value columns stand at 567, the grand totals right of them at
    // 1445: one group is 878 wide, and the sample's rows have twelve groups.
    const int stride = 878;
    std::string describe = "cell_box.x cell_rule.x1 cell_rule.x2 total_rule.x1 total_rule.x2 ";
    for (int g = 1; g < 12; ++g)
        describe += "cell_box_" + std::to_string(g) + ".x cell_box_" + std::to_string(g) + ".width cell_rule_" +
                    std::to_string(g) + ".x1 cell_rule_" + std::to_string(g) + ".x2 cell_rule_" + std::to_string(g) +
                    ".y1 ";
    describe += "cell_box_12.x";   // the last: Describe answers nothing after an unknown object
    const HostRun o =
        testtools::runHostProgram({path, "--db", this->spec, "--retrieve", "--describe", describe, "--syntax"});
    ASSERT_EQ(o.status, 0) << o.err;
    std::istringstream split(o.out);
    std::vector<std::string> answers;
    const size_t count = 5 + 5 * 11 + 1;
    for (std::string line; answers.size() < count && std::getline(split, line);) answers.push_back(line);
    ASSERT_EQ(answers.size(), count) << o.out;
    EXPECT_EQ(answers[0], "570");
    EXPECT_EQ(answers[1], "567");
    EXPECT_EQ(answers[2], "1435");
    EXPECT_EQ(answers[3], std::to_string(3100 + 11 * stride));
    EXPECT_EQ(answers[4], std::to_string(1445 + 11 * stride));
    EXPECT_EQ(answers[count - 1], "!") << "no group 12";
    for (int g = 1; g < 12; ++g) {
        const size_t at = 5 + 5 * size_t(g - 1);
        EXPECT_EQ(answers[at], std::to_string(570 + g * stride)) << "group " << g;
        EXPECT_EQ(answers[at + 1], "860") << "group " << g;
        EXPECT_EQ(answers[at + 2], std::to_string(567 + g * stride)) << "group " << g;
        EXPECT_EQ(answers[at + 3], std::to_string(1435 + g * stride)) << "group " << g;
        EXPECT_EQ(answers[at + 4], "70") << "group " << g;
    }
    const std::string written((std::istreambuf_iterator<char>(split)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, definition.out);
    std::filesystem::remove_all(pattern);
}

// A nested report over the first group stands in every group, one stride further
// right each, with a child of its own filled for each department; the copies go with
// the next retrieve (which makes them anew), and the written definition holds only
// the original.
TYPED_TEST(CrosstabRetrieve, EachGroupHasANestedReportOfItsOwn) {
    char pattern[] = "/tmp/tabulaform-crosstab-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string child = dir + "/dept_kid.tfs";
    std::ofstream(child) << "release 11;\r\ntabulaform(units=0 processing=0)\r\ndetail(height=60 )\r\n"
                            "table(column=(type=char(30) name=label dbname=\"label\")\r\n"
                            " retrieve=\"select 'k' || id as label from dept where name = :d\""
                            " arguments=((\"d\", string)))\r\n"
                            "column(name=label band=detail id=1 x=\"0\" y=\"0\" height=\"56\" width=\"800\" "
                            "font.face=\"Tahoma\" font.height=\"-8\" )\r\n";
    const std::string nested = "report(name=kid band=detail x=\"570\" y=\"76\" height=\"64\" width=\"860\" border=\"0\" "
                               "dataobject=\"dept_kid\" nest_arguments=((\"dept\")) )\n";
    const std::string crosstab = sampleWith(dir, {{"detail(height=72 )", "detail(height=150 )"},
                                                  {"column(name=dept band=detail", nested + "column(name=dept band=detail"}});
    const std::string library = dir + "/nested.tfl";
    for (const auto& [definition, name] : {std::pair{child, "dept_kid"}, std::pair{crosstab, "kid_crosstab"}}) {
        const HostRun saved = testtools::runHostProgram({definition, "--save-library", library, name});
        ASSERT_EQ(saved.status, 0) << name << saved.err;
    }
    const std::string blank = TF_SOURCE_DIR "/examples/blank.tfs";
    const HostRun definition = testtools::runHostProgram({blank, "--load-library", library, "kid_crosstab", "--syntax"});
    ASSERT_EQ(definition.status, 0) << definition.err;
    // One group is 878 wide, and the sample's rows have twelve groups.
    const int stride = 878;
    std::string describe = "kid.x kid.dataobject ";
    for (int g = 1; g < 12; ++g) describe += "kid_" + std::to_string(g) + ".x kid_" + std::to_string(g) + ".dataobject ";
    describe += "kid_12.x";   // the last: Describe answers nothing after an unknown object
    const std::string pdf = dir + "/crosstab.pdf";
    const HostRun o = testtools::runHostProgram({blank, "--load-library", library, "kid_crosstab", "--db", this->spec,
                                                 "--retrieve", "--retrieve", "--describe", describe, "--syntax",
                                                 "--print", pdf});
    ASSERT_EQ(o.status, 0) << o.err;
    std::istringstream split(o.out);
    std::vector<std::string> answers;
    const size_t count = 2 * 12 + 1;
    for (std::string line; answers.size() < count && std::getline(split, line);) answers.push_back(line);
    ASSERT_EQ(answers.size(), count) << o.out;
    for (int g = 0; g < 12; ++g) {
        EXPECT_EQ(answers[2 * size_t(g)], std::to_string(570 + g * stride)) << "group " << g;
        EXPECT_EQ(answers[2 * size_t(g) + 1], "dept_kid") << "group " << g;
    }
    EXPECT_EQ(answers[count - 1], "!") << "no group 12";
    const std::string written((std::istreambuf_iterator<char>(split)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, definition.out);
    // The printed text, as an independent reader extracts it, holds each department's
    // child, "k" and the department's id, once per group: also where the copy stands
    // further right on its page than it is wide.
    std::istringstream printed(testtools::run("/usr/bin/pdftotext -raw '" + pdf + "' -"));
    std::map<std::string, int> shown;
    for (std::string word; printed >> word;) ++shown[word];
    for (const char* label : {"k1", "k2", "k3", "k4", "k5"}) EXPECT_EQ(shown[label], 12) << label;
    std::filesystem::remove_all(dir);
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

// A static and a dynamic crosstab saved as report files after a retrieve: another
// process loads each and shows the same pivot and crosstab data, and retrieving the
// loaded report builds it again from the database's rows as they are then.
TYPED_TEST(CrosstabRetrieve, ALoadedReportFileShowsItsPivotAndBuildsAgainAtTheNextRetrieve) {
    char pattern[] = "/tmp/tabulaform-crosstab-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string blank = TF_SOURCE_DIR "/examples/blank.tfs";
    for (const bool dynamic : {true, false}) {
        const std::string sample = std::string(TF_SOURCE_DIR "/examples/") +
                                   (dynamic ? "orders_crosstab.tfs" : "orders_crosstab_static.tfs");
        const std::string file = dir + (dynamic ? "/dynamic.tlr" : "/static.tlr");
        const std::vector<std::string> shown{"--data", "--describe", "tabulaform.table.crosstabdata"};
        std::vector<std::string> save{sample, "--db", this->spec, "--retrieve"};
        save.insert(save.end(), shown.begin(), shown.end());
        save.insert(save.end(), {"--save-report", file});
        const HostRun saved = testtools::runHostProgram(save);
        ASSERT_EQ(saved.status, 0) << saved.err;
        std::vector<std::string> load{blank, "--load-report", file};
        load.insert(load.end(), shown.begin(), shown.end());
        const HostRun loaded = testtools::runHostProgram(load);
        ASSERT_EQ(loaded.status, 0) << loaded.err;
        EXPECT_EQ(loaded.out, saved.out) << dynamic;
        // The months' keys, one per value column.
        EXPECT_NE(saved.out.find(dynamic ? "\n1\t1\t2\t2\t3\t3" : "\n1\t2\t3\t4"), std::string::npos) << saved.out;

        // December's orders go: the dynamic crosstab loses its column, the static one
        // keeps it empty.
        this->exec("DELETE FROM orders WHERE id % 12 = 11");
        const HostRun again = testtools::runHostProgram({blank, "--load-report", file, "--db", this->spec, "--retrieve",
                                                         "--data"});
        ASSERT_EQ(again.status, 0) << again.err;
        Grid grid = this->groupBy("SUM");
        if (dynamic) {
            expectGrid(again.out, grid, 2);
            EXPECT_EQ(lines(again.out).front().size(), 23u) << "eleven months";
        } else {
            // Made while December had no orders: the static one has eleven columns.
            expectGrid(again.out, grid, 1);
        }
        this->SetUp();   // the sample's rows again
    }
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

// A statement in the structured select form gives the source of the SQL it stands for.
TYPED_TEST(CrosstabRetrieve, AStructuredSelectIsTheSqlItStandsFor) {
    char pattern[] = "/tmp/tabulaform-crosstab-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = sampleWith(
        pattern, kSampleSelect,
        "ZVSELECT(TABLE(NAME=~\"orders~\" ALIAS=~\"o~\") TABLE(NAME=~\"emp~\" ALIAS=~\"e~\") TABLE(NAME=~\"dept~\" "
        "ALIAS=~\"d~\") JOIN(LEFT=~\"e.id~\" OP=~\"=~\" RIGHT=~\"o.emp_id~\") JOIN(LEFT=~\"d.id~\" OP=~\"=~\" "
        "RIGHT=~\"e.dept_id~\") COLUMN(NAME=~\"d.name~\") COLUMN(NAME=~\"o.placed~\") COLUMN(NAME=~\"o.amount~\"))");
    const HostRun o = testtools::runHostProgram({path, "--db", this->spec, "--retrieve", "--data"});
    ASSERT_EQ(o.status, 0) << o.err;
    expectGrid(o.out, this->groupBy("SUM"), 2);
    std::filesystem::remove_all(pattern);
}

// A statement that calls a procedure is described as one: led by "execute", "exec "
// or the number of the result set it retrieves, of which only the first can be.
TYPED_TEST(CrosstabRetrieve, AProcedureCallIsDescribedAsOne) {
    // SQLite has no stored procedures: there every call is refused, saying why.
    if (TypeParam::postgres)
        this->exec("CREATE OR REPLACE FUNCTION dept_orders(low integer) RETURNS TABLE (dept varchar, placed date, "
                   "amount numeric) AS 'select d.name, o.placed, o.amount from orders o join emp e on e.id = "
                   "o.emp_id join dept d on d.id = e.dept_id where o.amount > low' LANGUAGE sql");
    char pattern[] = "/tmp/tabulaform-crosstab-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    struct Case {
        const char* call;
        const char* refused;   // null: retrieved
    };
    const Case cases[] = {
        {"execute dept_orders 500", nullptr},
        {"EXEC dept_orders 500", nullptr},
        {"1 dept_orders 500", nullptr},
        {"2 dept_orders 500", "Only the first result set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        const std::string path = sampleWith(pattern, std::string("retrieve=\"") + kSampleSelect + "\"",
                                            std::string("procedure=\"") + c.call + "\"");
        const HostRun o = testtools::runHostProgram({path, "--db", this->spec, "--retrieve", "--data"});
        if (!TypeParam::postgres) {
            EXPECT_NE(o.status, 0);
            EXPECT_EQ(o.out, "");
            EXPECT_FALSE(o.err.empty());
            continue;
        }
        if (c.refused != nullptr) {
            EXPECT_EQ(o.out, "");
            EXPECT_NE(o.err.find(c.refused), std::string::npos) << o.err;
            continue;
        }
        ASSERT_EQ(o.status, 0) << o.err;
        expectGrid(o.out, this->groupBy("SUM", "WHERE o.amount > 500"), 2);
    }
    std::filesystem::remove_all(pattern);
}

// A number value column whose values come out decimal (sums of a NUMERIC column)
// becomes a decimal column, in every group, and shows the database's sums.
TYPED_TEST(CrosstabRetrieve, DecimalValuesTurnANumberColumnDecimal) {
    char pattern[] = "/tmp/tabulaform-crosstab-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = sampleWith(pattern, "column=(type=decimal(2) updatewhereclause=yes name=amount ",
                                        "column=(type=number updatewhereclause=yes name=amount ");
    const HostRun o = testtools::runHostProgram({path, "--describe", "#2.coltype", "--db", this->spec, "--retrieve",
                                                 "--data", "--describe", "#2.coltype #4.coltype"});
    ASSERT_EQ(o.status, 0) << o.err;
    std::vector<std::string> out;
    std::istringstream split(o.out);
    for (std::string line; std::getline(split, line);) out.push_back(line);
    ASSERT_EQ(out.size(), 1u + 5u + 2u);
    EXPECT_EQ(out[0], "number");
    for (const size_t at : {size_t(6), size_t(7)}) EXPECT_EQ(out[at].rfind("decimal", 0), 0u) << out[at];
    std::string data;
    for (size_t r = 1; r < 6; ++r) data += out[r] + "\n";
    expectGrid(data, this->groupBy("SUM"), 2);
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

// A value may total a computed field of the crosstab that reads the source's columns:
// each group's cell is the total of its own rows, after a retrieve and in a report
// file loaded by another process.
TYPED_TEST(CrosstabRetrieve, AValueTotalsAComputedFieldOfTheSourceRows) {
    char pattern[] = "/tmp/tabulaform-crosstab-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string sample = sampleWith(
        dir, {{"values=\"sum(amount for crosstab), count(amount for crosstab)\"",
               "values=\"sum(doubled for crosstab), count(amount for crosstab)\""},
              {"htmltable(", "compute(name=doubled band=detail x=\"3200\" y=\"4\" height=\"64\" width=\"200\" "
                             "expression=\"amount * 2\" )\r\nhtmltable("}});
    const HostRun retrieved =
        testtools::runHostProgram({sample, "--db", this->spec, "--retrieve", "--data", "--save-report", dir + "/a.tlr"});
    ASSERT_EQ(retrieved.status, 0) << retrieved.err;
    Grid grid = this->groupBy("SUM");
    for (auto& [dept, byMonth] : grid)
        for (auto& [month, cell] : byMonth) cell.first *= 2;
    expectGrid(retrieved.out, grid, 2);
    const HostRun loaded = testtools::runHostProgram(
        {TF_SOURCE_DIR "/examples/blank.tfs", "--load-report", dir + "/a.tlr", "--data"});
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_EQ(loaded.out, retrieved.out);
    std::filesystem::remove_all(dir);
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

// A report compiled from the text and set up without a window, on the transaction
// when one is given.
TFReportRecord* compiled(const std::u16string& text, ZVDbiTransaction* t) {
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(text.c_str(), error, nullptr, 0);
    EXPECT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
    if (!record) return nullptr;
    EXPECT_EQ(tfSetUpWindowless(record), 1);
    if (t) DS_SetTrans(record, t);
    return record;
}

std::string describe(TFReportRecord* record, const char16_t* request) {
    char16_t* answer = tfGetDescribe(record, request);
    std::string out = answer ? zvshrUtf16ToUtf8(answer) : "";
    zvshrPoolFree(record->heap, answer);
    return out;
}

std::u16string fileText(const std::string& path) { return zvshrUtf8ToUtf16(testtools::slurpFile(path)); }

// The first bytes of a stream of the storage (a path with "/" between storages).
std::vector<uint8_t> streamHead(IStorage* storage, std::u16string path, size_t size) {
    std::vector<uint8_t> bytes(size);
    IStorage* at = storage;
    at->lpVtbl->AddRef(at);
    for (size_t slash; (slash = path.find(u'/')) != std::u16string::npos; path = path.substr(slash + 1)) {
        IStorage* next = nullptr;
        const HRESULT opened = at->lpVtbl->OpenStorage(at, path.substr(0, slash).c_str(), nullptr,
                                                       STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &next);
        at->lpVtbl->Release(at);
        if (opened != S_OK) return {};
        at = next;
    }
    IStream* stream = nullptr;
    ULONG read = 0;
    if (at->lpVtbl->OpenStream(at, path.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream) == S_OK) {
        stream->lpVtbl->Read(stream, bytes.data(), ULONG(size), &read);
        stream->lpVtbl->Release(stream);
    }
    at->lpVtbl->Release(at);
    bytes.resize(read);
    return bytes;
}

uint32_t u32At(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

// Two crosstabs of the sample, one of Sales and one of Research, and a composite
// report that shows them, written into the directory: a crosstab nested with
// retrieval arguments goes only in a composite, and one without them shows every
// parent row the same rows.
struct NestedSample {
    std::vector<std::pair<std::string, std::string>> children;   // path, definition name
    std::string parent;
};
NestedSample nestedSample(const std::string& dir) {
    NestedSample made;
    for (const auto& [id, name] : {std::pair{"1", "sales_crosstab"}, std::pair{"2", "research_crosstab"}}) {
        const std::string path = dir + "/" + name + ".tfs";
        std::filesystem::rename(sampleWith(dir, "join dept d on d.id = e.dept_id\"",
                                           std::string("join dept d on d.id = e.dept_id where d.id = ") + id + "\""),
                                path);
        made.children.emplace_back(path, name);
    }
    made.parent = dir + "/composite.tfs";
    std::ofstream(made.parent) << "release 11;\r\ntabulaform(units=1 processing=5)\r\ndetail(height=400)\r\n"
                                  "table(column=(type=long name=a dbname=\"a\") unbound=\"yes\")\r\n"
                                  "report(band=detail x=\"0\" y=\"0\" height=\"180\" width=\"800\" border=\"0\" "
                                  "dataobject=\"sales_crosstab\")\r\n"
                                  "report(band=detail x=\"0\" y=\"200\" height=\"180\" width=\"800\" border=\"0\" "
                                  "dataobject=\"research_crosstab\")\r\n";
    return made;
}

// Per nested object of the composite, the rows its crosstab shows, as Describe gives
// them.
std::vector<std::string> nestedRows(TFReportRecord* parent) {
    std::vector<std::string> rows;
    int32_t index = 0;
    for (TFObjectRecord* object = parent->detailBand->firstObject; object; object = object->next) {
        if (object->kind != TF_OBJ_REPORT) continue;
        EXPECT_EQ(tfRetrieveNestedChildren(parent, object, 0, true), 1) << index;
        TFNestedReport guard;
        TFReportRecord* child = guard.Bind(parent, index++, 0, parent->detailBand, object);
        rows.push_back(child ? describe(child, u"tabulaform.data") : "no child");
    }
    return rows;
}

// Crosstabs nested in a report: the report file keeps each one's source rows in its
// child stream, under the statement's columns, so the report loaded without a
// database, and a copy saved from it, draw what the retrieve drew.
TYPED_TEST(CrosstabRetrieve, NestedCrosstabsKeepTheirSourceRowsInAReportFile) {
    char pattern[] = "/tmp/tabulaform-crosstab-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const NestedSample sample = nestedSample(dir);
    const std::string library = dir + "/nested.tfl";
    std::vector<std::pair<std::string, std::string>> saves = sample.children;
    saves.emplace_back(sample.parent, "composite");
    for (const auto& [definition, name] : saves) {
        const HostRun saved = testtools::runHostProgram({definition, "--save-library", library, name});
        ASSERT_EQ(saved.status, 0) << name << saved.err;
    }
    const std::string blank = TF_SOURCE_DIR "/examples/blank.tfs";
    const HostRun retrieved = testtools::runHostProgram({blank, "--load-library", library, "composite", "--db",
                                                         this->spec, "--retrieve", "--png", dir + "/a.png", "800",
                                                         "400", "--save-report", dir + "/a.tlr"});
    ASSERT_EQ(retrieved.status, 0) << retrieved.err;
    const HostRun loaded = testtools::runHostProgram(
        {blank, "--load-report", dir + "/a.tlr", "--png", dir + "/b.png", "800", "400", "--save-report", dir + "/b.tlr"});
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    const HostRun again =
        testtools::runHostProgram({blank, "--load-report", dir + "/b.tlr", "--png", dir + "/c.png", "800", "400"});
    ASSERT_EQ(again.status, 0) << again.err;
    const std::string picture = testtools::slurpFile(dir + "/a.png");
    ASSERT_FALSE(picture.empty());
    EXPECT_TRUE(testtools::slurpFile(dir + "/b.png") == picture) << "the loaded report draws what was retrieved";
    EXPECT_TRUE(testtools::slurpFile(dir + "/c.png") == picture) << "and so does the copy saved from it";

    // Each child's stream holds the statement's three columns (and column 0) and its
    // department's orders.
    ZVDbiTransaction* t = zvtConnect(TypeParam::sameSpec());
    const auto counts = zvtRows(t, "SELECT COUNT(*) FROM orders o JOIN emp e ON e.id = o.emp_id "
                                   "WHERE e.dept_id IN (1, 2) GROUP BY e.dept_id ORDER BY e.dept_id");
    zvshrDbiFreeStatement(t);
    ASSERT_EQ(counts.size(), 2u);
    for (const char* file : {"/a.tlr", "/b.tlr"}) {
        TFStorage* root = nullptr;
        ASSERT_EQ(tfOpenStorageFile(zvshrUtf8ToUtf16(dir + file).c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE,
                                    nullptr, 0, &root),
                  S_OK);
        for (size_t n = 0; n < 2; ++n) {
            // The row key, the object's number and its object path.
            const std::string number = std::to_string(n + 1);
            const std::u16string stream = zvshrUtf8ToUtf16("neststg/datanest_1_" + number + "_" + number);
            const std::vector<uint8_t> head = streamHead(root->storage(), stream, 12 + 4 * 530 + 4);
            ASSERT_EQ(head.size(), 12u + 4 * 530 + 4) << file << " " << n;
            EXPECT_EQ(u32At(head, 8), 4u) << file;
            EXPECT_EQ(std::to_string(u32At(head, 12 + 4 * 530)), counts[n].at(0)) << file << " " << n;
        }
        root->Release();
    }
    std::filesystem::remove_all(dir);
}

// The same nested crosstabs through a memory block: each comes back with its own
// cells, also from a block made of the loaded report.
TYPED_TEST(CrosstabRetrieve, NestedCrosstabsTravelThroughAMemoryBlock) {
    char pattern[] = "/tmp/tabulaform-crosstab-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const NestedSample sample = nestedSample(dir);
    const std::u16string library = zvshrUtf8ToUtf16(dir + "/nested.tfl");
    for (const auto& [path, name] : sample.children) {
        TFReportRecord* child = compiled(fileText(path), nullptr);
        ASSERT_NE(child, nullptr);
        ASSERT_EQ(tfSaveLibrary(child, library.c_str(), zvshrUtf8ToUtf16(name + ".tfo").c_str()), 1);
        DS_Destroy(child);
    }
    ZVDbiTransaction* t = zvtConnect(TypeParam::sameSpec());
    TFReportRecord* parent = compiled(fileText(sample.parent), t);
    ASSERT_NE(parent, nullptr);
    const char16_t* names[] = {library.c_str()};
    ASSERT_EQ(tfSetLibrary(parent, names, 1), 0);
    tfDoRetrieve(parent, 0, nullptr);
    const std::vector<std::string> retrieved = nestedRows(parent);
    ASSERT_EQ(retrieved.size(), 2u);
    EXPECT_EQ(retrieved[0].rfind("Sales", 0), 0u) << retrieved[0];
    EXPECT_EQ(retrieved[1].rfind("Research", 0), 0u) << retrieved[1];
    TFReportRecord* from = parent;
    for (int generation = 0; generation < 2; ++generation) {
        void* block = nullptr;
        int32_t saved = 0;
        const int64_t size = tfSaveToMemoryBlock(from->reportObject, &block, &saved);
        ASSERT_GT(size, 0);
        TFReportRecord* loaded = nullptr;
        IStorage* storage = nullptr;
        EXPECT_EQ(tfLoadFromMemoryBlock(nullptr, block, nullptr, size_t(size), &loaded, &storage), 3);
        zvshrPoolFree(from->heap, block);
        ASSERT_NE(loaded, nullptr);
        ASSERT_EQ(tfLoadDataStorage(storage, loaded, 1), 0);
        for (const char16_t* stream : {u"neststg/datanest_1_1_1", u"neststg/datanest_1_2_2"}) {
            const std::vector<uint8_t> head = streamHead(storage, stream, 12);
            ASSERT_EQ(head.size(), 12u) << generation;
            EXPECT_EQ(u32At(head, 8), 4u) << "the statement's columns";
        }
        EXPECT_EQ(nestedRows(loaded), retrieved) << generation;
        if (from != parent) DS_Destroy(from);
        from = loaded;
    }
    DS_Destroy(from);
    DS_Destroy(parent);
    zvshrDbiFreeStatement(t);
    std::filesystem::remove_all(dir);
}

// The head of a stream of a crosstab's stash file: the data header, the column
// records and the row count.
std::vector<uint8_t> stashHead(const TFReportRecord* crosstab, const std::u16string& stream, uint32_t columns) {
    TFStorage* root = nullptr;
    if (crosstab->crosstab == nullptr ||
        tfOpenStorageFile(crosstab->crosstab->stashPath.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                          &root) != S_OK)
        return {};
    std::vector<uint8_t> head = streamHead(root->storage(), stream, 12 + columns * 530 + 4);
    root->Release();
    return head;
}

// Between its builds a crosstab's source rows wait in a stash file of its own, as a
// report file keeps rows, under "data" (a nested crosstab under the "crossnest_" name
// of its parent row and object): the hidden source lets them go, a Modify builds the
// crosstab from them again, and the file goes with the report.
TYPED_TEST(CrosstabRetrieve, TheSourceRowsWaitInAStashFileBetweenBuilds) {
    ZVDbiTransaction* t = zvtConnect(TypeParam::sameSpec());
    TFReportRecord* record =
        compiled(zvshrUtf8ToUtf16(testtools::slurpFile(TF_SOURCE_DIR "/examples/orders_crosstab.tfs")), t);
    ASSERT_NE(record, nullptr);
    ASSERT_GT(tfDoRetrieve(record, 0, nullptr), 0);
    ASSERT_NE(record->crosstab, nullptr);
    ASSERT_NE(record->crosstab->source, nullptr);
    for (int build = 0; build < 2; ++build) {
        EXPECT_EQ(tfTableRowsOf(record->crosstab->source)->primary->rowCount(), 0u) << build;
        const std::vector<uint8_t> head = stashHead(record, u"data", 4);
        ASSERT_EQ(head.size(), 12u + 4 * 530 + 4) << build;
        EXPECT_EQ(std::string(head.begin(), head.begin() + 6), "DAT110");
        EXPECT_EQ(u32At(head, 8), 4u) << "the statement's three columns and column 0";
        EXPECT_EQ(u32At(head, 12 + 4 * 530), 400u) << "every order";
        if (build == 1) break;
        TFTabulaform* object = nullptr;
        tfReportObjectFromRecord(record, &object);
        EXPECT_EQ(tfModifyInternal(object, u"tabulaform.crosstab.values='max(amount for crosstab)'"), nullptr);
        expectGrid(describe(record, u"tabulaform.data"), this->groupBy("MAX"), 1);
    }
    const std::string path = zvshrUtf16ToUtf8(record->crosstab->stashPath.c_str());
    EXPECT_TRUE(std::filesystem::exists(path));
    {
        // A stash that cannot be read back fails the report-file save rather than
        // write a crosstab without its source rows.
        const std::string kept = testtools::slurpFile(path);
        std::filesystem::resize_file(path, 0);
        char pattern[] = "/tmp/tabulaform-crosstab-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        const std::string file = std::string(pattern) + "/a.tlr";
        EXPECT_EQ(tfSaveAsReportFile(record, zvshrUtf8ToUtf16(file).c_str()), -1);
        std::ofstream(path, std::ios::binary) << kept;
        EXPECT_GT(tfSaveAsReportFile(record, zvshrUtf8ToUtf16(file).c_str()), 0) << "with the stash back";
        std::filesystem::remove_all(pattern);
    }
    DS_Destroy(record);
    EXPECT_FALSE(std::filesystem::exists(path)) << "the stash goes with the report";

    char pattern[] = "/tmp/tabulaform-crosstab-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const NestedSample sample = nestedSample(dir);
    const std::u16string library = zvshrUtf8ToUtf16(dir + "/nested.tfl");
    for (const auto& [file, name] : sample.children) {
        TFReportRecord* child = compiled(fileText(file), nullptr);
        ASSERT_NE(child, nullptr);
        ASSERT_EQ(tfSaveLibrary(child, library.c_str(), zvshrUtf8ToUtf16(name + ".tfo").c_str()), 1);
        DS_Destroy(child);
    }
    TFReportRecord* parent = compiled(fileText(sample.parent), t);
    ASSERT_NE(parent, nullptr);
    const char16_t* names[] = {library.c_str()};
    ASSERT_EQ(tfSetLibrary(parent, names, 1), 0);
    tfDoRetrieve(parent, 0, nullptr);
    int32_t index = 0;
    for (TFObjectRecord* object = parent->detailBand->firstObject; object; object = object->next) {
        if (object->kind != TF_OBJ_REPORT) continue;
        ASSERT_EQ(tfRetrieveNestedChildren(parent, object, 0, true), 1) << index;
        TFNestedReport guard;
        TFReportRecord* child = guard.Bind(parent, index++, 0, parent->detailBand, object);
        ASSERT_NE(child, nullptr);
        // The parent's row 1 and the object's number, then its object path.
        const std::string n = std::to_string(index);
        const std::vector<uint8_t> head = stashHead(child, zvshrUtf8ToUtf16("crossnest_1_" + n + "_" + n), 4);
        ASSERT_EQ(head.size(), 12u + 4 * 530 + 4) << n;
        EXPECT_GT(u32At(head, 12 + 4 * 530), 0u) << n;
        EXPECT_EQ(tfTableRowsOf(child->crosstab->source)->primary->rowCount(), 0u) << n;
    }
    EXPECT_EQ(index, 2);
    DS_Destroy(parent);
    zvshrDbiFreeStatement(t);
    std::filesystem::remove_all(dir);
}

// A static crosstab keeps the types of its value columns: when a value comes out of
// another type (here decimal for a number column) it is not filled and says so,
// unless the report may not prompt.
TYPED_TEST(CrosstabRetrieve, AStaticValueOfAnotherTypeAsksForANewDefinition) {
    std::string text = testtools::slurpFile(TF_SOURCE_DIR "/examples/orders_crosstab_static.tfs");
    const std::string decimal = "column=(type=decimal(2) updatewhereclause=yes name=amount ";
    ASSERT_NE(text.find(decimal), std::string::npos);
    text.replace(text.find(decimal), decimal.size(), "column=(type=number updatewhereclause=yes name=amount ");
    std::vector<std::string> prompts;
    const PFPromptHandler previous = pfSetPromptHandler([&](const PFPrompt& p) {
        prompts.push_back(zvshrUtf16ToUtf8(p.text));
        return 1;
    });
    ZVDbiTransaction* t = zvtConnect(TypeParam::sameSpec());
    for (const bool forbidden : {false, true}) {
        prompts.clear();
        TFReportRecord* record = compiled(zvshrUtf8ToUtf16(text), t);
        ASSERT_NE(record, nullptr);
        if (forbidden) record->state2 |= TF_STATE2_NO_USER_PROMPTS;
        tfDoRetrieve(record, 0, nullptr);
        EXPECT_EQ(DS_RowCount(record), 0) << forbidden;
        EXPECT_EQ(prompts, forbidden ? std::vector<std::string>{}
                                     : std::vector<std::string>{"Please refresh your crosstab definition."});
        DS_Destroy(record);
    }
    pfSetPromptHandler(previous);
    zvshrDbiFreeStatement(t);
}

// The crosstab placeholder gives no copy: it stands once whatever the number of
// groups, while the texts over the group are copied for each.
TYPED_TEST(CrosstabRetrieve, ThePlaceholderStandsOnceOverEveryGroup) {
    ZVDbiTransaction* t = zvtConnect(TypeParam::sameSpec());
    TFReportRecord* record =
        compiled(zvshrUtf8ToUtf16(testtools::slurpFile(TF_SOURCE_DIR "/examples/orders_crosstab.tfs")), t);
    ASSERT_NE(record, nullptr);
    ASSERT_GT(tfDoRetrieve(record, 0, nullptr), 0);
    struct Count {
        int placeholders = 0;
        int headings = 0;   // the copies of the count's heading and itself
    } count;
    tfForEachObject(
        record,
        [](TFObjectRecord* object, void* arg) {
            auto* n = static_cast<Count*>(arg);
            if (object->kind == TF_OBJ_CROSSTAB) ++n->placeholders;
            if (object->kind == TF_OBJ_TEXT && object->name != nullptr &&
                std::u16string_view(object->name).substr(0, 10) == u"amount_1_t")
                ++n->headings;
        },
        &count);
    EXPECT_EQ(count.placeholders, 1);
    EXPECT_EQ(count.headings, 12);
    DS_Destroy(record);
    zvshrDbiFreeStatement(t);
}

// The data part alone, saved into a file, builds the crosstab again in a report that
// never saw a database.
TYPED_TEST(CrosstabRetrieve, ADataPartAloneBuildsTheCrosstabAgain) {
    char pattern[] = "/tmp/tabulaform-crosstab-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::u16string path = zvshrUtf8ToUtf16(dir + "/data.tlr");
    const std::u16string text = fileText(TF_SOURCE_DIR "/examples/orders_crosstab.tfs");
    ZVDbiTransaction* t = zvtConnect(TypeParam::sameSpec());
    TFReportRecord* retrieved = compiled(text, t);
    ASSERT_NE(retrieved, nullptr);
    ASSERT_EQ(tfDoRetrieve(retrieved, 0, nullptr), 5);
    const std::string shown = describe(retrieved, u"tabulaform.data");
    {
        TFStorage* root = nullptr;
        ASSERT_EQ(tfCreateStorageFile(path.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root), S_OK);
        EXPECT_EQ(root->Commit(0), S_OK);
        root->Release();
    }
    ASSERT_EQ(tfSaveDataBody(path.c_str(), retrieved), 0);
    TFReportRecord* fresh = compiled(text, nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(tfLoadDataProg(path.c_str(), fresh), 0);
    EXPECT_EQ(describe(fresh, u"tabulaform.data"), shown);
    EXPECT_EQ(DS_RowCount(fresh), 5);
    DS_Destroy(fresh);
    DS_Destroy(retrieved);
    zvshrDbiFreeStatement(t);
    std::filesystem::remove_all(dir);
}

// A designer reads a dynamic crosstab as its definition, the one each rebuild starts
// from: after a retrieve it sees the regions, objects and columns it saw before,
// not the rebuild's copies; a static crosstab is read as it stands.
TYPED_TEST(CrosstabRetrieve, TheDesignerReadsADynamicCrosstabAsItsDefinition) {
    // The table's column names and the objects of every region.
    const auto walk = [](TFReportRecord* record) {
        TFInfoState state{};
        tfInfoBegin(record, &state);
        std::string seen;
        TFTableColumnInfo column{};
        for (int32_t more = tfInfoGetFirstColumn(&state, &column); more; more = tfInfoGetNextColumn(&state, &column))
            seen += zvshrUtf16ToUtf8(column.name) + " ";
        TFRegionInfo region{};
        for (int32_t more = tfInfoRegionFirst(&state, &region); more; more = tfInfoRegionNext(&state, &region)) {
            seen += "|";
            for (void* o = tfInfoGetFirstObject(&state); o; o = tfInfoGetNextObject(&state))
                seen += std::to_string(tfInfoGetObjectType(&state, o));
        }
        tfInfoEnd(&state);
        return seen;
    };
    ZVDbiTransaction* t = zvtConnect(TypeParam::sameSpec());
    for (const char* sample : {"orders_crosstab", "orders_crosstab_static"}) {
        TFReportRecord* record = compiled(fileText(TF_SOURCE_DIR "/examples/" + std::string(sample) + ".tfs"), t);
        ASSERT_NE(record, nullptr);
        const std::string before = walk(record);
        ASSERT_EQ(tfDoRetrieve(record, 0, nullptr), 5) << sample;
        EXPECT_EQ(walk(record), before) << sample;
        EXPECT_EQ(walk(record), before) << sample << ", enumerated again";
        DS_Destroy(record);
    }
    zvshrDbiFreeStatement(t);
}

} // namespace
