/*
 * Where a report's groups break in its primary rows: the outermost group level that
 * starts at a row. A level ends after a row where a level at or outside it starts
 * in the next row, and every level ends after the last row.
 */
#pragma once
#include <cstdint>

#include "rows/report_eval.h"

class TFAggregateStores;
class TFDataBuffer;
struct TFReportRecord;

class TFGroupBreaks {
public:
    TFGroupBreaks(TFReportRecord* record, const TFDataBuffer* rows, int32_t levels);
    // The outermost level (0-based) starting at the 0-based row: 0 for the first
    // row and past the last, -1 for none (always -1 without groups).
    int32_t StartLevel(int32_t row);
    // The outermost level ending after the row, -1 for none.
    int32_t EndLevel(int32_t row);

private:
    const TFDataBuffer* rows_;
    TFReportRows items_;
    int32_t levels_;
    TFEvalReport frame_;
    TFRecordServices services_;
    TFAggregateStores* stores_ = nullptr;
};
