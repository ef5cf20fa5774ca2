/*
 * Speed of saving rows: TF_BENCH_ROWS rows (1,000,000 by default) of (integer, text,
 * decimal, date) saved as CSV and as tab-separated text, and 65,000 of them as an
 * Excel 8 workbook, beside a plain loop in the same run that writes the same values
 * with std::to_chars into a buffered file. "x_plain" is how many times a save takes
 * the time of the plain loop over the same rows.
 */
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_fixture.h"
#include "host/shr/file.h"
#include "host/shr/wstr.h"
#include "import/import_entry.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "web/save_as.h"

namespace {

using bench::employeeRows;
using bench::keepBest;
using bench::secondsOf;

constexpr int kWorkbookRows = 65000;

struct Row {
    int32_t id;
    char name[16];
    int32_t cents;
    int year, month, day;
};

Row rowOf(int i) {
    Row r{};
    r.id = i;
    std::snprintf(r.name, sizeof r.name, "%c%c-%d", 65 + (i * 7) % 26, 97 + (i * 13) % 26, (i * 7919) % 100003);
    r.cents = (1000 + i % 9000) * 100 + i % 100;
    r.year = 1990 + i % 30;
    r.month = 1 + i % 12;
    r.day = 1 + i % 28;
    return r;
}

// A report holding `rows` rows, filled once through the CSV importer.
TFReportRecord* reportOf(int rows) {
    std::string text;
    for (int i = 1; i <= rows; ++i) {
        const Row r = rowOf(i);
        char line[96];
        const int n = std::snprintf(line, sizeof line, "%d,%s,%d.%02d,%04d-%02d-%02d\r\n", r.id, r.name,
                                    r.cents / 100, r.cents % 100, r.year, r.month, r.day);
        text.append(line, size_t(n));
    }
    static int serial = 0;
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("tf_bench_save_" + std::to_string(++serial) + ".csv")).string();
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=id dbname=\"t.id\") column=(type=char(20) name=name dbname=\"t.name\")"
        u" column=(type=decimal(2) name=amount dbname=\"t.amount\") column=(type=date name=day dbname=\"t.day\"))\r\n",
        error, nullptr, 0);
    tfTableRowsOf(record);
    const std::u16string source = zvshrUtf8ToUtf16(path);
    TFImportOptions options;
    options.source = source.c_str();
    options.flags = TF_IMPORT_FILE | TF_IMPORT_CSV;
    tfImportRows(record, options);
    std::filesystem::remove(path);
    return record;
}

TFReportRecord* manyRows() {
    static TFReportRecord* record = reportOf(employeeRows());
    return record;
}
TFReportRecord* workbookRows() {
    static TFReportRecord* record = reportOf(kWorkbookRows);
    return record;
}

const std::string& outputPath() {
    static const std::string path = (std::filesystem::temp_directory_path() / "tf_bench_save_out").string();
    return path;
}

// The same values as text through std::to_chars into a file with a large buffer.
double plainWrite(int rows) {
    return secondsOf([&] {
        FILE* f = std::fopen(outputPath().c_str(), "wb");
        static char buffer[1 << 16];
        std::setvbuf(f, buffer, _IOFBF, sizeof buffer);
        char line[128];
        for (int i = 1; i <= rows; ++i) {
            const Row r = rowOf(i);
            char* p = std::to_chars(line, line + 128, r.id).ptr;
            *p++ = ',';
            for (const char* c = r.name; *c; ++c) *p++ = *c;
            *p++ = ',';
            p = std::to_chars(p, line + 128, r.cents / 100).ptr;
            *p++ = '.';
            *p++ = char('0' + r.cents % 100 / 10);
            *p++ = char('0' + r.cents % 10);
            *p++ = ',';
            p = std::to_chars(p, line + 128, r.year).ptr;
            *p++ = '-';
            *p++ = char('0' + r.month / 10);
            *p++ = char('0' + r.month % 10);
            *p++ = '-';
            *p++ = char('0' + r.day / 10);
            *p++ = char('0' + r.day % 10);
            *p++ = '\r';
            *p++ = '\n';
            std::fwrite(line, 1, size_t(p - line), f);
        }
        std::fclose(f);
    });
}

double plainBest = 0, plainWorkbookBest = 0;

void BM_PlainWrite(benchmark::State& state) {
    for (auto _ : state) {
        const double s = plainWrite(employeeRows());
        keepBest(plainBest, s);
        state.SetIterationTime(s);
    }
    state.SetItemsProcessed(state.iterations() * employeeRows());
}

void BM_PlainWriteWorkbookRows(benchmark::State& state) {
    for (auto _ : state) {
        const double s = plainWrite(kWorkbookRows);
        keepBest(plainWorkbookBest, s);
        state.SetIterationTime(s);
    }
    state.SetItemsProcessed(state.iterations() * kWorkbookRows);
}

void saveBench(benchmark::State& state, TFReportRecord* record, int32_t type, int rows, const double& reference) {
    const std::u16string path = zvshrUtf8ToUtf16(outputPath());
    double best = 0;
    for (auto _ : state) {
        int32_t saved = 0;
        const double s = secondsOf([&] {
            TFSaveRowsRequest request(path, type, ZV_ENCODING_UTF8);
            saved = tfRendererSaveAs(record, request);
        });
        if (saved != rows) {
            state.SkipWithError("the save lost rows");
            return;
        }
        keepBest(best, s);
        state.SetIterationTime(s);
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["x_plain"] = best / reference;
}

void BM_SaveCsv(benchmark::State& state) { saveBench(state, manyRows(), 3, employeeRows(), plainBest); }
void BM_SaveText(benchmark::State& state) { saveBench(state, manyRows(), 2, employeeRows(), plainBest); }
void BM_SaveExcel8(benchmark::State& state) {
    saveBench(state, workbookRows(), 20, kWorkbookRows, plainWorkbookBest);
}

}  // namespace

// The references run first.
BENCHMARK(BM_PlainWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainWriteWorkbookRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveCsv)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveExcel8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
