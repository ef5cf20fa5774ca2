/*
 * TFPreviewScope: for the time of one piece of work a report counts as in print
 * preview with printing off, so what it lays out or measures is done the way the
 * preview does it. The two print bits are given back as they were when the scope
 * ends, unless the report went away meanwhile (a print job's cancel check pumps
 * messages, and an owner may destroy the report then).
 */
#pragma once

#include <cstdint>

#include "model/report_record.h"
#include "host/shr/live_registry.h"

class TFPreviewScope {
public:
    // `on` false leaves the record as it is; the scope then does nothing.
    TFPreviewScope(TFReportRecord* record, bool on)
        : record_(record), saved_(record->state1 & kPrintBits), on_(on) {
        if (on_) record_->state1 = (record_->state1 | TF_STATE1_PRINT_PREVIEW) & ~TF_STATE1_PRINTING;
    }
    ~TFPreviewScope() {
        if (on_ && zvshrLiveContains(record_)) record_->state1 = (record_->state1 & ~kPrintBits) | saved_;
    }
    TFPreviewScope(const TFPreviewScope&) = delete;
    TFPreviewScope& operator=(const TFPreviewScope&) = delete;

    bool on() const { return on_; }

private:
    static constexpr uint32_t kPrintBits = TF_STATE1_PRINTING | TF_STATE1_PRINT_PREVIEW;
    TFReportRecord* record_;
    uint32_t saved_;
    bool on_;
};
