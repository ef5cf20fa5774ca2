// The host program's result-set actions over a database, on both back ends: a report
// made from a result set over the retrieved rows lists them as the retrieve did, with
// a column per result column, holds the deleted row when made over the delete buffer
// and takes the window after --window; the rows sent to the application server are
// what the database's own client answers for the same select, dates and times
// counted here from the client's texts, and texts go by their column's width.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/db/db_backends.h"
#include "tests/program/in_process_run.h"
#include "tests/tools/command_output.h"
#include "tests/tools/host_binary.h"
#include "tests/tools/png_image.h"

namespace {

std::vector<std::string> split(const std::string& text, char at) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t to; (to = text.find(at, from)) != std::string::npos; from = to + 1)
        parts.push_back(text.substr(from, to - from));
    parts.push_back(text.substr(from));
    return parts;
}

// The server's "days/ticks" of a client's date or date-time text (yyyy-mm-dd, then
// hh:mm:ss and a fraction), counted with the standard calendar.
std::string serverDateTime(const std::string& text) {
    using namespace std::chrono;
    const year_month_day day{year(std::stoi(text.substr(0, 4))), month(unsigned(std::stoi(text.substr(5, 2)))),
                             std::chrono::day(unsigned(std::stoi(text.substr(8, 2))))};
    const long days = (sys_days(day) - sys_days(year(1900) / January / 1)).count();
    long ms = 0;
    if (text.size() >= 19) {
        ms = ((std::stol(text.substr(11, 2)) * 60 + std::stol(text.substr(14, 2))) * 60 + std::stol(text.substr(17, 2))) *
             1000;
        if (text.size() > 20) ms += std::lround(std::stod("0" + text.substr(19)) * 1000);
    }
    return std::to_string(days) + "/" + std::to_string((3 * ms + 5) / 10);
}

// A client's decimal text with two places.
std::string twoPlaces(std::string text) {
    const size_t dot = text.find('.');
    if (dot == std::string::npos) return text + ".00";
    text.resize(dot + 3, '0');
    return text;
}

