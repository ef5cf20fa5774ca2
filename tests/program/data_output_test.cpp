// The rows the host program prints after a retrieve stay byte for byte what they
// were when the retrieve and the row output were made fast: 20,000 rows with texts
// of one to four UTF-8 bytes per character, nulls in every column and dates over
// the centuries, printed as retrieved and sorted, checked by their checksum.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "host/program/host_program.h"
#include "tests/program/in_process_run.h"

namespace {

const char* kTable =
    "CREATE TABLE emp (id INTEGER PRIMARY KEY, name VARCHAR(20), salary REAL, hired DATE);"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)"
    " INSERT INTO emp SELECT i,"
    " CASE WHEN i % 97 = 0 THEN NULL ELSE"
    "  char(65 + (i * 7) % 26) || char(97 + (i * 13) % 26)"
    "  || CASE i % 5 WHEN 0 THEN 'é' WHEN 1 THEN '中' WHEN 2 THEN '😀' ELSE '' END"
    "  || '-' || ((i * 7919) % 100003) END,"
    " CASE WHEN i % 89 = 0 THEN NULL ELSE (i * 37) % 10000 + 0.25 * (i % 4) - 2500 END,"
    " CASE WHEN i % 83 = 0 THEN NULL ELSE printf('%04d-%02d-%02d', 1 + (i * 31) % 9999, 1 + i % 12, 1 + i % 28) END"
    " FROM n;";

const std::string kDefinition =
    "release 11;\ndetail(height=20)\n"
    "table(column=(type=long name=id dbname=\"emp.id\" key=yes)\n"
    " column=(type=char(20) name=name dbname=\"emp.name\")\n"
    " column=(type=number name=salary dbname=\"emp.salary\")\n"
    " column=(type=date name=hired dbname=\"emp.hired\")\n"
    " retrieve=\"select id, name, salary, hired from emp\")\n";

uint64_t fnv1a(const std::string& bytes) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

class DataOutput : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = ::testing::TempDir() + "tf_data_output_" + std::to_string(getpid()) + ".db";
        std::filesystem::remove(path_);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, kTable, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    void TearDown() override { std::filesystem::remove(path_); }

    std::string print(std::vector<std::string> actions) {
        actions.insert(actions.begin(), {"-", "--db", "sqlite:" + path_, "--retrieve"});
        actions.push_back("--data");
        const testtools::HostRun result = programtest::runInProcess(actions, kDefinition);
        EXPECT_EQ(result.status, 0) << result.err;
        return result.out;
    }
    std::string path_;
};

TEST_F(DataOutput, RetrievedRowsPrintTheSameBytes) {
    const std::string rows = print({});
    std::vector<std::string> lines;
    std::istringstream split(rows);
    for (std::string line; std::getline(split, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 20000u);
    EXPECT_EQ(lines[0], "1\tHn\u4E2D-7919\t-2462.75\t0032-02-02");
    EXPECT_EQ(lines[1], "2\tOa\U0001F600-15838\t-2425.5\t0063-03-03");
    EXPECT_EQ(lines[82], "83\tJn-57259\t571.75\t") << "a null date";
    EXPECT_EQ(lines[88], "89\tZn-4770\t\t2760-06-06") << "a null number";
    EXPECT_EQ(lines[96], "97\t\t1089.25\t3008-02-14") << "a null text";
    EXPECT_EQ(fnv1a(rows), 18040366373889981017ull) << "the retrieved rows";
    const std::string sorted = print({"--sort", "salary d, name a"});
    EXPECT_EQ(std::count(sorted.begin(), sorted.end(), '\n'), 20000);
    EXPECT_EQ(fnv1a(sorted), 1288012473534895197ull) << "the sorted rows";
}

// Rows far longer together than any piece the output is written in, their items dense
// with line breaks and characters of two UTF-16 units: wherever a piece ends, no CR LF
// comes out as a CR and a line feed, and no character is split in two. Each case
// shifts everything after the first item's start by one more unit against the pieces.
TEST_F(DataOutput, LongRowsPrintWholeWhereverTheirPiecesEnd) {
    std::string name, printed;
    for (int i = 0; i < 600; ++i) name += "ab\r\n\U0001F600", printed += "ab\n\U0001F600";   // six UTF-16 units
    for (int shift = 0; shift < 6; ++shift) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "DELETE FROM emp", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO emp (id, name) VALUES (?, ?)", -1, &st, nullptr), SQLITE_OK);
        std::string expected;
        for (int id = 1; id <= 25; ++id) {
            const std::string item = (id == 1 ? std::string(size_t(shift), 'x') : std::string()) + name;
            sqlite3_reset(st);
            sqlite3_bind_int(st, 1, id);
            sqlite3_bind_text(st, 2, item.data(), int(item.size()), SQLITE_TRANSIENT);
            ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
            expected += std::to_string(id) + "\t" + std::string(id == 1 ? size_t(shift) : 0, 'x') + printed + "\t\t\n";
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        EXPECT_TRUE(print({}) == expected) << "shifted by " << shift;
    }
}

// An item longer than the room a row's items are first written in prints whole, at
// lengths about the room's edge and past several doublings of it.
TEST_F(DataOutput, LongItemsPrintWhole) {
    for (size_t length : {4095u, 4096u, 4097u, 10000u, 70000u}) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "DELETE FROM emp", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO emp VALUES (?, ?, 1.5, '2001-02-03')", -1, &st, nullptr),
                  SQLITE_OK);
        std::string item;
        for (size_t i = 0; i < length; ++i) item.push_back(char('a' + i % 26));
        for (int id = 1; id <= 2; ++id) {
            sqlite3_reset(st);
            sqlite3_bind_int(st, 1, id);
            sqlite3_bind_text(st, 2, item.data(), int(item.size()), SQLITE_TRANSIENT);
            ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        const std::string line = "\t" + item + "\t1.5\t2001-02-03\n";
        EXPECT_TRUE(print({}) == "1" + line + "2" + line) << "an item of " << length << " characters";
    }
}

}  // namespace
