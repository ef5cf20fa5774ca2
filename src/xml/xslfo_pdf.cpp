/*
 * PDF by the XSL-FO method (see xslfo_pdf.h).
 */
#include "xml/xslfo_pdf.h"

#include <cstdio>
#include <cstdlib>

#include "expr/attr_eval.h"
#include "host/shr/file.h"
#include "host/shr/heap.h"
#include "host/shr/printer_host.h"
#include "host/shr/wstr.h"
#include "host/shr/xslfo_processor.h"
#include "model/data_templates.h"
#include "model/report_record.h"
#include "paint/print/pdf_output.h"
#include "platform/printer.h"
#include "rows/data_buffer.h"
#include "rows/report_eval.h"
#include "rows/table_rows.h"
#include "xml/xml_encodings.h"
#include "xml/xslfo_output.h"

namespace {

// The text lives in the record's own pool, so the previous one goes back to that pool before the
// copy is stored. A second failure replaces the first text and does not add to it.
void setPdfError(TFReportRecord* record, const std::u16string& text) {
    if (record->pdfError) zvshrPoolFree(record->heap, record->pdfError);
    record->pdfError = zvshrPoolStrDup(record->heap, text.c_str(), 0);
}

// The document's bytes (byte-order mark and UTF-16LE) into the temporary file.
bool writeDocument(const std::u16string& path, const std::u16string& text) {
    // FF FE is the UTF-16LE byte-order mark. It is put in front by hand, and the encoded text
    // follows it.
    std::string bytes = "\xFF\xFE";
    std::string encoded;
    if (!zvshrEncodeText(text.c_str(), text.size(), ZV_ENCODING_UTF16LE, encoded)) return false;
    bytes += encoded;
    // Mode "r+b" opens a file that exists and does not create one, so the path must come from
    // tfTemporaryOutputFile, which has already made the file.
    FILE* f = std::fopen(zvshrUtf16ToUtf8(path).c_str(), "r+b");
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // too, because buffered bytes may fail to reach the disk only at this point.
    return std::fclose(f) == 0 && written;
}

// The print flag of the settings for the report's current row.
bool printFlag(TFReportRecord* record, CTF_ExportDataPDF* settings) {
    // A print option given as an attribute wins over the plain GetPrint value and may be an
    // expression, so it is evaluated for the current row.
    TFAttrValue* flag = settings->optionSetting(CTF_ExportDataPDF::kPrint);
    if (!flag) return settings->GetPrint() != 0;
    TFRecordAttrReport attrs(record, record->currentRow);
    return tfEvalAttrLong(attrs.get(), flag) != 0;
}

// ZV_FOP_SUPPRESSLOG read as a decimal number; 0 when absent.
bool suppressLog() {
    const char* value = std::getenv("ZV_FOP_SUPPRESSLOG");
    return value && std::atoi(value) == 1;
}

// The report's printer: its own, else the default one ("device,driver,port").
std::u16string reportPrinter(const TFReportRecord* record) {
    if (record->printerName && *record->printerName && !(record->printFlags & TF_PRINT_DEFAULT_PRINTER))
        return record->printerName;
    char16_t device[512] = {};
    if (zvshrGetDefaultPrinter(device, 512) <= 0) return {};
    const std::u16string text(device);
    // "Office,winspool,Ne01:" gives "Office". Without a comma find returns npos and the whole text
    // is taken.
    return text.substr(0, text.find(u','));
}

// A file that cannot be opened gives the same empty result as an empty one; printDocument reports
// both as missing PostScript.
std::string fileBytes(const std::u16string& path) {
    std::string bytes;
    FILE* f = std::fopen(zvshrUtf16ToUtf8(path).c_str(), "rb");
    if (!f) return bytes;
    char chunk[65536];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.append(chunk, got);
    std::fclose(f);
    return bytes;
}

// The document once more, rendered as PostScript by the processor and handed to
// the report's printer as a raw job; false with the reason in `error`.
bool printDocument(TFReportRecord* record, const std::u16string& document, ZVXslFoOptions options,
                   std::u16string* error) {
    const std::u16string postScript = tfTemporaryOutputFile(u"ps");
    if (postScript.empty()) {
        *error = u"no temporary file for the PostScript of the XSL-FO document";
        return false;
    }
    // `options` is this function's own copy, so the switch to PostScript does not reach the
    // caller's options.
    options.output = ZV_XSLFO_TO_POSTSCRIPT;
    bool printed = false;
    if (zvshrXslFoToPdf(document.c_str(), postScript.c_str(), options, error) == 0) {
        const std::string bytes = fileBytes(postScript);
        const std::u16string printer = reportPrinter(record);
        HANDLE handle = nullptr;
        if (bytes.empty()) {
            *error = u"the XSL-FO processor made no PostScript";
        } else if (printer.empty() || !OpenPrinterW(printer.c_str(), &handle, nullptr)) {
            *error = u"the printer cannot be opened: " + printer;
        } else {
            // The RAW data type has the spooler pass the bytes on unchanged, which suits
            // PostScript that is already finished.
            const DOC_INFO_1W info{record->printDocumentName ? record->printDocumentName : u"Tabulaform",
                                   record->printFileName, u"RAW"};
            DWORD written = 0;
            printed = StartDocPrinterW(handle, 1, &info) != 0 &&
                      WritePrinter(handle, bytes.data(), DWORD(bytes.size()), &written) && written == bytes.size();
            // EndDocPrinter is called first so that a failed write does not skip it through the
            // short circuit.
            printed = EndDocPrinter(handle) && printed;
            ClosePrinter(handle);
            if (!printed) *error = u"the printer did not take the document: " + printer;
        }
    }
    // Reached after success and failure alike: the PostScript file is not kept, unlike the ".fo"
    // file.
    zvshrFileDelete(postScript.c_str());
    return printed;
}

int32_t rowCount(TFReportRecord* record) {
    const TFDataBuffer* primary = record->table ? tfBufferByKind(record->table, TF_BUFFER_PRIMARY) : nullptr;
    return primary ? int32_t(primary->rowCount()) : 0;
}

}  // namespace

