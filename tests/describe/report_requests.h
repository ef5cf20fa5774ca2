/*
 * Describe and Modify asked of a report through its exported entries, and its
 * definition as the engine writes it, for tests that compare the texts. Every text
 * the report hands out goes back to it.
 */
#pragma once
#include <cstdint>
#include <string>

#include "control/report_entries.h"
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
