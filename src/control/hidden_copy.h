/*
 * A copy of a report in a hidden control window of its own: the report's definition
 * compiled again and its state and rows carried over through the report memory
 * block, for work that must not touch the report itself (printing a window-less
 * report, one graph saved alone). The copy and its window go when it goes.
 */
#pragma once

#include "platform/win32_types.h"

struct TFReportRecord;

class TFHiddenReportCopy {
public:
    explicit TFHiddenReportCopy(TFReportRecord* record);
    ~TFHiddenReportCopy();
    TFHiddenReportCopy(const TFHiddenReportCopy&) = delete;
    TFHiddenReportCopy& operator=(const TFHiddenReportCopy&) = delete;

    // The copy with its rows loaded into its window, or null when none was made.
    TFReportRecord* copy() const { return window_ ? copy_ : nullptr; }
    HWND window() const { return window_; }

private:
    TFReportRecord* compiled_ = nullptr;
    TFReportRecord* copy_ = nullptr;
    HWND window_ = nullptr;
};
