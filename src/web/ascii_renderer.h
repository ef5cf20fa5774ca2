/*
 * The plain-text save of a report laid out like the report: every band instance
 * gives one or more lines, every object one field of its line. Objects share a
 * text column when they line up across the bands (the detail band's objects set the
 * columns first); two objects in one slot get two adjacent fields, ordered by their
 * left edges. Each written field is the quote text, the field, the quote text
 * again and the separator; a line ends with the line end text.
 */
#pragma once
#include <cstdint>
#include <string>

struct TFReportRecord;

struct TFTextSaveOptions {
    std::u16string separator;
    std::u16string quote;
    std::u16string lineEnd;
    bool keepLineBreaks = false;
    int32_t encoding = 2;
};

// 1 when the report was written to the file; -1 when the file could not be made or
// written (an old file is then kept as it was).
int32_t tfSaveReportAsText(TFReportRecord* record, const std::u16string& path, const TFTextSaveOptions& options);
