/*
 * The renderer front end's import: the importer picked by the request's flags (or
 * the file name's extension), the name completed with the importer's extension when
 * asked, and the import run on the report.
 */
#pragma once
#include <cstdint>

struct TFImportRequest;
struct TFReportRecord;

// The importer's answer (rows imported, or negative); -8 for an import by extension
// without a known one, -3 for an unknown kind. Without a request or a file name the
// import dialog asks: 0 when the report has no window or no file was chosen.
int32_t tfRendererImportFile(TFReportRecord* record, const TFImportRequest* request);
