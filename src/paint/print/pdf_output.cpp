/*
 * The report saved as a PDF file (see pdf_output.h).
 */
#include "paint/print/pdf_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "base/format_message.h"
#include "host/shr/distill.h"
#include "host/shr/file.h"
#include "host/shr/heap.h"
#include "host/shr/module_registry.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/data_templates.h"
#include "paint/print/print_job.h"
#include "platform/kernel.h"
#include "platform/printer.h"
#include "platform/prompt.h"

namespace {

// Saves a report as PDF, either through a registered XSL-FO function or by printing PostScript to
// a temporary file and converting it. Both save functions refuse a null record or an empty path
// and drop the previous error text before they read the export settings. The XSL-FO function is
// one pointer for the whole process, null until it is set, so it has to be set before a save that
// chooses that method.
constexpr uint16_t kXslFoMethod = 1;
TFXslFoPdfRoad xslFoRoad = nullptr;

// Whether the engine's own PostScript printer is there, adding it when it is not:
// the platform's PostScript driver, printing to a file.
bool ensureOwnPrinter() {
    HANDLE printer = nullptr;
    if (OpenPrinterW(kTFPostScriptPrinter, &printer, nullptr)) {
        ClosePrinter(printer);
        return true;
    }
    const PRINTER_INFO_2W info{kTFPostScriptPrinter, u"FILE:", u"ps", u"winprint"};
    printer = AddPrinterW(nullptr, 2, &info);
    if (!printer) return false;
    ClosePrinter(printer);
    return true;
}

// Whether the output can be written: opened for appending and closed at once. A file
// the check made is removed again, so a failed save leaves none behind.
bool outputOpens(const std::u16string& path) {
    const std::string name = zvshrUtf16ToUtf8(path);
    std::error_code error;
    // Asked before the open, because "a+" creates a missing file; on an existing one it leaves the
    // content alone.
    const bool existed = std::filesystem::exists(name, error);
    FILE* f = std::fopen(name.c_str(), "a+");
    if (!f) return false;
    std::fclose(f);
    if (!existed) std::filesystem::remove(name, error);
    return true;
}

// Puts a text in a record slot for the length of the save, and the old one back.
class SlotOverride {
public:
    // The slot is held by reference, so the destructor writes back to the same record field. The
    // old pointer is kept, not copied, and the new text is a copy from the record's heap.
    SlotOverride(TFReportRecord* record, char16_t*& slot, const std::u16string& value)
        : record_(record), slot_(slot), saved_(slot), mine_(zvshrPoolStrDup(record->heap, value.c_str(), 0)) {
        slot_ = mine_;
    }
    ~SlotOverride() {
        // The old pointer goes back first, so the slot never points at freed text.
        slot_ = saved_;
        zvshrPoolFree(record_->heap, mine_);
    }
    SlotOverride(const SlotOverride&) = delete;
    SlotOverride& operator=(const SlotOverride&) = delete;

private:
    TFReportRecord* record_;
    char16_t*& slot_;
    char16_t* saved_;
    char16_t* mine_;
};

// The printer and the output path are checked before the temporary file is made, so these early
// returns have nothing to delete. From then on every path reaches the delete at the end.
int32_t distill(TFReportRecord* record, const std::u16string& path, bool customPrinter) {
    if (!customPrinter && !ensureOwnPrinter()) return -1;
    if (!outputOpens(path)) return -1;
    const std::u16string postScript = tfTemporaryOutputFile(u"ps");
    if (postScript.empty()) return -1;
    int32_t answer = -1;
    {
        // The enclosing block ends this override before the conversion starts, so the record has
        // its own file name back by then.
        SlotOverride file(record, record->printFileName, postScript);
        const uint32_t defaultPrinter = record->printFlags & TF_PRINT_DEFAULT_PRINTER;
        if (customPrinter) {
            answer = tfPrintReport(record, false, nullptr);
        } else {
            SlotOverride printer(record, record->printerName, kTFPostScriptPrinter);
            record->printFlags &= ~TF_PRINT_DEFAULT_PRINTER;
            answer = tfPrintReport(record, false, nullptr);
            // Only this one bit is put back; other print flags changed during printing keep their
            // new values.
            record->printFlags = (record->printFlags & ~TF_PRINT_DEFAULT_PRINTER) | defaultPrinter;
        }
    }
    if (answer == 0) {
        answer = zvshrDistillPostScript(postScript.c_str(), path.c_str(), ZV_DISTILL_PS_TO_PDF);
        if (answer == -3) {
            // The interpreter's library is missing: say so where the save is asked for.
            record->pdfError = tfFormatMessage(record->heap, 0, 3293, {zvshrModuleFailure()});
            PFPrompt box;
            box.title = u"PDF";
            box.text = record->pdfError;
            box.style = MB_OK | MB_ICONHAND | MB_TASKMODAL;
            pfPrompt(box);
        }
        // Conversion codes below -1 are folded into the general failure, so the -3 handled above
        // reaches the caller as -1.
        if (answer < -1) answer = -1;
    }
    zvshrFileDelete(postScript.c_str());
    return answer;
}

} // namespace

