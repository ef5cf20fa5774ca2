/*
 * Speed of printing: a report of 10,000 rows of five text columns (about 200 pages of
 * 50 rows) printed to the "pdf" driver, beside the same pages drawn directly into a
 * pdf printer context with DrawTextW for each item and LineTo under each row (aim:
 * within 2 times).
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "paint/print/print_job.h"
#include "platform/gdi.h"
#include "platform/printer.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "rows/item_access.h"
#include "rows/row_insert.h"
#include "tabulaform.h"
#include "tf_datastore.h"

namespace {

constexpr int kRows = 10'000;
constexpr int kColumns = 5;
constexpr int kRowsPerPage = 50;

// The process id keeps two runs at the same time from writing to one file. It doesn't change
// during a run, so each call gives the same path and the benchmarks can remove the file by calling
// this again.
std::string target() { return "/tmp/tf_bench_print_" + std::to_string(getpid()) + ".pdf"; }

// Both benchmarks call this first, so either can run alone; the static flag makes the second call
// do nothing.
void installPrinter() {
    static bool done = false;
    if (done) return;
    done = true;
    const std::string file = target();
    const std::u16string entry = u"pdf," + std::u16string(file.begin(), file.end());
    // The reader captures the entry by copy, because the local string is gone once this function
    // returns. Sections other than "devices" get an empty list.
    pfSetProfileReader([entry](const char16_t* section) {
        std::vector<std::pair<std::u16string, std::u16string>> entries;
        if (std::u16string(section) == u"devices") entries = {{u"Bench PDF", entry}};
        return entries;
    });
}

std::u16string textOf(int row, int column) {
    const std::string t = "Item " + std::to_string(row) + "." + std::to_string(column);
    return std::u16string(t.begin(), t.end());
}

// Builds the report on the first call and returns the same record after that. The caller asks for
// it before its timing loop, so compiling and filling the rows stay out of the measured time.
TFReportRecord* report() {
    static TFReportRecord* record = [] {
        std::u16string text = u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=21)\r\ntable(";
        // Names and ids are made from one digit added to '0', which holds only up to nine columns.
        for (int c = 1; c <= kColumns; ++c)
            text += u"column=(type=char(20) name=c" + std::u16string(1, char16_t(u'0' + c)) + u" dbname=\"t.c\")\r\n";
        text += u")\r\n";
        for (int c = 1; c <= kColumns; ++c) {
            // Columns start at 0, 100, 200, 300 and 400; with a width of 96 each leaves a gap of
            // 4.
            const std::string x = std::to_string((c - 1) * 100);
            text += u"column(band=detail id=" + std::u16string(1, char16_t(u'0' + c)) + u" x=\"" +
                    std::u16string(x.begin(), x.end()) + u"\" y=\"2\" height=\"16\" width=\"96\")\r\n";
        }
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        TFReportRecord* r = tfCompile(text.c_str(), error, nullptr, 0);
        if (!r) {
            std::fprintf(stderr, "the benchmark's definition does not compile\n");
            std::exit(1);
        }
        TFTabulaform* object = nullptr;
        tfReportObjectFromRecord(r, &object);
        tfCreateControl(object);
        for (int32_t row = 1; row <= kRows; ++row) {
            tfTableAppendNewRow(r->table, 0);
            for (int c = 1; c <= kColumns; ++c) {
                const std::u16string value = textOf(row, c);
                // Rows and columns count from 1 here, and the row was appended just before its
                // items are set.
                tfSetItemRaw(r->table, r, 0, 1, row, c, value.c_str());
            }
        }
        return r;
    }();
    return record;
}

void PrintReportToPdf(benchmark::State& state) {
    installPrinter();
    TFReportRecord* record = report();
    // This is the device name that installPrinter lists under "devices"; the two must stay equal.
    record->printerName = zvshrPoolStrDup(record->heap, u"Bench PDF", 0);
    for (auto _ : state) {
        if (tfPrintReport(record, false, nullptr) != 0) state.SkipWithError("the report did not print");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    std::remove(target().c_str());
}

void ReferenceDrawPagesDirectly(benchmark::State& state) {
    installPrinter();
    for (auto _ : state) {
        HDC dc = CreateDCW(u"pdf", u"Bench PDF", nullptr, nullptr);
        DOCINFOW info{sizeof(DOCINFOW), u"bench", nullptr, nullptr, 0};
        StartDocW(dc, &info);
        // The report's layout scaled by 600/96: the height 21 becomes 131 in integer arithmetic,
        // the column step 100 becomes 625 and the width 96 becomes 600.
        const int rowHeight = 21 * 600 / 96, left = 150, top = 150;
        for (int row = 0; row < kRows; ++row) {
            if (row % kRowsPerPage == 0) {
                // Row 0 has no page to end; row 50 ends the first page, and the last page is ended
                // after the loop.
                if (row) EndPage(dc);
                StartPage(dc);
            }
            const int y = top + (row % kRowsPerPage) * rowHeight;
            for (int c = 0; c < kColumns; ++c) {
                // Adding 1 gives the same texts as the report, whose rows and columns count from
                // 1.
                const std::u16string value = textOf(row + 1, c + 1);
                RECT rc{left + c * 625, y + 12, left + c * 625 + 600, y + 112};
                DrawTextW(dc, value.c_str(), int(value.size()), &rc, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
            }
            // LineTo leaves the position at the right end, so each row must move back to the left
            // edge.
            MoveToEx(dc, left, y + rowHeight - 1, nullptr);
            LineTo(dc, left + kColumns * 625, y + rowHeight - 1);
        }
        EndPage(dc);
        EndDoc(dc);
        DeleteDC(dc);
    }
    // Counting rows, as the other benchmark does, makes the two rates comparable.
    state.SetItemsProcessed(state.iterations() * kRows);
    std::remove(target().c_str());
}

BENCHMARK(PrintReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ReferenceDrawPagesDirectly)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
