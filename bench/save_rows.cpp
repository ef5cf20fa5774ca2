/*
 * Speed of saving rows: TF_BENCH_ROWS rows (1,000,000 by default) of (integer, text,
 * decimal, date) saved as CSV and as tab-separated text beside a plain loop in the
 * same run that writes the same values with std::to_chars into a buffered file, and
 * 65,000 of them as an Excel 8 workbook beside the same loop over its rows and a
 * plain loop that writes the same cell records in a compound file. The plain loops
 * find their values made in structs, as a save finds them in the report's rows.
 *
 * A save replaces its file only once the new one is on the disk (a temporary file
 * beside it, flushed, renamed over it), so each text loop also runs that way
 * ("replaced"). Each save prints its wall-time ratios to the loops ("x_plain",
 * "x_replaced", for the workbook "x_text_loop", "x_text_replaced" and "x_workbook"),
 * its CPU-time ratios (user and system time of the process, "_cpu") and the time it
 * spent waiting ("wait_ms": wall less CPU, chiefly the flush to the disk).
 */
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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
using bench::Times;
using bench::timesOf;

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

// The rows the plain loops write, made once before any clock starts.
const std::vector<Row>& plainRows(int count) {
    static std::vector<Row> rows;
    if (int(rows.size()) < count)
        for (int i = int(rows.size()) + 1; i <= count; ++i) rows.push_back(rowOf(i));
    return rows;
}

// The file of a plain loop, buffered: written in place, or with `replace` to a
// temporary name beside the target that Close flushes to the disk and renames over
// the target, flushing the directory too, as a save replaces its file.
class PlainOutput {
public:
    explicit PlainOutput(bool replace) : replace_(replace), temporary_(outputPath() + ".plain.tmp") {
        file_ = std::fopen(replace ? temporary_.c_str() : outputPath().c_str(), "wb");
        static char buffer[1 << 16];
        std::setvbuf(file_, buffer, _IOFBF, sizeof buffer);
    }
    FILE* file() const { return file_; }
    void Close() {
        if (!replace_) {
            std::fclose(file_);
            return;
        }
        std::fflush(file_);
        ::fsync(fileno(file_));
        std::fclose(file_);
        std::rename(temporary_.c_str(), outputPath().c_str());
        const int directory = ::open(std::filesystem::path(outputPath()).parent_path().c_str(), O_RDONLY);
        ::fsync(directory);
        ::close(directory);
    }

private:
    bool replace_;
    std::string temporary_;
    FILE* file_;
};

// The first `count` rows as comma-separated text through std::to_chars into a file
// with a large buffer, replaced as a save replaces its file or written in place.
Times plainWrite(int count, bool replace) {
    const std::vector<Row>& rows = plainRows(count);
    return timesOf([&] {
        PlainOutput out(replace);
        char line[128];
        for (int i = 0; i < count; ++i) {
            const Row& r = rows[size_t(i)];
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
            std::fwrite(line, 1, size_t(p - line), out.file());
        }
        out.Close();
    });
}

// Little-endian numbers appended to a byte string.
void putLe(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char(value >> (8 * i) & 0xFF);
}
void putRecord(std::string& out, uint16_t number, const std::string& data) {
    putLe(out, number, 2);
    putLe(out, data.size(), 2);
    out += data;
}

// Days from 1899-12-30 to the date of the proleptic Gregorian calendar.
int serialOf(int year, int month, int day) {
    const int y = year - (month <= 2);
    const int era = y / 400, yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int days = era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;   // from 1970-01-01
    return days + 25569;
}

