// Row-store speed and size: 1,000,000 rows of (long, char(20), number, date) inserted
// and every item set, then every item read back by type, beside the same values in a
// plain vector of structs. The counters give nanoseconds per item, and per row the
// resident bytes and the bytes taken from the C allocator, against the raw size of
// the values. Free memory is handed back to the system before each measure, so that
// what an earlier benchmark freed does not hide what this one takes.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/shr/datetime.h"
#include "model/report_record.h"
#include "rows/item_access.h"
#include "rows/row_insert.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tf_datastore.h"

namespace {

// Rows are numbered from 1 through kRows in the loops below. With kItems, one pass counts as
// 1,000,000 * 4 = 4,000,000 items.
constexpr int kRows = 1000000;
constexpr int kItems = 4;
// long 4, 20 UTF-16 characters 40, number 8, date 12.
constexpr double kRawBytesPerRow = 4 + 40 + 8 + 12;

// The columns are addressed by position, 1 to 4, in fill and in RowStoreReadByType, so a column
// moved or added here must be matched there and in kRawBytesPerRow.
const char16_t* kDefinition =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\")\r\n"
    u" column=(type=char(20) name=name dbname=\"t.name\")\r\n"
    u" column=(type=number name=amount dbname=\"t.amount\")\r\n"
    u" column=(type=date name=day dbname=\"t.day\"))";

// Exactly 20 characters, to fill the char(20) column.
const char16_t* kName = u"abcdefghijklmnopqrst";

// The second field of statm is the resident page count, so 1,000 pages of 4,096 bytes give
// 4,096,000. Answers 0 if the file can't be opened or parsed.
long residentBytes() {
    malloc_trim(0);
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return resident * sysconf(_SC_PAGESIZE);
}

// Bytes in use from the C allocator, headers included.
long allocatedBytes() {
    // uordblks covers blocks carved from the heap and hblkhd those mapped on their own. A large
    // vector array is normally of the second kind and would be missed without it.
    struct mallinfo2 info = mallinfo2();
    return long(info.uordblks + info.hblkhd);
}

// The null hour is set after the make call, which is given an hour of 0.
TFDateTime day() {
    TFDateTime d{};
    zvshrDateTimeMake(&d, 2024, 2, 29, 0, 0, 0, 0);
    d.hour = TF_TIME_NULL_HOUR;
    return d;
}

// The caller owns the record and ends it with DS_Destroy. The object is needed just here, to
// create the control.
TFReportRecord* newReport() {
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(kDefinition, error, nullptr, 0);
    TFTabulaform* object = nullptr;
    tfReportObjectFromRecord(record, &object);
    tfCreateControl(object);
    return record;
}

// Expects a table without rows, so that the r-th append makes row r. Row 3 gets 3, kName, 1.5 and
// the date.
void fill(TFReportRecord* record) {
    TFTableBlock* table = record->table;
    TFDateTime d = day();
    for (int32_t r = 1; r <= kRows; ++r) {
        tfTableAppendNewRow(table, 0);
        int32_t id = r;
        double amount = r * 0.5;
        // The fourth argument goes with the C++ type behind the pointer: 12 for int32_t, 1 for
        // text, 2 for double, 4 for TFDateTime. Change the two together.
        tfSetItemRaw(table, record, 0, 12, r, 1, &id);
        tfSetItemRaw(table, record, 0, 1, r, 2, kName);
        tfSetItemRaw(table, record, 0, 2, r, 3, &amount);
        tfSetItemRaw(table, record, 0, 4, r, 4, &d);
    }
}

// The clock covers compiling the report and creating its control as well as filling it; the memory
// readings and the destruction run while it is paused.
void RowStoreInsertAndSet(benchmark::State& state) {
    double bytesPerRow = 0, allocatedPerRow = 0;
    for (auto _ : state) {
        state.PauseTiming();
        long before = residentBytes(), allocatedBefore = allocatedBytes();
        state.ResumeTiming();
        TFReportRecord* record = newReport();
        fill(record);
        state.PauseTiming();
        // Both readings come before DS_Destroy, while the rows are still held. Growth of
        // 100,000,000 bytes reads as 100 per row.
        bytesPerRow = double(residentBytes() - before) / kRows;
        allocatedPerRow = double(allocatedBytes() - allocatedBefore) / kRows;
        DS_Destroy(record);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows * kItems);
    // The rate is inverted into seconds per item, so 4,000,000 items in 0.4 s give 1e-7, which the
    // console shows as 100n.
    state.counters["ns_per_item"] =
        benchmark::Counter(double(state.iterations()) * kRows * kItems,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bytes_per_row"] = bytesPerRow;
    state.counters["allocated_per_row"] = allocatedPerRow;
    state.counters["raw_bytes_per_row"] = kRawBytesPerRow;
}

// The report is built and filled before the loop, so just the reads are timed.
void RowStoreReadByType(benchmark::State& state) {
    TFReportRecord* record = newReport();
    fill(record);
    TFTableBlock* table = record->table;
    TFDataBuffer* primary = tfTableRows(table)->primary;
    char16_t text[32];
    for (auto _ : state) {
        for (int32_t r = 1; r <= kRows; ++r) {
            double v = 0;
            TFDateTime d;
            // Pointed back at the local buffer for each row, because the call receives the address
            // of this pointer. The 32 characters hold the 20 of the name and a terminator.
            char16_t* out = text;
            tfBufferGetDouble(primary, r, 1, &v, false);
            tfItemGetTextEx(table, record, 0, r, 2, &out, false, 32, nullptr, nullptr, 0);
            tfBufferGetDouble(primary, r, 3, &v, false);
            tfBufferGetDateTime(primary, r, 4, &d, false);
            benchmark::DoNotOptimize(v);
            benchmark::DoNotOptimize(d);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows * kItems);
    state.counters["ns_per_item"] =
        benchmark::Counter(double(state.iterations()) * kRows * kItems,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    DS_Destroy(record);
}

struct PlainRow {
    int32_t id;
    std::u16string name;
    double amount;
    TFDateTime day;
};

void PlainVectorInsertAndSet(benchmark::State& state) {
    double bytesPerRow = 0, allocatedPerRow = 0;
    for (auto _ : state) {
        state.PauseTiming();
        long before = residentBytes(), allocatedBefore = allocatedBytes();
        state.ResumeTiming();
        // Nothing is reserved, so the time includes regrowth and the bytes include spare capacity:
        // with doubling, 1,048,576 slots for 1,000,000 rows.
        std::vector<PlainRow> rows;
        TFDateTime d = day();
        for (int32_t r = 1; r <= kRows; ++r) rows.push_back(PlainRow{r, kName, r * 0.5, d});
        state.PauseTiming();
        bytesPerRow = double(residentBytes() - before) / kRows;
        allocatedPerRow = double(allocatedBytes() - allocatedBefore) / kRows;
        benchmark::DoNotOptimize(rows.data());
        // Destroys the strings while the clock is paused. Left to the vector's destructor, that
        // work would fall after ResumeTiming and be timed.
        rows = {};
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows * kItems);
    state.counters["ns_per_item"] =
        benchmark::Counter(double(state.iterations()) * kRows * kItems,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bytes_per_row"] = bytesPerRow;
    state.counters["allocated_per_row"] = allocatedPerRow;
    state.counters["raw_bytes_per_row"] = kRawBytesPerRow;
}

}  // namespace

BENCHMARK(PlainVectorInsertAndSet)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RowStoreInsertAndSet)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RowStoreReadByType)->Unit(benchmark::kMillisecond)->Iterations(1);
