/*
 * Fuzz target of the compile entry: arbitrary bytes, read as UTF-8, are compiled as a
 * definition (the seeds are sample definitions). A compile must not crash; a failed
 * one must leave no heap and no registered record behind, a successful one must free
 * cleanly. No prompt may be shown: the error buffer is always given.
 */
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/shr/heap.h"
#include "host/shr/live_registry.h"
#include "host/shr/wstr.h"
#include "tabulaform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string text = zvshrUtf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    size_t heaps = zvshrHeapLiveCount();
    size_t records = zvshrLiveCount();
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(text.c_str(), error, nullptr, 0);
    if (record) {
        if (error[0]) abort();
        tfFree(record);
    } else if (!text.empty() && text[0] && !error[0]) {
        abort();   // a failure always says why
    }
    if (zvshrHeapLiveCount() != heaps || zvshrLiveCount() != records) abort();
    return 0;
}
