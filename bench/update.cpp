/*
 * Speed of the update road on SQLite: a report over 100,000 rows of (integer key,
 * text, number) changes the text of every row and sends the changes on its own
 * transaction (bound statements), beside the raw sqlite3 C API stepping one prepared
 * statement per row inside one transaction in the same run. The same for the where
 * mode that compares the updatable columns, for inserting 100,000 new rows and for
 * deleting them. Only the update call is timed: the edits are made in the report
 * beforehand. "x_ref" is how many times slower than its reference the engine is; aim
 * 1.3. About 60 s at the default size (TF_BENCH_UPDATE_ROWS rows).
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "control/report_entries.h"
#include "bench_fixture.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/report_items.h"
#include "rows/row_operations.h"
#include "model/table_block.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tf_retrieve.h"
#include "tf_update.h"

namespace {

// Rows updated, inserted and deleted: TF_BENCH_UPDATE_ROWS, 100,000 by default.
const int kRows = bench::sizeFromEnvironment("TF_BENCH_UPDATE_ROWS", 100'000);

// The table, made once per run in the temporary directory. New rows get ids above kRows.
const std::string& databasePath() {
    static const bench::TempDatabase db(
        "tf_bench_update",
        "CREATE TABLE t (id INTEGER PRIMARY KEY, s VARCHAR(40), r REAL);"
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < " + std::to_string(kRows) +
            ") INSERT INTO t SELECT x, 'customer ' || x, x * 0.25 FROM c;");
    return db.path();
}

// Runs sql on a connection of its own; aborts the run when it fails.
void exec(const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(databasePath().c_str(), &db);
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
    sqlite3_close(db);
}

const std::string kNewRows = "id > " + std::to_string(kRows);

void removeNewRows() { exec("DELETE FROM t WHERE " + kNewRows); }

void addNewRows() {
    exec("INSERT INTO t SELECT id + " + std::to_string(kRows) + ", 'new ' || id, id * 0.5 FROM t WHERE id <= " +
         std::to_string(kRows));
}

// The best time of each reference, for the engine's ratio.
struct Reference {
    double updateByKey = 0, updateByColumns = 0, insert = 0, remove = 0;
} best;

using bench::keepBest;

double secondsOf(const std::function<bool()>& work, bool* ok) {
    const auto start = std::chrono::steady_clock::now();
    *ok = work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// ---- the raw reference: one transaction, one prepared statement stepped per row ----

struct Raw {
    sqlite3* db = nullptr;
    Raw() { sqlite3_open(databasePath().c_str(), &db); }
    ~Raw() { sqlite3_close(db); }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    // The (id, s, r) rows matching where, in id order.
    struct Row {
        int64_t id;
        std::string s;
        double r;
    };
    std::vector<Row> rows(const std::string& where) {
        std::vector<Row> out;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, ("SELECT id, s, r FROM t WHERE " + where + " ORDER BY id").c_str(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            out.push_back({sqlite3_column_int64(st, 0), reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                           sqlite3_column_double(st, 2)});
        sqlite3_finalize(st);
        return out;
    }

    // Steps sql once per row inside one transaction, binding what bind binds; every
    // step must touch exactly one row, as the engine demands of its statements.
    bool run(const char* sql, size_t count, const std::function<void(sqlite3_stmt*, size_t)>& bind) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
        bool ok = sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK;
        for (size_t i = 0; ok && i < count; ++i) {
            sqlite3_reset(st);
            bind(st, i);
            ok = sqlite3_step(st) == SQLITE_DONE && sqlite3_changes(db) == 1;
        }
        sqlite3_finalize(st);
        return sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }
};

void bindText(sqlite3_stmt* st, int at, const std::string& s) { sqlite3_bind_text(st, at, s.data(), int(s.size()), SQLITE_STATIC); }

// Every row's s becomes a new text; byColumns also compares s and r with what was read.
void rawUpdate(benchmark::State& state, bool byColumns) {
    Raw raw;
    std::vector<Raw::Row> rows = raw.rows("id <= " + std::to_string(kRows));
    double& slot = byColumns ? best.updateByColumns : best.updateByKey;
    int pass = 0;
    for (auto _ : state) {
        std::vector<std::string> next(rows.size());
        ++pass;
        for (size_t i = 0; i < rows.size(); ++i) next[i] = "raw " + std::to_string(pass) + " " + std::to_string(rows[i].id);
        bool ok = false;
        const double s = secondsOf(
            [&] {
                if (!byColumns)
                    return raw.run("UPDATE t SET s = ? WHERE id = ?", rows.size(), [&](sqlite3_stmt* st, size_t i) {
                        bindText(st, 1, next[i]);
                        sqlite3_bind_int64(st, 2, rows[i].id);
                    });
                return raw.run("UPDATE t SET s = ? WHERE id = ? AND s = ? AND r = ?", rows.size(),
                               [&](sqlite3_stmt* st, size_t i) {
                                   bindText(st, 1, next[i]);
                                   sqlite3_bind_int64(st, 2, rows[i].id);
                                   bindText(st, 3, rows[i].s);
                                   sqlite3_bind_double(st, 4, rows[i].r);
                               });
            },
            &ok);
        if (!ok) {
            state.SkipWithError("the raw update failed");
            return;
        }
        for (size_t i = 0; i < rows.size(); ++i) rows[i].s = std::move(next[i]);
        keepBest(slot, s);
        state.SetIterationTime(s);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RawUpdateByKey(benchmark::State& state) { rawUpdate(state, false); }
void BM_RawUpdateByUpdatableColumns(benchmark::State& state) { rawUpdate(state, true); }

void BM_RawInsert(benchmark::State& state) {
    Raw raw;
    std::vector<std::string> texts(kRows);
    for (int i = 0; i < kRows; ++i) texts[size_t(i)] = "new " + std::to_string(i + 1);
    for (auto _ : state) {
        bool ok = false;
        const double s = secondsOf(
            [&] {
                return raw.run("INSERT INTO t (id, s, r) VALUES (?, ?, ?)", kRows, [&](sqlite3_stmt* st, size_t i) {
                    sqlite3_bind_int64(st, 1, int64_t(kRows + i + 1));
                    bindText(st, 2, texts[i]);
                    sqlite3_bind_double(st, 3, double(i + 1) * 0.5);
                });
            },
            &ok);
        removeNewRows();
        if (!ok) {
            state.SkipWithError("the raw insert failed");
            return;
        }
        keepBest(best.insert, s);
        state.SetIterationTime(s);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RawDelete(benchmark::State& state) {
    Raw raw;
    for (auto _ : state) {
        addNewRows();
        bool ok = false;
        const double s = secondsOf(
            [&] {
                return raw.run("DELETE FROM t WHERE id = ?", kRows, [&](sqlite3_stmt* st, size_t i) {
                    sqlite3_bind_int64(st, 1, int64_t(kRows + i + 1));
                });
            },
            &ok);
        if (!ok) {
            state.SkipWithError("the raw delete failed");
            return;
        }
        keepBest(best.remove, s);
        state.SetIterationTime(s);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// ---- the engine: a window-less report connecting from its stored settings ----

// A report over t (rows matching where) with the given where mode; it connects by
// itself, so the update begins and commits a transaction of its own.
struct Report {
    TFReportRecord* record = nullptr;
    Report(const std::string& where, int whereMode) {
        const std::string text =
            "release 11;\r\ndetail(height=20)\r\ntable("
            "column=(type=long name=id dbname=\"t.id\" key=yes update=yes) "
            "column=(type=char(40) name=s dbname=\"t.s\" update=yes) "
            "column=(type=number name=r dbname=\"t.r\" update=yes) "
            "retrieve=\"SELECT id, s, r FROM t WHERE " + where + " ORDER BY id\" update=\"t\" updatewhere=" +
            std::to_string(whereMode) + ")\r\n";
        const std::u16string wide = zvshrUtf8ToUtf16(text);
        record = tfCompile(wide.c_str(), nullptr, nullptr, 0);
        if (record == nullptr) std::abort();
        const std::u16string settings[8] = {u"SQLite", zvshrUtf8ToUtf16(databasePath()), u"", u"", u"", u"", u"", u""};
        for (int i = 0; i < 8; ++i) record->table->connectSettings[i] = zvshrPoolStrDup(record->heap, settings[i].c_str(), 0);
    }
    ~Report() { DS_Destroy(record); }
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // Times the update of what was edited; false when it failed.
    bool update(double* seconds) {
        bool ok = false;
        *seconds = secondsOf([&] { return tfDoUpdate(record, 1, 0) == 0; }, &ok);
        return ok;
    }
};

void finish(benchmark::State& state, double engineBest, double referenceBest) {
    state.SetItemsProcessed(state.iterations() * kRows);
    if (referenceBest > 0) state.counters["x_ref"] = engineBest / referenceBest;
}

void engineUpdate(benchmark::State& state, int whereMode, double referenceBest) {
    Report report("id <= " + std::to_string(kRows), whereMode);
    if (tfDoRetrieve(report.record, 0, nullptr) != kRows) {
        state.SkipWithError("the retrieve failed");
        return;
    }
    double engineBest = 0;
    int pass = 0;
    for (auto _ : state) {
        ++pass;
        for (int32_t row = 1; row <= kRows; ++row) {
            // As long as the reference's texts: a longer record would make SQLite split
            // pages that the reference never splits.
            const std::u16string text = zvshrUtf8ToUtf16("eng " + std::to_string(pass) + " " + std::to_string(row));
            if (tfReportSetItemFromText(report.record, row, 2, text.c_str()) != 0) std::abort();
        }
        double s = 0;
        if (!report.update(&s)) {
            state.SkipWithError("the engine's update failed");
            return;
        }
        keepBest(engineBest, s);
        state.SetIterationTime(s);
    }
    finish(state, engineBest, referenceBest);
}

void BM_EngineUpdateByKey(benchmark::State& state) { engineUpdate(state, 0, best.updateByKey); }
void BM_EngineUpdateByUpdatableColumns(benchmark::State& state) { engineUpdate(state, 1, best.updateByColumns); }

void BM_EngineInsert(benchmark::State& state) {
    double engineBest = 0;
    for (auto _ : state) {
        Report report(kNewRows, 0);
        for (int i = 1; i <= kRows; ++i) {
            const int32_t row = tfInsertRow(report.record, 0, TF_BUFFER_PRIMARY, 0);
            const std::u16string id = zvshrUtf8ToUtf16(std::to_string(kRows + i));
            const std::u16string s = zvshrUtf8ToUtf16("new " + std::to_string(i));
            const std::u16string r = zvshrUtf8ToUtf16(std::to_string(i * 0.5));
            if (row <= 0 || tfReportSetItemFromText(report.record, row, 1, id.c_str()) != 0 ||
                tfReportSetItemFromText(report.record, row, 2, s.c_str()) != 0 ||
                tfReportSetItemFromText(report.record, row, 3, r.c_str()) != 0)
                std::abort();
        }
        double s = 0;
        const bool ok = report.update(&s);
        removeNewRows();
        if (!ok) {
            state.SkipWithError("the engine's insert failed");
            return;
        }
        keepBest(engineBest, s);
        state.SetIterationTime(s);
    }
    finish(state, engineBest, best.insert);
}

void BM_EngineDelete(benchmark::State& state) {
    double engineBest = 0;
    for (auto _ : state) {
        addNewRows();
        Report report(kNewRows, 0);
        if (tfDoRetrieve(report.record, 0, nullptr) != kRows) {
            state.SkipWithError("the retrieve failed");
            return;
        }
        for (int32_t row = kRows; row >= 1; --row)
            if (tfDeleteRow(report.record, row, 0) != 1) std::abort();
        double s = 0;
        if (!report.update(&s)) {
            removeNewRows();
            state.SkipWithError("the engine's delete failed");
            return;
        }
        keepBest(engineBest, s);
        state.SetIterationTime(s);
    }
    finish(state, engineBest, best.remove);
}

// The references run first: each engine figure is divided by its reference's best.
BENCHMARK(BM_RawUpdateByKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawUpdateByUpdatableColumns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawInsert)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawDelete)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EngineUpdateByKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EngineUpdateByUpdatableColumns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EngineInsert)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EngineDelete)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
