/*
 * Fuzz target of the compiled-image loader: any bytes make a report or are refused,
 * leaving no heap and no registered record behind. A report that loads writes its
 * definition, answers Describe and saves an image that loads again into a report
 * saving the same image.
 */
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "control/report_entries.h"
#include "definition/report_image.h"
#include "host/shr/heap.h"
#include "host/shr/live_registry.h"
#include "tabulaform.h"
#include "tf_library.h"

namespace {

std::vector<uint8_t> imageOf(TFReportRecord* record) {
    std::vector<uint8_t> bytes;
    tfWriteReportImage(record, [&](const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
        return true;
    });
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t heaps = zvshrHeapLiveCount();
    const size_t records = zvshrLiveCount();
    TFReportRecord* record = tfLoadMemory(data, size);
    if (record) {
        const uint32_t needed = tfReportSyntaxText(record, nullptr, 0);
        std::u16string text(needed, u'\0');
        tfReportSyntaxText(record, text.data(), needed);
        for (const char16_t* request : {u"tabulaform.bands", u"tabulaform.objects", u"tabulaform.column.count"})
            tfReportTextFree(record, tfDescribeReport(record, request));
        const std::vector<uint8_t> first = imageOf(record);
        TFReportRecord* again = tfLoadMemory(first.data(), first.size());
        if (!first.empty() && !again) abort();
        if (again) {
            if (imageOf(again) != first) abort();
            tfFree(again);
        }
        tfFree(record);
    }
    if (zvshrHeapLiveCount() != heaps || zvshrLiveCount() != records) abort();
    return 0;
}
