/*
 * Speed of the XML export: TF_BENCH_XML_ROWS rows (100,000 by default) of (integer,
 * text, decimal, date) saved through the default template into its UTF-16LE file
 * (the body of save type 17), beside a plain loop in the same run that writes the same elements
 * with the same escaping into a buffered UTF-16LE file replaced the way a save
 * replaces its file (a temporary file beside it, flushed, renamed over it). The
 * export prints its ratio to the loop ("x_plain") and the growth of the process's
 * peak memory over its first run, per row ("peak_bytes_per_row").
 */
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_fixture.h"
#include "host/shr/wstr.h"
#include "import/import_entry.h"
#include "model/report_record.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "xml/xml_output.h"

namespace {

struct Row {
    int32_t id;
    std::string name;
    // The amount is an integer in hundredths, so / 100 and % 100 split it exactly, with no
    // floating-point rounding.
    int32_t cents;
    int year, month, day;
};

// The row depends on i alone, so the imported CSV and the plain loop hold the same data. Row 1 has
// the name "Hn&<7919", 100101 cents (1001.01) and the date 1991-02-02. Every name carries & and <,
// so each row needs escaping, and days stop at 28 so that the date is valid in any month.
Row rowOf(int i) {
    char name[24];
    std::snprintf(name, sizeof name, "%c%c&<%d", 65 + (i * 7) % 26, 97 + (i * 13) % 26, (i * 7919) % 100003);
    return {i, name, (1000 + i % 9000) * 100 + i % 100, 1990 + i % 30, 1 + i % 12, 1 + i % 28};
}

int rowCount() { return bench::sizeFromEnvironment("TF_BENCH_XML_ROWS", 100000); }

// A quote inside the text is not doubled; the names from rowOf hold only letters, digits, & and <.
std::string csvField(const std::string& text) { return "\"" + text + "\""; }

// The static is filled by the first call only, so compiling and importing stay outside the timed
// loop.
TFReportRecord* report() {
    static TFReportRecord* record = [] {
        std::string text;
        for (int i = 1; i <= rowCount(); ++i) {
            const Row r = rowOf(i);
            char line[128];
            std::snprintf(line, sizeof line, "%d,%s,%d.%02d,%04d-%02d-%02d\r\n", r.id, csvField(r.name).c_str(),
                          r.cents / 100, r.cents % 100, r.year, r.month, r.day);
            text += line;
        }
        const std::string path = (std::filesystem::temp_directory_path() / "tf_bench_xml.csv").string();
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        // The columns stand in the order of the CSV fields, and their names are the element names
        // that PlainLoop writes by hand, so change them together.
        TFReportRecord* made = tfCompile(
            u"release 11;\r\ndetail(height=20)\r\n"
            u"table(column=(type=long name=id dbname=\"t.id\") column=(type=char(24) name=name dbname=\"t.name\")"
            u" column=(type=decimal(2) name=amount dbname=\"t.amount\") column=(type=date name=day dbname=\"t.day\"))\r\n",
            error, nullptr, 0);
        tfTableRowsOf(made);
        const std::u16string source = zvshrUtf8ToUtf16(path);
        TFImportOptions options;
        options.source = source.c_str();
        options.flags = TF_IMPORT_FILE | TF_IMPORT_CSV;
        tfImportRows(made, options);
        std::filesystem::remove(path);
        return made;
    }();
    return record;
}

const std::string& outputPath() {
    static const std::string path = (std::filesystem::temp_directory_path() / "tf_bench_xml_out.xml").string();
    return path;
}

// ru_maxrss is a high-water mark that never falls, so a difference shows only memory beyond the
// highest earlier peak and is 0 when a step stays below it.
long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Seconds of the last PlainLoop pass. It stays 0 when PlainLoop is filtered out of the run, and
// XmlExport then prints no ratio.
double plainSeconds = 0;

// Widening a char to one UTF-16 unit is right for ASCII only, which is all that rowOf and the
// number formats give.
void appendEscaped(std::u16string& out, const std::string& text) {
    for (char c : text) {
        if (c == '&') out += u"&amp;";
        else if (c == '<') out += u"&lt;";
        else if (c == '>') out += u"&gt;";
        else out += char16_t(c);
    }
}

void PlainLoop(benchmark::State& state) {
    std::vector<Row> rows;
    for (int i = 1; i <= rowCount(); ++i) rows.push_back(rowOf(i));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::string temporary = outputPath() + ".tmp";
        FILE* f = std::fopen(temporary.c_str(), "wb");
        static char buffer[1 << 16];
        // setvbuf must come before the first write, and its buffer must live until fclose, which
        // static storage ensures.
        std::setvbuf(f, buffer, _IOFBF, sizeof buffer);
        std::u16string line = u"<?xml version=\"1.0\" encoding=\"UTF-16LE\" standalone=\"no\"?><data>";
        for (const Row& r : rows) {
            char number[64];
            line += u"<data_row><id>";
            std::snprintf(number, sizeof number, "%d", r.id);
            appendEscaped(line, number);
            line += u"</id><name>";
            appendEscaped(line, r.name);
            line += u"</name><amount>";
            std::snprintf(number, sizeof number, "%d.%02d", r.cents / 100, r.cents % 100);
            appendEscaped(line, number);
            line += u"</amount><day>";
            std::snprintf(number, sizeof number, "%04d-%02d-%02d", r.year, r.month, r.day);
            appendEscaped(line, number);
            line += u"</day></data_row>";
            // Units go out in host byte order, which is UTF-16LE on a little-endian machine. The
            // first write also carries the prolog and the opening data tag.
            std::fwrite(line.data(), 2, line.size(), f);
            line.clear();
        }
        line += u"</data>";
        std::fwrite(line.data(), 2, line.size(), f);
        // fsync reaches only what the kernel already holds, so stdio's buffer is flushed first.
        std::fflush(f);
        ::fsync(fileno(f));
        std::fclose(f);
        std::rename(temporary.c_str(), outputPath().c_str());
        plainSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}

void XmlExport(benchmark::State& state) {
    TFReportRecord* record = report();
    const long before = peakKilobytes();
    long grown = -1;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (tfXmlSaveFile(record, zvshrUtf8ToUtf16(outputPath())) != rowCount()) state.SkipWithError("the export failed");
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // -1 means not yet measured. The difference is never negative, so only the first pass sets
        // it.
        if (grown < 0) grown = peakKilobytes() - before;
    }
    if (plainSeconds > 0) state.counters["x_plain"] = seconds / plainSeconds;
    // Kilobytes become bytes per row: growth of 50000 KB over 100000 rows gives 512.
    state.counters["peak_bytes_per_row"] = double(grown) * 1024 / rowCount();
}

// Benchmarks run in registration order by default, so PlainLoop stays first to have its time ready
// for the ratio.
BENCHMARK(PlainLoop)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(XmlExport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
