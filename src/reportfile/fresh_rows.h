/*
 * Rows read from a report file before they replace a report's own: fresh buffers of
 * the report's table, filled by the readers, and the retrieval argument values read
 * with them. Only when every stream was read are they installed, the report's old rows
 * freed; otherwise they go and the report keeps its rows as they were.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "reportfile/tlr_items.h"

class TFDataBuffer;
struct TFReportRecord;

class TFFreshRows {
public:
    // Fresh buffers for the record's table, which has a row store.
    explicit TFFreshRows(TFReportRecord* record);
    // Frees what was read and not installed.
    ~TFFreshRows();
    TFFreshRows(const TFFreshRows&) = delete;
    TFFreshRows& operator=(const TFFreshRows&) = delete;

    TFReportRecord* record() const { return record_; }
    // The fresh buffer of a kind (0 primary, 1 delete, 2 filter).
    TFDataBuffer* buffer(int kind) const { return buffers_[kind].get(); }

    struct Argument {
        uint8_t type;
        uint16_t elements;
        TFTLRValue value;
    };
    // The argument list read with the primary rows, when the stream had one.
    bool argumentsRead = false;
    std::vector<Argument> arguments;

    // The report's buffers take the fresh rows (and the arguments, when read); its old
    // rows are freed.
    void install();

private:
    TFReportRecord* record_;
    std::unique_ptr<TFDataBuffer> buffers_[3];
};
