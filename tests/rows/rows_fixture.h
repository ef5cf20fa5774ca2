// Compiled reports for the row tests: one with a row store, the table text given and
// the rest of the definition fixed, and one with its control over fixed columns.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tests/tools/windowless_control.h"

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

// A report with its control over three columns (name, a text; n, a long; x, a
// number) and the rows of its data block, destroyed with it.
class NamedNumbersReport {
public:
    // rows: the data block's values, row by row.
    explicit NamedNumbersReport(const std::u16string& rows) {
        std::u16string text =
            u"release 11;\r\ndetail(height=20)\r\n"
            u"table(column=(type=char(10) name=name dbname=\"name\") column=(type=long name=n dbname=\"n\")"
            u" column=(type=number name=x dbname=\"x\") update=\"t\")\r\n"
            u"data(" + rows + u")\r\n";
        record_ = testtools::compileWindowless(text);
    }
    ~NamedNumbersReport() { DS_Destroy(record_); }
    NamedNumbersReport(const NamedNumbersReport&) = delete;
    NamedNumbersReport& operator=(const NamedNumbersReport&) = delete;
    TFReportRecord* get() const { return record_; }
    TFDataBuffer* primary() const { return tfTableRows(record_->table)->primary; }

private:
    TFReportRecord* record_ = nullptr;
};

// A heap copy of a value for the buffer to own.
template <typename T>
void* heapValue(TFReportRecord* record, T value) {
    void* block = zvshrPoolAlloc(record->heap, sizeof(T), 0);
    *static_cast<T*>(block) = value;
    return block;
}
inline char16_t* heapText(TFReportRecord* record, const char16_t* text) { return zvshrPoolStrDup(record->heap, text, 0); }
