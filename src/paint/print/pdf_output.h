/*
 * The report saved as a PDF file, by the method its export.pdf settings choose. The
 * distill method prints the report as PostScript into a temporary file, on the
 * printer the settings name as a custom PostScript printer or on the engine's own
 * PostScript printer (added to the system on first use), and has the host turn the
 * PostScript into the PDF file. The XSL-FO method needs the XSL-FO renderer, which
 * this engine does not have yet: it fails.
 */
#pragma once
#include <cstdint>
#include <string>

struct TFReportRecord;

// The distill method: the host conversion's status (0 on success), or -1 when the
// printer cannot be prepared, the output cannot be opened, the report does not
// print or the conversion fails. The XSL-FO method: -1, with the reason in the
// record's pdfError. The method and its options are those of `settingsOf`'s
// export.pdf settings when it is given (a crosstab takes its source report's), else
// the report's own.
int32_t tfSaveAsPdfFile(TFReportRecord* record, const std::u16string& path,
                        TFReportRecord* settingsOf = nullptr);
