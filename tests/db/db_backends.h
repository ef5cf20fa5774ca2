/*
 * The two back ends the database tests run on, as types for typed tests: each says
 * how to reach a fresh database, the DDL of the conformance table, and what it
 * answers where the back ends differ. Helpers connect, run statements and fetch rows
 * as texts through the interface.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "host/db/dbi.h"
#include "host/shr/wstr.h"
#include "tests/db/pg_cluster.h"

// Fails the case when its back end cannot be reached: a PostgreSQL server that did
// not start is a fault of the run, never a reason to pass over the case.
#define ZV_REQUIRE_BACKEND(B)                                                          \
    do {                                                                               \
        if (!B::available()) FAIL() << "no PostgreSQL server: " << pgClusterStartFailure(); \
    } while (0)

struct SqliteBackend {
    static constexpr bool postgres = false;
    static bool available() { return true; }
    // A new empty database file per test.
    static std::string spec() {
        static int counter = 0;
        const std::string path = std::filesystem::temp_directory_path() /
                                 ("zvdb_" + std::to_string(getpid()) + "_" + std::to_string(++counter) + ".db");
        std::filesystem::remove(path);
        std::ofstream{path};   // an empty file is an empty SQLite database
        lastPath() = path;
        return "sqlite:" + path;
    }
    static std::string& lastPath() {
        static std::string p;
        return p;
    }
    static std::string sameSpec() { return "sqlite:" + lastPath(); }
    static void cleanUp() {
        if (!lastPath().empty()) std::filesystem::remove(lastPath());
    }
    static constexpr const char* table =
        "CREATE TABLE t (id INTEGER PRIMARY KEY, i INTEGER, r REAL, n NUMERIC(10,2), v VARCHAR(20), "
        "d DATE, ts TIMESTAMP, tm TIME, b BLOB, big BIGINT, n4 NUMERIC(12,4))";
};

struct PostgresBackend {
    static constexpr bool postgres = true;
    static bool available() { return !pgClusterConninfo().empty(); }
    static std::string spec() { return "postgresql:" + pgClusterConninfo(); }
    static std::string sameSpec() { return spec(); }
    static void cleanUp() {}
    static constexpr const char* table =
        "CREATE TABLE t (id SERIAL PRIMARY KEY, i INTEGER, r DOUBLE PRECISION, n NUMERIC(10,2), v VARCHAR(20), "
        "d DATE, ts TIMESTAMP, tm TIME, b BYTEA, big BIGINT, n4 NUMERIC(12,4))";
};

// The eight stored connection settings (tf_database.h) that reach the test database
// of the back end: the SQLite file of the last spec, or the PostgreSQL cluster.
std::vector<std::u16string> zvtStoredSettings(bool postgres);

// A record connected to spec (the test fails when it cannot connect).
ZVDbiTransaction* zvtConnect(const std::string& spec);
// The record's error text in UTF-8.
std::string zvtError(const ZVDbiTransaction* t);
// Prepares and executes sql; answers the error code.
int zvtExec(ZVDbiTransaction* t, const std::string& sql);
// Runs a query and answers its rows, each column as text ("NULL" for null): char as
// is, numbers and decimals in their text, dates ISO.
std::vector<std::vector<std::string>> zvtRows(ZVDbiTransaction* t, const std::string& sql,
                                              const std::vector<ZVDbiBind>& binds = {});