// The workbook stream of the rows as the writer lays it out: the shared strings
// (each name once, one byte a character, records of at most 8224 bytes), then per
// row a NUMBER, a LABELSST and two NUMBERs. The few fixed records of the globals
// are left out but for BOF and EOF.
std::string workbookStream(const std::vector<Row>& rows) {
    std::string out, data, cells;
    cells.reserve(rows.size() * 68);
    out.reserve(rows.size() * (24 + 68) + 4096);
    putLe(data, rows.size(), 4);
    putLe(data, rows.size(), 4);
    uint16_t number = 0x00FC;
    auto endRecord = [&] {
        putRecord(out, number, data);
        data.clear();
        number = 0x003C;
    };
    putRecord(out, 0x0809, std::string("\x00\x06\x05\x00\xBB\x0D\xCC\x07\x00\x00\x00\x00\x06\x00\x00\x00", 16));
    // A cell record: number, length, row, column, XF and the value's bytes.
    auto cell = [&](uint16_t record, int row, int column, uint16_t xf, const void* value, size_t bytes) {
        uint8_t r[18];
        const uint16_t fields[5] = {record, uint16_t(6 + bytes), uint16_t(row), uint16_t(column), xf};
        std::memcpy(r, fields, sizeof fields);   // a little-endian machine
        std::memcpy(r + 10, value, bytes);
        cells.append(reinterpret_cast<const char*>(r), 10 + bytes);
    };
    auto numberCell = [&](int row, int column, uint16_t xf, double value) { cell(0x0203, row, column, xf, &value, 8); };
    for (int i = 1; i <= int(rows.size()); ++i) {
        const Row& r = rows[size_t(i - 1)];
        const size_t length = std::strlen(r.name);
        if (data.size() + 3 + length > 8224) endRecord();   // these names never split
        const char head[3] = {char(length), 0, 0};
        data.append(head, 3);
        data.append(r.name, length);
        const uint32_t string = uint32_t(i - 1);
        numberCell(i - 1, 0, 15, r.id);
        cell(0x00FD, i - 1, 1, 15, &string, 4);
        numberCell(i - 1, 2, 15, r.cents / 100.0);
        numberCell(i - 1, 3, 16, serialOf(r.year, r.month, r.day));
    }
    endRecord();
    putRecord(out, 0x000A, "");
    putRecord(out, 0x0809, std::string("\x00\x06\x10\x00\xBB\x0D\xCC\x07\x00\x00\x00\x00\x06\x00\x00\x00", 16));
    out += cells;
    putRecord(out, 0x000A, "");
    return out;
}

// The stream as the one stream of a compound file of 512-byte sectors: header,
// FAT, one directory sector, the stream's sectors.
void writeCompoundFile(FILE* f, const std::string& stream) {
    const uint32_t sectors = uint32_t((stream.size() + 511) / 512);
    uint32_t fatSectors = 1;
    while (fatSectors * 128 < fatSectors + 1 + sectors) ++fatSectors;
    if (fatSectors > 109) std::abort();   // past the header's FAT slots: not needed here
    std::string header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(16, '\0');
    putLe(header, 0x003E, 2);
    putLe(header, 3, 2);
    putLe(header, 0xFFFE, 2);
    putLe(header, 9, 2);
    putLe(header, 6, 2);
    header.append(10, '\0');
    putLe(header, fatSectors, 4);
    putLe(header, fatSectors, 4);       // the directory follows the FAT
    putLe(header, 0, 4);
    putLe(header, 4096, 4);
    putLe(header, 0xFFFFFFFE, 4);
    putLe(header, 0, 4);
    putLe(header, 0xFFFFFFFE, 4);
    putLe(header, 0, 4);
    for (uint32_t i = 0; i < 109; ++i) putLe(header, i < fatSectors ? i : 0xFFFFFFFF, 4);
    std::string fat;
    for (uint32_t i = 0; i < fatSectors * 128; ++i) {
        const uint32_t streamAt = fatSectors + 1;
        const uint32_t entry = i < fatSectors                          ? 0xFFFFFFFD
                               : i == fatSectors                       ? 0xFFFFFFFE
                               : i < streamAt + sectors - 1            ? i + 1
                               : i == streamAt + sectors - 1           ? 0xFFFFFFFE
                                                                       : 0xFFFFFFFF;
        putLe(fat, entry, 4);
    }
    std::string directory;
    auto entry = [&](std::u16string_view name, int type, uint32_t child, uint32_t start, uint32_t size) {
        const size_t at = directory.size();
        for (char16_t c : name) putLe(directory, c, 2);
        directory.resize(at + 64, '\0');
        putLe(directory, name.empty() ? 0 : 2 * (name.size() + 1), 2);
        directory += char(type);
        directory += char(1);
        putLe(directory, 0xFFFFFFFF, 4);
        putLe(directory, 0xFFFFFFFF, 4);
        putLe(directory, child, 4);
        directory.append(36, '\0');
        putLe(directory, start, 4);
        putLe(directory, size, 8);
    };
    entry(u"Root Entry", 5, 1, 0xFFFFFFFE, 0);
    entry(u"Workbook", 2, 0xFFFFFFFF, fatSectors + 1, uint32_t(stream.size()));
    entry(u"", 0, 0xFFFFFFFF, 0, 0);
    entry(u"", 0, 0xFFFFFFFF, 0, 0);
    std::fwrite(header.data(), 1, header.size(), f);
    std::fwrite(fat.data(), 1, fat.size(), f);
    std::fwrite(directory.data(), 1, directory.size(), f);
    std::fwrite(stream.data(), 1, stream.size(), f);
    static const char padding[512] = {};
    std::fwrite(padding, 1, sectors * 512 - stream.size(), f);
}

