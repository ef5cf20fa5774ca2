/*
 * Fuzz target of the report file load: any bytes as a file of the engine's own storage
 * layout make a report or are refused, leaving no heap and no record behind; a report
 * that loads takes the file's rows or refuses them.
 */
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "host/shr/heap.h"
#include "host/shr/live_registry.h"
#include "host/shr/wstr.h"
#include "tabulaform.h"
#include "tf_report_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/tf_fuzz_tlr_" + std::to_string(getpid()) + ".tlr";
    static const std::u16string name = zvshrUtf8ToUtf16(path);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    const size_t heaps = zvshrHeapLiveCount();
    const size_t records = zvshrLiveCount();
    TFReportRecord* record = tfLoadFile(name.c_str(), nullptr);
    if (record) {
        const int16_t answer = tfLoadDataProg(name.c_str(), record);
        if (answer != 0 && answer != -8) abort();
        tfLoadTF(record, u"child");
        tfFree(record);
    }
    if (zvshrHeapLiveCount() != heaps || zvshrLiveCount() != records) abort();
    return 0;
}
