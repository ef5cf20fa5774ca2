/*
 * The print job: a report laid out for the printer and printed page by page
 * through the paint service, with page ranges, odd or even pages, copies (the
 * driver's or the job's own passes), pages across for a report wider than the page,
 * continuation pages for a detail band taller than a page, the owner's print
 * events (0x913 start, 0x914 each page, 0x915 end), the abort procedure and
 * cancelling. One job runs in the process at a time.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"
#include "tf_events.h"

struct TFReportRecord;

// The printer the PDF output prints its PostScript on: the job shows the wait
// cursor while each of its pages is prepared.
inline constexpr char16_t kTFPostScriptPrinter[] = u"Corvek Tabulaform PS";

// Prints the report: 0 printed, -1 not (no printer context, cancelled, failed,
// refused because a job or an abort dialog is active). `showAbortDialog` shows the
// abort dialog while the job runs (not into a caller's context, nor when the report
// may not prompt). `callerDc`, when given, is printed into (no document is started;
// its state is given back after, and with print.overrideprintjob its device settings
// too). `usePrintDialog` takes the printer from the host's print dialog
// (TFPrintService::PromptPrintSetup), whose print file serves this job only.
// A rich-text report is printed by its rich-text control: into a caller's context
// the answer is that context's handle, marked printing-more for the control; with
// no context -1 and a message, as this host's control cannot print on its own.
int32_t tfPrintReport(TFReportRecord* record, bool showAbortDialog, HDC callerDc, bool usePrintDialog = false);

// The print of the control's message, its exports and its buttons: -1 for a nested
// child instance (its parent prints it), else the print job.
int32_t tfPrint(TFReportRecord* record, bool showAbortDialog, HDC callerDc);

// Asks the running job of the report to stop: 1 when one runs, -1 otherwise.
int32_t tfCancelPrint(TFReportRecord* record);


// The abort procedure the job hands to the printer: dispatches the thread's
// pending messages; 0 once the job is aborted.
BOOL tfPrtAbortProc(HDC dc, int error);
