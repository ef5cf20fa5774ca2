/*
 * Describe and Modify asked of a report through its exported entries, their texts
 * given back to the report, for tests that compare the answers.
 */
#pragma once
#include <string>

#include "control/report_entries.h"
#include "host/shr/wstr.h"

namespace describetest {

// Describe's answer as UTF-8, "(null)" when there is none.
inline std::string describe(TFReportRecord* record, const char16_t* request) {
    char16_t* answer = tfDescribeReport(record, request);
    std::string text = zvshrUtf16ToUtf8(answer ? answer : u"(null)");
    tfReportTextFree(record, answer);
    return text;
}

// Modify: "" when it applied, else the error text.
inline std::string modify(TFReportRecord* record, const char16_t* request) {
    char16_t* error = tfModifyReport(record, request);
    std::string text = error ? zvshrUtf16ToUtf8(error) : "";
    tfReportTextFree(record, error);
    return text;
}

}  // namespace describetest
