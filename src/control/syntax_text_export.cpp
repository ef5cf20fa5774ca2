/*
 * The exported definition text of a report (see report_entries.h). The text is
 * written on the report heap and copied out, so the caller owns only its buffer.
 */
#include "control/report_entries.h"

#include "base/text_buffer.h"
#include "control/export_guard.h"
#include "model/report_object.h"
#include "model/report_record.h"

uint32_t tfReportSyntaxText(TFReportRecord* record, char16_t* buffer, uint32_t capacity) {
    return tfReportExport(record, 0u, [&](TFReportRecord* report) -> uint32_t {
        if (!report->reportObject) return 0;
        TFTextBuffer text{report->heap, 0, nullptr, 0, 0};
        report->reportObject->WriteSyntax(text);
        uint32_t needed = text.length + 1;
        if (buffer && capacity >= needed) {
            for (uint32_t i = 0; i < text.length; ++i) buffer[i] = text.text[i];
            buffer[text.length] = 0;
        }
        zvshrPoolFree(report->heap, text.text);
        return needed;
    });
}
