/*
 * Describe and Modify asked of a report through its exported entries, and its
 * definition as the engine writes it, for tests that compare the texts. Every text
 * the report hands out goes back to it.
 */
#pragma once
#include <cstdint>
#include <string>

#include "control/report_entries.h"
#include "host/shr/heap.h"
#include "host/shr/lexer.h"
#include "host/shr/refstring.h"
#include "host/shr/wstr.h"

namespace describetest {

// A text the report handed out, given back to it; `none` when it handed out none.
inline std::u16string takeText(TFReportRecord* record, char16_t* text, const char16_t* none) {
    std::u16string copy = text ? text : none;
    tfReportTextFree(record, text);
    return copy;
}

// Describe's answer, "<null>" when there is none.
inline std::u16string describeText(TFReportRecord* record, const std::u16string& request) {
    return takeText(record, tfDescribeReport(record, request.c_str()), u"<null>");
}
inline std::string describe(TFReportRecord* record, const std::u16string& request) {
    return zvshrUtf16ToUtf8(describeText(record, request).c_str());
}

// A string answer (the escaped form of definition text) read back as the definition
// lexer reads a quoted value; the answer as it is when it reads as no string.
inline std::string describeString(TFReportRecord* record, const std::u16string& request) {
    const std::u16string quoted = u"\"" + describeText(record, request) + u"\"";
    ZVHeap* heap = zvshrHeapCreate(0);
    ZVLexer* lexer = zvshrLexCreate(heap, 0, quoted.c_str());
    ZVRefString* token = zvshrLexNextToken(lexer, ZV_TOKEN_STRING);
    const std::string text = zvshrUtf16ToUtf8(token ? token->text : quoted.c_str());
    if (token) zvshrRefStringRelease(heap, token);
    zvshrLexDestroy(lexer);
    zvshrHeapDestroy(heap);
    return text;
}

// Modify: "" when every clause applied, else the error text.
inline std::u16string modifyText(TFReportRecord* record, const std::u16string& request) {
    return takeText(record, tfModifyReport(record, request.c_str()), u"");
}
inline std::string modify(TFReportRecord* record, const std::u16string& request) {
    return zvshrUtf16ToUtf8(modifyText(record, request).c_str());
}

// The report's whole definition as the engine writes it.
inline std::u16string syntaxText(TFReportRecord* record) {
    const uint32_t needed = tfReportSyntaxText(record, nullptr, 0);
    std::u16string text(needed, u'\0');
    tfReportSyntaxText(record, text.data(), needed);
    text.resize(needed ? needed - 1 : 0);
    return text;
}

}  // namespace describetest
