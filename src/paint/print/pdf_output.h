/*
 * The report saved as a PDF file, by the method its export.pdf settings choose. The
 * distill method prints the report as PostScript into a temporary file, on the
 * printer the settings name as a custom PostScript printer or on the engine's own
 * PostScript printer (added to the system on first use), and has the host turn the
 * PostScript into the PDF file. The XSL-FO method renders the report as an XSL-FO
 * document and has the host's XSL-FO processor make the PDF; the XML layer, which
 * renders the document, puts that road here when the engine is loaded.
 */
#pragma once
#include <cstdint>
#include <string>

struct TFReportRecord;
class CTF_ExportDataPDF;

// The distill method: the host conversion's status (0 on success), or -1 when the
// printer cannot be prepared, the output cannot be opened, the report does not
// print or the conversion fails. The XSL-FO method: the road's answer (the row
// count, or -1 with the reason in the record's pdfError). The method and its options are those of `settingsOf`'s
// export.pdf settings when it is given (a crosstab takes its source report's), else
// the report's own.
int32_t tfSaveAsPdfFile(TFReportRecord* record, const std::u16string& path,
                        TFReportRecord* settingsOf = nullptr);

// The distill method whatever method the settings name (its custom printer as they
// say): for what the XSL-FO renderer does not draw, such as a graph. Answers as the
// distill method of tfSaveAsPdfFile.
int32_t tfDistillPdfFile(TFReportRecord* record, const std::u16string& path);

// The XSL-FO method's road: the report's row count, or -1 with the reason in the
// record's pdfError.
using TFXslFoPdfRoad = int32_t (*)(TFReportRecord* record, const std::u16string& path, CTF_ExportDataPDF* settings);
void tfSetXslFoPdfRoad(TFXslFoPdfRoad road);

// A new temporary file "tfe….EXTENSION" in the platform's temporary directory, made
// empty, exclusively and readable by its owner alone: a file of that name made by
// anyone else meanwhile is never taken over. Empty when none can be had.
std::u16string tfTemporaryOutputFile(const char16_t* extension);
