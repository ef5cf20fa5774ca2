// A scratch SQLite database file for the control tests: made with the given tables
// and rows, connected through a transaction of the database interface, and removed
// with the object. The file name carries the test's stem and the process id, so
// that test programs running side by side never share a file.
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/db/dbi.h"
#include "host/shr/wstr.h"

namespace controltest {

class ScratchDatabase {
public:
    ScratchDatabase(const std::string& stem, const char* schema) {
        path_ = (std::filesystem::temp_directory_path() / (stem + "_" + std::to_string(getpid()) + ".db")).string();
        std::filesystem::remove(path_);
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        std::u16string spec = zvshrUtf8ToUtf16("sqlite:" + path_);
        transaction_ = zvshrDbiCreateTransactionFromSpec(nullptr, spec.c_str());
        EXPECT_EQ(zvshrDbiConnect(transaction_), 0);
    }
    ~ScratchDatabase() {
        zvshrDbiFreeStatement(transaction_);
        std::filesystem::remove(path_);
    }
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    ZVDbiTransaction* transaction() const { return transaction_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    ZVDbiTransaction* transaction_ = nullptr;
};

} // namespace controltest
