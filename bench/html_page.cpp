/*
 * Speed of an HTML table with style sheets: TF_BENCH_HTML_ROWS rows (100,000 by
 * default) of a six-column grid saved as an HTML table (save type 14, every cell
 * given its class of the page's one style sheet), beside a plain loop in the same
 * run that writes the same display texts, escaped, into TD elements of a buffered
 * UTF-8 file replaced the way a save replaces its file. The save prints its ratio
 * to the loop ("x_plain").
 *
 * And the input form of TF_BENCH_HTML_FORM_ROWS rows (10,000 by default) of six
 * edit columns, each item a text input, beside the table page of the same report
 * and rows, whose items are texts; the form prints its ratio to that page
 * ("x_table").
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_fixture.h"
#include "host/shr/file.h"
#include "host/shr/wstr.h"
#include "import/import_entry.h"
#include "model/report_record.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "web/html_page.h"

namespace {

using Row = std::vector<std::string>;

// The digits of `i` decide every value, so the loop in PlainLoop and the report built by
// makeReport hold the same rows without sharing storage. Row 1 is 1, Hn&<7919, C"1, 1, x>1, 3.
// Three of the six columns carry characters that HTML must escape, which makes escaping part of
// the work on both sides.
Row rowOf(int i) {
    char name[24], code[16];
    std::snprintf(name, sizeof name, "%c%c&<%d", 65 + (i * 7) % 26, 97 + (i * 13) % 26, (i * 7919) % 100003);
    std::snprintf(code, sizeof code, "C\"%d", i % 977);
    return {std::to_string(i), name, code, std::to_string(i % 5000), "x>" + std::to_string(i % 31),
            std::to_string(i * 3)};
}

int rowCount() { return bench::sizeFromEnvironment("TF_BENCH_HTML_ROWS", 100000); }

// Wraps the field in quotes and doubles the quotes inside it, so that C"1 is written as "C""1" and
// reads back as one field. The values from rowOf need this because the third column holds a quote.
std::string csvField(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

int formRowCount() { return bench::sizeFromEnvironment("TF_BENCH_HTML_FORM_ROWS", 10000); }

// The six-column report over `rows` rows; with `editable` every column has a tab
// order, so that its page is an input form.
TFReportRecord* makeReport(int rows, bool editable) {
    std::string text;
    for (int i = 1; i <= rows; ++i) {
        const Row r = rowOf(i);
        for (size_t c = 0; c < r.size(); ++c) text += (c ? "," : "") + csvField(r[c]);
        text += "\r\n";
    }
    // Both reports use this one file name. They don't collide because the file is removed again
    // before makeReport returns, and the two reports are built one after the other.
    const std::string path = (std::filesystem::temp_directory_path() / "tf_bench_html.csv").string();
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    // Closing writes out what stdio still buffers; the import below opens the file by name and
    // needs all of it there.
    std::fclose(f);
    std::u16string definition =
        u"release 11;\r\ntabulaform(units=1 processing=1)\r\nheader(height=20)\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=a dbname=\"a\") column=(type=char(24) name=b dbname=\"b\")"
        u" column=(type=char(16) name=c dbname=\"c\") column=(type=long name=d dbname=\"d\")"
        u" column=(type=char(8) name=e dbname=\"e\") column=(type=long name=f dbname=\"f\"))\r\n"
        u"htmltable(generatecss=\"yes\")\r\n";
    const char16_t* names[] = {u"a", u"b", u"c", u"d", u"e", u"f"};
    // Columns stand 100 apart and are 96 wide, so none overlaps its neighbour. The odd values of
    // `c` (names b, d and f) also get an alignment and a font, which gives the page cells of two
    // different looks. With `editable` the tab order runs 10, 20 and so on up to 60.
    for (int c = 0; c < 6; ++c) {
        const std::u16string x = zvshrUtf8ToUtf16(std::to_string(c * 100));
        const std::u16string tab =
            editable ? u" tabsequence=" + zvshrUtf8ToUtf16(std::to_string(c * 10 + 10)) : std::u16string();
        definition += u"column(band=detail id=" + zvshrUtf8ToUtf16(std::to_string(c + 1)) + u" x=\"" + x +
                      u"\" y=\"0\" height=\"16\" width=\"96\" name=" + names[c] + tab +
                      (c % 2 ? u" alignment=\"1\" font.face=\"Arial\" font.height=\"-10\")\r\n" : u")\r\n");
    }
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* made = tfCompile(definition.c_str(), error, nullptr, 0);
    tfTableRowsOf(made);
    const std::u16string source = zvshrUtf8ToUtf16(path);
    TFImportOptions options;
    // The options hold a bare pointer into `source`, which therefore has to live until
    // tfImportRows has returned.
    options.source = source.c_str();
    options.flags = TF_IMPORT_FILE | TF_IMPORT_CSV;
    tfImportRows(made, options);
    std::filesystem::remove(path);
    return made;
}

// Built on the first call and kept for the program. HtmlTable asks for it ahead of its loop, so
// compiling and importing stay out of the measured time.
TFReportRecord* report() {
    static TFReportRecord* record = makeReport(rowCount(), false);
    return record;
}

// HtmlTablePage and HtmlInputForm share this record, so their ratio compares two pages of the same
// rows.
TFReportRecord* formReport() {
    static TFReportRecord* record = makeReport(formRowCount(), true);
    return record;
}

// PlainLoop and HtmlTable both write to this path, so a save usually replaces an existing file, as
// the loop's rename does.
const std::string& outputPath() {
    static const std::string path = (std::filesystem::temp_directory_path() / "tf_bench_html_out.html").string();
    return path;
}

// Seconds of the last PlainLoop iteration. It stays 0 when that benchmark has not run, and
// HtmlTable then leaves out its ratio.
double plainSeconds = 0;

// Appends to `out` without clearing it. Characters are read from `text` alone, so the ampersand of
// an entity just written is not escaped again: Hn&<7919 becomes Hn&amp;&lt;7919.
void appendEscaped(std::string& out, const std::string& text) {
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
}

void PlainLoop(benchmark::State& state) {
    std::vector<Row> rows;
    // The texts are made before the loop, so the reference time covers escaping and writing but
    // not formatting the numbers.
    for (int i = 1; i <= rowCount(); ++i) rows.push_back(rowOf(i));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::string temporary = outputPath() + ".tmp";
        FILE* f = std::fopen(temporary.c_str(), "wb");
        static char buffer[1 << 16];
        // The buffer has to be set before the first write to the stream and must outlive it, hence
        // the static array.
        std::setvbuf(f, buffer, _IOFBF, sizeof buffer);
        std::string line = "<TABLE>\r\n";
        for (const Row& r : rows) {
            line += "<TR>\r\n";
            for (const std::string& value : r) {
                line += "    <TD>";
                appendEscaped(line, value);
                line += "</TD>\r\n";
            }
            line += "</TR>\r\n";
            // One write per table row; the first also carries the opening TABLE tag. Clearing
            // `line` afterwards lets the next row reuse the string's memory.
            std::fwrite(line.data(), 1, line.size(), f);
            line.clear();
        }
        line += "</TABLE>\r\n";
        std::fwrite(line.data(), 1, line.size(), f);
        // fsync works on the file descriptor and does not see bytes still in the stdio buffer, so
        // the flush has to come first.
        std::fflush(f);
        ::fsync(fileno(f));
        std::fclose(f);
        // The temporary file lies in the same directory as its target, so this is a rename within
        // one file system that replaces the earlier output in one step.
        std::rename(temporary.c_str(), outputPath().c_str());
        plainSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}

void HtmlTable(benchmark::State& state) {
    TFReportRecord* record = report();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The save reports the number of rows it wrote; any other number than the one the report
        // was built with counts as a failure.
        if (tfSaveReportAsHtml(record, zvshrUtf8ToUtf16(outputPath()), false, ZV_ENCODING_UTF8) != rowCount())
            state.SkipWithError("the save failed");
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Compares the last iteration of each side, not an average: 0.6 s against 0.2 s gives 3.
    if (plainSeconds > 0) state.counters["x_plain"] = seconds / plainSeconds;
}

// Set by HtmlTablePage and read by HtmlInputForm, in the same way as `plainSeconds`.
double tablePageSeconds = 0;

void HtmlTablePage(benchmark::State& state) {
    TFReportRecord* record = formReport();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::u16string title, body;
        // A nonzero result means failure here, and an empty body is treated as failure too, so
        // that a page without content cannot pass for a fast one.
        if (tfRendererGetHTML(record, true, true, &title, &body) || body.empty()) state.SkipWithError("no page");
        benchmark::DoNotOptimize(body.data());
        // Taken while `title` and `body` still exist, so freeing the strings is not part of this
        // figure.
        tablePageSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}

void HtmlInputForm(benchmark::State& state) {
    TFReportRecord* record = formReport();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::u16string form, style;
        // The search for an input element makes sure that the items came out as inputs and that
        // the ratio does not compare two pages of plain text.
        if (tfRendererGenerateHTMLForm(record, u"", 0, 0, 0, 0, &form, &style) != 0 ||
            form.find(u"<INPUT") == std::u16string::npos)
            state.SkipWithError("no form");
        benchmark::DoNotOptimize(form.data());
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (tablePageSeconds > 0) state.counters["x_table"] = seconds / tablePageSeconds;
}

// Benchmarks run in the order of registration, so the two references must stay ahead of HtmlTable
// and HtmlInputForm. The fixed count of iterations also spares trial runs, each of which would
// build PlainLoop's rows again.
BENCHMARK(PlainLoop)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(HtmlTable)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(HtmlTablePage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(HtmlInputForm)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