template <class B>
class ResultSetProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        spec = B::spec();
        char pattern[] = "/tmp/tabulaform-rsets-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ZVDbiTransaction* t = zvtConnect(spec);
        for (const char* table : {"emp", "dept", "orders", "wide"})
            zvtExec(t, std::string("DROP TABLE IF EXISTS ") + table);
        const std::vector<std::string> statements = {
            "CREATE TABLE dept (id INTEGER PRIMARY KEY, name VARCHAR(20))",
            "CREATE TABLE emp (id INTEGER PRIMARY KEY, name VARCHAR(20), dept_id INTEGER, salary NUMERIC(10,2), "
            "hired DATE, rating REAL)",
            "INSERT INTO dept VALUES (1, 'Sales'), (2, 'R&D')",
            "INSERT INTO emp VALUES (1, 'Caf\xC3\xA9', 1, 7000.50, '2020-01-31', 1.5), "
            "(2, 'Bo', 2, NULL, NULL, NULL), (3, 'Cy', 1, 8000, '2019-05-06', 2.5), "
            "(4, 'Di', 2, 1234567.25, '2021-12-24', 0.25), (5, 'Ed', 1, 10, '2000-01-01', 1)",
            "CREATE TABLE orders (order_id INTEGER PRIMARY KEY, customer VARCHAR(40), order_date DATE, "
            "amount NUMERIC(12,2), region VARCHAR(2), changed TIMESTAMP)",
            "INSERT INTO orders VALUES (1, 'Caf\xC3\xA9 \xC3\xA9', '2001-02-03', 1234567890.12, 'N', "
            "'2001-02-03 12:00:00'), (2, NULL, '2010-05-06', 5, 'S', NULL), "
            "(3, 'Zed', '2000-02-29', -0.5, 'E', '2000-02-29 23:59:59.999'), "
            "(4, 'Old', '1999-12-31', 1, 'W', NULL)",
            "CREATE TABLE wide (id INTEGER PRIMARY KEY, note VARCHAR(300), code VARCHAR(30))",
            "INSERT INTO wide VALUES (1, 'd\xC3\xA9j\xC3\xA0 vu', 'abcdefghijklmnopqrstuvwxyz0123')",
        };
        for (const std::string& sql : statements) ASSERT_EQ(zvtExec(t, sql), 0) << sql << ": " << zvtError(t);
        ASSERT_EQ(zvshrDbiCommit(t), 0);
        zvshrDbiFreeStatement(t);
    }
    void TearDown() override {
        unsetenv("ZV_APPSERVER_RESULTS");
        std::filesystem::remove_all(dir);
        B::cleanUp();
    }
    // The program on the example definition and the database; --window stays the
    // first action.
    testtools::HostRun run(const char* definition, std::vector<std::string> actions) {
        return runFile(std::string(TF_SOURCE_DIR) + "/examples/" + definition, std::move(actions));
    }
    testtools::HostRun runFile(const std::string& definition, std::vector<std::string> actions) {
        const auto at = actions.begin() + (!actions.empty() && actions[0] == "--window" ? 1 : 0);
        actions.insert(at, {"--db", spec});
        actions.insert(actions.begin(), definition);
        return programtest::runInProcess(actions);
    }
    // What the database's own client prints for the select, tab-separated, a null
    // as \N.
    std::vector<std::string> clientRows(const std::string& sql) {
        setenv("TF_RSETS_SQL", sql.c_str(), 1);
        setenv("TF_RSETS_DB", B::postgres ? pgClusterConninfo().c_str() : spec.substr(7).c_str(), 1);
        const std::string command =
            B::postgres ? "psql -X -At -F \"$(printf '\\t')\" -P 'null=\\N' -c \"$TF_RSETS_SQL\" \"$TF_RSETS_DB\""
                        : "sqlite3 -batch -separator \"$(printf '\\t')\" -nullvalue '\\N' \"$TF_RSETS_DB\" "
                          "\"$TF_RSETS_SQL\"";
        std::vector<std::string> rows;
        for (const std::string& line : split(testtools::run(command), '\n'))
            if (!line.empty()) rows.push_back(line);
        return rows;
    }
    std::string spec;
    std::filesystem::path dir;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
TYPED_TEST_SUITE(ResultSetProgram, Backends);

TYPED_TEST(ResultSetProgram, AReportMadeFromTheRowsListsThem) {
    const testtools::HostRun original = this->run("staff.tfs", {"--retrieve", "6000", "--data"});
    ASSERT_EQ(original.status, 0) << original.err;
    ASSERT_EQ(split(original.out, '\n').size(), 5u) << original.out;   // four rows
    const testtools::HostRun made = this->run("staff.tfs", {"--retrieve", "6000", "--result-set-report", "--data"});
    EXPECT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, original.out);

    const testtools::HostRun syntax = this->run("staff.tfs", {"--retrieve", "6000", "--result-set-report", "--syntax"});
    EXPECT_EQ(syntax.status, 0) << syntax.err;
    for (const char* column : {"type=long updatewhereclause=yes name=id ", "type=char(20) updatewhereclause=yes name=name ",
                               "type=char(20) updatewhereclause=yes name=dept ",
                               "type=decimal(2) updatewhereclause=yes name=salary ",
                               "type=date updatewhereclause=yes name=hired ",
                               "type=number updatewhereclause=yes name=rating "})
        EXPECT_NE(syntax.out.find(column), std::string::npos) << column << "\n" << syntax.out;

    const testtools::HostRun deleted =
        this->run("staff.tfs", {"--retrieve", "6000", "--delete", "1", "--result-set-report", "delete", "--data"});
    EXPECT_EQ(deleted.status, 0) << deleted.err;
    EXPECT_EQ(deleted.out, split(original.out, '\n')[0] + "\n");

    const std::string png = (this->dir / "shown.png").string();
    const testtools::HostRun shown = this->run(
        "staff.tfs", {"--window", "--retrieve", "6000", "--result-set-report", "--png", png, "--data"});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, original.out);
    const testtools::PngImage image(png);
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image.width(), 800);
    EXPECT_EQ(image.height(), 600);
}

