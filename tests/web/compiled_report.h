// A report compiled from definition text for the text and page outputs' tests, its
// rows made and freed with it.
#pragma once
#include <string>

#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "tabulaform.h"

class CompiledReport {
public:
    explicit CompiledReport(const std::u16string& text) {
        record_ = tfCompile(text.c_str(), error_, nullptr, 0);
        if (record_) tfTableRowsOf(record_);
    }
    ~CompiledReport() { tfFree(record_); }
    CompiledReport(const CompiledReport&) = delete;
    CompiledReport& operator=(const CompiledReport&) = delete;
    TFReportRecord* get() const { return record_; }
    TFDataBuffer* primary() const { return tfBufferByKind(record_->table, TF_BUFFER_PRIMARY); }
    std::string error() const { return zvshrUtf16ToUtf8(error_); }

private:
    TFReportRecord* record_ = nullptr;
    char16_t error_[TF_ERROR_BUFFER_CHARS] = {};
};
