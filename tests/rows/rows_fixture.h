// A compiled report with a row store, for the row tests: the table text is given,
// the rest of the definition is fixed.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "tabulaform.h"

class RowsReport {
public:
    explicit RowsReport(const std::u16string& table) {
        std::u16string text = u"release 11;\r\ndetail(height=20)\r\n" + table;
        record_ = tfCompile(text.c_str(), error_, nullptr, 0);
        if (record_) tfTableRowsOf(record_);
    }
    ~RowsReport() { tfFree(record_); }
    RowsReport(const RowsReport&) = delete;
    RowsReport& operator=(const RowsReport&) = delete;

    TFReportRecord* get() const { return record_; }
    TFTableBlock* table() const { return record_->table; }
    TFDataBuffer* primary() const { return tfBufferByKind(table(), TF_BUFFER_PRIMARY); }
    TFDataBuffer* buffer(int kind) const { return tfBufferByKind(table(), kind); }
    std::string error() const { return zvshrUtf16ToUtf8(error_); }

private:
    TFReportRecord* record_ = nullptr;
    char16_t error_[TF_ERROR_BUFFER_CHARS] = {};
};

// A heap copy of a value for the buffer to own.
template <typename T>
void* heapValue(TFReportRecord* record, T value) {
    void* block = zvshrPoolAlloc(record->heap, sizeof(T), 0);
    *static_cast<T*>(block) = value;
    return block;
}
inline char16_t* heapText(TFReportRecord* record, const char16_t* text) { return zvshrPoolStrDup(record->heap, text, 0); }
