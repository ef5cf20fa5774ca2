/*
 * Speed of an XHTML page: TF_BENCH_XHTML_ROWS rows (10,000 by default) of six
 * columns rendered as the absolutely positioned XHTML page (every band a division
 * placed by its rule, the document built and serialised), beside the HTML 4.0
 * absolutely positioned page of the same report and rows in the same run. The XHTML
 * page prints its ratio to the HTML 4.0 page ("x_html40").
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_fixture.h"
#include "host/shr/wstr.h"
#include "import/import_entry.h"
#include "model/report_record.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "web/html_page.h"
#include "xhtml/xhtml_page.h"

namespace {

int rowCount() { return bench::sizeFromEnvironment("TF_BENCH_XHTML_ROWS", 10000); }

// The rows as CSV: numbers, names with markup characters, codes with quotes.
std::string rowsText() {
    std::string text;
    for (int i = 1; i <= rowCount(); ++i) {
        char line[128];
        std::snprintf(line, sizeof line, "%d,\"%c%c&<%d\",\"C\"\"%d\",%d,\"x>%d\",%d\r\n", i, 65 + (i * 7) % 26,
                      97 + (i * 13) % 26, (i * 7919) % 100003, i % 977, i % 5000, i % 31, i * 3);
        text += line;
    }
    return text;
}

// The report of the rows with the page settings given.
TFReportRecord* reportWith(const char16_t* settings) {
    const std::string path = (std::filesystem::temp_directory_path() / "tf_bench_xhtml.csv").string();
    const std::string text = rowsText();
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    std::u16string definition =
        u"release 11;\r\ntabulaform(units=1)\r\nheader(height=20)\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=a dbname=\"a\") column=(type=char(24) name=b dbname=\"b\")"
        u" column=(type=char(16) name=c dbname=\"c\") column=(type=long name=d dbname=\"d\")"
        u" column=(type=char(8) name=e dbname=\"e\") column=(type=long name=f dbname=\"f\"))\r\n";
    definition += settings;
    const char16_t* names[] = {u"a", u"b", u"c", u"d", u"e", u"f"};
    for (int c = 0; c < 6; ++c) {
        const std::u16string x = zvshrUtf8ToUtf16(std::to_string(c * 100));
        definition += u"column(band=detail id=" + zvshrUtf8ToUtf16(std::to_string(c + 1)) + u" x=\"" + x +
                      u"\" y=\"0\" height=\"16\" width=\"96\" name=" + names[c] +
                      (c % 2 ? u" alignment=\"1\" font.face=\"Arial\" font.height=\"-10\")\r\n" : u")\r\n");
    }
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* made = tfCompile(definition.c_str(), error, nullptr, 0);
    tfTableRowsOf(made);
    const std::u16string source = zvshrUtf8ToUtf16(path);
    TFImportOptions options;
    options.source = source.c_str();
    options.flags = TF_IMPORT_FILE | TF_IMPORT_CSV;
    tfImportRows(made, options);
    std::filesystem::remove(path);
    return made;
}

double html40Seconds = 0;

void Html40Page(benchmark::State& state) {
    static TFReportRecord* record = reportWith(u"htmlgen(htmlVersion=\"4.0\" generateJavaScript=\"0\")\r\n");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::u16string title, body;
        if (tfRendererGetHTML(record, false, true, &title, &body) || body.empty())
            state.SkipWithError("the page was not written");
        html40Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(body.data());
    }
}

void XhtmlPage(benchmark::State& state) {
    static TFReportRecord* record = reportWith(u"htmlgen(generateJavaScript=\"0\")\r\n");
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::u16string page;
        if (tfRendererGetXHTML(record, &page) || page.empty()) state.SkipWithError("the page was not written");
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(page.data());
    }
    if (html40Seconds > 0) state.counters["x_html40"] = seconds / html40Seconds;
}

BENCHMARK(Html40Page)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(XhtmlPage)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
