/*
 * What the benchmarks share: sizes taken from the environment, SQLite files made in
 * the temporary directory and removed when the program ends (however it returns from
 * main), and the employee table most of them read.
 */
#pragma once
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace bench {

// The number in the environment variable, or fallback when it is unset or not a
// positive number. Lets a run that takes minutes be made smaller or larger.
inline int sizeFromEnvironment(const char* variable, int fallback) {
    const char* text = std::getenv(variable);
    if (text == nullptr || *text == 0) return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return *end == 0 && value > 0 && value <= 1'000'000'000 ? int(value) : fallback;
}

// Rows of the shared employee table: TF_BENCH_ROWS, 1,000,000 by default.
inline int employeeRows() {
    static const int rows = sizeFromEnvironment("TF_BENCH_ROWS", 1'000'000);
    return rows;
}

// A path in the temporary directory, "<name>_<process>.<extension>", removed (with
// any journal beside it) when the object is destroyed; kept in a function-local
// static, that is at the end of the program.
class TempPath {
public:
    TempPath(const std::string& name, const std::string& extension)
        : path_((std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()) + "." + extension))
                    .string()) {
        remove();
    }
    ~TempPath() { remove(); }
    TempPath(const TempPath&) = delete;
    TempPath& operator=(const TempPath&) = delete;

    const std::string& path() const { return path_; }


    void remove() const {
        std::error_code ignored;
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(path_ + suffix, ignored);
    }

private:
    std::string path_;
};

// An SQLite file made by running script on it; a failure ends the program.
class TempDatabase {
public:
    TempDatabase(const std::string& name, const std::string& script) : file_(name, "db") {
        sqlite3* db = nullptr;
        const bool made = sqlite3_open(path().c_str(), &db) == SQLITE_OK &&
                          sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!made) {
            std::fprintf(stderr, "cannot make %s: %s\n", path().c_str(), sqlite3_errmsg(db));
            sqlite3_close(db);
            file_.remove();   // exit() does not destroy what is half made
            std::exit(1);
        }
        sqlite3_close(db);
    }
    const std::string& path() const { return file_.path(); }

private:
    TempPath file_;
};

// A text file holding text; a failure ends the program.
class TempFile {
public:
    TempFile(const std::string& name, const std::string& extension, const std::string& text) : file_(name, extension) {
        FILE* f = std::fopen(path().c_str(), "wb");
        if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
            std::fprintf(stderr, "cannot write %s\n", path().c_str());
            file_.remove();
            std::exit(1);
        }
    }
    const std::string& path() const { return file_.path(); }

private:
    TempPath file_;
};

// emp(id integer primary key, name varchar(20), salary real, hired date) with
// employeeRows() rows: salaries from 1000 to 11000 all differ up to 1,000,002 rows (a
// sort by them has no ties), names start
// with a capital and repeat, dates spread over thirty years.
inline const TempDatabase& employeeDatabase() {
    static const TempDatabase db(
        "tf_bench_emp",
        "CREATE TABLE emp (id INTEGER PRIMARY KEY, name VARCHAR(20), salary REAL, hired DATE);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(employeeRows()) +
            ") INSERT INTO emp SELECT i,"
            " char(65 + (i * 7) % 26) || char(97 + (i * 13) % 26) || '-' || ((i * 7919) % 100003),"
            " 1000 + ((i * 7919) % 1000003) * 0.01,"
            " printf('%04d-%02d-%02d', 1990 + i % 30, 1 + i % 12, 1 + i % 28) FROM n;");
    return db;
}

inline const char* kEmployeeQuery = "select id, name, salary, hired from emp";

// The employee database opened read-only without SQLite's own locking, as the
// engine's database layer opens a file (SQLITE_OPEN_NOMUTEX): a reference loop pays
// no more for its calls than the engine does.
inline sqlite3* openEmployeeDatabase() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(employeeDatabase().path().c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    return db;
}

// Steps the employee select and reads every column by its type, as SQLite gives it
// (type, then the integer, double or UTF-8 text); the sum of the integers, so that
// nothing read can be left out.
inline int64_t stepEmployeeRows(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kEmployeeQuery, -1, &st, nullptr);
    int64_t sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const int n = sqlite3_column_count(st);
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: sum += sqlite3_column_int64(st, i); break;
            case SQLITE_FLOAT: sum += int64_t(sqlite3_column_double(st, i)); break;
            case SQLITE_TEXT: sum += sqlite3_column_text(st, i)[0]; break;
            default: break;
            }
        }
    }
    sqlite3_finalize(st);
    return sum;
}

// The definition of a report over the employee table, columns as the table declares them.
inline const char16_t* kEmployeeDefinition =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"emp.id\" key=yes)"
    u" column=(type=char(20) name=name dbname=\"emp.name\")"
    u" column=(type=number name=salary dbname=\"emp.salary\")"
    u" column=(type=date name=hired dbname=\"emp.hired\")"
    u" retrieve=\"select id, name, salary, hired from emp\")\r\n";

// Seconds work takes, by the steady clock.
inline double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The smaller of a best time so far (0: none yet) and s.
inline void keepBest(double& best, double s) { best = best == 0 ? s : std::min(best, s); }

// Times the work once per iteration of a manually timed benchmark; the best seconds.
inline double bestIterationSeconds(benchmark::State& state, const std::function<void()>& work) {
    double best = 0;
    for (auto _ : state) {
        const double s = secondsOf(work);
        keepBest(best, s);
        state.SetIterationTime(s);
    }
    return best;
}

// The user and system CPU seconds the process has used.
inline double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The wall time of a piece of work and the CPU time the process spent on it; what
// lies between them is time spent waiting, chiefly for the disk.
struct Times {
    double wall = 0;
    double cpu = 0;
};
inline Times timesOf(const std::function<void()>& work) {
    const double cpu = processCpuSeconds();
    const double wall = secondsOf(work);
    return Times{wall, processCpuSeconds() - cpu};
}
// Each the smaller of the best so far and t.
inline void keepBest(Times& best, const Times& t) {
    keepBest(best.wall, t.wall);
    keepBest(best.cpu, t.cpu);
}

// A line "Name: N kB" of /proc/self/status, in bytes; 0 when it cannot be read.
inline long statusBytes(const char* name) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    const size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, name, length) == 0 && line[length] == ':') kb = std::strtol(line + length + 1, nullptr, 10);
    std::fclose(f);
    return kb * 1024;
}

// Starts a new peak resident size at the present one; false where the system cannot.
inline bool resetPeak() {
    FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (!f) return false;
    const bool done = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && done;
}

}  // namespace bench
