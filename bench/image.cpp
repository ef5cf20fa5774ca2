/*
 * Speed of reports kept compiled and of the engine's own storage, each beside its
 * reference in the same run:
 * - a definition of 300 columns and 600 layout objects compiled from its text
 *   (BM_CompileDefinition, the reference) against the same report loaded from its
 *   compiled image in memory and through a report library entry: a load should take
 *   a third of the compile or less;
 * - a tree of 100 MB (100 streams of 1 MB in 10 storages) written to a file by Commit
 *   and read back by ZVStgOpenStorage, against the same bytes written and read with
 *   fwrite and fread (BM_PlainWrite, BM_PlainRead; the written file is flushed to the
 *   disk in both, as the engine's file replacement does): the storage should take at
 *   most half as long again.
 * Each reference runs first; "x_compile" and "x_plain" are how many times its time
 * per iteration the measure takes (aims: at most 0.33, at most 1.5).
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "definition/report_image.h"
#include "host/shr/wstr.h"
#include "platform/storage.h"
#include "tabulaform.h"
#include "tf_library.h"
#include "tf_storage.h"

namespace {

namespace fs = std::filesystem;

// Seconds per iteration of the loop it is made before, read after the loop.
class LoopClock {
public:
    double perIteration(const benchmark::State& state) const {
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start_;
        return state.iterations() ? spent.count() / double(state.iterations()) : 0;
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The references' seconds per iteration, kept for the measures run after them.
double compileSeconds = 0, plainWriteSeconds = 0, plainReadSeconds = 0;

// The measure's time over its reference's, as a counter.
void ratio(benchmark::State& state, const char* name, double seconds, double reference) {
    if (reference > 0) state.counters[name] = seconds / reference;
}

const std::u16string& definitionText() {
    static std::u16string text;
    if (!text.empty()) return text;
    std::string s = "release 11;\r\nheader(height=40)\r\ndetail(height=24)\r\nsummary(height=20)\r\ntable(";
    char line[512];
    const int columns = 300;
    for (int i = 1; i <= columns; ++i) {
        std::snprintf(line, sizeof line, "column=(type=%s name=c%d dbname=\"t.c%d\" update=yes%s)\r\n",
                      i % 3 == 0 ? "char(20)" : i % 3 == 1 ? "decimal(2)" : "long", i, i, i == 1 ? " key=yes" : "");
        s += line;
    }
    s += " retrieve=\"select * from t where c2 > :a\" arguments=((\"a\", number)) update=\"t\" updatewhere=1)\r\n";
    for (int i = 1; i <= columns; ++i) {
        std::snprintf(line, sizeof line,
                      "column(id=%d x=\"%d\" y=\"2\" height=\"16\" width=\"60\" format=\"[general]\" "
                      "color=\"0~tif(c2 > %d, 255, 0)\" font.face=\"Arial\" font.height=\"-10\")\r\n",
                      i, 64 * i, i);
        s += line;
        if (i % 2)
            std::snprintf(line, sizeof line,
                          "text(band=header x=\"%d\" y=\"2\" height=\"16\" width=\"60\" text=\"Column %d\" "
                          "font.face=\"Arial\" font.weight=\"700\")\r\n",
                          64 * i, i);
        else
            std::snprintf(line, sizeof line,
                          "compute(band=summary x=\"%d\" y=\"2\" height=\"16\" width=\"60\" "
                          "expression=\"sum(c%d for all) + %d\" format=\"#,##0.00\")\r\n",
                          64 * i, i - 1, i);
        s += line;
    }
    return text = std::u16string(s.begin(), s.end());
}

TFReportRecord* compileOnce() {
    char16_t error[TF_ERROR_BUFFER_CHARS];
    return tfCompile(definitionText().c_str(), error, nullptr, 0);
}

const std::vector<uint8_t>& imageBytes() {
    static std::vector<uint8_t> bytes;
    if (!bytes.empty()) return bytes;
    TFReportRecord* record = compileOnce();
    tfWriteReportImage(record, [](const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
        return true;
    });
    tfFree(record);
    return bytes;
}

std::string scratch(const char* name) { return (fs::temp_directory_path() / ("tf_bench_image_" + std::to_string(getpid()) + name)).string(); }

void BM_CompileDefinition(benchmark::State& state) {
    const LoopClock clock;
    for (auto _ : state) {
        TFReportRecord* record = compileOnce();
        if (!record) state.SkipWithError("the generated definition does not compile");
        tfFree(record);
    }
    compileSeconds = clock.perIteration(state);
}
BENCHMARK(BM_CompileDefinition)->Unit(benchmark::kMillisecond);

void BM_LoadImageFromMemory(benchmark::State& state) {
    const std::vector<uint8_t>& image = imageBytes();
    const LoopClock clock;
    for (auto _ : state) {
        TFReportRecord* record = tfLoadMemory(image.data(), image.size());
        if (!record) state.SkipWithError("the image does not load");
        tfFree(record);
    }
    ratio(state, "x_compile", clock.perIteration(state), compileSeconds);
    state.counters["image_bytes"] = double(image.size());
}
BENCHMARK(BM_LoadImageFromMemory)->Unit(benchmark::kMillisecond);

void BM_LoadImageFromLibrary(benchmark::State& state) {
    const std::string path = scratch(".tfl");
    const std::u16string library = zvshrUtf8ToUtf16(path);
    TFReportRecord* record = compileOnce();
    if (tfSaveLibrary(record, library.c_str(), u"wide.tfo") != 1) state.SkipWithError("the report cannot be saved");
    tfFree(record);
    const char16_t* libraries[] = {library.c_str()};
    const LoopClock clock;
    for (auto _ : state) {
        TFReportRecord* loaded = tfLoadLibrary(libraries, 1, u"wide", nullptr);
        if (!loaded) state.SkipWithError("the entry does not load");
        tfFree(loaded);
    }
    ratio(state, "x_compile", clock.perIteration(state), compileSeconds);
    fs::remove(path);
}
BENCHMARK(BM_LoadImageFromLibrary)->Unit(benchmark::kMillisecond);

constexpr int kStorages = 10;
constexpr int kStreamsPerStorage = 10;
constexpr size_t kStreamBytes = 1 << 20;

const std::vector<uint8_t>& streamBytes() {
    static std::vector<uint8_t> bytes;
    if (bytes.empty()) {
        bytes.resize(kStreamBytes);
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 131 + (i >> 10));
    }
    return bytes;
}

// A file root holding the 100 MB tree.
IStorage* bigTree(const std::u16string& path) {
    IStorage* root = nullptr;
    if (ZVStgCreateDocfile(path.c_str(), 0x1012, 0, &root) != S_OK) return nullptr;
    for (int s = 0; s < kStorages; ++s) {
        IStorage* sub = nullptr;
        const std::u16string name = u"part" + zvshrUtf8ToUtf16(std::to_string(s));
        root->lpVtbl->CreateStorage(root, name.c_str(), 0x1012, 0, 0, &sub);
        for (int k = 0; k < kStreamsPerStorage; ++k) {
            IStream* stream = nullptr;
            const std::u16string streamName = u"s" + zvshrUtf8ToUtf16(std::to_string(k));
            sub->lpVtbl->CreateStream(sub, streamName.c_str(), 0x1012, 0, 0, &stream);
            ULONG written = 0;
            stream->lpVtbl->Write(stream, streamBytes().data(), ULONG(kStreamBytes), &written);
            stream->lpVtbl->Release(stream);
        }
        sub->lpVtbl->Release(sub);
    }
    return root;
}

void BM_StorageCommit(benchmark::State& state) {
    const std::string path = scratch(".tfs");
    IStorage* root = bigTree(zvshrUtf8ToUtf16(path));
    if (!root) state.SkipWithError("no storage file");
    const LoopClock clock;
    for (auto _ : state)
        if (root->lpVtbl->Commit(root, 0) != S_OK) state.SkipWithError("the commit failed");
    ratio(state, "x_plain", clock.perIteration(state), plainWriteSeconds);
    root->lpVtbl->Release(root);
    fs::remove(path);
    state.SetBytesProcessed(int64_t(state.iterations()) * kStorages * kStreamsPerStorage * int64_t(kStreamBytes));
}

void BM_PlainWrite(benchmark::State& state) {
    const std::string path = scratch(".bin");
    const LoopClock clock;
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        for (int i = 0; i < kStorages * kStreamsPerStorage; ++i) std::fwrite(streamBytes().data(), 1, kStreamBytes, f);
        std::fflush(f);
        fsync(fileno(f));
        std::fclose(f);
    }
    plainWriteSeconds = clock.perIteration(state);
    fs::remove(path);
    state.SetBytesProcessed(int64_t(state.iterations()) * kStorages * kStreamsPerStorage * int64_t(kStreamBytes));
}

void BM_StorageOpen(benchmark::State& state) {
    const std::string path = scratch(".tfs");
    const std::u16string name = zvshrUtf8ToUtf16(path);
    IStorage* root = bigTree(name);
    if (!root || root->lpVtbl->Commit(root, 0) != S_OK) state.SkipWithError("no storage file");
    root->lpVtbl->Release(root);
    const LoopClock clock;
    for (auto _ : state) {
        IStorage* opened = nullptr;
        if (ZVStgOpenStorage(name.c_str(), nullptr, 0, nullptr, 0, &opened) != S_OK) state.SkipWithError("no open");
        opened->lpVtbl->Release(opened);
    }
    ratio(state, "x_plain", clock.perIteration(state), plainReadSeconds);
    fs::remove(path);
    state.SetBytesProcessed(int64_t(state.iterations()) * kStorages * kStreamsPerStorage * int64_t(kStreamBytes));
}

void BM_PlainRead(benchmark::State& state) {
    const std::string path = scratch(".bin");
    std::FILE* out = std::fopen(path.c_str(), "wb");
    for (int i = 0; i < kStorages * kStreamsPerStorage; ++i) std::fwrite(streamBytes().data(), 1, kStreamBytes, out);
    std::fclose(out);
    const LoopClock clock;
    for (auto _ : state) {
        // Each stream's bytes read into a buffer of their own, as the storage keeps them.
        std::vector<std::vector<uint8_t>> streams(kStorages * kStreamsPerStorage);
        std::FILE* f = std::fopen(path.c_str(), "rb");
        for (auto& s : streams) {
            s.resize(kStreamBytes);
            if (std::fread(s.data(), 1, kStreamBytes, f) != kStreamBytes) state.SkipWithError("short read");
        }
        std::fclose(f);
        benchmark::DoNotOptimize(streams.data());
    }
    plainReadSeconds = clock.perIteration(state);
    fs::remove(path);
    state.SetBytesProcessed(int64_t(state.iterations()) * kStorages * kStreamsPerStorage * int64_t(kStreamBytes));
}

// Each reference before its measure, which reads the reference's time.
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StorageCommit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StorageOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
