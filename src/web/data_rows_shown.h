/*
 * The data rows of a report shown for an output, never its criteria rows: a report
 * in query mode leaves it for the scope and goes back to it on every way out, its
 * criteria kept.
 */
#pragma once

struct TFReportRecord;

class TFDataRowsShown {
public:
    explicit TFDataRowsShown(TFReportRecord* record);
    ~TFDataRowsShown();
    TFDataRowsShown(const TFDataRowsShown&) = delete;
    TFDataRowsShown& operator=(const TFDataRowsShown&) = delete;
    // True when the report was in query mode and could not leave it.
    bool refused() const { return refused_; }

private:
    TFReportRecord* record_;
    bool left_ = false;
    bool refused_ = false;
};