std::u16string tfTemporaryOutputFile(const char16_t* extension) {
    char16_t directory[MAX_PATH] = {};
    if (!GetTempPathW(MAX_PATH, directory)) return {};
    std::vector<std::u16string> placeholders;
    std::u16string made;
    for (int attempt = 0; attempt < 64 && made.empty(); ++attempt) {
        char16_t name[MAX_PATH] = {};
        if (!GetTempFileNameW(directory, u"tfe", 0, name)) break;
        // Placeholders stay on disk until the loop ends, so a further attempt is given a different
        // name.
        placeholders.emplace_back(name);
        std::u16string text(name);
        const size_t dot = text.rfind(u'.'), slash = text.find_last_of(u"/\\");
        // A dot counts as the extension's only after the last slash: with "ps", "/tmp/tfe1.tmp"
        // becomes "/tmp/tfe1.ps", while a dot in a directory name is left alone.
        if (dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash)) text.erase(dot);
        text += u'.';
        text += extension;
        // O_EXCL makes the open fail when the name is already taken, and the loop then tries
        // another, up to 64 times.
        const int fd = open(zvshrUtf16ToUtf8(text).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            close(fd);
            made = text;
        }
    }
    for (const std::u16string& placeholder : placeholders) zvshrFileDelete(placeholder.c_str());
    return made;
}

void tfSetXslFoPdfRoad(TFXslFoPdfRoad road) { xslFoRoad = road; }

int32_t tfSaveAsPdfFile(TFReportRecord* record, const std::u16string& path, TFReportRecord* settingsOf) {
    if (!record || path.empty()) return -1;
    if (record->pdfError) zvshrPoolFree(record->heap, record->pdfError);
    record->pdfError = nullptr;
    CTF_ExportDataPDF* settings = tfFindPDFExport(settingsOf ? settingsOf : record);
    // Without export settings the save falls through to the distill method and the engine's own
    // printer.
    if (settings && settings->GetMethod() == kXslFoMethod) {
        // The XSL-FO road lies above this layer; a program built without it says so.
        if (xslFoRoad) return xslFoRoad(record, path, settings);
        record->pdfError = tfFormatMessage(record->heap, 0, 3291);
        return -1;
    }
    const bool customPrinter = settings && settings->GetCustomPostScript() != 0;
    return distill(record, path, customPrinter);
}

int32_t tfDistillPdfFile(TFReportRecord* record, const std::u16string& path) {
    if (!record || path.empty()) return -1;
    if (record->pdfError) zvshrPoolFree(record->heap, record->pdfError);
    record->pdfError = nullptr;
    CTF_ExportDataPDF* settings = tfFindPDFExport(record);
    return distill(record, path, settings && settings->GetCustomPostScript() != 0);
}
