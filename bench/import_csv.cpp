/*
 * Speed of importing comma-separated text: a file of TF_BENCH_ROWS lines (1,000,000 by
 * default) of (integer, text, decimal, date) imported into the primary buffer of a
 * report, beside a plain loop in the same run that reads the same file, splits it
 * and converts its fields with std::from_chars and the host's date parser. "x_plain"
 * is how many times the import takes the time of the plain loop.
 */
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_fixture.h"
#include "host/shr/datetime.h"
#include "host/shr/wstr.h"
#include "import/import_entry.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "tabulaform.h"

namespace {

using bench::employeeRows;
using bench::keepBest;
using bench::secondsOf;

const bench::TempFile& csvFile() {
    static const bench::TempFile file("tf_bench_import", "csv", [] {
        std::string text;
        // A line comes to less than 40 bytes at the default size, so the text grows without being
        // reallocated.
        text.reserve(size_t(employeeRows()) * 40);
        char line[128];
        for (int i = 1; i <= employeeRows(); ++i) {
            // The day runs from 1 to 28, which exists in every month, so no line holds an invalid
            // date. No field contains a comma or a quote, which lets the plain loop split without
            // handling quotes.
            int n = std::snprintf(line, sizeof line, "%d,%c%c-%d,%d.%02d,%04d-%02d-%02d\r\n", i, 65 + (i * 7) % 26,
                                  97 + (i * 13) % 26, (i * 7919) % 100003, 1000 + i % 9000, i % 100, 1990 + i % 30,
                                  1 + i % 12, 1 + i % 28);
            text.append(line, size_t(n));
        }
        return text;
    }());
    return file;
}

// The columns stand in the order of the fields in a line of the file.
const char16_t* kDefinition =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\")"
    u" column=(type=char(20) name=name dbname=\"t.name\")"
    u" column=(type=decimal(2) name=amount dbname=\"t.amount\")"
    u" column=(type=date name=day dbname=\"t.day\"))\r\n";

struct PlainRow {
    int32_t id;
    std::string name;
    double amount;
    TFDateTime day;
};

// Kept for BM_ImportCsv, which divides by it; the reference therefore has to run earlier in the
// same process.
double plainBest = 0;

void BM_PlainSplitAndConvert(benchmark::State& state) {
    const std::string& path = csvFile().path();
    for (auto _ : state) {
        std::vector<PlainRow> rows;
        // The timed part covers reading, splitting and converting. `rows` is declared outside it,
        // so freeing the rows is not counted.
        const double s = secondsOf([&] {
            std::string bytes;
            FILE* f = std::fopen(path.c_str(), "rb");
            char chunk[65536];
            size_t n;
            while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
            std::fclose(f);
            // From here on the fields are pointers into `bytes`, which must not change while the
            // lines are being split.
            const char* p = bytes.data();
            const char* end = p + bytes.size();
            while (p < end) {
                const char* lineEnd = p;
                while (lineEnd < end && *lineEnd != '\r' && *lineEnd != '\n') ++lineEnd;
                const char* fields[4];
                size_t lengths[4];
                const char* q = p;
                for (int k = 0; k < 4; ++k) {
                    const char* e = q;
                    while (e < lineEnd && *e != ',') ++e;
                    fields[k] = q;
                    lengths[k] = size_t(e - q);
                    q = e < lineEnd ? e + 1 : e;
                }
                // Zeroed first because from_chars leaves its target untouched when it finds no
                // number.
                PlainRow row{};
                std::from_chars(fields[0], fields[0] + lengths[0], row.id);
                row.name.assign(fields[1], lengths[1]);
                std::from_chars(fields[2], fields[2] + lengths[2], row.amount);
                char16_t date[16] = {};
                // Copying at most 15 characters into the zeroed array of 16 keeps a terminating
                // zero for the parser. The file's dates are ASCII, so widening each byte gives the
                // right character.
                for (size_t k = 0; k < lengths[3] && k < 15; ++k) date[k] = char16_t(fields[3][k]);
                zvshrParseDateTime(&row.day, date, ZV_DATETIME_KIND_DATE);
                rows.push_back(std::move(row));
                p = lineEnd;
                // Takes CR LF, or either one alone, as a single line end. After the last line `p`
                // reaches `end`, so the closing line break adds no empty row.
                if (p < end && *p == '\r') ++p;
                if (p < end && *p == '\n') ++p;
            }
        });
        if (rows.size() != size_t(employeeRows())) {
            state.SkipWithError("the plain loop lost rows");
            return;
        }
        keepBest(plainBest, s);
        state.SetIterationTime(s);
    }
    state.SetItemsProcessed(state.iterations() * employeeRows());
}

void BM_ImportCsv(benchmark::State& state) {
    const std::u16string path = zvshrUtf8ToUtf16(csvFile().path());
    double best = 0;
    for (auto _ : state) {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        // Every iteration compiles a fresh report, so the import starts without rows from the one
        // before. Compiling and freeing stay outside the timed call.
        TFReportRecord* record = tfCompile(kDefinition, error, nullptr, 0);
        tfTableRowsOf(record);
        TFImportOptions options;
        options.source = path.c_str();
        options.flags = TF_IMPORT_FILE | TF_IMPORT_CSV;
        int32_t imported = 0;
        const double s = secondsOf([&] { imported = tfImportRows(record, options); });
        // Freed ahead of the check so that the early return below does not leave the record
        // behind.
        tfFree(record);
        if (imported != employeeRows()) {
            state.SkipWithError("the import lost rows");
            return;
        }
        keepBest(best, s);
        state.SetIterationTime(s);
    }
    state.SetItemsProcessed(state.iterations() * employeeRows());
    state.counters["x_plain"] = best / plainBest;
}

}  // namespace

// The reference runs first.
BENCHMARK(BM_PlainSplitAndConvert)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
// With manual time the reported figure is what SetIterationTime was given, which leaves out the
// compile, the free and the row check.
BENCHMARK(BM_ImportCsv)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