// Runs in a fixed order: print flag, document text, temporary file, PDF, optional print job,
// clean-up. Each failing step stores its reason with setPdfError and returns -1 at once.
int32_t tfXslFoSavePdf(TFReportRecord* record, const std::u16string& path, CTF_ExportDataPDF* settings) {
    const bool print = printFlag(record, settings);
    std::u16string text;
    if (!tfGetXSLFO(record, &text)) {
        setPdfError(record, u"the report has no XSL-FO document");
        return -1;
    }
    const std::u16string document = tfTemporaryOutputFile(u"fo");
    if (document.empty()) {
        setPdfError(record, u"no temporary file for the XSL-FO document");
        return -1;
    }
    if (!writeDocument(document, text)) {
        // A half-written document is of no use to anyone, so this failure removes it; the later
        // failures leave the file in place.
        zvshrFileDelete(document.c_str());
        setPdfError(record, u"the XSL-FO document cannot be written");
        return -1;
    }
    ZVXslFoOptions options;
    options.quiet = suppressLog();
    options.unicodeFonts = tfHasCharsOutside1252(text.c_str());
    std::u16string error;
    if (zvshrXslFoToPdf(document.c_str(), path.c_str(), options, &error) != 0) {
        setPdfError(record, error);
        return -1;
    }
    // The PDF is already at `path` here. A print failure still turns the result into -1 and keeps
    // the ".fo" file.
    if (print && !printDocument(record, document, options, &error)) {
        setPdfError(record, error);
        return -1;
    }
    zvshrFileDelete(document.c_str());
    return rowCount(record);
}

namespace {

// Set when the engine is loaded, before any report exists.
const bool xslFoPdfPlaced = [] {
    // Runs during static initialisation and hands the function over as a callback; the constant
    // exists just to give the call a place to run.
    tfSetXslFoPdfRoad(tfXslFoSavePdf);
    return true;
}();

}  // namespace
