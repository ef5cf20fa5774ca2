// Compiles a definition for a test and gives the report the window-less control a
// DataStore has; a definition that does not compile fails the test with its error.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/shr/wstr.h"
#include "tabulaform.h"

namespace testtools {

inline TFReportRecord* compileWindowless(const std::u16string& text) {
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(text.c_str(), error, nullptr, 0);
    EXPECT_TRUE(record) << zvshrUtf16ToUtf8(error);
    if (!record) return nullptr;
    TFTabulaform* object = nullptr;
    tfReportObjectFromRecord(record, &object);
    EXPECT_EQ(tfCreateControl(object), 1);
    return record;
}

}  // namespace testtools
