/*
 * PDF by the XSL-FO method of the export.pdf settings: the report's XSL-FO document
 * written to a temporary ".fo" file (made exclusively, readable by its owner alone)
 * and turned into the PDF file by the host's XSL-FO processor. The processor's
 * errors become the report's PDF error text; the ".fo" file is removed after a
 * success and kept after a failure, for the person to look at. With the settings'
 * print flag the processor also renders the document as PostScript, which goes to
 * the report's printer as a raw job.
 */
#pragma once
#include <cstdint>
#include <string>

class CTF_ExportDataPDF;
struct TFReportRecord;

// The report's row count, or -1 with the reason in the record's pdfError (an old
// PDF file is then kept as it was).
int32_t tfXslFoSavePdf(TFReportRecord* record, const std::u16string& path, CTF_ExportDataPDF* settings);
