/*
 * The boundary every exported function runs its work in. The export names its handle
 * and its failure value; the guard refuses a report handle that is not a live record
 * (null, or a report already destroyed) without touching it, and lets no exception
 * out: out of memory, a jump that found no frame, or an operation failure answer the
 * failure value, an operation failure after its message was shown.
 */
#pragma once
#include <utility>

#include "base/operation_failure.h"
#include "control/window_record.h"
#include "host/shr/live_registry.h"

struct HWND__;
struct TFReportRecord;

// Shows the failure's message for the report (a box titled with the report's title,
// unless the report may not prompt); nothing when the record is not live.
void tfShowOperationFailure(TFReportRecord* record, const TFOperationFailure& failure) noexcept;

// Runs the work (a callable answering the export's result) at the boundary. The
// record, which may be null, is the report whose messages the work's failure shows.
template <class Result, class Work>
Result tfExportBoundary(TFReportRecord* record, Result failure, Work&& work) noexcept {
    try {
        return std::forward<Work>(work)();
    } catch (const TFOperationFailure& f) {
        tfShowOperationFailure(record, f);
    } catch (...) {
    }
    return failure;
}

// The boundary of an export on a report handle: a record that is not live answers
// `refused` at once; else the work gets the record, and answers `failed` when it
// cannot finish.
template <class Result, class Work>
Result tfReportExport(TFReportRecord* record, Result refused, Result failed, Work&& work) noexcept {
    if (!zvshrLiveContains(record)) return refused;
    return tfExportBoundary(record, failed, [&] { return std::forward<Work>(work)(record); });
}

// The same for an export with one failure value.
template <class Result, class Work>
Result tfReportExport(TFReportRecord* record, Result failure, Work&& work) noexcept {
    return tfReportExport(record, failure, failure, std::forward<Work>(work));
}

// The boundary of an export on a control window: the report the window shows, as
// above.
template <class Result, class Work>
Result tfWindowExport(HWND__* window, Result failure, Work&& work) noexcept {
    return tfReportExport(tfRecordOfWindow(window), failure, std::forward<Work>(work));
}

// The same for an export that answers nothing.
template <class Work>
void tfReportExport(TFReportRecord* record, Work&& work) noexcept {
    tfReportExport(record, 0, [&](TFReportRecord* live) {
        std::forward<Work>(work)(live);
        return 0;
    });
}
