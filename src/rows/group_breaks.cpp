/*
 * Where a report's groups break in its primary rows (see group_breaks.h).
 */
#include "rows/group_breaks.h"

#include "expr/aggregate_store.h"
#include "expr/eval_context.h"
#include "rows/data_buffer.h"
#include "rows/report_aggregates.h"

TFGroupBreaks::TFGroupBreaks(TFReportRecord* record, const TFDataBuffer* rows, int32_t levels)
    : rows_(rows), items_(rows), levels_(levels), frame_(tfReportEvalFrame(record)), services_(record) {
    frame_.services = &services_;
    stores_ = levels > 0 ? tfReportAggregates(record) : nullptr;
}

int32_t TFGroupBreaks::StartLevel(int32_t row) {
    if (!stores_ || !rows_ || row >= int32_t(rows_->rowCount())) return levels_ > 0 ? 0 : -1;
    if (row == 0) return 0;
    TFEvalContext ctx{&frame_, &items_, row};
    for (int16_t level = 0; level < levels_; ++level)
        if (stores_->StartsBreak(&ctx, level, row)) return level;
    return -1;
}

int32_t TFGroupBreaks::EndLevel(int32_t row) { return StartLevel(row + 1); }