TYPED_TEST(ResultSetProgram, TheRowsSentAreWhatTheDatabaseHolds) {
    const std::string results = (this->dir / "results.txt").string();
    setenv("ZV_APPSERVER_RESULTS", results.c_str(), 1);
    const testtools::HostRun sent = this->run("orders.tfs", {"--retrieve", "2000-01-01", "--send-result-set"});
    ASSERT_EQ(sent.status, 0) << sent.err;
    std::vector<std::string> rows;
    for (const std::string& line : split(testtools::slurpFile(results), '\n'))
        if (line.rfind("row\t", 0) == 0) rows.push_back(line.substr(4));

    std::vector<std::string> expected;
    for (const std::string& line : this->clientRows(
             "SELECT order_id, customer, order_date, amount, region, changed FROM orders "
             "WHERE order_date >= '2000-01-01' ORDER BY region")) {
        std::vector<std::string> items = split(line, '\t');
        ASSERT_EQ(items.size(), 6u) << line;
        items[2] = serverDateTime(items[2]);
        items[3] = twoPlaces(items[3]);
        if (items[5] != "\\N") items[5] = serverDateTime(items[5]);
        std::string row;
        for (const std::string& item : items) row += (row.empty() ? "" : "\t") + item;
        expected.push_back(row);
    }
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(rows, expected);
    EXPECT_NE(testtools::slurpFile(results).find("end\t3\n"), std::string::npos);

    // Outside the server nothing is sent, and the answer is told.
    unsetenv("ZV_APPSERVER_RESULTS");
    const testtools::HostRun outside = this->run("orders.tfs", {"--retrieve", "2000-01-01", "--send-result-set"});
    EXPECT_NE(outside.status, 0);
    EXPECT_NE(outside.err.find("--send-result-set: -10"), std::string::npos) << outside.err;
}

// Texts of a char(300) and a char(20) column: the first described as the long text
// type 2 of 300 bytes, the second as type 0 of 20, a longer text cut to its first 20;
// a buffer kind that is none describes the columns and sends an empty result set.
TYPED_TEST(ResultSetProgram, TextsAreSentByTheirColumnsWidth) {
    const std::string definition = (this->dir / "wide.tfs").string();
    std::ofstream(definition, std::ios::binary)
        << "release 11;\r\ndetail(height=20)\r\n"
           "table(column=(type=long name=id dbname=\"wide.id\" key=yes)\r\n"
           " column=(type=char(300) name=note dbname=\"wide.note\")\r\n"
           " column=(type=char(20) name=code dbname=\"wide.code\")\r\n"
           " retrieve=\"select id, note, code from wide order by id\")\r\n";
    const std::string results = (this->dir / "results.txt").string();
    setenv("ZV_APPSERVER_RESULTS", results.c_str(), 1);
    const std::string described =
        "begin\t3\ndescribe\t1\tid\t8\t4\t0\t0\ndescribe\t2\tnote\t2\t300\t0\t0\n"
        "describe\t3\tcode\t0\t20\t0\t0\n";
    const testtools::HostRun sent = this->runFile(definition, {"--retrieve", "--send-result-set"});
    ASSERT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(testtools::slurpFile(results),
              described + "row\t1\td\xC3\xA9j\xC3\xA0 vu\tabcdefghijklmnopqrst\nend\t1\n");

    const testtools::HostRun none = this->runFile(definition, {"--retrieve", "--send-result-set", "3"});
    EXPECT_NE(none.err.find("--send-result-set: -5"), std::string::npos) << none.err;
    EXPECT_EQ(testtools::slurpFile(results), described + "end\t0\n");
}

}  // namespace
