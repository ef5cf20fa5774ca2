/*
 * The control's save-as (message 0x519): a request names a file and a type; the
 * report-file type saves the whole report into a file of the engine's own layout.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;
struct TFSaveAsRequest;

// The save's answer (see tf_report_file.h); -1 without a request, with an empty file
// name or for a type that is not saved.
int32_t tfSaveAs(TFReportRecord* record, const TFSaveAsRequest* request);
