/*
 * A report's data rows shown for an output (see data_rows_shown.h).
 */
#include "web/data_rows_shown.h"

#include "db/query_mode.h"
#include "model/report_record.h"

TFDataRowsShown::TFDataRowsShown(TFReportRecord* record) : record_(record) {
    if (!record || !(record->state1 & TF_STATE1_QUERYMODE)) return;
    left_ = tfQuerySwitch(record, false) != 0;
    refused_ = !left_;
}

TFDataRowsShown::~TFDataRowsShown() {
    if (left_) tfQuerySwitch(record_, false);
}