// The rows as an Excel 8 workbook, saved as the engine saves a file.
Times plainWorkbook(int count) {
    const std::vector<Row> rows(plainRows(count).begin(), plainRows(count).begin() + count);
    return timesOf([&] {
        PlainOutput out(true);
        writeCompoundFile(out.file(), workbookStream(rows));
        out.Close();
    });
}

Times plainBest, plainReplacedBest, plainTextWorkbookBest, plainTextWorkbookReplacedBest, plainWorkbookBest;

void referenceBench(benchmark::State& state, Times& best, const std::function<Times()>& run, int rows) {
    for (auto _ : state) {
        const Times t = run();
        keepBest(best, t);
        state.SetIterationTime(t.wall);
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["cpu_ms"] = best.cpu * 1000;
    state.counters["wait_ms"] = (best.wall - best.cpu) * 1000;
}

void BM_PlainWrite(benchmark::State& state) {
    referenceBench(state, plainBest, [] { return plainWrite(employeeRows(), false); }, employeeRows());
}
void BM_PlainWriteReplaced(benchmark::State& state) {
    referenceBench(state, plainReplacedBest, [] { return plainWrite(employeeRows(), true); }, employeeRows());
}
void BM_PlainWriteWorkbookRows(benchmark::State& state) {
    referenceBench(state, plainTextWorkbookBest, [] { return plainWrite(kWorkbookRows, false); }, kWorkbookRows);
}
void BM_PlainWriteWorkbookRowsReplaced(benchmark::State& state) {
    referenceBench(state, plainTextWorkbookReplacedBest, [] { return plainWrite(kWorkbookRows, true); },
                   kWorkbookRows);
}
void BM_PlainWorkbook(benchmark::State& state) {
    referenceBench(state, plainWorkbookBest, [] { return plainWorkbook(kWorkbookRows); }, kWorkbookRows);
}

// Saves the rows of the record as the type; answers the best wall and CPU times.
Times saveBench(benchmark::State& state, TFReportRecord* record, int32_t type, int rows) {
    const std::u16string path = zvshrUtf8ToUtf16(outputPath());
    Times best;
    for (auto _ : state) {
        int32_t saved = 0;
        const Times t = timesOf([&] {
            TFSaveRowsRequest request(path, type, ZV_ENCODING_UTF8);
            saved = tfRendererSaveAs(record, request);
        });
        if (saved != rows) {
            state.SkipWithError("the save lost rows");
            return best;
        }
        keepBest(best, t);
        state.SetIterationTime(t.wall);
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["cpu_ms"] = best.cpu * 1000;
    state.counters["wait_ms"] = (best.wall - best.cpu) * 1000;
    return best;
}

void textSaveBench(benchmark::State& state, int32_t type) {
    const Times best = saveBench(state, manyRows(), type, employeeRows());
    state.counters["x_plain"] = best.wall / plainBest.wall;
    state.counters["x_plain_cpu"] = best.cpu / plainBest.cpu;
    state.counters["x_replaced"] = best.wall / plainReplacedBest.wall;
    state.counters["x_replaced_cpu"] = best.cpu / plainReplacedBest.cpu;
}

void BM_SaveCsv(benchmark::State& state) { textSaveBench(state, 3); }
void BM_SaveText(benchmark::State& state) { textSaveBench(state, 2); }
void BM_SaveExcel8(benchmark::State& state) {
    const Times best = saveBench(state, workbookRows(), 20, kWorkbookRows);
    state.counters["x_text_loop"] = best.wall / plainTextWorkbookBest.wall;
    state.counters["x_text_loop_cpu"] = best.cpu / plainTextWorkbookBest.cpu;
    state.counters["x_text_replaced"] = best.wall / plainTextWorkbookReplacedBest.wall;
    state.counters["x_workbook"] = best.wall / plainWorkbookBest.wall;
    state.counters["x_workbook_cpu"] = best.cpu / plainWorkbookBest.cpu;
}

}  // namespace

// The references run first.
BENCHMARK(BM_PlainWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainWriteReplaced)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainWriteWorkbookRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainWriteWorkbookRowsReplaced)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainWorkbook)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveCsv)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveExcel8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
