/*
 * Report files of TF_BENCH_ROWS rows (1,000,000 by default) of (long, char(20),
 * number, date), saved whole and loaded back, into the engine's own storage layout and
 * into a compound file, beside writing and reading the same item bytes (each a u32
 * length and the value's bytes) with fwrite and fread through a 64,000-byte buffer.
 * Aim: within two times the reference both ways. "peak_mb" is the growth of the
 * process's peak resident size over a save (the rows are streamed, the image written
 * block by block; the storage keeps the streams it is given in memory until they are
 * written to the file).
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_fixture.h"
#include "host/shr/datetime.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "reportfile/tlr_operations.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "storage/storage_wrapper.h"
#include "tabulaform.h"
#include "tf_report_file.h"

namespace {

using bench::employeeRows;

constexpr size_t kBuffer = 64000;

// PutItem addresses these columns by position, 1 to 4. BM_ReferenceWrite writes the same values in
// the same order, so a change here has to be repeated there.
const char16_t* const kDefinition =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=n dbname=\"t.n\") column=(type=char(20) name=s dbname=\"t.s\")"
    u" column=(type=number name=x dbname=\"t.x\") column=(type=date name=d dbname=\"t.d\")"
    u" retrieve=\"select n, s, x, d from t\")";

// Shared by the report and the reference write, so both hold the same text. Even the largest
// int32_t gives 5 + 10 = 15 characters, within char(20).
std::u16string textOf(int32_t i) { return u"name " + zvshrUtf8ToUtf16(std::to_string(i)); }

// Built on the first call and shared by the save and load benchmarks, which call it before their
// timed loops so that filling isn't measured.
TFReportRecord* report() {
    static TFReportRecord* record = [] {
        TFReportRecord* r = tfCompile(kDefinition, nullptr, nullptr, 0);
        TFDataBuffer* rows = tfTableRowsOf(r)->primary;
        for (int32_t i = 0; i < employeeRows(); ++i) {
            // The row has to exist before its items are put. Rows count from 0 here, columns from
            // 1.
            rows->MakeRowAt(uint32_t(i));
            const double x = i * 0.5;
            TFDateTime d{};
            // The day stays within 1 to 28, so it is valid in each month. Row 25 gives 2005-02-26.
            zvshrDateTimeMake(&d, 2000 + i % 20, 1 + i % 12, 1 + i % 28, 0, 0, 0, 0);
            rows->PutItem(uint32_t(i), 1, &i);
            // The temporary string lives until the end of this call, so its pointer must not be
            // kept for later.
            rows->PutItem(uint32_t(i), 2, textOf(i).c_str());
            rows->PutItem(uint32_t(i), 3, &x);
            rows->PutItem(uint32_t(i), 4, &d);
        }
        return r;
    }();
    return record;
}

const bench::TempPath& ownFile() {
    static bench::TempPath path("tf_bench_tlr_own", "tlr");
    return path;
}
const bench::TempPath& compoundFile() {
    static bench::TempPath path("tf_bench_tlr_compound", "tlr");
    return path;
}
const bench::TempPath& referenceFile() {
    static bench::TempPath path("tf_bench_tlr_reference", "bin");
    return path;
}

// Answers the number of rows saved, or -1 if the storage can't be created, which save reports as a
// failure because it never equals the row count.
int32_t saveCompound(TFReportRecord* record) {
    const std::u16string path = zvshrUtf8ToUtf16(compoundFile().path());
    TFStorage* root = nullptr;
    if (tfCreateStorageFile(path.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root) != S_OK)
        return -1;
    const int32_t saved = tfSaveReportToStorage(root->storage(), record, false);
    // Commit has to come before Release, which gives up the only reference held here.
    root->Commit(0);
    root->Release();
    return saved;
}

void save(benchmark::State& state, bool compound) {
    TFReportRecord* record = report();
    const std::u16string own = zvshrUtf8ToUtf16(ownFile().path());
    long peak = 0;
    for (auto _ : state) {
        // VmHWM only rises until it is reset, so a higher peak from earlier work would hide the
        // growth of this save.
        bench::resetPeak();
        const long before = bench::statusBytes("VmHWM");
        const int32_t saved = compound ? saveCompound(record) : tfSaveAsReportFile(record, own.c_str());
        // Both kinds of save answer a row count, so a partial save fails here too.
        if (saved != employeeRows()) state.SkipWithError("the save failed");
        peak = bench::statusBytes("VmHWM") - before;
    }
    // Taken from the last iteration alone: growth of 52,428,800 bytes reads as 50.
    state.counters["peak_mb"] = double(peak) / (1 << 20);
    state.SetItemsProcessed(int64_t(state.iterations()) * employeeRows());
}

void load(benchmark::State& state, bool compound) {
    const std::u16string path = zvshrUtf8ToUtf16(compound ? compoundFile().path() : ownFile().path());
    // Writes its own file before the clock starts, so the load benchmarks don't depend on a save
    // benchmark having run.
    if (compound) saveCompound(report());
    else tfSaveAsReportFile(report(), path.c_str());
    for (auto _ : state) {
        TFReportRecord* loaded = tfLoadFile(path.c_str(), nullptr);
        // Loading takes two calls: the first makes the record, the second loads data into it and
        // answers 0 on success. The || keeps the second from being called with a null record.
        if (!loaded || tfLoadDataProg(path.c_str(), loaded) != 0) state.SkipWithError("the load failed");
        // Freeing happens inside the loop, so its time is part of the load.
        tfFree(loaded);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * employeeRows());
}

void BM_SaveOwnLayout(benchmark::State& state) { save(state, false); }
void BM_SaveCompoundFile(benchmark::State& state) { save(state, true); }
void BM_LoadOwnLayout(benchmark::State& state) { load(state, false); }
void BM_LoadCompoundFile(benchmark::State& state) { load(state, true); }

// The reference: the same items, each field one call, through a 64,000-byte buffer.
void BM_ReferenceWrite(benchmark::State& state) {
    // Declared outside the loop because the stream uses this memory until fclose; it must outlive
    // each FILE.
    std::vector<char> buffer(kBuffer);
    for (auto _ : state) {
        FILE* f = std::fopen(referenceFile().path().c_str(), "wb");
        std::setvbuf(f, buffer.data(), _IOFBF, kBuffer);
        for (int32_t i = 0; i < employeeRows(); ++i) {
            const std::u16string s = textOf(i);
            const double x = i * 0.5;
            TFDateTime d{};
            zvshrDateTimeMake(&d, 2000 + i % 20, 1 + i % 12, 1 + i % 28, 0, 0, 0, 0);
            // 0xFFFFFFFF is a length with no bytes after it, and the reader skips it. The text
            // length counts the terminator: "name 7" takes (6 + 1) * 2 = 14 bytes, which makes
            // that row 4 + 8 + 18 + 12 + 16 = 58 bytes.
            const uint32_t lengths[5] = {0xFFFFFFFF, 4, uint32_t((s.size() + 1) * 2), 8, 12};
            std::fwrite(&lengths[0], 4, 1, f);
            std::fwrite(&lengths[1], 4, 1, f);
            std::fwrite(&i, 4, 1, f);
            std::fwrite(&lengths[2], 4, 1, f);
            std::fwrite(s.c_str(), 2, s.size() + 1, f);
            std::fwrite(&lengths[3], 4, 1, f);
            std::fwrite(&x, 8, 1, f);
            std::fwrite(&lengths[4], 4, 1, f);
            std::fwrite(&d, 12, 1, f);
        }
        std::fclose(f);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * employeeRows());
}

void BM_ReferenceRead(benchmark::State& state) {
    std::vector<char> buffer(kBuffer);
    for (auto _ : state) {
        FILE* f = std::fopen(referenceFile().path().c_str(), "rb");
        if (!f) {
            state.SkipWithError("run the write first");
            break;
        }
        std::setvbuf(f, buffer.data(), _IOFBF, kBuffer);
        // The texts are kept for the whole pass, as a loaded report keeps its rows; the reserve
        // avoids regrowth during the timed read.
        std::vector<std::u16string> texts;
        texts.reserve(size_t(employeeRows()));
        uint32_t length = 0;
        // Receives the fixed-size values, which are 4, 8 and 12 bytes long.
        uint8_t value[64];
        for (int32_t i = 0; i < employeeRows(); ++i) {
            // Five lengths per row, as written: 0 is the marker without bytes, 2 the text, the
            // others fixed-size values.
            for (int c = 0; c < 5; ++c) {
                if (std::fread(&length, 4, 1, f) != 1) break;
                if (length == 0xFFFFFFFF) continue;
                if (c == 2) {
                    // The length is in bytes, so 14 gives 7 characters, the stored terminator
                    // among them.
                    std::u16string s(length / 2, u'\0');
                    std::fread(s.data(), 1, length, f);
                    texts.push_back(std::move(s));
                } else {
                    std::fread(value, 1, length, f);
                }
            }
        }
        benchmark::DoNotOptimize(texts.data());
        std::fclose(f);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * employeeRows());
}

} // namespace

// The reference write is registered before the reference read, which needs its file. No iteration
// count is set, so the library chooses one.
BENCHMARK(BM_ReferenceWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOwnLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCompoundFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOwnLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCompoundFile)->Unit(benchmark::kMillisecond);
