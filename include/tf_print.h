/*
 * Printing a report: the report printed on its printer (its print settings, the
 * default printer, or the print file), or into a device context the caller gives.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct TFReportRecord;
struct HDC__;
struct HWND__;
struct ZVHeap;

// Prints the report of the record: 0 printed, -1 not printed (no printer, cancelled,
// failed, a nested child report, or another print job running); 0 for no record.
// `showAbortDialog` nonzero shows the dialog that cancels the job; `dc`, when given,
// is printed into instead of the report's printer.
TF_EXPORT int32_t tfPrintObject(TFReportRecord* record, int32_t showAbortDialog, HDC__* dc);

// The hook procedure of the print-file dialog that follows the print dialog: centres
// the dialog over its owner when it opens; answers 0 always.
TF_EXPORT uintptr_t TF_Print_Filename_Proc(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Saves one graph object of the control's report alone as a PDF file: the report is
// copied (definition, state and rows) into a hidden control whose other objects are
// all hidden, and printed through the distill road, whatever PDF method the report
// names (the XSL-FO renderer draws no graph). The copy's row count, or -1 when the
// report has no graph object of the name, cannot be copied or no PDF is written.
TF_EXPORT int32_t tfGraphSaveAsPdf(HWND__* window, const char16_t* name, const char16_t* path);

// Asks the report's running print job to stop: 1 when one runs, -1 otherwise.
TF_EXPORT int32_t tfCancelPrintObject(TFReportRecord* record);

// The report of the control window drawn whole into a Windows metafile picture: a
// global memory handle of a METAFILEPICT (anisotropic, extents in tenths of a
// millimetre), or null without a report, for a negative size, or for a drawing
// larger than 32767 pixels. `width` and `height` in pixels replace the measured
// size when both are nonzero; the second argument is not examined.
TF_EXPORT void* tfMetaFile(HWND__* window, intptr_t unused, int32_t width, int32_t height);
// The same as an enhanced metafile.
TF_EXPORT struct HENHMETAFILE__* tfDrawReportMetafile(HWND__* window, intptr_t unused, int32_t width, int32_t height);

// The warning that the report's bands do not fit its page, when its last print or
// print preview found the header bands, the footer and the detail or a group band
// taller than the printable height: a new text on the heap and group, which the
// caller frees. Null when they fitted, and for a window without a report.
TF_EXPORT char16_t* tfGetExceedPageMessage(HWND__* window, ZVHeap* heap, uint32_t group);
