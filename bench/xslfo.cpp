/*
 * Speed of the XSL-FO output: the document of TF_BENCH_XSLFO_ROWS rows (20,000 by
 * default) of five columns (the body of data.xslfo and save type 18), beside a plain
 * loop in the same run that writes the same block-container fragments with the
 * same attributes and escaping into a growing buffer. The rendering prints its
 * ratio to the loop ("x_plain"); the processor's run is not measured.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_fixture.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "xml/xslfo_output.h"
#include "xml/xslfo_writer.h"

namespace {

int rowCount() { return bench::sizeFromEnvironment("TF_BENCH_XSLFO_ROWS", 20000); }

// The texts of a row's five columns.
std::vector<std::u16string> rowTexts(int i) {
    // Row 1 gives "1", "Hn & <7919>", "v3", "v4" and "v5". The name carries &, < and >, so each
    // row needs escaping.
    char name[32];
    std::snprintf(name, sizeof name, "%c%c & <%d>", 65 + (i * 7) % 26, 97 + (i * 13) % 26, (i * 7919) % 100003);
    std::vector<std::u16string> texts{zvshrUtf8ToUtf16(std::to_string(i)), zvshrUtf8ToUtf16(name)};
    for (int c = 0; c < 3; ++c) texts.push_back(zvshrUtf8ToUtf16("v" + std::to_string(i * (c + 3))));
    return texts;
}

// Built once, on the first call, so compiling and filling the rows are not timed.
TFReportRecord* report() {
    static TFReportRecord* record = [] {
        std::u16string text = u"release 11;\r\ntabulaform(units=2)\r\ndetail(height=250)\r\ntable(";
        for (int c = 1; c <= 5; ++c)
            text += u"column=(type=char(32) name=c" + zvshrUtf8ToUtf16(std::to_string(c)) + u" dbname=\"t.c" +
                    zvshrUtf8ToUtf16(std::to_string(c)) + u"\") ";
        text += u")\r\n";
        // Columns 1 to 5 start at x 0, 1500, 3000, 4500 and 6000. PlainLoop repeats these
        // positions, the 1400 by 200 size and the band height of 250 by hand, so a change here
        // needs the same change there.
        for (int c = 1; c <= 5; ++c)
            text += u"column(band=detail id=" + zvshrUtf8ToUtf16(std::to_string(c)) + u" x=\"" +
                    zvshrUtf8ToUtf16(std::to_string((c - 1) * 1500)) +
                    u"\" y=\"0\" width=\"1400\" height=\"200\" font.face=\"Arial\" font.family=\"2\" "
                    u"font.height=\"-10\")\r\n";
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        TFReportRecord* made = tfCompile(text.c_str(), error, nullptr, 0);
        tfTableRowsOf(made);
        TFDataBuffer* rows = tfBufferByKind(made->table, TF_BUFFER_PRIMARY);
        for (int i = 0; i < rowCount(); ++i) {
            const std::vector<std::u16string> texts = rowTexts(i);
            // Rows count from 0 and columns from 1: the insert makes the row with column 1, then
            // SetItem puts texts[1] to texts[4] into columns 2 to 5. The texts die at the end of
            // each pass, so the buffer is given copies from the record's heap.
            rows->InsertRowAt(uint32_t(i), 1, zvshrPoolStrDup(made->heap, texts[0].c_str(), 0));
            for (uint16_t c = 1; c < 5; ++c) rows->SetItem(uint32_t(i), uint16_t(c + 1), zvshrPoolStrDup(made->heap, texts[c].c_str(), 0));
        }
        return made;
    }();
    return record;
}

// Seconds of the last PlainLoop pass; while it is 0, XslFoDocument leaves the ratio out.
double plainSeconds = 0;

// One constant serves every cell because all columns share one font. It ends with the tag's
// closing >, so the cell's text must follow directly.
const char16_t* const kBlockAttributes =
    u" color=\"#000000\" font-size=\"10pt\" font-family=\"Helvetica\" font-style=\"normal\" font-weight=\"normal\" "
    u"text-decoration=\"none\" text-align=\"left\">";

void PlainLoop(benchmark::State& state) {
    std::vector<std::vector<std::u16string>> rows;
    for (int i = 0; i < rowCount(); ++i) rows.push_back(rowTexts(i));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The string is new in each pass, so growing it from empty is part of the measured time.
        std::u16string out = u"<fo:flow flow-name=\"xsl-region-body\">\r\n<fo:block/>\r\n";
        int32_t top = 0;
        for (const auto& row : rows) {
            for (size_t c = 0; c < row.size(); ++c) {
                out += u"     <fo:block-container background-color=\"transparent\" position=\"absolute\" left=\"";
                out += TFXSLFO::FormatLength(int32_t(c) * 1500);
                out += u"\" top=\"";
                out += TFXSLFO::FormatLength(top);
                out += u"\" width=\"1.400in\" height=\"0.200in\">\r\n<fo:block background-color=\"transparent\"";
                out += kBlockAttributes;
                TFXSLFO::EscapeText(out, row[c].c_str());
                out += u"</fo:block>\r\n</fo:block-container>\r\n\r\n";
            }
            // The position wraps at 10000, so 40 rows of 250 fill a page: row 39 stands at 9750
            // and row 40 at 0 again.
            top = (top + 250) % 10000;
        }
        // Without a use of the result, the compiler would be free to drop work that builds it.
        benchmark::DoNotOptimize(out.data());
        plainSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}

void XslFoDocument(benchmark::State& state) {
    TFReportRecord* record = report();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::u16string text;
        if (!tfGetXSLFO(record, &text)) state.SkipWithError("the rendering failed");
        benchmark::DoNotOptimize(text.data());
        // The clock is read before text is destroyed, so freeing it is not counted. Each pass
        // overwrites the value, and the ratio uses the last one.
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (plainSeconds > 0) state.counters["x_plain"] = seconds / plainSeconds;
}

// PlainLoop is registered first because the ratio needs its time, and registration order is the
// default run order.
BENCHMARK(PlainLoop)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(XslFoDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
