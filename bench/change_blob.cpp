// The change blob: 100,000 modified rows of (long, char(20), decimal, date) built
// into a block by one report and applied to another that holds the same rows, beside
// the same values (the text with its original) written big-endian into a
// std::vector<uint8_t> and read back into a vector of structs. TF_BENCH_UPDATE_ROWS
// sets the rows; x_ref is the engine's best over the reference's best.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_fixture.h"
#include "control/windowless_report.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/item_access.h"
#include "rows/table_rows.h"
#include "sharing/change_blob.h"
#include "tabulaform.h"
#include "tf_datastore.h"

namespace {

// Read once at program start; a TF_BENCH_UPDATE_ROWS that is unset, not a number, zero or
// negative, or above 1,000,000,000 gives 100,000. Both benchmarks take their row count from here,
// so their times compare equal work.
const int kRows = bench::sizeFromEnvironment("TF_BENCH_UPDATE_ROWS", 100'000);

// The order of the columns gives the numbers that Report passes to PutItem: id is 1, name 2,
// amount 3, day 4. Moving a column here means renumbering those calls.
const char16_t* kDefinition =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\" key=yes update=yes)\r\n"
    u" column=(type=char(20) name=name dbname=\"t.name\" update=yes)\r\n"
    u" column=(type=decimal(2) name=amount dbname=\"t.amount\" update=yes)\r\n"
    u" column=(type=date name=day dbname=\"t.day\" update=yes) update=\"t\")";

// Best seconds of BM_ReferenceVector, read later by BM_EngineBuildAndApply; 0 means the reference
// has not run.
double referenceBest = 0;

std::u16string nameOf(int i, const char* prefix) { return zvshrUtf8ToUtf16(prefix + std::to_string(i)); }

TFDecimal amountOf(int i) {
    TFDecimal d;
    zvshrDecimalFromLong(&d, i);
    zvshrDecimalSetPlaces(&d, 2);
    return d;
}

// The day stays within 1 to 28, so each combination is a real date, February included. For i = 45
// the result is 2005-10-18: 45 % 20 = 5, 1 + 45 % 12 = 10, 1 + 45 % 28 = 18.
TFDateTime dayOf(int i) {
    TFDateTime d{};
    zvshrDateTimeMake(&d, 2000 + i % 20, 1 + i % 12, 1 + i % 28, 0, 0, 0, 0);
    // Has to follow zvshrDateTimeMake, which is given hour 0; the null hour marks a value that has
    // a date but no time.
    d.hour = TF_TIME_NULL_HOUR;
    return d;
}

// A report holding kRows retrieved rows, each (when asked) with its text changed.
struct Report {
    TFReportRecord* record = nullptr;
    explicit Report(bool modified) {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record = tfCompile(kDefinition, error, nullptr, 0);
        if (!record || tfSetUpWindowless(record) != 1) std::abort();
        TFDataBuffer* p = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
        for (int i = 0; i < kRows; ++i) {
            const uint32_t at = uint32_t(i);
            const int32_t id = i + 1;
            const std::u16string name = nameOf(i, "name ");
            const TFDecimal amount = amountOf(i);
            const TFDateTime day = dayOf(i);
            // The row must exist before its items are put. Rows count from 0 and columns from 1,
            // while the id stored in row 0 is 1.
            p->MakeRowAt(at);
            p->PutItem(at, 1, &id);
            p->PutItem(at, 2, name.c_str());
            p->PutItem(at, 3, &amount);
            p->PutItem(at, 4, &day);
            // The plain put above comes first, so that the tracked one has an original to keep:
            // row 0 goes from "name 0" to "changed 0".
            if (modified) {
                const std::u16string changed = nameOf(i, "changed ");
                p->PutItemTracked(at, 2, changed.c_str());
            }
        }
    }
    // The report owns its record, hence no copying: two copies would destroy the same record
    // twice.
    ~Report() { DS_Destroy(record); }
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
};

// ---- the reference: the same fields big-endian in a vector, read back ----

struct Row {
    uint16_t status;
    uint32_t id;
    int32_t key;
    std::u16string name, original;
    TFDecimal amount;
    TFDateTime day;
};

// Shifts put the high byte first whatever the machine's own order: 0x4000 becomes the bytes 40 00.
void putU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}
void putU32(std::vector<uint8_t>& out, uint32_t v) {
    putU16(out, uint16_t(v >> 16));
    putU16(out, uint16_t(v));
}
// The length counts the closing zero, so "ab" is written as 3, then a, b and 0: ten bytes in all.
void putText(std::vector<uint8_t>& out, const std::u16string& s) {
    putU32(out, uint32_t(s.size() + 1));
    for (char16_t c : s) putU16(out, c);
    putU16(out, 0);
}
// The cursor is taken by reference and left behind what was read, so the calls must follow the
// writer's order field by field.
uint16_t getU16(const uint8_t*& p) {
    const uint16_t v = uint16_t((p[0] << 8) | p[1]);
    p += 2;
    return v;
}
uint32_t getU32(const uint8_t*& p) {
    // Read in a statement of its own, because C++ does not fix which operand of | is evaluated
    // first, and the high half must be taken first.
    const uint32_t hi = getU16(p);
    return (hi << 16) | getU16(p);
}
std::u16string getText(const uint8_t*& p) {
    // n includes the closing zero and is therefore at least 1. The loop still reads all n units,
    // to move the cursor past that zero, but stores just n - 1 of them.
    const uint32_t n = getU32(p);
    std::u16string s(n - 1, u'\0');
    for (uint32_t i = 0; i < n; ++i) {
        const char16_t c = char16_t(getU16(p));
        if (i + 1 < n) s[i] = c;
    }
    return s;
}

void BM_ReferenceVector(benchmark::State& state) {
    std::vector<Row> rows(static_cast<size_t>(kRows));
    for (int i = 0; i < kRows; ++i)
        rows[size_t(i)] = {0x4000, uint32_t(i + 1), i + 1, nameOf(i, "changed "), nameOf(i, "name "), amountOf(i), dayOf(i)};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Starts empty in each iteration with nothing reserved, so the vector's growth is part of
        // the measured time. Row 0 takes 99 bytes: 57 of fixed fields, 24 for "changed 0" and 18
        // for "name 0".
        std::vector<uint8_t> out;
        for (const Row& r : rows) {
            putU16(out, r.status);
            for (uint32_t word : {r.id, r.id, 1u, 0u}) putU32(out, word);
            out.push_back(0);
            putU32(out, uint32_t(r.key));
            out.push_back(4);
            out.push_back(0);
            putText(out, r.name);
            out.push_back(2);
            putText(out, r.original);
            out.push_back(0);
            // The 16 bytes travel as eight words, each copied in the machine's order and then
            // written high byte first; the reading loop has to use the same word size to restore
            // them.
            for (int w = 0; w < 8; ++w) {
                uint16_t word;
                std::memcpy(&word, r.amount.bytes + 2 * w, 2);
                putU16(out, word);
            }
            out.push_back(4);
            out.push_back(0);
            uint32_t micro;
            // Takes the first four bytes of the TFDateTime as one number, which holds as long as
            // that field stays at the front of the struct.
            std::memcpy(&micro, &r.day, 4);
            putU32(out, micro);
            putU16(out, uint16_t(r.day.year));
            for (uint8_t b : {r.day.month, r.day.day, r.day.hour, r.day.minute, r.day.second}) out.push_back(b);
            out.push_back(4);
        }
        std::vector<Row> back(static_cast<size_t>(kRows));
        const uint8_t* p = out.data();
        for (Row& r : back) {
            r.status = getU16(p);
            r.id = getU32(p);
            // Passes over the second id, the 1 and the 0. This and the other skips below match
            // bytes written above; changing one side alone shifts each later field.
            p += 12;
            ++p;
            r.key = int32_t(getU32(p));
            p += 2;
            r.name = getText(p);
            ++p;
            r.original = getText(p);
            ++p;
            for (int w = 0; w < 8; ++w) {
                const uint16_t word = getU16(p);
                std::memcpy(r.amount.bytes + 2 * w, &word, 2);
            }
            p += 2;
            const uint32_t micro = getU32(p);
            std::memcpy(&r.day, &micro, 4);
            r.day.year = int16_t(getU16(p));
            // The comma operator runs these from left to right, so the five bytes land in the
            // order they were written.
            r.day.month = *p++, r.day.day = *p++, r.day.hour = *p++, r.day.minute = *p++, r.day.second = *p++;
            ++p;
        }
        benchmark::DoNotOptimize(back.data());
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bench::keepBest(referenceBest, s);
        state.SetIterationTime(s);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_EngineBuildAndApply(benchmark::State& state) {
    // Both reports are made once, before the clock starts, and serve all the iterations.
    Report from(true), to(false);
    double best = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        void* block = nullptr;
        int32_t rows = 0;
        const int32_t size = tfBuildChangeBlob(from.record, &block, &rows);
        // The size is tested before it is cast, since a negative one means failure. Comparing rows
        // with kRows makes sure that no changed row was left out of the block.
        if (size < 0 || rows != kRows || tfApplyChangeBlob(to.record, block, uint32_t(size)) != 0) {
            state.SkipWithError("the changes did not travel");
            return;
        }
        // Inside the timed span, so the engine's time includes giving the block back.
        tfFreeChangeBlock(from.record, block);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bench::keepBest(best, s);
        state.SetIterationTime(s);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    // Left out when the reference was not run, for instance when a filter excluded it, as there is
    // nothing to divide by.
    if (referenceBest > 0) state.counters["x_ref"] = best / referenceBest;
}

// The reference is registered first because benchmarks run in that order and the engine's ratio
// needs its best time.
BENCHMARK(BM_ReferenceVector)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EngineBuildAndApply)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
