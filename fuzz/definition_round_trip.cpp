/*
 * Fuzz target of the definition writer: arbitrary bytes, read as UTF-8, are compiled
 * as a definition; a definition that compiles is written back, and the written text
 * must compile again. Every written text must read back, and the third write must
 * equal the first: a header band numbered like an earlier one is linked before it,
 * so two such bands trade places at each compile and only every second write is
 * the same text.
 */
#include <cstdint>
#include <cstdlib>
#include <string>

#include "control/report_entries.h"
#include "host/shr/wstr.h"
#include "tabulaform.h"

namespace {

std::u16string written(TFReportRecord* record) {
    uint32_t needed = tfReportSyntaxText(record, nullptr, 0);
    if (needed == 0) abort();
    std::u16string text(needed, u'\0');
    tfReportSyntaxText(record, text.data(), needed);
    text.resize(needed - 1);
    return text;
}

// The text written by the report compiled from a text that was written before;
// that text must compile.
std::u16string rewritten(const std::u16string& text) {
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(text.c_str(), error, nullptr, 0);
    if (!record) abort();
    std::u16string again = written(record);
    tfFree(record);
    return again;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string text = zvshrUtf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(text.c_str(), error, nullptr, 0);
    if (!record) return 0;
    std::u16string first = written(record);
    tfFree(record);
    std::u16string third = rewritten(rewritten(first));
    if (third != first) abort();
    return 0;
}
