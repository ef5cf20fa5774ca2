/*
 * Speed of painting, beside a reference in the same run: an 800 x 600 view of a
 * 10-column grid report (four texts, three numbers with a display format, three
 * dates; a header band and grid lines) painted through tfPaintDC into a memory DC,
 * beside the same cells drawn directly into a memory DC (FillRect of each row,
 * DrawTextW of each cell's preformatted text, LineTo of each grid line). Aim: within
 * 2.5 times. The same grid of 1,000 rows in two group levels (a header and a
 * trailer band for each) is painted beside the same reference.
 *
 * Beside it, a 1,000-row grid grouped by its first column painted whole (a view as
 * tall as its rows) with three of its four values sparse (two columns and a computed
 * field), beside the same report with no sparse names: what the repeat marks cost.
 * Aim: within 1.3 times.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/shr/datetime.h"
#include "model/report_record.h"
#include "platform/gdi.h"
#include "platform/text.h"
#include "platform/window.h"
#include "rows/item_access.h"
#include "rows/row_insert.h"
#include "tabulaform.h"
#include "tf_window.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kRows = 200;
constexpr int kGroupedRows = 1000;
constexpr int kColumns = 10;
constexpr int kColumnWidth = 76;
constexpr int kRowHeight = 20;
constexpr int kHeaderHeight = 20;

std::u16string u16(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::u16string gridDefinition(const std::u16string& groups = u"") {
    std::u16string table = u"table(";
    std::u16string objects;
    for (int c = 0; c < kColumns; ++c) {
        const std::u16string n = u"c" + u16(std::to_string(c));
        const char16_t* type = c < 4 ? u"char(20)" : c < 7 ? u"number" : u"date";
        table += u"column=(type=" + std::u16string(type) + u" name=" + n + u" dbname=\"t." + n + u"\") ";
        objects += u"column(band=detail id=" + u16(std::to_string(c + 1)) + u" x=\"" +
                   u16(std::to_string(c * (kColumnWidth + 2) + 2)) + u"\" y=\"2\" height=\"16\" width=\"76\" name=" + n + (c >= 4 && c < 7 ? u" format=\"#,##0.00\"" : u"") +
                   (c >= 7 ? u" format=\"yyyy-mm-dd\"" : u"") + u")\r\n";
    }
    table += u")\r\n";
    return u"release 11;\r\ntabulaform(units=1 processing=1 grid.lines=0 color=16777215)\r\n"
           u"header(height=20)\r\ndetail(height=20)\r\n" +
           table + groups + objects;
}

// Two group levels over the first two columns, each with a header and a trailer.
std::u16string groupedGridDefinition() {
    return gridDefinition(u"group(level=1 header.height=20 trailer.height=20 by=(1))\r\n"
                          u"group(level=2 header.height=20 trailer.height=20 by=(2))\r\n");
}

std::u16string textOf(int row, int column) {
    static const char16_t* const words[] = {u"alpha", u"beta", u"gamma", u"delta", u"epsilon", u"zeta"};
    return std::u16string(words[(row + column) % 6]) + u" " + std::u16string(words[(row * 7 + column) % 6]);
}

double numberOf(int row, int column) { return row * 1234.5 + column; }

TFDateTime dateOf(int row) {
    TFDateTime d{};
    d.year = int16_t(100 + row % 30);
    d.month = uint8_t(row % 12);
    d.day = uint8_t(1 + row % 28);
    return d;
}

// The texts of a grouped grid's row: the first two columns are its group keys (a
// new outer group every 50 rows, an inner one every 10).
std::u16string groupedTextOf(int row, int column) {
    if (column == 0) return u"outer " + u16(std::to_string(row / 50));
    if (column == 1) return u"inner " + u16(std::to_string(row / 10));
    return textOf(row, column);
}

// The report of the definition in a hidden window, its record in *out; the program
// ends when the definition does not compile.
HWND compiledWindow(const std::u16string& text, TFReportRecord** out) {
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(text.c_str(), error, nullptr, 0);
    if (!record) {
        std::fprintf(stderr, "the benchmark's definition does not compile\n");
        std::exit(1);
    }
    *out = record;
    return tfCreateWindow(nullptr, nullptr, 0x400, 0, 0, 0, 0, nullptr, 0, nullptr, record);
}

// The report of the definition in a hidden window of the view's size, with the rows'
// texts from textFor.
HWND makeGridWindow(const std::u16string& text, int32_t rowCount, std::u16string (*textFor)(int, int)) {
    TFReportRecord* record = nullptr;
    HWND w = compiledWindow(text, &record);
    for (int32_t row = 1; row <= rowCount; ++row) {
        tfTableAppendNewRow(record->table, 0);
        for (int c = 0; c < kColumns; ++c) {
            if (c < 4) {
                const std::u16string t = textFor(row, c);
                tfSetItemRaw(record->table, record, 0, 1, row, c + 1, t.c_str());
            } else if (c < 7) {
                const double v = numberOf(row, c);
                tfSetItemRaw(record->table, record, 0, 2, row, c + 1, &v);
            } else {
                const TFDateTime d = dateOf(row);
                tfSetItemRaw(record->table, record, 0, 4, row, c + 1, &d);
            }
        }
    }
    // Sizing lays the new rows out and finds the rows in view.
    MoveWindow(w, 0, 0, kWidth, kHeight, FALSE);
    return w;
}

// The plain grid's window; kept for the program.
HWND gridWindow() {
    static HWND window = makeGridWindow(gridDefinition(), kRows, textOf);
    return window;
}

// The grouped grid's window; kept for the program.
HWND groupedGridWindow() {
    static HWND window = makeGridWindow(groupedGridDefinition(), kGroupedRows, groupedTextOf);
    return window;
}

struct MemoryCanvas {
    explicit MemoryCanvas(int width = kWidth, int height = kHeight)
        : bitmap(CreateBitmap(width, height, 1, 32, nullptr)), before(SelectObject(dc, bitmap)) {}
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap;
    HGDIOBJ before;
    ~MemoryCanvas() {
        SelectObject(dc, before);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

void PaintGridReport(benchmark::State& state) {
    HWND window = gridWindow();
    MemoryCanvas canvas;
    const RECT all{0, 0, kWidth, kHeight};
    for (auto _ : state) benchmark::DoNotOptimize(tfPaintDC(window, canvas.dc, &all));
}

void PaintGroupedGridReport(benchmark::State& state) {
    HWND window = groupedGridWindow();
    MemoryCanvas canvas;
    const RECT all{0, 0, kWidth, kHeight};
    for (auto _ : state) benchmark::DoNotOptimize(tfPaintDC(window, canvas.dc, &all));
}

void ReferenceDrawCellsDirectly(benchmark::State& state) {
    const int visible = (kHeight - kHeaderHeight) / kRowHeight + 1;
    std::vector<std::u16string> cells;
    for (int row = 1; row <= visible; ++row)
        for (int c = 0; c < kColumns; ++c) {
            if (c < 4) cells.push_back(textOf(row, c));
            else if (c < 7) cells.push_back(u"1,234,567.50");
            else cells.push_back(u"2024-03-01");
        }
    MemoryCanvas canvas;
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    HPEN grid = CreatePen(PS_SOLID, 1, RGB(212, 208, 200));
    HFONT font = CreateFontW(-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    SelectObject(canvas.dc, font);
    SelectObject(canvas.dc, grid);
    SetBkMode(canvas.dc, TRANSPARENT);
    const int right = kColumns * (kColumnWidth + 2);
    for (auto _ : state) {
        const RECT all{0, 0, kWidth, kHeight};
        FillRect(canvas.dc, &all, white);
        size_t cell = 0;
        for (int row = 0; row < visible; ++row) {
            const int top = kHeaderHeight + row * kRowHeight;
            const RECT band{0, top, kWidth, top + kRowHeight};
            FillRect(canvas.dc, &band, white);
            for (int c = 0; c < kColumns; ++c, ++cell) {
                RECT box{c * (kColumnWidth + 2) + 2, top + 2, c * (kColumnWidth + 2) + 2 + kColumnWidth, top + 18};
                DrawTextW(canvas.dc, cells[cell].c_str(), -1, &box, DT_SINGLELINE | DT_NOPREFIX);
            }
            MoveToEx(canvas.dc, 0, top + kRowHeight - 1, nullptr);
            LineTo(canvas.dc, right, top + kRowHeight - 1);
        }
        for (int c = 0; c <= kColumns; ++c) {
            MoveToEx(canvas.dc, c * (kColumnWidth + 2), 0, nullptr);
            LineTo(canvas.dc, c * (kColumnWidth + 2), kHeight);
        }
        benchmark::DoNotOptimize(GetPixel(canvas.dc, 1, 1));
    }
    SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
    SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
    DeleteObject(font);
    DeleteObject(grid);
    DeleteObject(white);
}

constexpr int kSparseRows = 1000;
constexpr int kSparseWidth = 320;
constexpr int kSparseHeight = 20 + kSparseRows * kRowHeight + (kSparseRows / 50) * 20;

// Column a changes every 50 rows (a group each), b every 5, the computed field c with
// b; d differs in every row.
std::u16string sparseGridDefinition(bool sparse) {
    return u"release 11;\r\ntabulaform(units=1 processing=1 grid.lines=0 color=16777215)\r\n"
           u"header(height=20)\r\ndetail(height=20)\r\n"
           u"table(column=(type=char(20) name=a dbname=\"t.a\") column=(type=long name=b dbname=\"t.b\")"
           u" column=(type=char(20) name=d dbname=\"t.d\"))\r\n"
           u"group(level=1 header.height=20 trailer.height=0 by=(1))\r\n"
           u"column(band=detail id=1 x=\"2\" y=\"2\" height=\"16\" width=\"76\" name=a)\r\n"
           u"column(band=detail id=2 x=\"80\" y=\"2\" height=\"16\" width=\"76\" name=b)\r\n"
           u"compute(band=detail x=\"158\" y=\"2\" height=\"16\" width=\"76\" expression=\"b * 10\" name=c)\r\n"
           u"column(band=detail id=3 x=\"236\" y=\"2\" height=\"16\" width=\"76\" name=d)\r\n" +
           std::u16string(sparse ? u"sparse(names=\"a\tb\tc\")\r\n" : u"");
}

HWND sparseGridWindow(bool sparse) {
    TFReportRecord* record = nullptr;
    HWND w = compiledWindow(sparseGridDefinition(sparse), &record);
    for (int32_t row = 1; row <= kSparseRows; ++row) {
        tfTableAppendNewRow(record->table, 0);
        const std::u16string a = u"group " + u16(std::to_string((row - 1) / 50));
        const int32_t b = (row - 1) / 5;
        const std::u16string d = textOf(row, 0);
        tfSetItemRaw(record->table, record, 0, 1, row, 1, a.c_str());
        tfSetItemRaw(record->table, record, 0, 12, row, 2, &b);
        tfSetItemRaw(record->table, record, 0, 1, row, 3, d.c_str());
    }
    MoveWindow(w, 0, 0, kSparseWidth, kSparseHeight, FALSE);
    return w;
}

void paintWholeGrid(benchmark::State& state, bool sparse) {
    static HWND windows[2] = {sparseGridWindow(false), sparseGridWindow(true)};
    HWND window = windows[sparse ? 1 : 0];
    MemoryCanvas canvas(kSparseWidth, kSparseHeight);
    const RECT all{0, 0, kSparseWidth, kSparseHeight};
    for (auto _ : state) benchmark::DoNotOptimize(tfPaintDC(window, canvas.dc, &all));
}

void PaintWholeGridWithoutSparse(benchmark::State& state) { paintWholeGrid(state, false); }
void PaintWholeSparseGrid(benchmark::State& state) { paintWholeGrid(state, true); }

} // namespace

BENCHMARK(ReferenceDrawCellsDirectly)->Unit(benchmark::kMillisecond)->Iterations(1000)->Repetitions(3);
BENCHMARK(PaintGridReport)->Unit(benchmark::kMillisecond)->Iterations(1000)->Repetitions(3);
BENCHMARK(PaintGroupedGridReport)->Unit(benchmark::kMillisecond)->Iterations(1000)->Repetitions(3);
BENCHMARK(PaintWholeGridWithoutSparse)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(PaintWholeSparseGrid)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
