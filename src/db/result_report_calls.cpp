/*
 * The placed calls of a report made from a result set (see result_report_calls.h).
 */
#include "db/result_report_calls.h"

TFResultReportCalls& tfPlacedResultReportCalls() {
    static TFResultReportCalls placed{};
    return placed;
}
