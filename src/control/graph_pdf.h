/*
 * One graph of a report saved alone as a PDF: the report copied into a hidden
 * control (definition, state and rows through its memory block), every layout
 * object of the copy but the graph hidden, and the copy saved through the distill
 * road, whatever PDF method the report's settings name, since the XSL-FO renderer
 * draws no graph.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

// The copy's row count when the PDF was written; -1 when the report has no graph
// object of that name, the copy cannot be made or the PDF is not written (no file
// is left then).
int32_t tfGraphSaveAsPdfOfRecord(TFReportRecord* record, const char16_t* name, const char16_t* path);
